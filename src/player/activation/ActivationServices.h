#pragma once

#include "classic_data/text/TextFile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km {

class ContainerItems;
struct RaycastHit;
struct StaticDoor;
class HookLedger;
class IActivatedPerson;
class KorvanmereActionDoor;
class KorvanmereLoot;
class SceneObject;

// A message box that player activation asks the UI root for: a text as
// tokens, closed by a click anywhere or answered Yes or No.
struct ActivationMessageBox
{
    std::vector<TextFile::Token> tokens;
    // Yes and No buttons; otherwise a click anywhere closes the box.
    bool yesNo = false;
    // The text is wrapped to the box's width.
    bool wrapText = false;
    // The answer of a Yes/No box (true for Yes); the box closes after it.
    std::function<void(bool yes)> onButton;
    // Raised when the box has closed, however it was closed.
    std::function<void()> onClose;
};

// What player activation asks of the subsystems above it (the UI, the game
// rules, the magic system, the creatures). Each registers its part at
// start-up. With nothing registered: no mid-screen text and no message
// boxes (a box that cannot be shown is logged; a greeting that waits for
// one lets the entry go on at once), the pointer is never over the large
// HUD, no spell is readied and no Open or Lock effect runs, the classic
// lockpicking and pickpocketing chances, gold and crimes are logged only,
// no cart is carried, arrows stay on the body, an open shop's shelf only
// logs its goods, the city guards are logged, not sent, and a bulletin
// board shows only the town's name.
struct ActivationServices
{
    // The crimes a click can lead to, by their classic numbers.
    enum class Crimes : int32_t
    {
        None = 0,
        Attempted_Breaking_And_Entering = 1,
        Breaking_And_Entering = 3,
        Pickpocketing = 12,
    };

    // The spell readied on the player's hands.
    struct ReadiedSpell
    {
        // Cast by touch (the activation ray still works beside it).
        bool byTouch = false;
    };

    // --- the UI root (ui) ---
    // A text in the middle of the screen for the seconds.
    static std::function<void(const std::string& text, float delay)> SetMidScreenText;
    // Pushes a message box over the top window; false when it could not be
    // shown (its events then never come).
    static std::function<bool(const ActivationMessageBox& box)> ShowMessageBox;
    // The pointer lies over the shown large HUD.
    static std::function<bool()> IsPointerOverLargeHUD;

    // --- the magic system (magic) ---
    // The player's readied spell; none when no spell is readied or the
    // player has no effect manager.
    static std::function<std::optional<ReadiedSpell>()> GetReadiedSpell;
    // A running Open effect tries the street lock of the value: none
    // without one, else whether it opened.
    static std::function<std::optional<bool>(int32_t lockValue)> TriggerExteriorOpenEffect;
    // A running Lock or Open effect acts on the action door; false when the
    // player has neither.
    static std::function<bool(KorvanmereActionDoor& door)> TriggerDoorEffect;

    // --- the game rules (rules) ---
    // The exterior lockpicking chance (percent).
    static std::function<int32_t(int32_t lockValue, int32_t lockpickingSkill)> ExteriorLockpickingChance;
    // The pickpocketing chance (percent) against the person, or a
    // townsperson (nullptr).
    static std::function<int32_t(const IActivatedPerson* target)> PickpocketingChance;
    static std::function<void(int32_t amount)> AddGold;
    static std::function<void(Crimes crime)> RecordCrime;
    static std::function<void(bool thievingCrime, int32_t amount)> TallyCrimeGuildRequirements;
    // The player carries a small cart.
    static std::function<bool()> PlayerHasCart;
    // Moves every item of the container into the player's items.
    static std::function<void(ContainerItems& from)> GiveAllToPlayer;

    // --- the inventory window (windows) ---
    // The container the inventory shows when it next opens.
    static std::function<void(KorvanmereLoot& loot)> SetLootTarget;
    // The next opening takes from a closed shop's shelf.
    static std::function<void()> SetShopShelfStealing;
    // The next opening shows the wagon inside a dungeon.
    static std::function<void()> AllowDungeonWagonAccess;
    // Opens the trade window in Buy mode on the shelf's goods (an open
    // shop's shelf); false when no window could be made.
    static std::function<bool(KorvanmereLoot& shelf)> OpenTradeWindow;

    // --- the conversation (social) ---
    // Talks to the clicked townsperson.
    static std::function<void(IActivatedPerson& person)> TalkToMobileNPC;
    // Talks to the clicked placed person (the routing's last branch).
    static std::function<void(IActivatedPerson& person)> TalkToStaticNPC;
    // The first notice for a bulletin board, its macros expanded; none
    // when there is none.
    static std::function<std::optional<std::vector<TextFile::Token>>()> BulletinBoardNews;

    // --- the service popups (windows) ---
    // Routes a click on a placed person to its counter (a shop, a guild,
    // a tavern); false when the person has none, and the talk follows.
    static std::function<bool(IActivatedPerson& person)> ClickStaticNPC;

    // --- the creatures (creatures) ---
    // Sends the city watch after the player.
    static std::function<void(bool immediateSpawn)> SpawnCityGuards;

    // --- the quests (quests) ---
    // The object carries a quest resource component that does not stand
    // for a quest person (placed people are clicked as people).
    static std::function<bool(SceneObject& object)> IsQuestObject;
    // Clicks the object's quest resource component; true when a quest
    // resource took the click.
    static std::function<bool(SceneObject& object)> ClickQuestObject;
    // The quest side of a click on a placed person: it becomes the last
    // clicked NPC; true when its quest resource component or a quest
    // listening for its faction took the click (nothing else happens then).
    static std::function<bool(IActivatedPerson& person)> QuestClickStaticNPC;
    // The player's reputation with a placed person's faction, which Info
    // adds under the person's name while the HUD's quest debugger shows;
    // none while it is hidden or the player's faction data lacks the faction.
    static std::function<std::optional<int32_t>(IActivatedPerson& person)> QuestDebuggerReputation;

    // --- the mods (mods) ---
    // The door record of a replacement building's own door at the hit,
    // asked before the classic doors; false (none registered: always) to
    // test the classic doors.
    static std::function<bool(const RaycastHit& hit, StaticDoor& door)> CustomDoorHit;

    // The registered answers, or the defaults above.
    static void MidScreenText(const std::string& text, float delay);
    static bool MessageBox(const ActivationMessageBox& box);
    static bool PointerOverLargeHUD();
    static std::optional<ReadiedSpell> Readied();
    static std::optional<bool> ExteriorOpenEffect(int32_t lockValue);
    static bool DoorEffect(KorvanmereActionDoor& door);
    // The registered chance, else skill - 5 x lock value within 5..95.
    static int32_t ExteriorChance(int32_t lockValue, int32_t lockpickingSkill);
    // The registered chance, else the player's Pickpocket skill within 5..95.
    static int32_t PickpocketChance(const IActivatedPerson* target);
    static void GiveGold(int32_t amount);
    static void Crime(Crimes crime);
    static void TallyCrime(bool thievingCrime, int32_t amount);
    static bool HasCart();
    static bool GiveAll(ContainerItems& from);
    static void CityGuards(bool immediateSpawn);

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
