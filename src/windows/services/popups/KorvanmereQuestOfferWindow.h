#pragma once

#include "classic_data/world/FactionFile.h"
#include "social/talk/StaticNPC.h"
#include "windows/services/popups/KorvanmereQuestPopupWindow.h"

namespace km {

// The carrier of a townsperson's quest offer, opened by the talk window
// when the person has a quest to give: it leaves the stack as soon as it
// is set up and offers a social quest of the person's group and faction
// (or shows record 600; inside a castle nothing). Window type QuestOffer.
// Its texts take their macros from the quest. Main thread only.
class KorvanmereQuestOfferWindow : public KorvanmereQuestPopupWindow
{
public:
    KorvanmereQuestOfferWindow(IUserInterfaceManager* uiManager, StaticNPC::NPCData questorNPC,
                               FactionFile::SocialGroups socialGroup, bool menu);
    ~KorvanmereQuestOfferWindow() override;

    // Throws: the offer has no texts of its own.
    MacroDataSource* GetMacroDataSource() override;
    void GetQuest() override;
    // Closes the top window only when opened from the talk menu.
    void QuestPopupMessage_OnClose() override;

    const StaticNPC::NPCData& QuestorNPC() const { return questorNPC; }
    FactionFile::SocialGroups SocialGroup() const { return socialGroup; }
    bool Menu() const { return menu; }

protected:
    void Setup() override;

private:
    StaticNPC::NPCData questorNPC;
    FactionFile::SocialGroups socialGroup;
    bool menu = false;
};

} // namespace km
