/*
 * Holds the hooks through which player activation reaches other subsystems, and the wrappers that
 * make calling them possible when nothing is registered. A wrapper tests its hook, forwards the
 * call if it is set, and otherwise gives a fixed answer, computes a classic chance, logs the event
 * or does nothing. The hooks are class-wide state, so a registration holds until it is replaced or
 * Reset clears it. ListHooks and Reset both go through the full set of hooks and have to be kept
 * in step with the definitions.
 */
#include "player/activation/ActivationServices.h"

#include "classic_data/tables/KMCareer.h"
#include "engine/Log.h"
#include "scene/GameRulesServices.h"
#include "utility/HookLedger.h"

#include <algorithm>
#include <string>

namespace km {

// Each hook starts empty, and calling an empty std::function throws std::bad_function_call. Those
// without a wrapper below, such as CustomDoorHit, TalkToStaticNPC or OpenTradeWindow, must
// therefore be tested by whoever calls them.
std::function<void(const std::string&, float)> ActivationServices::SetMidScreenText;
std::function<bool(const RaycastHit&, StaticDoor&)> ActivationServices::CustomDoorHit;
std::function<bool(SceneObject&)> ActivationServices::IsQuestObject;
std::function<bool(SceneObject&)> ActivationServices::ClickQuestObject;
std::function<bool(IActivatedPerson&)> ActivationServices::QuestClickStaticNPC;
std::function<std::optional<int32_t>(IActivatedPerson&)> ActivationServices::QuestDebuggerReputation;
std::function<bool(const ActivationMessageBox&)> ActivationServices::ShowMessageBox;
std::function<bool()> ActivationServices::IsPointerOverLargeHUD;
std::function<std::optional<ActivationServices::ReadiedSpell>()> ActivationServices::GetReadiedSpell;
std::function<std::optional<bool>(int32_t)> ActivationServices::TriggerExteriorOpenEffect;
std::function<bool(KorvanmereActionDoor&)> ActivationServices::TriggerDoorEffect;
std::function<int32_t(int32_t, int32_t)> ActivationServices::ExteriorLockpickingChance;
std::function<int32_t(const IActivatedPerson*)> ActivationServices::PickpocketingChance;
std::function<void(IActivatedPerson&)> ActivationServices::TalkToMobileNPC;
std::function<void(IActivatedPerson&)> ActivationServices::TalkToStaticNPC;
std::function<bool(IActivatedPerson&)> ActivationServices::ClickStaticNPC;
std::function<std::optional<std::vector<TextFile::Token>>()> ActivationServices::BulletinBoardNews;
std::function<void(int32_t)> ActivationServices::AddGold;
std::function<void(ActivationServices::Crimes)> ActivationServices::RecordCrime;
std::function<void(bool, int32_t)> ActivationServices::TallyCrimeGuildRequirements;
std::function<bool()> ActivationServices::PlayerHasCart;
std::function<void(ContainerItems&)> ActivationServices::GiveAllToPlayer;
std::function<void(bool)> ActivationServices::SpawnCityGuards;
std::function<void(KorvanmereLoot&)> ActivationServices::SetLootTarget;
std::function<void()> ActivationServices::SetShopShelfStealing;
std::function<bool(KorvanmereLoot&)> ActivationServices::OpenTradeWindow;
std::function<void()> ActivationServices::AllowDungeonWagonAccess;

void ActivationServices::MidScreenText(const std::string& text, float delay)
{
    // The log keeps what the player was told, shown or not.
    Log::Message("Mid-screen: " + text);
    if (SetMidScreenText)
        SetMidScreenText(text, delay);
}

bool ActivationServices::MessageBox(const ActivationMessageBox& box)
{
    // A missing hook and a hook that answers false end the same way: the text is logged and the
    // caller gets false. Neither onButton nor onClose is called here in that case, so a caller
    // waiting for them has to carry on by itself.
    if (ShowMessageBox && ShowMessageBox(box))
        return true;
    std::string text;
    // Empty tokens are skipped and leave no separator behind: "A", "" and "B" are logged as "A /
    // B".
    for (const TextFile::Token& token : box.tokens)
        if (!token.text.empty())
            text += (text.empty() ? "" : " / ") + token.text;
    Log::Message("PlayerActivate: no message box to show '" + text + "'");
    return false;
}

bool ActivationServices::PointerOverLargeHUD()
{
    // The test on the left short-circuits, so the empty hook is not called and the answer is
    // false.
    return IsPointerOverLargeHUD && IsPointerOverLargeHUD();
}

std::optional<ActivationServices::ReadiedSpell> ActivationServices::Readied()
{
    return GetReadiedSpell ? GetReadiedSpell() : std::nullopt;
}

std::optional<bool> ActivationServices::ExteriorOpenEffect(int32_t lockValue)
{
    // The answer has three states that callers must keep apart: none means no effect tried the
    // lock, false that one tried and failed, true that it opened. Testing just whether a value is
    // present would take a failed try for an opened door.
    return TriggerExteriorOpenEffect ? TriggerExteriorOpenEffect(lockValue) : std::nullopt;
}

bool ActivationServices::DoorEffect(KorvanmereActionDoor& door)
{
    // False covers both a missing hook and a player without a fitting effect, so the caller can go
    // on with the ordinary door handling in either case.
    return TriggerDoorEffect && TriggerDoorEffect(door);
}

int32_t ActivationServices::ExteriorChance(int32_t lockValue, int32_t lockpickingSkill)
{
    // A registered chance is returned as it comes; the limits of 5 and 95 apply to the fallback
    // alone.
    if (ExteriorLockpickingChance)
        return ExteriorLockpickingChance(lockValue, lockpickingSkill);
    // Skill 50 against lock value 5 gives 50 - 25 = 25. Skill 20 against 10 gives -30, raised to
    // 5, so a hopeless try keeps a small chance; skill 100 against 0 is cut to 95.
    return std::clamp(lockpickingSkill - 5 * lockValue, 5, 95);
}

int32_t ActivationServices::PickpocketChance(const IActivatedPerson* target)
{
    if (PickpocketingChance)
        return PickpocketingChance(target);
    const IPlayerEntity* player = GameRulesServices::Player();
    // Without a player entity the skill counts as 0, which the clamp below turns into a chance of
    // 5. The target plays no part in this fallback, so everyone is equally hard to rob.
    const int32_t skill = player ? player->GetLiveSkillValue(KMCareer::Skills::Pickpocket) : 0;
    return std::clamp(skill, 5, 95);
}

void ActivationServices::GiveGold(int32_t amount)
{
    // With no hook the amount is just logged and kept nowhere, so a hook registered later does not
    // receive it.
    if (AddGold)
        AddGold(amount);
    else
        Log::Message("PlayerActivate: " + std::to_string(amount) + " gold to the player (no purse)");
}

void ActivationServices::Crime(Crimes crime)
{
    if (RecordCrime)
        RecordCrime(crime);
    else
        Log::Message("PlayerActivate: crime " + std::to_string(static_cast<int32_t>(crime)) + " committed");
}

void ActivationServices::TallyCrime(bool thievingCrime, int32_t amount)
{
    // Unlike Crime, a tally with no hook is dropped without a log line.
    if (TallyCrimeGuildRequirements)
        TallyCrimeGuildRequirements(thievingCrime, amount);
}

bool ActivationServices::HasCart()
{
    return PlayerHasCart && PlayerHasCart();
}

bool ActivationServices::GiveAll(ContainerItems& from)
{
    // On false the container has not been touched and its items are still there, so the caller
    // must not treat it as emptied. True says that the hook was run; the hook itself reports
    // nothing back.
    if (!GiveAllToPlayer)
    {
        Log::Message("PlayerActivate: no player items to take the container's items");
        return false;
    }
    GiveAllToPlayer(from);
    return true;
}

void ActivationServices::CityGuards(bool immediateSpawn)
{
    if (SpawnCityGuards)
        SpawnCityGuards(immediateSpawn);
    else
        Log::Message("PlayerActivate: the city guards are called");
}

void ActivationServices::ListHooks(HookLedger& ledger)
{
    // Each name is a string written by hand beside its hook, so renaming a hook means changing
    // both. A new hook needs a line here to appear in the ledger.
    ledger.Add("SetMidScreenText", SetMidScreenText);
    ledger.Add("ShowMessageBox", ShowMessageBox);
    ledger.Add("IsPointerOverLargeHUD", IsPointerOverLargeHUD);
    ledger.Add("GetReadiedSpell", GetReadiedSpell);
    ledger.Add("TriggerExteriorOpenEffect", TriggerExteriorOpenEffect);
    ledger.Add("TriggerDoorEffect", TriggerDoorEffect);
    ledger.Add("ExteriorLockpickingChance", ExteriorLockpickingChance);
    ledger.Add("PickpocketingChance", PickpocketingChance);
    ledger.Add("AddGold", AddGold);
    ledger.Add("RecordCrime", RecordCrime);
    ledger.Add("TallyCrimeGuildRequirements", TallyCrimeGuildRequirements);
    ledger.Add("PlayerHasCart", PlayerHasCart);
    ledger.Add("GiveAllToPlayer", GiveAllToPlayer);
    ledger.Add("SpawnCityGuards", SpawnCityGuards);
    ledger.Add("TalkToMobileNPC", TalkToMobileNPC);
    ledger.Add("TalkToStaticNPC", TalkToStaticNPC);
    ledger.Add("ClickStaticNPC", ClickStaticNPC);
    ledger.Add("BulletinBoardNews", BulletinBoardNews);
    ledger.Add("SetLootTarget", SetLootTarget);
    ledger.Add("SetShopShelfStealing", SetShopShelfStealing);
    ledger.Add("OpenTradeWindow", OpenTradeWindow);
    ledger.Add("AllowDungeonWagonAccess", AllowDungeonWagonAccess);
    ledger.Add("CustomDoorHit", CustomDoorHit);
    ledger.Add("IsQuestObject", IsQuestObject);
    ledger.Add("ClickQuestObject", ClickQuestObject);
    ledger.Add("QuestClickStaticNPC", QuestClickStaticNPC);
    ledger.Add("QuestDebuggerReputation", QuestDebuggerReputation);
}

void ActivationServices::Reset()
{
    // Assigning nullptr empties a std::function and destroys the callable with whatever it
    // captured. A hook left out here would carry over into the next test, possibly with references
    // to objects that are gone.
    SetMidScreenText = nullptr;
    ShowMessageBox = nullptr;
    IsPointerOverLargeHUD = nullptr;
    GetReadiedSpell = nullptr;
    TriggerExteriorOpenEffect = nullptr;
    TriggerDoorEffect = nullptr;
    ExteriorLockpickingChance = nullptr;
    PickpocketingChance = nullptr;
    AddGold = nullptr;
    RecordCrime = nullptr;
    TallyCrimeGuildRequirements = nullptr;
    PlayerHasCart = nullptr;
    GiveAllToPlayer = nullptr;
    SpawnCityGuards = nullptr;
    TalkToMobileNPC = nullptr;
    TalkToStaticNPC = nullptr;
    ClickStaticNPC = nullptr;
    BulletinBoardNews = nullptr;
    SetLootTarget = nullptr;
    SetShopShelfStealing = nullptr;
    OpenTradeWindow = nullptr;
    AllowDungeonWagonAccess = nullptr;
    CustomDoorHit = nullptr;
    IsQuestObject = nullptr;
    ClickQuestObject = nullptr;
    QuestClickStaticNPC = nullptr;
    QuestDebuggerReputation = nullptr;
}

} // namespace km
