/*
 * Hands a questor's social quest to the offer dialogue of the base popup. Construction takes the
 * person off the talk system's questors, Setup closes the window and then calls GetQuest, and
 * GetQuest either fills offeredQuest and shows the prompt or reports that there is none. The
 * window is off the stack by then, so the shared pointer in the prompt's callback keeps it.
 */
#include "windows/services/popups/KorvanmereQuestOfferWindow.h"

#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/lists/QuestListsManager.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/player/PlayerEntity.h"
#include "social/talk/TalkManager.h"
#include "ui/elements/Panel.h"
#include "windows/services/popups/ServicePopupSupport.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

namespace {

// Without a game manager or a PlayerEnterExit the player counts as outside a castle, so the
// questor is removed and the no-quest text can appear.
bool InsideCastle()
{
    const PlayerEnterExit* enterExit = GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr;
    return enterExit && enterExit->IsPlayerInsideDungeonCastle();
}

} // namespace

KorvanmereQuestOfferWindow::KorvanmereQuestOfferWindow(IUserInterfaceManager* uiManager,
                                                       StaticNPC::NPCData questorNPC,
                                                       FactionFile::SocialGroups socialGroup, bool menu)
    : KorvanmereQuestPopupWindow(uiManager), questorNPC(questorNPC), socialGroup(socialGroup), menu(menu)
{
    // Runs before a quest is even looked for, so a refusal or an empty result does not put the
    // person back.
    if (!InsideCastle() && TalkManager::HasInstance())
        TalkManager::Instance()->RemoveNpcQuestor(questorNPC.nameSeed);
    ParentPanel()->SetBackgroundColor(Color(0, 0, 0, 0));
}

KorvanmereQuestOfferWindow::~KorvanmereQuestOfferWindow() = default;

MacroDataSource* KorvanmereQuestOfferWindow::GetMacroDataSource()
{
    throw std::logic_error("KorvanmereQuestOfferWindow has no macro data source: its texts are the quest's");
}

void KorvanmereQuestOfferWindow::Setup()
{
    // Only a carrier of the offer: it leaves the stack at once.
    CloseWindow();
    GetQuest();
}

void KorvanmereQuestOfferWindow::GetQuest()
{
    if (QuestMachine::HasInstance() && QuestMachine::Instance()->IsLastNPCClickedAnActiveQuestor())
    {
        CloseWindow();
        return;
    }
    PlayerEntity* player = ServicePopupSupport::Player();
    if (!player)
        return;
    SetOfferedQuest(QuestListsManager::Instance().GetSocialQuest(
        socialGroup, questorNPC.factionID, questorNPC.gender, player->FactionData().GetReputation(questorNPC.factionID),
        player->Level()));
    if (offeredQuest)
    {
        Log::Message(fmt::format("Offering quest {0} from Social group {1} affecting factionId {2}",
                                 offeredQuest->QuestName(), static_cast<int32_t>(socialGroup),
                                 offeredQuest->FactionId()));
        ShowOfferPrompt();
    }
    else if (!InsideCastle())
        ShowFailGetQuestMessage();
}

void KorvanmereQuestOfferWindow::QuestPopupMessage_OnClose()
{
    // The carrier has already left the stack, so the base's pop would hit the window beneath; with
    // menu false that window must stay.
    if (menu)
        KorvanmereQuestPopupWindow::QuestPopupMessage_OnClose();
}

} // namespace km
