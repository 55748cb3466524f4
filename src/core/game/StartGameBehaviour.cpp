// The start-method dispatch, the resets before a new game, the title menus
// and the new character with its starting spells.
#include "core/game/StartGameBehaviour.h"

#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/game/PlayerDeath.h"
#include "core/game/StartServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/json/JsonText.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/UpdateOrder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <exception>
#include <stdexcept>
#include <vector>

namespace km {

namespace {

using Skills = KMCareer::Skills;

// The classic classes served by the starting-spell table, and its entry for custom classes.
constexpr int32_t classicClassesWithSpells = 7;
// Custom classes with a magic skill all share this entry, which the classic class of index 1 uses
// as well.
constexpr int32_t customClassEntry = 1;

// The range test relies on Skills keeping its magic skills contiguous from Destruction to
// Mysticism; a skill added between them would count as magic.
bool IsMagicSkill(Skills skill)
{
    // The magic-skill enumeration, its None (-1) included.
    const auto value = static_cast<int32_t>(skill);
    return value == -1 || (value >= static_cast<int32_t>(Skills::Destruction) &&
                           value <= static_cast<int32_t>(Skills::Mysticism));
}

// The spell ids of one entry of the table; empty (and logged) when the
// resource is missing, unreadable or has no such entry.
std::vector<int32_t> StartingSpellIds(int32_t entry)
{
    const std::optional<std::string> text = Resources::LoadText(StartGameBehaviour::StartingSpellsResource);
    if (!text)
    {
        Log::Error("Starting spells: the resource \"StartingSpells\" is missing; no spells given.");
        return {};
    }
    std::vector<int32_t> ids;
    try
    {
        const nlohmann::json table = JsonText::ParseValue<nlohmann::json>(*text);
        // Only the upper bound is tested: SetStartingSpells has already returned on -1, so the
        // cast to size_t below never sees a negative entry.
        if (!table.is_array() || entry >= static_cast<int32_t>(table.size()))
        {
            Log::Error(fmt::format("Starting spells: \"StartingSpells\" has no entry {0}; no spells given.", entry));
            return {};
        }
        // at() throws on a missing key and get() on a value of the wrong type; both end in the
        // catch below.
        for (const nlohmann::json& spell : table.at(static_cast<size_t>(entry)).at("SpellsList"))
            ids.push_back(spell.at("SpellID").get<int32_t>());
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Starting spells: \"StartingSpells\" cannot be read ({0}); no spells given.",
                               error.what()));
        // Ids read before the error are dropped with the rest: a character gets the whole list of
        // the entry or nothing.
        return {};
    }
    return ids;
}

GameManager* Manager() { return GameManager::Instance(); }

} // namespace

StartGameBehaviour::StartGameBehaviour()
{
    AssignStartingEquipment = [](const CharacterDocumentValues& document) {
        // The service is looked up when the handler runs, not here, so one installed after this
        // component was built is still used.
        StartServices::Call("AssignStartingGear", StartServices::AssignStartingGear, document);
    };
    // Captures this, so a copy of the handler may be called only while this component lives.
    AssignStartingSpells = [this](const CharacterDocumentValues& document) { SetStartingSpells(document); };
}

// The event is a local static, created on first use, so handlers can be added before any
// StartGameBehaviour exists. The other two events work the same way.
Event<StartGameBehaviour*>& StartGameBehaviour::OnStartMenu()
{
    static Event<StartGameBehaviour*> event;
    return event;
}

Event<StartGameBehaviour*>& StartGameBehaviour::OnStartGame()
{
    static Event<StartGameBehaviour*> event;
    return event;
}

Event<>& StartGameBehaviour::OnNewGame()
{
    static Event<> event;
    return event;
}

void StartGameBehaviour::ResetStatics()
{
    OnStartMenu().Clear();
    OnStartGame().Clear();
    OnNewGame().Clear();
}

void StartGameBehaviour::RaiseOnNewGameEvent()
{
    if (OnNewGame().Count() > 0)
        OnNewGame().Raise();
}

void StartGameBehaviour::Awake()
{
    player = SceneObject::FindWithTag("Player");
    UpdateOrder::Set<StartGameBehaviour>(updateOrder);
}

void StartGameBehaviour::Start()
{
    ApplyStartSettings();
    // The handler captures this, so the connection is kept in onLoad for OnDestroy to let go of.
    onLoad = GameServices::OnLoad().Add([this] { StartLaunchQuest(); });
}

void StartGameBehaviour::OnDestroy() { onLoad = Connection(); }

// Runs at most one request per frame and turns whatever the start method throws as a
// std::exception into a log line. Whether the start worked is read from startCompleted, not from
// the absence of an exception, because a start method may also give up by returning.
void StartGameBehaviour::Update()
{
    if (StartMethod == StartMethods::DoNothing)
        return;
    // Copied because the field is cleared before the test at the end needs to know what was asked
    // for.
    const StartMethods method = StartMethod;
    // StartNewCharacter and StartFromClassicSave lift this pause themselves near their end;
    // StartVoid and the title menus leave it on.
    Manager()->PauseGame(true);
    startCompleted = false;
    try
    {
        InvokeStartMethod();
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Start of a game failed: {0}", error.what()));
    }
    // Cleared after success and failure alike, so a failed start is not repeated on each frame. A
    // request that an event handler sets while the start method runs is overwritten here too; it
    // has to be set after this update.
    StartMethod = StartMethods::DoNothing;
    SaveIndex = -1;
    // A start that did not reach a game leaves no paused game without a
    // world: the title menu is asked for instead (it runs next frame).
    const bool title = method == StartMethods::TitleMenu || method == StartMethods::TitleMenuFromDeath;
    // Example: LoadKorvanmereCoreSave with SaveIndex -1 leaves startCompleted false, so TitleMenu
    // runs on the next frame. A title method that fails is not asked for again, since that could
    // repeat without end.
    if (!startCompleted && !title)
        StartMethod = StartMethods::TitleMenu;
}

void StartGameBehaviour::InvokeStartMethod()
{
    // Awake looks only once and may have run before the player object existed, so the search is
    // repeated here.
    if (!player)
        player = SceneObject::FindWithTag("Player");
    if (!player)
        throw std::runtime_error("Could not find Player.");
    // The world parents go off before any start method runs; PlaceNewCharacter and
    // StartFromClassicSave then switch on the one they need.
    StartServices::Call("DisableAllParents", StartServices::DisableAllParents);
    switch (StartMethod)
    {
    case StartMethods::DoNothing:
        break;
    case StartMethods::Void:
        StartVoid();
        break;
    case StartMethods::TitleMenu:
        StartTitleMenu();
        break;
    case StartMethods::TitleMenuFromDeath:
        StartTitleMenuFromDeath();
        break;
    case StartMethods::NewCharacter:
        StartNewCharacter();
        break;
    case StartMethods::LoadKorvanmereCoreSave:
        if (SaveIndex == -1)
        {
            // Nothing to load: reported, then the title menu.
            Log::Error("No save to load: the save index is -1.");
            break;
        }
        // The save/load manager resumes the game when the load is done.
        startCompleted = StartServices::Call("LoadSave", StartServices::LoadSave, SaveIndex);
        break;
    case StartMethods::LoadClassicSave:
        // SaveIndex wins when it is given; with -1 the index already held is used. After a request
        // with SaveIndex 3, a later one with -1 opens slot 3 again unless SetClassicSaveIndex
        // changed it.
        if (SaveIndex != -1)
            classicSaveIndex = SaveIndex;
        StartFromClassicSave();
        break;
    }
}

// OnNewGame is raised first, so its handlers run before the windows, quests and weapons of the old
// game are reset.
void StartGameBehaviour::ResetStart()
{
    RaiseOnNewGameEvent();
    ResetWindowsQuestsAndWorld();
}

void StartGameBehaviour::ResetWindowsQuestsAndWorld()
{
    StartServices::Call("PopToHUD", StartServices::PopToHUD);
    StartServices::Call("ClearQuestState", StartServices::ClearQuestState);
    StartServices::Call("DisableAllParents", StartServices::DisableAllParents);
    StartServices::Call("ResetWeapons", StartServices::ResetWeapons);
}

// The fallback may be null: with an empty message too, an empty text is posted. That is the case
// after a new character or a classic save when PostStartMessage is not set.
void StartGameBehaviour::Post(const std::string& message, const char* fallback)
{
    const std::string text = message.empty() && fallback ? std::string(fallback) : message;
    if (GameServices::PostMessage)
        GameServices::PostMessage(text);
    else
        Log::Message(fmt::format("UI message '{0}' posted with no interface to take it.", text));
}

void StartGameBehaviour::StartVoid()
{
    ResetStart();
    // Stays set after this start: a later new character or classic save is not placed in a world
    // until NoWorld is cleared.
    NoWorld = true;
    lastStartMethod = StartMethods::Void;
    startCompleted = true;
    Post(PostStartMessage, initGameMessage);
}

void StartGameBehaviour::StartTitleMenu()
{
    ResetStart();
    Post(PostStartMessage, initGameMessage);
    lastStartMethod = StartMethods::TitleMenu;
    startCompleted = true;
    Log::Message("Title menu: the game waits paused for a start.");
    OnStartMenu().Raise(this);
}

void StartGameBehaviour::StartTitleMenuFromDeath()
{
    // The two halves of ResetStart are called separately here so that the death camera is reset
    // between them.
    RaiseOnNewGameEvent();
    if (km::PlayerDeath* death = SceneObject::FindObjectOfType<km::PlayerDeath>())
        death->ResetCamera();
    ResetWindowsQuestsAndWorld();
    Post(PostStartMessage, initGameFromDeathMessage);
    lastStartMethod = StartMethods::TitleMenuFromDeath;
    startCompleted = true;
    Log::Message("Title menu after death: the game waits paused for a start.");
    OnStartMenu().Raise(this);
}

// Shared by the new character and the classic save. Unlike ResetStart it raises OnNewGame after
// quests, windows and the scene cache were cleared, so a handler cannot count on finding the old
// game's state. The world parents are left out because InvokeStartMethod has already switched them
// off.
void StartGameBehaviour::NewGameCleanup()
{
    KorvanmereCore::ResetUID();
    StartServices::Call("ClearQuestState", StartServices::ClearQuestState);
    StartServices::Call("PopToHUD", StartServices::PopToHUD);
    StartServices::Call("ClearSceneCache", StartServices::ClearSceneCache);
    StartServices::Call("ClearGuildMemberships", StartServices::ClearGuildMemberships);
    StartServices::Call("ClearDiscoveryData", StartServices::ClearDiscoveryData);
    StartServices::Call("ResetShip", StartServices::ResetShip);
    RaiseOnNewGameEvent();
    StartServices::Call("ResetWeapons", StartServices::ResetWeapons);
}

void StartGameBehaviour::StartNewCharacter()
{
    NewGameCleanup();
    StartServices::Call("AssignNewCharacter", StartServices::AssignNewCharacter, characterDocument);
    // The steps below dereference the document, so a missing one is replaced by an empty one.
    // AssignNewCharacter has been given the pointer as it stood before, null included.
    if (!characterDocument)
        characterDocument = std::make_shared<CharacterDocumentValues>();

    // Called directly because its result is needed for SetLastGameMinutes; the missing service is
    // therefore logged by hand.
    if (StartServices::SetClassicGameStartTime)
    {
        const uint32_t minutes = StartServices::SetClassicGameStartTime();
        StartServices::Call("SetLastGameMinutes", StartServices::SetLastGameMinutes, minutes);
    }
    else
        StartServices::LogMissing("SetClassicGameStartTime");

    PlaceNewCharacter();

    StartServices::Call("ApplyBiographyEffects", StartServices::ApplyBiographyEffects, *characterDocument);
    // Both handlers are public and may have been set to empty, in which case the step is skipped;
    // calling an empty std::function would throw.
    if (AssignStartingEquipment)
        AssignStartingEquipment(*characterDocument);
    if (AssignStartingSpells)
        AssignStartingSpells(*characterDocument);
    StartServices::Call("FinishNewCharacter", StartServices::FinishNewCharacter);
    StartServices::Call("SetupBankAccounts", StartServices::SetupBankAccounts);
    StartServices::Call("RollClimateWeathers", StartServices::RollClimateWeathers);

    // An exception before this point leaves the game paused and startCompleted false, so Update
    // brings back the title menu instead of a half-made character.
    Manager()->PauseGame(false);
    StartServices::Call("FadeHUDFromBlack", StartServices::FadeHUDFromBlack, fadeInSeconds);
    Post(PostStartMessage, nullptr);
    lastStartMethod = StartMethods::NewCharacter;
    // Set before the quests and OnStartGame: an exception from one of them is logged by Update,
    // but the new game goes on.
    startCompleted = true;
    StartServices::Call("StartQuest", StartServices::StartQuest, std::string("_TUTOR__"));
    StartServices::Call("StartQuest", StartServices::StartQuest, std::string("_SERWENN"));
    StartLaunchQuest();
    StartServices::Call("InitAtGameStartQuests", StartServices::InitAtGameStartQuests);
    OnStartGame().Raise(this);
}

// Picks one of three outcomes: no world, the dungeon of the start location, or outdoors. Outdoors
// is also the fallback when there is no core instance, no content reader, no location at the map
// pixel, or a location without a dungeon.
void StartGameBehaviour::PlaceNewCharacter()
{
    const SettingsManager& settings = KorvanmereCore::Settings();
    const int32_t x = settings.StartCellX();
    const int32_t y = settings.StartCellY();
    const bool startInDungeon = settings.StartInDungeon();

    KMLocation location;
    bool hasLocation = false;
    if (KorvanmereCore::HasInstance())
        if (IContentReader* reader = KorvanmereCore::Instance()->ContentReader())
        {
            IContentReader::MapSummary summary;
            // The summary filled by HasLocation supplies the region and map index that GetLocation
            // needs, so the order is fixed.
            if (reader->HasLocation(x, y, summary))
                hasLocation = reader->GetLocation(summary.RegionIndex, summary.MapIndex, location);
        }

    if (NoWorld)
    {
        StartServices::Call("DisableAllParents", StartServices::DisableAllParents);
        return;
    }
    if (hasLocation && startInDungeon && location.HasDungeon)
    {
        Log::Message(fmt::format("New character: in the dungeon of {0}", location.Name));
        StartServices::Call("TeleportToMapPixel", StartServices::TeleportToMapPixel, x, y, true);
        StartServices::Call("EnableDungeonParent", StartServices::EnableDungeonParent);
        StartServices::Call("StartDungeonInterior", StartServices::StartDungeonInterior, location, true, true);
        return;
    }
    Log::Message(fmt::format("New character: outdoors at map pixel ({0}, {1})", x, y));
    StartServices::Call("EnableExteriorParent", StartServices::EnableExteriorParent);
    StartServices::Call("TeleportToMapPixel", StartServices::TeleportToMapPixel, x, y, false);
}

// Called after a new character, after a classic save and from the OnLoad handler. Whichever comes
// first clears the name, so the others find nothing to start.
void StartGameBehaviour::StartLaunchQuest()
{
    if (LaunchQuest.empty())
        return;
    StartServices::Call("StartQuest", StartServices::StartQuest, LaunchQuest);
    LaunchQuest.clear();
}

int32_t StartGameBehaviour::StartingSpellsEntry(const CharacterDocumentValues& characterDocument)
{
    const KMCareer& career = characterDocument.career;
    // Classic classes map straight to their index: 0 gives entry 0 and 6 gives entry 6, while 7 or
    // a negative index gives -1.
    if (!characterDocument.isCustom)
        return characterDocument.classIndex >= 0 && characterDocument.classIndex < classicClassesWithSpells
                   ? characterDocument.classIndex
                   : -1;
    // One magic skill among the six primary and major slots is enough. A slot that holds None
    // counts as well, because IsMagicSkill accepts -1.
    for (const Skills skill : {career.PrimarySkill1, career.PrimarySkill2, career.PrimarySkill3, career.MajorSkill1,
                               career.MajorSkill2, career.MajorSkill3})
        if (IsMagicSkill(skill))
            return customClassEntry;
    return -1;
}

void StartGameBehaviour::SetStartingSpells(const CharacterDocumentValues& characterDocument)
{
    const int32_t entry = StartingSpellsEntry(characterDocument);
    if (entry < 0)
        return;
    for (const int32_t id : StartingSpellIds(entry))
    {
        // Tested inside the loop, so a missing service is reported only when there is a spell to
        // give, and once, since the return ends the loop.
        if (!StartServices::AddStartingSpell)
        {
            StartServices::LogMissing("AddStartingSpell");
            return;
        }
        // A spell that fails is logged and the loop goes on, so one bad id does not cost the
        // character the remaining spells.
        switch (StartServices::AddStartingSpell(id))
        {
        case StartServices::SpellResult::Added:
            break;
        case StartServices::SpellResult::NotInStandardSpells:
            Log::Error("Failed to locate starting spell in standard spells list.");
            break;
        case StartServices::SpellResult::BundleFailed:
            Log::Error("Failed to create effect bundle for starting spell.");
            break;
        }
    }
}

} // namespace km
