// The street side of entering a building: opening hours and the access
// rule, a building's name and hours in Info mode, picking and bashing street
// locks, the greetings, the hand-over to the enter/exit component, the
// dungeon doors, and the lock texts.
#include "player/activation/PlayerActivate.h"

#include "classic_data/tables/KMCareer.h"
#include "core/content/ContentServices.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "player/PlayerText.h"
#include "player/activation/FrameSeededRandom.h"
#include "player/transitions/EnterExitServices.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/GameRulesServices.h"
#include "scene/QuestServices.h"
#include "scene/actions/ActionServices.h"
#include "scene/doors/KorvanmereStaticBuildings.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/towns/BuildingSummary.h"
#include "scene/towns/RMBLayout.h"
#include "sound/KorvanmereAudioSource.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "utility/Dice100.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

#include <array>

namespace km {

namespace {

using BuildingTypes = KMLocation::BuildingTypes;

// Opening and closing hours by building type 0 to 17; a close of 25 is
// open all day, 0 to 0 never.
constexpr std::array<uint8_t, 18> OpenHours{7, 8, 9, 8, 0, 9, 10, 10, 9, 6, 9, 11, 9, 9, 0, 0, 10, 0};
// Read by the same index as OpenHours, so both tables must keep the order of the building types.
// Type 2 runs from 9 to 19: open at hour 18, shut at 19. A close of 25 lies beyond hour 23, so the
// test against it holds through the last hour of the day.
constexpr std::array<uint8_t, 18> CloseHours{22, 16, 19, 15, 25, 21, 19, 20, 18, 23, 23, 23, 20, 20, 25, 25, 16, 0};

// Relies on House1 to House4 standing next to each other in the enum.
bool IsHouse1To4(BuildingTypes type)
{
    return type >= BuildingTypes::House1 && type <= BuildingTypes::House4;
}

// Null before the game manager exists or while it has no GPS, so callers test the result before
// use.
PlayerGPS* GPS()
{
    return GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
}

BuildingDirectory* CurrentBuildingDirectory()
{
    StreamingWorld* world = GameManager::HasInstance() ? GameManager::Instance()->StreamingWorld() : nullptr;
    return world ? world->GetCurrentBuildingDirectory() : nullptr;
}

// Midday stands in for a missing clock, so code run without the core sees the daytime answer of
// the hours table.
int32_t CurrentHour()
{
    return KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->WorldTime().Now().Hour
                                         : KorvanmereDateTime::MiddayHour;
}

// Holidays depend on the region as well as the date; without a GPS region 0 is asked, and without
// the core there is no holiday.
int32_t CurrentHoliday()
{
    if (!KorvanmereCore::HasInstance())
        return 0;
    const PlayerGPS* gps = GPS();
    return EnterExitServices::HolidayId(KorvanmereCore::Instance()->WorldTime().Now().ToClassicKorvanmereTime(),
                                        gps ? gps->CurrentRegionIndex() : 0);
}

void PopupText(const std::string& text)
{
    Log::Message("HUD: " + text);
    ActionServices::Popup(text);
}

std::shared_ptr<ITextProvider> TextProvider()
{
    return KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->TextProvider() : nullptr;
}

// A missing provider and a missing record both give an empty list, so callers can fill a box
// without testing, and the box then has no lines.
std::vector<TextFile::Token> RecordTokens(int32_t id, bool randomVariant)
{
    const std::shared_ptr<ITextProvider> provider = TextProvider();
    if (!provider)
        return {};
    const std::optional<std::vector<TextFile::Token>> tokens =
        randomVariant ? provider->GetRandomTokens(id, false) : provider->GetRSCTokens(id);
    return tokens ? *tokens : std::vector<TextFile::Token>{};
}

// The player's classic sound source, when it has one.
void PlayPlayerSound(const SceneObject& player, SoundClips clip)
{
    if (auto* source = player.GetComponent<KorvanmereAudioSource>())
        source->PlayOneShot(clip, 0.0f);
}

} // namespace

// --- hours and access ---

int32_t PlayerActivate::OpenHour(BuildingTypes type)
{
    // A negative type turns into a huge index here and fails the size test like any type past the
    // table. Both hours then come out as 0, and no hour satisfies 0 <= hour < 0, which keeps such
    // types shut.
    const auto index = static_cast<size_t>(type);
    return index < OpenHours.size() ? OpenHours[index] : 0;
}

int32_t PlayerActivate::CloseHour(BuildingTypes type)
{
    const auto index = static_cast<size_t>(type);
    return index < CloseHours.size() ? CloseHours[index] : 0;
}

bool PlayerActivate::IsBuildingOpen(BuildingTypes type, int32_t hour)
{
    return hour >= OpenHour(type) && hour < CloseHour(type);
}

bool PlayerActivate::IsBuildingOpen(BuildingTypes type)
{
    return IsBuildingOpen(type, CurrentHour());
}

// The first rule that fits decides, so their order is part of the result. Ownership and an active
// quest come before any hours, and an owned house or a quest residence therefore opens at midnight
// too.
bool PlayerActivate::BuildingIsUnlocked(const BuildingSummary& summary, int32_t hour, int32_t holidayId)
{
    if (DungeonServices::HouseOwned(summary.buildingKey))
        return true;
    if (IsActiveQuestBuilding(summary, true))
        return true;
    const BuildingTypes type = summary.BuildingType;
    // This must come before the rule for House1 to House4: a House2 with a faction goes by
    // membership alone, so a member enters at night and a stranger is kept out by day.
    if (type == BuildingTypes::House2 && summary.FactionId != 0)
        return DungeonServices::GuildMember(summary.FactionId);
    // Access to the hall opens it at any hour; everyone else has to come within its opening hours.
    if (type == BuildingTypes::GuildHall)
        return DungeonServices::HallAccess(summary.FactionId) || IsBuildingOpen(type, hour);
    // Houses follow daylight instead of the hours table: open from the dawn hour on, shut from the
    // dusk hour on.
    if (IsHouse1To4(type))
        return hour >= KorvanmereDateTime::DawnHour && hour < KorvanmereDateTime::DuskHour;
    // The holiday closes shops alone; the types that fall through to the last line keep their
    // hours on that day.
    if (RMBLayout::IsShop(type))
        return holidayId != ShopsClosedHolidayId && IsBuildingOpen(type, hour);
    if (static_cast<int32_t>(type) > static_cast<int32_t>(BuildingTypes::Palace))
        return false; // no ship is owned without a bank; houses at night and the special types stay shut
    return IsBuildingOpen(type, hour);
}

bool PlayerActivate::BuildingIsUnlocked(const BuildingSummary& summary)
{
    return BuildingIsUnlocked(summary, CurrentHour(), CurrentHoliday());
}

// The division drops the remainder, so qualities 10 and 11 both give a lock of 5.
int32_t PlayerActivate::GetBuildingLockValue(const BuildingSummary& summary)
{
    return GetBuildingLockValue(summary.Quality);
}

bool PlayerActivate::IsActiveQuestBuilding(const BuildingSummary& summary, bool residencesOnly)
{
    // The range test needs House1 to House6 to be consecutive in the enum. It comes first, so
    // other buildings are turned away without a search through the quest sites.
    if (residencesOnly &&
        (summary.BuildingType < BuildingTypes::House1 || summary.BuildingType > BuildingTypes::House6))
        return false;
    const PlayerGPS* gps = GPS();
    // Without a GPS or either quest hook no building counts as a quest building, and the access
    // rule goes on to its ordinary cases.
    if (!gps || !QuestServices::GetSiteLinks || !QuestServices::IsQuestActive)
        return false;
    // A building can be linked to several quests; one active quest is enough, and finished ones
    // are passed over.
    for (const SiteLink& link : QuestServices::GetSiteLinks(SiteTypes::Building, gps->CurrentMapID(), summary.buildingKey))
        if (QuestServices::IsQuestActive(link.questUID))
            return true;
    return false;
}

// --- lock texts ---

std::string PlayerActivate::InteriorLockText(int32_t lockValue)
{
    // From 20 up the lock is magic and no chance is worked out, whatever the player's skill.
    if (lockValue >= 20)
        return ContentServices::LocalizedText("magicLock");
    const IPlayerEntity* player = GameRulesServices::Player();
    // Without a player the text is that of a level 1 character with no skill.
    const int32_t level = player ? player->Level() : 1;
    const int32_t skill = player ? player->GetLiveSkillValue(KMCareer::Skills::Lockpicking) : 0;
    const int32_t chance = GameRulesServices::CalculateInteriorLockpickingChance(level, lockValue, skill);
    // The three single texts cover the low chances: 29 gives the first, 30 to 34 the second and 35
    // to 44 the third. From 45 on the list takes over.
    if (chance < 30)
        return ContentServices::LocalizedText("lockpickChance1");
    if (chance < 35)
        return ContentServices::LocalizedText("lockpickChance2");
    if (chance < 45)
        return ContentServices::LocalizedText("lockpickChance3");
    // One line for every five points from 45: a chance of 52 gives (52 - 45) / 5 = 1, and 95 would
    // give 10 but is held at 9, the last of the ten lines.
    const size_t line = static_cast<size_t>(std::min((chance - 45) / 5, 9));
    const ContentServices::TextList list = ContentServices::LocalizedTextList("lockpickChance", false);
    if (!list || list->size() < 10)
    {
        // A missing or short list must not end the click: the best of the
        // single texts stands in, and the fault is told once.
        static bool logged = false;
        if (!logged)
            Log::Error("lockpickChance array text not found or shorter than ten lines; using lockpickChance3");
        logged = true;
        return ContentServices::LocalizedText("lockpickChance3");
    }
    return (*list)[line];
}

void PlayerActivate::LookAtInteriorLock(int32_t lockValue)
{
    ActivationServices::MidScreenText(InteriorLockText(lockValue), MidScreenDelay);
}

// Both ends of each band count: quality 3 gives 270, 4 to 7 give 269, 8 to 13 give 268, 14 to 17
// give 267, and 18 or more gives 266.
int32_t PlayerActivate::ShopQualityTextId(int32_t quality)
{
    if (quality < 4)
        return 270;
    if (quality <= 7)
        return 269;
    if (quality <= 13)
        return 268;
    if (quality <= 17)
        return 267;
    return 266;
}

// --- the chain's step for buildings and street doors ---

bool PlayerActivate::FindSummary(int32_t buildingKey, BuildingSummary& summary)
{
    // Without a directory the lookup is not made and the summary stays as the caller passed it, so
    // it may be read only after true.
    const BuildingDirectory* directory = CurrentBuildingDirectory();
    return directory && directory->GetBuildingSummary(buildingKey, summary);
}

bool PlayerActivate::FindBuildingHit(const RaycastHit& hit, BuildingHit& found)
{
    found = BuildingHit{};
    auto* buildings = hit.transform()->sceneObject().GetComponentInParent<KorvanmereStaticBuildings>();
    // Hitting no building is a normal answer, not a failure: found keeps its defaults, with
    // hitBuilding false and no type, and the chain goes on to doors and other targets.
    if (!buildings || !buildings->HasHit(hit.point, found.building))
        return true;
    BuildingSummary summary;
    if (!FindSummary(found.building.buildingKey, summary))
        return false;
    // The access answer is taken once, at the moment of the hit, and handed on, so the Info text
    // and the street door act on the same answer.
    found.hitBuilding = true;
    found.unlocked = BuildingIsUnlocked(summary);
    found.type = static_cast<int32_t>(summary.BuildingType);
    found.lockValue = GetBuildingLockValue(summary);
    return true;
}

bool PlayerActivate::ActivateBuildingsAndDoors(const RaycastHit& hit)
{
    BuildingHit building;
    if (!FindBuildingHit(hit, building))
        return false;
    if (building.hitBuilding)
        ActivateBuilding(building.building, static_cast<BuildingTypes>(building.type), building.unlocked);
    // ActivateStaticDoor uses the enter/exit component without testing it, so the test belongs
    // here. Doors are looked for even when no building was hit, because dungeon and interior doors
    // have none.
    if (auto* doors = hit.transform()->sceneObject().GetComponentInParent<KorvanmereStaticDoors>();
        doors && sceneObject().GetComponent<PlayerEnterExit>())
        ActivateStaticDoor(*doors, hit, building, &doors->transform(), false);
    return true;
}

void PlayerActivate::ActivateBuilding(const StaticBuilding& building, BuildingTypes type, bool buildingUnlocked)
{
    if (currentMode != PlayerActivateModes::Info)
        return;
    if (PlayerGPS* gps = GPS())
    {
        // Discovering comes first because the name is read from the discovery record.
        gps->DiscoverBuilding(building.buildingKey);
        DiscoveredBuilding discovered;
        if (gps->GetDiscoveredBuilding(building.buildingKey, discovered))
            PopupText(discovered.displayName);
    }
    // Hours are told only for shut buildings whose type stands at or before WeaponSmith in the
    // enum; a house shows its name alone.
    if (!buildingUnlocked && type != BuildingTypes::HouseForSale &&
        static_cast<int32_t>(type) <= static_cast<int32_t>(BuildingTypes::WeaponSmith))
    {
        std::string text = ContentServices::LocalizedText(type == BuildingTypes::GuildHall ? "guildClosed" : "storeClosed");
        // In the text %d1 is the opening hour and %d2 the closing hour, both taken from the table,
        // so the message and the access rule agree.
        text = ReplaceFirst(text, "%d1", std::to_string(OpenHour(type)));
        text = ReplaceFirst(text, "%d2", std::to_string(CloseHour(type)));
        PopupText(text);
    }
}

void PlayerActivate::ActivateStaticDoor(KorvanmereStaticDoors& doors, const RaycastHit& hit,
                                        const BuildingHit& building, Transform* doorOwner, bool isBash)
{
    // A replacement building's own doors first.
    StaticDoor door;
    // The hook fills door when a custom door was hit, and the ordinary doors are then not asked,
    // so they cannot overwrite it.
    const bool custom = ActivationServices::CustomDoorHit && ActivationServices::CustomDoorHit(hit, door);
    if (!custom && !doors.HasHit(hit.point, door))
        return;
    // Reach is tested only once a door is known to be hit, so a far wall of the same object does
    // not bring up the too-far text.
    if (hit.distance > DoorActivationDistance)
    {
        TooFar();
        return;
    }
    // The sound marks the blow, not its success, so it plays before the lock is rolled for.
    if (isBash && door.doorType != DoorTypes::DungeonExit)
        PlayPlayerSound(sceneObject(), SoundClips::PlayerDoorBash);

    PlayerEnterExit* enterExit = sceneObject().GetComponent<PlayerEnterExit>();
    switch (door.doorType)
    {
    case DoorTypes::DungeonExit:
        // A dungeon exit answers a click but not a weapon swing, so a missed blow near it does not
        // end the visit.
        if (enterExit->IsPlayerInside() && !isBash)
            LeaveDungeon();
        break;
    case DoorTypes::DungeonEntrance:
        // Without a GPS there is no location to enter, and the door does nothing.
        if (!enterExit->IsPlayerInside())
            if (const PlayerGPS* gps = GPS())
                enterExit->TransitionDungeonInterior(doorOwner, door, gps->CurrentLocation(), true);
        break;
    case DoorTypes::Building:
        // The same door type serves both ways: from inside it leads out at once, with no lock or
        // greeting.
        if (enterExit->IsPlayerInside())
            enterExit->TransitionExterior(true);
        else
            ActivateStreetDoor(door, building, doorOwner, isBash);
        break;
    default:
        break;
    }
}

void PlayerActivate::LeaveDungeon()
{
    PlayerEnterExit* enterExit = sceneObject().GetComponent<PlayerEnterExit>();
    // The question is asked only when there is a cart and the setting wants it; in other cases the
    // player leaves right away.
    if (ActivationServices::HasCart() && KorvanmereCore::Settings().DungeonExitWagonPrompt())
    {
        ActivationMessageBox box;
        box.tokens = RecordTokens(DungeonWagonQuestionId, false);
        box.yesNo = true;
        // The answer may come after the component is gone, so the box holds a handle and tests it
        // instead of keeping the raw pointer.
        Handle<PlayerEnterExit> target(enterExit);
        box.onButton = [target](bool yes) {
            if (!target)
                return;
            if (!yes)
            {
                target->TransitionDungeonExterior(true);
                return;
            }
            // The inventory window lets the wagon be used when it opens.
            Log::Message("PlayerActivate: wagon access allowed in the inventory");
            // Access is granted before the message is posted, so the window finds it when it
            // opens. On yes the player stays in the dungeon.
            if (ActivationServices::AllowDungeonWagonAccess)
                ActivationServices::AllowDungeonWagonAccess();
            if (GameServices::PostMessage)
                GameServices::PostMessage("kmuiOpenInventoryWindow");
        };
        // If the box cannot be shown, the code falls through to the exit, so the player is not
        // held at the door.
        if (ActivationServices::MessageBox(box))
            return;
    }
    enterExit->TransitionDungeonExterior(true);
}

void PlayerActivate::ActivateStreetDoor(const StaticDoor& door, BuildingHit hit, Transform* doorOwner, bool isBash)
{
    const StaticBuilding& building = hit.building;
    const bool hitBuilding = hit.hitBuilding;
    // The hit was passed by value, so this reference changes a local copy and the caller's answer
    // stays as it was.
    bool& buildingUnlocked = hit.unlocked;
    const int32_t buildingLockValue = hit.lockValue;
    PlayerGPS* gps = GPS();
    // Discovery happens even when the door stays shut. It has to precede the greeting and the
    // entry, which both read the discovery record.
    if (gps && hitBuilding)
        gps->DiscoverBuilding(building.buildingKey);

    bool forcedEntry = isBash;
    // An opening effect is tried only on a locked door that is being clicked. No value means no
    // effect was there; false means the door stays locked, and the click goes on to the lock text
    // or the picking below.
    if (!buildingUnlocked && !isBash)
        if (const std::optional<bool> opened = ActivationServices::ExteriorOpenEffect(buildingLockValue))
        {
            buildingUnlocked = *opened;
            forcedEntry = *opened;
        }

    if (!buildingUnlocked && !isBash)
    {
        if (currentMode != PlayerActivateModes::Steal)
        {
            PopupText(ContentServices::LocalizedText("lockedExteriorDoor"));
            LookAtInteriorLock(buildingLockValue);
            return;
        }
        IPlayerEntity* player = GameRulesServices::Player();
        const int32_t skill = player ? player->GetLiveSkillValue(KMCareer::Skills::Lockpicking) : 0;
        // A failed try is remembered with the skill it was made at, so after failing at 30 the
        // player needs at least 31 to try this building again. Until then the click only describes
        // the lock, with no roll and no skill use.
        if (gps && gps->GetLastLockpickAttempt(building.buildingKey) >= skill)
        {
            LookAtInteriorLock(buildingLockValue);
            return;
        }
        // The use of the skill is counted before the roll, so a failure trains it as well.
        if (player)
            player->TallySkill(KMCareer::Skills::Lockpicking, 1);
        const int32_t chance = ActivationServices::ExteriorChance(buildingLockValue, skill);
        int32_t roll = 0;
        {
            // The inner block ends the seeding right after the single draw, so whatever draws next
            // gets the generator's own sequence. The roll itself depends on the frame number
            // alone.
            const FrameSeededRandom seeded;
            roll = Random::Range(1, 101);
        }
        Log::Message(fmt::format("Attempting pick against lock strength {0}. Chance={1}, Roll={2}.", buildingLockValue,
                                 chance, roll));
        // The roll must be below the chance: with a chance of 30, 29 opens the lock and 30 does
        // not.
        if (roll >= chance)
        {
            PopupText(ContentServices::LocalizedText("lockpickingFailure"));
            if (gps)
                gps->SetLastLockpickAttempt(building.buildingKey, skill);
            return;
        }
        ActivationServices::TallyCrime(true, 1);
        PopupText(ContentServices::LocalizedText("lockpickingSuccess"));
        PlayPlayerSound(sceneObject(), SoundClips::ActivateLockUnlock);
        // buildingUnlocked stays false after picking, so a picked house gets no residence
        // greeting, while a picked shop can still present its quality.
        forcedEntry = true;
    }

    // Stronger locks lower the chance given to the roll: quality 11 makes a lock of 5 and a chance
    // of 25 - 5 = 20. A building that is already unlocked skips this roll.
    if (isBash && !buildingUnlocked && Dice100::FailedRoll(25 - buildingLockValue))
    {
        // A failed bash is noticed on a roll of 10; the door stays shut whether or not the guards
        // come.
        if (Dice100::SuccessRoll(10))
        {
            ActivationServices::Crime(ActivationServices::Crimes::Attempted_Breaking_And_Entering);
            ActivationServices::CityGuards(true);
        }
        return;
    }

    if (hitBuilding && buildingGreetingsEnabled)
    {
        // Owner and door are stored before the greeting because the box's close handler reads them
        // to finish the entry later. The owner is kept as a handle, since it may be gone by then.
        deferredInteriorDoorOwner = doorOwner ? &doorOwner->sceneObject() : nullptr;
        deferredInteriorDoor = door;
        // True means that the box now owns the entry; going on here as well would enter twice.
        if (PresentGreeting(building, buildingUnlocked, forcedEntry))
            return;
    }

    if (isBash && Dice100::SuccessRoll(10))
    {
        ActivationServices::Crime(ActivationServices::Crimes::Breaking_And_Entering);
        ActivationServices::CityGuards(true);
    }
    TransitionInterior(doorOwner, door, true);
}

// --- greetings ---

bool PlayerActivate::PresentGreeting(const StaticBuilding& building, bool buildingUnlocked, bool forcedEntry)
{
    DiscoveredBuilding discovered;
    const PlayerGPS* gps = GPS();
    const bool known = gps && gps->GetDiscoveredBuilding(building.buildingKey, discovered);
    // A residence greets when it is one of House1 to House4, unlocked, not the player's own and
    // not of the two silent factions. A building that fails any of these is passed to
    // PresentShopQuality, which answers for shops alone.
    if (known && IsHouse1To4(discovered.buildingType) && buildingUnlocked &&
        discovered.factionID != ThievesGuildFactionId && discovered.factionID != SilentBrotherhoodFactionId &&
        !DungeonServices::HouseOwned(building.buildingKey))
    {
        // Nobody welcomes a player who bashed the door or opened it by an effect; the entry goes
        // on without a box.
        if (forcedEntry)
            return false;
        ActivationMessageBox box;
        box.tokens = RecordTokens(ResidenceGreetingId, true);
        return ShowDeferringBox(std::move(box));
    }
    return PresentShopQuality(building);
}

bool PlayerActivate::PresentShopQuality(const StaticBuilding& building)
{
    BuildingSummary summary;
    if (!FindSummary(building.buildingKey, summary) || !RMBLayout::IsShop(summary.BuildingType))
        return false;
    const int32_t id = ShopQualityTextId(summary.Quality);
    // Of the three outcomes only the box holds up the entry. HUD lines appear while the player is
    // already going in, and any other setting shows nothing.
    switch (KorvanmereCore::Settings().ShopQualityPresentation())
    {
    case 0: {
        ActivationMessageBox box;
        box.tokens = RecordTokens(id, false);
        return ShowDeferringBox(std::move(box));
    }
    case 1: {
        const float delay = static_cast<float>(KorvanmereCore::Settings().ShopQualityHUDDelay());
        // Each text token becomes a HUD line of its own with the same delay; layout tokens such as
        // justification mean nothing there and are skipped.
        for (const TextFile::Token& token : RecordTokens(id, false))
            if (token.formatting == TextFile::Formatting::Text)
            {
                Log::Message("HUD: " + token.text);
                ActionServices::AddHUDText({token}, delay);
            }
        return false;
    }
    default:
        return false;
    }
}

bool PlayerActivate::ShowDeferringBox(ActivationMessageBox box)
{
    // The box can outlive this component, so the handler keeps a handle and does nothing once the
    // component is gone.
    Handle<PlayerActivate> self(this);
    box.onClose = [self] {
        // The entry goes on however the box was closed.
        if (PlayerActivate* activate = self.Get())
        {
            SceneObject* owner = activate->deferredInteriorDoorOwner.Get();
            // An owner destroyed while the box was open is passed on as null instead of a dangling
            // pointer.
            activate->TransitionInterior(owner ? &owner->transform() : nullptr, activate->deferredInteriorDoor, true);
        }
    };
    // The result tells the caller who finishes the entry: true leaves it to the close handler,
    // false to ActivateStreetDoor at once.
    if (ActivationServices::MessageBox(box))
        return true;
    Log::Message("PlayerActivate: the greeting could not be shown; entering at once");
    return false;
}

// --- the hand-over ---

bool PlayerActivate::TransitionInterior(Transform* doorOwner, const StaticDoor& door, bool doFade)
{
    // Only the presence of the directory matters here; the building's data comes from the
    // discovery record below.
    if (!CurrentBuildingDirectory())
    {
        Log::Error("PlayerActivate.TransitionInterior() could not retrieve BuildingDirectory.");
        return false;
    }
    DiscoveredBuilding discovered;
    const PlayerGPS* gps = GPS();
    // The record is looked up by the door's key. An undiscovered building cannot be entered, as
    // its type is needed for the flags.
    if (!gps || !gps->GetDiscoveredBuilding(door.buildingKey, discovered))
    {
        Log::Error(fmt::format("PlayerActivate.TransitionInterior() could not retrieve DiscoveredBuilding for key {0}.",
                               door.buildingKey));
        return false;
    }
    PlayerEnterExit* enterExit = sceneObject().GetComponent<PlayerEnterExit>();
    if (!enterExit)
        return false;
    const BuildingTypes type = discovered.buildingType;
    // The discovery data and the three flags are set before the transition, so they already
    // describe the new building while its interior is being entered.
    enterExit->SetBuildingDiscoveryData(discovered);
    // Whether the shop is open is fixed at the moment of entry by the current hour; a shop entered
    // after closing counts as not open.
    enterExit->SetIsPlayerInsideOpenShop(RMBLayout::IsShop(type) && IsBuildingOpen(type));
    enterExit->SetIsPlayerInsideTavern(type == BuildingTypes::Tavern);
    enterExit->SetIsPlayerInsideResidence(IsHouse1To4(type));
    return enterExit->TransitionInterior(doorOwner, door, doFade, false);
}

// --- bashing from a weapon ---

bool PlayerActivate::AttemptExteriorDoorBash(const RaycastHit& hit)
{
    Transform* hitTransform = hit.transform();
    if (!hitTransform)
        return false;
    auto* doors = hitTransform->sceneObject().GetComponentInParent<KorvanmereStaticDoors>();
    StaticDoor door;
    // The door is found here for the return value; ActivateStaticDoor looks it up again for
    // itself. The enter/exit component is tested because that method relies on it.
    if (!doors || !doors->HasHit(hit.point, door) || !sceneObject().GetComponent<PlayerEnterExit>())
        return false;
    BuildingHit building;
    // A building without a summary has no lock value to roll against, so the swing counts as not
    // having struck a door.
    if (!FindBuildingHit(hit, building))
        return false;
    ActivateStaticDoor(*doors, hit, building, &doors->transform(), true);
    return door.doorType != DoorTypes::DungeonExit;
}

} // namespace km
