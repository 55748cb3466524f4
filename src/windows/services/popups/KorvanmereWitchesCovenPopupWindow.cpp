/*
 * Builds the coven's popup with four buttons and turns each into a call: talk, summon, ask for a
 * quest, or close. Setup wires the buttons; summoning and the quest prompt run through the base
 * KorvanmereQuestPopupWindow, with the witch's faction id as the link between the NPC and both
 * services. GetQuest leaves its result in the inherited offeredQuest, which the prompt depends on.
 */
#include "windows/services/popups/KorvanmereWitchesCovenPopupWindow.h"

#include "engine/Log.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/lists/QuestListsManager.h"
#include "rules/player/PlayerEntity.h"
#include "social/talk/StaticNPC.h"
#include "social/talk/TalkManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "windows/services/popups/ServicePopupSupport.h"
#include "windows/services/popups/WitchCovenMacroDataSource.h"

#include <fmt/format.h>

namespace km {

namespace {

using namespace ServicePopupSupport;
using B = KorvanmereShortcut::Buttons;

} // namespace

KorvanmereWitchesCovenPopupWindow::KorvanmereWitchesCovenPopupWindow(IUserInterfaceManager* uiManager,
                                                                     StaticNPC* witchNPC)
    : KorvanmereQuestPopupWindow(uiManager), witchNPC(witchNPC),
      macroDataSource(std::make_unique<WitchCovenMacroDataSource>(*this))
{
    ParentPanel()->SetBackgroundColor(Color(0, 0, 0, 0));
}

// Defaulted here because the header only forward-declares WitchCovenMacroDataSource, and
// unique_ptr needs the full type to delete it.
KorvanmereWitchesCovenPopupWindow::~KorvanmereWitchesCovenPopupWindow() = default;

MacroDataSource* KorvanmereWitchesCovenPopupWindow::GetMacroDataSource() { return macroDataSource.get(); }

int32_t KorvanmereWitchesCovenPopupWindow::WitchFactionId() const
{
    // Without a witch the faction id is 0, and summoning and quest selection go on with that
    // value.
    return witchNPC ? witchNPC->Data().factionID : 0;
}

void KorvanmereWitchesCovenPopupWindow::Setup()
{
    mainPanel = AddPopupPanel(*NativePanel(), 130, 51, baseTextureName);
    // With no witch or no talk manager the button still closes the popup.
    talkButton = AddPopupButton(Rect(5, 5, 120, 7), *mainPanel, B::WitchesTalk, &isTalkWindowDeferred, [this] {
        CloseWindow();
        if (witchNPC && TalkManager::HasInstance())
            TalkManager::Instance()->TalkToStaticNPC(*witchNPC, true, false);
    });
    summonButton = AddPopupButton(Rect(5, 14, 120, 7), *mainPanel, B::WitchesVoraiSummon, &isSummonDeferred,
                                  [this] { VoraiSummoningService(WitchFactionId()); });
    questButton =
        AddPopupButton(Rect(5, 23, 120, 7), *mainPanel, B::WitchesQuest, &isGetQuestDeferred, [this] { GetQuest(); });
    exitButton = AddPopupButton(Rect(44, 33, 43, 15), *mainPanel, B::WitchesExit, &isCloseWindowDeferred,
                                [this] { CloseWindow(); });
}

void KorvanmereWitchesCovenPopupWindow::GetQuest()
{
    // A witch who already has an active quest with the player offers no second one; the popup just
    // closes.
    if (QuestMachine::HasInstance() && QuestMachine::Instance()->IsLastNPCClickedAnActiveQuestor())
    {
        CloseWindow();
        return;
    }
    PlayerEntity* player = Player();
    if (!player)
        return;
    const int32_t factionId = WitchFactionId();
    // The choice depends on the player's reputation with this witch's faction and on level, always
    // as a nonmember.
    SetOfferedQuest(QuestListsManager::Instance().GetGuildQuest(
        FactionFile::GuildGroups::Witches, QuestListsManager::MembershipStatus::Nonmember, factionId,
        player->FactionData().GetReputation(factionId), player->Level()));
    if (!offeredQuest)
    {
        ShowFailGetQuestMessage();
        return;
    }
    Log::Message(fmt::format("Offering quest {0} from Guild {1} affecting factionId {2}", offeredQuest->QuestName(),
                             "Witches", offeredQuest->FactionId()));
    ShowOfferPrompt();
}

} // namespace km
