/*
 * Runs two dialogues that share one owned quest, offeredQuest. In the offer, ShowOfferPrompt asks
 * and OfferQuest_OnButtonClick either moves the quest to the quest machine or disposes of it. In
 * the summoning, VoraiSummoningService must run first, as it fills summonerFactionData and
 * voraiToSummon; ConfirmSummon_OnButtonClick reads them to price and roll the attempt, and
 * PushSummonedWindow passes the result on. Callbacks hold a shared pointer to the popup, which may
 * leave the window stack before the player answers.
 */
#include "windows/services/popups/KorvanmereQuestPopupWindow.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "quests/Message.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/lists/QuestListsManager.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "scene/factory/SceneObjectHelper.h"
#include "world/environment/weather/WeatherManager.h"
#include "social/talk/TalkManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "utility/Dice100.h"
#include "windows/services/popups/KorvanmereVoraiSummonedWindow.h"
#include "windows/services/popups/ServicePopupSupport.h"

#include <fmt/format.h>

namespace km {

namespace {

using namespace ServicePopupSupport;
using W = WeatherType;
using Token = TextFile::Token;
using Formatting = TextFile::Formatting;

// Day and Month count from zero, hence the final 1: with 30-day months, Day 4 of Month 5 gives 4 +
// 150 + 1 = 155, the day in the first row of the table. Without a core it is day 1.
int32_t DayOfYear()
{
    km::KorvanmereCore* core = km::KorvanmereCore::Instance();
    if (!core)
        return 1;
    const KorvanmereDateTime& now = core->WorldTime().Now();
    return now.Day + now.Month * KorvanmereDateTime::DaysPerMonth + 1;
}

WeatherManager* Weather() { return GameManager::HasInstance() ? GameManager::Instance()->WeatherManager() : nullptr; }

} // namespace

// Row order matters: ChooseVorai gives row 0 to the Glenmorrow witches and draws rows 1 to 15 for
// other covens, and ZhalgothIndex, 8, must keep pointing at the Zhalgoth row. No two rows share a
// day, so a search by day finds at most one. The constructor takes the quest before the day,
// unlike the order of the fields.
const std::array<KorvanmereQuestPopupWindow::VoraiData, 16> KorvanmereQuestPopupWindow::voraiData = {{
    {4, "X0C00Y00", 155, "ZEVIVIR.FLC", W::None},
    {1, "V0C00Y00", 1, "CRESSIL.FLC", W::None},
    {2, "Y0C00Y00", 320, "MORVATH.FLC", W::None},
    {3, "20C00Y00", 350, "GRATHUNVOK.FLC", W::None},
    {5, "70C00Y00", 46, "VELLUSE.FLC", W::Rain},
    {6, "50C00Y00", 99, "PESTREL.FLC", W::Rain},
    {7, "80C0XY00", 278, "GORVATH.FLC", W::None},
    {8, "W0C00Y00", 65, "OSSIUN.FLC", W::None},
    {9, "60C00Y00", 32, "ZHALGOTH.FLC", W::Thunder},
    {10, "U0C00Y00", 302, "BEVRAEL.FLC", W::Rain},
    {11, "30C00Y00", 129, "NISRETH.FLC", W::None},
    {12, "10C00Y00", 13, "SERITH.FLC", W::None},
    {13, "90C00Y00", 190, "VYLSRA.FLC", W::None},
    {14, "40C00Y00", 248, "UMBRAEL.FLC", W::Rain},
    {15, "Z0C00Y00", 283, "MEVRITH.FLC", W::None},
    {16, "T0C00Y00", 81, "DERUR.FLC", W::None},
}};

const std::array<MobileTypes, 5> KorvanmereQuestPopupWindow::voraicFoes = {
    MobileTypes::VoraiLord, MobileTypes::VoraiSeducer, MobileTypes::Vorgoth, MobileTypes::FireVorai,
    MobileTypes::FrostVorai};

KorvanmereQuestPopupWindow::KorvanmereQuestPopupWindow(IUserInterfaceManager* uiManager,
                                                       std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(uiManager, std::move(previous))
{
}

KorvanmereQuestPopupWindow::~KorvanmereQuestPopupWindow()
{
    // A quest still on offer when the popup goes was never taken.
    DisposeOfferedQuest();
}

std::shared_ptr<KorvanmerePopupWindow> KorvanmereQuestPopupWindow::Self() { return weak_from_this().lock(); }

// Whatever was on offer before is disposed of first, so a replaced quest still gets its Dispose
// call; a null argument just clears the offer.
void KorvanmereQuestPopupWindow::SetOfferedQuest(std::unique_ptr<Quest> quest)
{
    DisposeOfferedQuest();
    offeredQuest = std::move(quest);
}

void KorvanmereQuestPopupWindow::DisposeOfferedQuest()
{
    if (offeredQuest)
        offeredQuest->Dispose();
    offeredQuest.reset();
}

// ---------------------------------------------------------------- offering

void KorvanmereQuestPopupWindow::ShowFailGetQuestMessage()
{
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return;
    auto box = std::make_shared<KorvanmereMessageBox>(&root->UserInterfaceManager());
    box->SetTextTokens(RandomTokens(NoQuestId), this);
    box->ClickAnywhereToClose = true;
    box->SetAllowCancel(true);
    box->ParentPanel()->SetBackgroundColor(Color(0, 0, 0, 0));
    box->Show();
}

void KorvanmereQuestPopupWindow::ShowQuestPopupMessage(Quest& quest, int32_t id, bool exitOnClose)
{
    Message* message = quest.GetMessage(id);
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!message || !root)
        return;
    auto box = std::make_shared<KorvanmereMessageBox>(&root->UserInterfaceManager());
    box->SetTextTokens(message->GetTextTokens(-1, true), quest.ExternalMCP());
    box->ClickAnywhereToClose = true;
    box->SetAllowCancel(true);
    box->ParentPanel()->SetBackgroundColor(Color(0, 0, 0, 0));
    if (exitOnClose)
    {
        // The box keeps the popup (already off the stack, or beneath) until it closes.
        std::shared_ptr<KorvanmerePopupWindow> self = Self();
        box->OnClose().Add([this, self] { QuestPopupMessage_OnClose(); }).Release();
    }
    box->Show();
}

bool KorvanmereQuestPopupWindow::ShowOfferPrompt()
{
    std::shared_ptr<KorvanmereMessageBox> prompt =
        offeredQuest && QuestMachine::HasInstance() ? QuestMachine::Instance()->CreateMessagePrompt(*offeredQuest, 1000)
                                                    : nullptr;
    if (!prompt)
        return false;
    // The handler uses this, so it also captures self: otherwise a popup that has left the stack
    // could be destroyed while the prompt waits.
    std::shared_ptr<KorvanmerePopupWindow> self = Self();
    prompt->OnButtonClick().Add([this, self](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        OfferQuest_OnButtonClick(sender, button);
    }).Release();
    prompt->Show();
    return true;
}

void KorvanmereQuestPopupWindow::OfferQuest_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button)
{
    if (!offeredQuest)
    {
        if (sender)
            sender->CloseWindow();
        return;
    }
    if (button == MessageBoxButtons::Yes)
    {
        if (sender)
            sender->CloseWindow();
        // The text has to come before StartQuest, which takes ownership: after the move
        // offeredQuest can no longer be dereferenced.
        ShowQuestPopupMessage(*offeredQuest, 1002, true);
        if (QuestMachine::HasInstance())
            QuestMachine::Instance()->StartQuest(std::move(offeredQuest));
        offeredQuest.reset();
        return;
    }
    // An answer other than Yes is a refusal. The talk entries are removed by the quest's id, so it
    // is read while the quest still exists.
    const uint64_t uid = offeredQuest->UID();
    if (TalkManager::HasInstance())
    {
        TalkManager& talk = *TalkManager::Instance();
        talk.RemoveQuestInfoTopicsForSpecificQuest(uid);
        talk.RemoveQuestRumorsFromRumorMill(uid);
        talk.RemoveQuestProgressRumorsFromRumorMill(uid);
    }
    if (sender)
        sender->CloseWindow();
    // Shown before the quest is disposed of, since the message comes from it; false, because a
    // refusal does not close the popup along with the box.
    ShowQuestPopupMessage(*offeredQuest, 1001, false);
    DisposeOfferedQuest();
}

void KorvanmereQuestPopupWindow::QuestPopupMessage_OnClose()
{
    // PopWindow takes whatever is on top, not this popup in particular, so a subclass that has
    // already left the stack must override this, as the quest offer window does.
    if (IUserInterfaceManager* manager = UIManager())
        manager->PopWindow();
}

// ---------------------------------------------------------------- summoning

KorvanmereQuestPopupWindow::VoraiData KorvanmereQuestPopupWindow::ChooseVorai(
    const FactionFile::FactionData& summoner, int32_t dayOfYear)
{
    if (summoner.id == GlenmorrowWitchesFactionId)
        return voraiData[0];
    if (summoner.type == static_cast<int32_t>(FactionFile::FactionTypes::WitchesCoven))
    {
        PlayerEntity* player = Player();
        if (!player)
            return {};
        // One draw a day, shared by the covens that get here: index 0 means nothing drawn yet, and
        // a stored day other than today forces a new draw. If row 5 was drawn today, asking again
        // gives row 5. Range leaves out its upper bound, so 16 gives 1 to 15 and never row 0.
        if (player->VoraiSummonIndex == 0 || player->VoraiSummonDay != dayOfYear)
        {
            player->VoraiSummonIndex = Random::Range(1, 16);
            player->VoraiSummonDay = dayOfYear;
        }
        // The index comes from the player record, so it is checked against the table; one outside
        // it reads as nobody answering.
        const int32_t index = player->VoraiSummonIndex;
        return index >= 0 && index < static_cast<int32_t>(voraiData.size()) ? voraiData[static_cast<size_t>(index)]
                                                                          : VoraiData{};
    }
    // Other summoners depend on the calendar: day 32 finds Zhalgoth's row, while day 33 matches no
    // row and falls through to the empty value.
    for (const VoraiData& vorai : voraiData)
        if (vorai.dayOfYear == dayOfYear)
            return vorai;
    return {};
}

int32_t KorvanmereQuestPopupWindow::SummoningBonus(WeatherType bonusCond, bool raining, bool storming)
{
    // Rain and thunder are tested separately: a Thunder row gets 30 only with storming set, and a
    // Rain row gets 0 in a storm unless raining is set as well.
    const bool favoured = bonusCond == W::None || (bonusCond == W::Thunder && storming) ||
                          (bonusCond == W::Rain && raining);
    return favoured ? 30 : 0;
}

std::string KorvanmereQuestPopupWindow::VoraiName() const
{
    PlayerEntity* player = Player();
    FactionFile::FactionData faction;
    if (player && player->FactionData().GetFactionData(voraiToSummon.factionId, faction))
        return faction.name;
    return "%dae[error]";
}

void KorvanmereQuestPopupWindow::VoraiSummoningService(int32_t npcFactionId)
{
    PlayerEntity* player = Player();
    // GetFactionData fills summonerFactionData, whose id, rep and ggroup the confirm handler reads
    // later; a failure ends the service before a box opens.
    if (!player || !player->FactionData().GetFactionData(npcFactionId, summonerFactionData))
    {
        km::KorvanmereCore::LogMessage("Error no faction data for NPC FactionId: " + std::to_string(npcFactionId));
        return;
    }
    voraiToSummon = ChooseVorai(summonerFactionData, DayOfYear());
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return;
    auto box = std::make_shared<KorvanmereMessageBox>(&root->UserInterfaceManager(), TopWindow());
    if (voraiToSummon.factionId != 0)
    {
        box->SetTextTokens(RecordTokens(SummonAreYouSure), this);
        box->AddButton(MessageBoxButtons::Yes);
        box->AddButton(MessageBoxButtons::No);
        std::shared_ptr<KorvanmerePopupWindow> self = Self();
        box->OnButtonClick().Add([this, self](KorvanmereMessageBox* sender, MessageBoxButtons button) {
            ConfirmSummon_OnButtonClick(sender, button);
        }).Release();
    }
    else
    {
        box->SetTextTokens(RandomTokens(SummonNotToday), this);
        box->ClickAnywhereToClose = true;
    }
    box->Show();
}

void KorvanmereQuestPopupWindow::ConfirmSummon_OnButtonClick(KorvanmereMessageBox* sender, MessageBoxButtons button)
{
    if (sender)
        sender->CloseWindow();
    PlayerEntity* player = Player();
    if (button != MessageBoxButtons::Yes || !player)
        return;

    // The price follows the reputation with the summoner, whereas the chance further down follows
    // the reputation with the vorai.
    const int32_t cost = FormulaHelper::CalculateVoraiSummoningCost(summonerFactionData.rep);
    if (player->GetGoldAmount() < cost)
    {
        const Tokens notEnough = RecordTokens(NotEnoughGoldId);
        const Tokens tokens = {
            Token(Formatting::Text, InternalText("serviceSummonCost1"), 0, 0),
            Token(Formatting::JustifyCenter),
            Token(Formatting::Text,
                  InternalText("serviceSummonCost2") + std::to_string(cost) + InternalText("serviceSummonCost3"), 0, 0),
            Token(Formatting::JustifyCenter),
            Token(Formatting::NewLine),
            notEnough.empty() ? Token(Formatting::Text) : notEnough.front(),
            Token(Formatting::JustifyCenter),
        };
        ShowTokens(tokens, this);
        return;
    }

    // The vorai's quest comes first: a summoning whose quest cannot be
    // loaded takes neither the gold nor the vorai's one answer.
    WeatherManager* weather = Weather();
    const bool storming = weather && weather->IsStorming();
    const bool raining = weather && weather->IsRaining();
    // Zhalgoth may replace the chosen vorai, and a storm triples the threshold: with storming set,
    // a roll of 15 swaps and 16 does not. The swap must come before the bonus, the chance and the
    // quest, as they all read voraiToSummon.
    const int32_t zhalgothChance = storming ? 15 : 5;
    if (Dice100::Roll() <= zhalgothChance)
        voraiToSummon = voraiData[ZhalgothIndex];
    const int32_t bonus = SummoningBonus(voraiToSummon.bonusCond, raining, storming);
    const int32_t chance = FormulaHelper::CalculateVoraiSummoningChance(
        player->FactionData().GetReputation(voraiToSummon.factionId), bonus);
    const int32_t roll = Dice100::Roll();
    const std::string name = voraiToSummon.vidFile.size() > 4
                                 ? voraiToSummon.vidFile.substr(0, voraiToSummon.vidFile.size() - 4)
                                 : voraiToSummon.vidFile;
    Log::Message(fmt::format("Summoning {0} with chance = {1}%, Zhalgoth chance = {2}%, roll = {3}, summoner rep = "
                             "{4}, cost: {5}",
                             name, chance, zhalgothChance, roll, summonerFactionData.rep, cost));

    // A roll equal to the chance succeeds: at 40, a 40 passes and a 41 fails. A failure still
    // costs the full price, and a summoner in the Witches guild group also brings one to three
    // foes.
    if (roll > chance)
    {
        player->DeductGoldAmount(cost);
        KorvanmereUI::MessageBox(SummonFailed, this);
        if (summonerFactionData.ggroup == static_cast<int32_t>(FactionFile::GuildGroups::Witches))
            SpawnVoraicFoes(1, 3, 4.0f);
        return;
    }

    // The flag marks a vorai that has already given its quest. A repeated summoning loads no quest
    // but is still paid for.
    const bool summonedBefore = player->FactionData().GetFlag(voraiToSummon.factionId, FactionFile::Flags::Summoned);
    if (!summonedBefore)
    {
        std::unique_ptr<Quest> quest;
        try
        {
            quest = QuestListsManager::Instance().GetQuest(voraiToSummon.quest, summonerFactionData.id);
        }
        catch (const std::exception& error)
        {
            Log::Warning(fmt::format("Summoning {0}: its quest {1} did not load: {2}", name, voraiToSummon.quest,
                                     error.what()));
        }
        if (!quest)
        {
            Log::Warning(fmt::format("Summoning {0}: no quest {1}; nothing is taken", name, voraiToSummon.quest));
            return;
        }
        SetOfferedQuest(std::move(quest));
        // Set only once the quest is held; set earlier, a failed load would leave the vorai marked
        // and a later attempt would skip the quest.
        player->FactionData().SetFlag(voraiToSummon.factionId, FactionFile::Flags::Summoned);
    }
    player->DeductGoldAmount(cost);
    PushSummonedWindow();
}

void KorvanmereQuestPopupWindow::PushSummonedWindow()
{
    IUserInterfaceManager* manager = UIManager();
    if (!manager)
        return;
    // The popup goes first; `self` keeps it for the summoned window's macros.
    std::shared_ptr<KorvanmerePopupWindow> self = Self();
    // Built before CloseWindow. With a quest, ownership moves into the carrier, so the popup's
    // destructor does not dispose of it; without one, the window gets the SummonBefore record and
    // this popup as a raw macro provider, which is why the KeepAlive call below is needed.
    const UIWindowArgs args =
        offeredQuest ? UIWindowArgs{manager, voraiToSummon,
                                    KorvanmereVoraiSummonedWindow::QuestCarrier(
                                        std::make_shared<std::unique_ptr<Quest>>(std::move(offeredQuest)))}
                     : UIWindowArgs{manager, voraiToSummon, SummonBefore,
                                    static_cast<IMacroContextProvider*>(this)};
    CloseWindow();
    if (std::shared_ptr<IUserInterfaceWindow> window =
            UIWindowFactory::GetInstanceWithArgs(UIWindowType::VoraiSummoned, args))
    {
        if (auto summoned = std::dynamic_pointer_cast<KorvanmereVoraiSummonedWindow>(window))
            summoned->KeepAlive(self);
        manager->PushWindow(window);
    }
}

void KorvanmereQuestPopupWindow::SpawnVoraicFoes(int32_t minCount, int32_t maxCount, float minDistance)
{
    // Range excludes its upper bound, so the array size gives indices 0 to 4 and maxCount + 1 lets
    // maxCount itself come up: 1 and 3 give one, two or three foes, all of the type drawn here.
    const MobileTypes foe = voraicFoes[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(voraicFoes.size())))];
    SceneObjectHelper::CreateFoeSpawner(true, foe, Random::Range(minCount, maxCount + 1), minDistance, 64.0f);
}

} // namespace km
