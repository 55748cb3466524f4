#pragma once

#include "windows/services/popups/KorvanmereQuestPopupWindow.h"

#include <memory>

namespace km {

class Button;
class Panel;
class StaticNPC;
class WitchCovenMacroDataSource;

// The popup of a witches' coven: talk to the witch, summon the coven's
// vorai of the day, ask for one of the witches' quests, exit. Window type
// WitchesCovenPopup; a new popup for each visit. Main thread only.
class KorvanmereWitchesCovenPopupWindow : public KorvanmereQuestPopupWindow
{
public:
    static constexpr const char* baseTextureName = "DAED00I0.IMG";

    KorvanmereWitchesCovenPopupWindow(IUserInterfaceManager* uiManager, StaticNPC* witchNPC);
    ~KorvanmereWitchesCovenPopupWindow() override;

    MacroDataSource* GetMacroDataSource() override;
    // A witches' guild quest for a non-member; record 600 when none.
    void GetQuest() override;

    StaticNPC* WitchNPC() const { return witchNPC; }
    Panel* MainPanel() const { return mainPanel.get(); }
    Button* TalkButton() const { return talkButton.get(); }
    Button* SummonButton() const { return summonButton.get(); }
    Button* QuestButton() const { return questButton.get(); }
    Button* ExitButton() const { return exitButton.get(); }

protected:
    void Setup() override;

private:
    int32_t WitchFactionId() const;

    StaticNPC* witchNPC = nullptr;
    std::unique_ptr<WitchCovenMacroDataSource> macroDataSource;
    bool isTalkWindowDeferred = false;
    bool isSummonDeferred = false;
    bool isGetQuestDeferred = false;
    bool isCloseWindowDeferred = false;
    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<Button> talkButton, summonButton, questButton, exitButton;
};

} // namespace km
