/*
 * Starts games in the ways StartGameBehaviour offers and checks what each start does, in which
 * order, and what it leaves behind. A test sets StartMethod, runs one frame in which the request
 * is carried out, and reads the journal that the StartServices hooks and the start events share. A
 * failed start leaves a request for the title menu, which takes one more frame to run. The later
 * cases call single steps directly: restoring an old class, choosing starting spells, and
 * deploying effect, screen and weapon settings on a scene with a camera.
 */
#include "core/game/GameFixture.h"

#include "classic_data/saves/SaveGames.h"
#include "classic_data/savetree/SaveTree.h"
#include "core/game/StartServices.h"
#include "core/settings/ScreenInfo.h"
#include "engine/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/saves/SaveTreeWriter.h"
#include "fixtures/saves/SaveVarsWriter.h"
#include "fixtures/saves/SavesFolderWriter.h"
#include "fixtures/tables/CareerWriter.h"
#include "engine/Resources.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace km {
namespace {

using Methods = StartGameBehaviour::StartMethods;
using Journal = std::vector<std::string>;
using Skills = KMCareer::Skills;

// The start of a game in a scene of its own: a player, the game manager, the
// start component and every start hook writing what it was asked into a journal.
class StartGameBehaviourTest : public fixtures::GameFixture
{
protected:
    // Installs the hooks before the components exist, so even the first frame finds them. They
    // capture this, and the destructor therefore has to reset them.
    StartGameBehaviourTest()
    {
        StartServices::Reset();
        RegisterSourceResource("StartingSpells.json", "StartingSpells");
        // These two cells come back in the journal of a new character as "teleport (180, 150)".
        KorvanmereCore::Settings().SetStartCellX(180);
        KorvanmereCore::Settings().SetStartCellY(150);
        // Builds a hook that writes a fixed text. The text is captured by value because the hook
        // outlives the call that made it.
        const auto note = [this](std::string entry) { return [this, entry] { journal.push_back(entry); }; };
        StartServices::DisableAllParents = note("parents off");
        StartServices::EnableExteriorParent = note("exterior on");
        StartServices::EnableDungeonParent = note("dungeon on");
        StartServices::TeleportToMapPixel = [this](int32_t x, int32_t y, bool suppress) {
            journal.push_back(fmt::format("teleport ({0}, {1}){2}", x, y, suppress ? " suppressed" : ""));
        };
        StartServices::TeleportToWorldCoordinates = [this](int32_t x, int32_t z) {
            journal.push_back(fmt::format("teleport world ({0}, {1})", x, z));
        };
        StartServices::SetLookAngles = [this](float pitch, float yaw) {
            journal.push_back(fmt::format("look {0} {1}", pitch, yaw));
        };
        StartServices::SetClassicGameStartTime = [this] {
            journal.push_back("clock at the start time");
            // The returned minutes are passed on by the start: the journal shows them again as
            // "minutes 523530".
            return 523530u;
        };
        StartServices::SetClassicGameTime = [this](uint32_t m) { journal.push_back(fmt::format("clock {0}", m)); };
        StartServices::SetLastGameMinutes = [this](uint32_t m) { journal.push_back(fmt::format("minutes {0}", m)); };
        // The document arrives by reference and may be null. Filling it in here gives the start a
        // character to keep, so a second start in the same test finds a document and journals its
        // default name.
        StartServices::AssignNewCharacter = [this](std::shared_ptr<CharacterDocumentValues>& document) {
            journal.push_back(document ? "character " + document->name : "character (none)");
            if (!document)
                document = std::make_shared<CharacterDocumentValues>();
        };
        StartServices::SetClimateWeathers = [this](const std::vector<uint8_t>& w) { weathers = w; };
        StartServices::ClearQuestState = note("quests cleared");
        StartServices::StartQuest = [this](const std::string& name) { journal.push_back("quest " + name); };
        StartServices::InitAtGameStartQuests = note("quest lists");
        StartServices::PopToHUD = note("pop to HUD");
        StartServices::FadeHUDFromBlack = [this](float s) { journal.push_back(fmt::format("fade in {0}", s)); };
        StartServices::FadeHUDToBlack = [this](float s) { journal.push_back(fmt::format("fade out {0}", s)); };
        StartServices::ClearFade = note("fade cleared");
        StartServices::PlayUISound = [this](int32_t clip) { journal.push_back(fmt::format("sound {0}", clip)); };
        StartServices::ResetWeapons = note("weapons reset");
        StartServices::CancelPlayerMovement = [this] { ++cancels; };
        StartServices::AddStartingSpell = [this](int32_t id) {
            // The id is recorded before the answer is chosen, so a spell reported as missing still
            // appears in the list of requests.
            spells.push_back(id);
            return id == missingSpell ? StartServices::SpellResult::NotInStandardSpells : StartServices::SpellResult::Added;
        };
        newGames = StartGameBehaviour::OnNewGame().Add([this] { journal.push_back("OnNewGame"); });
        started = StartGameBehaviour::OnStartGame().Add([this](StartGameBehaviour*) { journal.push_back("OnStartGame"); });
        menus = StartGameBehaviour::OnStartMenu().Add([this](StartGameBehaviour*) { journal.push_back("OnStartMenu"); });

        Tagged("Player", "Player");
        manager = SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        start = SceneObject::Create("StartGameBehaviour")->AddComponent<StartGameBehaviour>();
        Engine::RunFrame(0.02f);
        // Drops what the first frame wrote, so a test sees only the start it asks for.
        journal.clear();
    }

    ~StartGameBehaviourTest() override { StartServices::Reset(); }

    // Requests the method and runs the frame it runs in.
    void Run(Methods method, int32_t saveIndex = -1)
    {
        start->StartMethod = method;
        // Set on each run, so an index from an earlier request cannot reach this one; -1 means no
        // save.
        start->SaveIndex = saveIndex;
        Engine::RunFrame(0.02f);
    }

    bool Has(const std::string& entry) const { return std::find(journal.begin(), journal.end(), entry) != journal.end(); }

    fixtures::LogCapture log;
    Journal journal;
    std::vector<uint8_t> weathers;
    std::vector<int32_t> spells;
    // The id for which the spell hook answers that it is not a standard spell; a test sets it to
    // an id from the table.
    int32_t missingSpell = -2;
    int32_t cancels = 0;
    GameManager* manager = nullptr;
    StartGameBehaviour* start = nullptr;
    Connection newGames, started, menus;
};

// Fixes the complete order of a new game. The old state is cleared first, up to OnNewGame; then
// come the character, the clock and the world, then the quests, and OnStartGame last, when
// listeners can count on the rest being in place.
TEST_F(StartGameBehaviourTest, ANewCharacterStartsOnceInItsOrderAndResumesTheGame)
{
    start->LaunchQuest = "_LAUNCH_";
    // Requested twice in one frame: one start.
    start->StartMethod = Methods::NewCharacter;
    start->StartMethod = Methods::NewCharacter;
    Engine::RunFrame(0.02f);
    // "character (none)" shows that no document was set when the first character was assigned.
    EXPECT_EQ(journal, (Journal{"parents off", "quests cleared", "pop to HUD", "OnNewGame", "weapons reset",
                                "character (none)", "clock at the start time", "minutes 523530", "exterior on",
                                "teleport (180, 150)", "fade in 0.5", "quest _TUTOR__", "quest _SERWENN",
                                "quest _LAUNCH_", "quest lists", "OnStartGame"}));
    EXPECT_FALSE(GameManager::IsGamePaused());
    // The request is used up by the frame that runs it, so later frames do not start the game
    // again; LastStartMethod keeps what was run.
    EXPECT_EQ(start->StartMethod, Methods::DoNothing);
    EXPECT_EQ(start->LastStartMethod(), Methods::NewCharacter);
    // A new character posts its message unchanged: empty.
    EXPECT_EQ(game.posted, std::vector<std::string>{""});

    // The launch quest is started once only; a second character keeps the document.
    journal.clear();
    Run(Methods::NewCharacter);
    EXPECT_FALSE(Has("quest _LAUNCH_"));
    EXPECT_TRUE(Has("character Nameless"));
    // One more frame without a request must not add a second OnStartGame to the one this start
    // wrote.
    Engine::RunFrame(0.02f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnStartGame"), 1);
}

TEST_F(StartGameBehaviourTest, WithoutAWorldEveryParentStaysOffAndTheWorldIsUntouched)
{
    start->NoWorld = true;
    Run(Methods::NewCharacter);
    // The first entry belongs to the clean-up that opens a new game, the second to the start
    // itself, which has no exterior to turn on.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "parents off"), 2);
    // The search for part of the text catches both teleports, by map pixel and by world
    // coordinates.
    for (const std::string& entry : journal)
        EXPECT_EQ(entry.find("teleport"), std::string::npos) << entry;
    EXPECT_TRUE(Has("OnStartGame"));
}

TEST_F(StartGameBehaviourTest, TitleMenusPostTheirMessageAndWaitPaused)
{
    // Void posts the same message as the title menu and pauses as well, but does not raise
    // OnStartMenu.
    const struct
    {
        Methods method;
        std::string posted;
    } cases[] = {{Methods::TitleMenu, "kmuiInitGame"},
                 {Methods::TitleMenuFromDeath, "kmuiInitGameFromDeath"},
                 {Methods::Void, "kmuiInitGame"}};
    for (const auto& c : cases)
    {
        game.posted.clear();
        journal.clear();
        Run(c.method);
        EXPECT_EQ(game.posted, std::vector<std::string>{c.posted});
        EXPECT_TRUE(Has("OnNewGame"));
        EXPECT_TRUE(GameManager::IsGamePaused());
        EXPECT_EQ(start->LastStartMethod(), c.method);
        EXPECT_EQ(Has("OnStartMenu"), c.method != Methods::Void);
        // Nothing is asked for after a title menu.
        Engine::RunFrame(0.02f);
        EXPECT_EQ(start->StartMethod, Methods::DoNothing);
    }
    // A message set by the caller replaces the title menu's own.
    start->PostStartMessage = "kmuiOwn";
    game.posted.clear();
    Run(Methods::TitleMenu);
    EXPECT_EQ(game.posted, std::vector<std::string>{"kmuiOwn"});
}

// A failed load must not leave a half-started game: the failing frame requests the title menu, and
// the next frame runs it.
TEST_F(StartGameBehaviourTest, AStartThatFailsAfterItsCleanUpAsksForTheTitleMenu)
{
    fixtures::TempDir saves("km-start-saves");
    fixtures::WriteSavesFolder(saves.Path(), {fixtures::MakeSaveFolder("SAVE0")});
    StartServices::ClassicSavesPath = [&saves] { return saves.Path().string(); };
    // Index 6 is out of range, while 2 is in range but has no folder, as only SAVE0 was written.
    // The load with index -1 is refused before the clean-up, so OnNewGame is expected for the
    // classic saves alone.
    const struct
    {
        Methods method;
        int32_t index;
        std::string logged;
    } cases[] = {
        {Methods::LoadClassicSave, 6, "classicSaveIndex out of range."},
        {Methods::LoadClassicSave, 2, "Could not open classic save index 2."},
        {Methods::LoadKorvanmereCoreSave, -1, "No save to load: the save index is -1."},
    };
    for (const auto& c : cases)
    {
        journal.clear();
        game.messageBoxes.clear();
        Run(c.method, c.index);
        // The previous game's state was cleared before the failure.
        EXPECT_EQ(Has("OnNewGame"), c.method == Methods::LoadClassicSave) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        EXPECT_EQ(start->StartMethod, Methods::TitleMenu) << c.logged;
        // The index of the failed load is gone, so the title request does not carry it along.
        EXPECT_EQ(start->SaveIndex, -1);
        Engine::RunFrame(0.02f);
        EXPECT_EQ(start->LastStartMethod(), Methods::TitleMenu) << c.logged;
        EXPECT_TRUE(GameManager::IsGamePaused());
    }
    // The boxes are cleared at the head of each case, so this speaks for the last one: a load with
    // index -1 is logged without a message box.
    EXPECT_TRUE(game.messageBoxes.empty());
    Run(Methods::LoadClassicSave, 2);
    ASSERT_EQ(game.messageBoxes.size(), 1u);
    // rfind with position 0 tests for a prefix; the text after it, which gives the cause, is left
    // open here.
    EXPECT_EQ(game.messageBoxes[0].rfind("Could not open classic save index 2.", 0), 0u) << game.messageBoxes[0];
    // The title's return closes that box: the title takes the failure to show it again, once.
    EXPECT_EQ(start->TakeStartFailure(), game.messageBoxes[0]);
    // Taking the failure empties it, so a later return to the title has nothing old to show.
    EXPECT_EQ(start->TakeStartFailure(), "");

    // A folder that does not open.
    StartServices::ClassicSavesPath = [&saves] { return (saves.Path() / "none").string(); };
    // Index 0 exists in the real folder, so the failure comes from the path alone.
    Run(Methods::LoadClassicSave, 0);
    EXPECT_TRUE(log.Contains("Could not open Korvanmere saves path " + (saves.Path() / "none").string()));
    EXPECT_EQ(start->StartMethod, Methods::TitleMenu);
}

// The message has two parts: the index that failed, then the cause found on disk. The player's
// message box and the log must carry the same text.
TEST_F(StartGameBehaviourTest, AClassicSaveThatDoesNotOpenIsNamedWithWhatIsWrongWithIt)
{
    namespace fs = std::filesystem;
    const struct
    {
        const char* name;
        // Each case builds its own broken folder; slot is the save then asked for.
        std::function<void(const fs::path& root)> write;
        int32_t slot;
        std::string why; // {root}: the saves folder
    } cases[] = {
        {"a file named SAVE0",
         [](const fs::path& root) {
             fixtures::WriteSavesFolder(root, {});
             // The temporary stream closes at the end of the statement, so the file is complete
             // before the load looks at it.
             std::ofstream(root / "SAVE0") << "not a folder";
         },
         0, "SAVE0 in '{root}' is a file, not a save folder."},
        {"an empty SAVEVARS.DAT",
         [](const fs::path& root) {
             fixtures::SaveFolderLayout save = fixtures::MakeSaveFolder("SAVE0");
             // An empty vector still writes the file, with no bytes in it, which is a different
             // cause from a file that is absent.
             save.saveVars = std::vector<uint8_t>();
             fixtures::WriteSavesFolder(root, {save});
         },
         0, "SAVEVARS.DAT in '{root}/SAVE0' is empty."},
        {"no SAVE2", [](const fs::path& root) { fixtures::WriteSavesFolder(root, {fixtures::MakeSaveFolder("SAVE0")}); },
         2, "There is no save folder SAVE2 in '{root}'."},
    };
    for (const auto& c : cases)
    {
        // A new folder for each case keeps one case's files out of the next. The hook below refers
        // to this local object, so the frames that ask for the path have to run before the
        // iteration ends.
        fixtures::TempDir saves("km-start-saves");
        c.write(saves.Path());
        StartServices::ClassicSavesPath = [&saves] { return saves.Path().string(); };
        game.messageBoxes.clear();
        Run(Methods::LoadClassicSave, c.slot);
        // The inner format puts the folder into {root} and needs fmt::runtime because its pattern
        // is only known when the test runs. For slot 2 the whole reads "Could not open classic
        // save index 2. There is no save folder SAVE2 in '...'.", with the folder's path between
        // the quotes.
        const std::string expected = fmt::format("Could not open classic save index {0}. {1}", c.slot,
                                                 fmt::format(fmt::runtime(c.why), fmt::arg("root", saves.Path().string())));
        EXPECT_EQ(game.messageBoxes, std::vector<std::string>{expected}) << c.name;
        EXPECT_TRUE(log.Contains(expected)) << c.name;
        EXPECT_EQ(start->StartMethod, Methods::TitleMenu) << c.name;
        // Runs the title request the failure left, so the next case begins with none waiting.
        Engine::RunFrame(0.02f);
    }
}

// Builds a save with a known position, view, clock and weather, and follows each value from the
// file to the hook that receives it.
TEST_F(StartGameBehaviourTest, AClassicSaveStartsWhereItsPlayerStoodLookingTheSameWay)
{
    fixtures::TempDir saves("km-start-saves");
    fixtures::SaveFolderLayout save = fixtures::MakeSaveFolder("SAVE1");
    // The three records form a chain: the world has number 1, the character has 2 and names 1, and
    // the position has 3 and names 2.
    fixtures::SaveTreeRecordLayout world = fixtures::RecordLayout(1, 1);
    fixtures::SaveTreeRecordLayout character = fixtures::RecordLayout(
        3, 2, 1, fixtures::EncodeCharacterData(fixtures::MakeCharacterData(), fixtures::MakeCareer("Spellsword")));
    fixtures::SaveTreeRecordLayout position = fixtures::RecordLayout(4, 3, 2);
    // A full turn is 2048 units: 128 * 360 / 2048 = 22.5 degrees of pitch and 512 * 360 / 2048 =
    // 90 degrees of yaw.
    position.pitch = 128;
    position.yaw = 512;
    // World coordinates go to the teleport unchanged, unlike the angles.
    position.x = 5914624;
    position.z = 11452416;
    save.saveTree = fixtures::SaveTreeWriter().Record(world).Record(character).Record(position).Build();
    // The weathers are translated on the way in: the high bit is dropped, making 0x85 a 5, and
    // then 5 and 6 change places. So 0x85 and 0x05 arrive as 6, 0x06 arrives as 5, and 3, 0 and 1
    // stay as they are.
    save.saveVars = fixtures::SaveVarsWriter().GameTime(777).ClimateWeathers({0x85, 0x06, 0x03, 0x05, 0, 1}).Build();
    fixtures::WriteSavesFolder(saves.Path(), {fixtures::MakeSaveFolder("SAVE0"), save});
    StartServices::ClassicSavesPath = [&saves] { return saves.Path().string(); };
    start->LaunchQuest = "_LAUNCH_";

    Run(Methods::LoadClassicSave, 1);
    EXPECT_EQ(start->LastStartMethod(), Methods::LoadClassicSave);
    // A quest asked for at launch starts as the game does, then not again.
    ASSERT_GE(journal.size(), 2u);
    // The quest comes just before OnStartGame, the last entry. The size is asserted first because
    // size() - 2 on a shorter journal would wrap around.
    EXPECT_EQ(journal[journal.size() - 2], "quest _LAUNCH_");
    EXPECT_TRUE(start->LaunchQuest.empty());
    // The index of the loaded save is remembered here, while the request's own SaveIndex goes back
    // to -1.
    EXPECT_EQ(start->ClassicSaveIndex(), 1);
    EXPECT_EQ(start->SaveIndex, -1);
    EXPECT_TRUE(Has("exterior on"));
    EXPECT_TRUE(Has("teleport world (5914624, 11452416)"));
    EXPECT_TRUE(Has("look 22.5 90"));
    EXPECT_TRUE(Has("clock 777"));
    EXPECT_TRUE(Has("fade in 0.5"));
    EXPECT_EQ(journal.back(), "OnStartGame");
    EXPECT_EQ(weathers, (std::vector<uint8_t>{6, 5, 3, 6, 0, 1}));
    EXPECT_FALSE(GameManager::IsGamePaused());
    // Without the rules the save's own character stands for the player.
    ASSERT_NE(start->CharacterDocument(), nullptr);
    EXPECT_EQ(start->CharacterDocument()->name, "Aldric Vane");
}

TEST_F(StartGameBehaviourTest, TheOldClassGivesAVampireOrAWerebeastItsTolerances)
{
    // The old class (plain tolerances, no sunlight damage) against a
    // document immune to disease and paralysis that burns in the sun.
    const KMCareer::CFGData old = fixtures::MakeCareer("Warrior");
    SaveTree saveTree;
    saveTree.Read(fixtures::SaveTreeWriter()
                      .Record(fixtures::RecordLayout(28, 9, 0, fixtures::EncodeCareerRecord(old)))
                      .Build());
    const KMCareer decoded(old);
    // If the old class were immune as well, a restored value could not be told from an untouched
    // one.
    ASSERT_NE(decoded.Disease, KMCareer::Tolerance::Immune);

    // Each call makes a fresh document with the same three values, so one case's changes cannot
    // leak into the next, and returns a copy of the career after the restore.
    const auto restored = [&](Races race, int32_t lycanthropy) {
        auto document = std::make_shared<CharacterDocumentValues>();
        document->career.Disease = KMCareer::Tolerance::Immune;
        document->career.Paralysis = KMCareer::Tolerance::Immune;
        document->career.DamageFromSunlight = true;
        start->SetCharacterDocument(document);
        start->RestoreOldClassSpecials(saveTree, race, lycanthropy);
        return document->career;
    };
    // With both conditions given, the vampire's rule applies: disease, paralysis and sunlight
    // damage all come from the old class.
    const KMCareer vampire = restored(Races::Vampire, 1);
    EXPECT_EQ(vampire.Disease, decoded.Disease);
    EXPECT_EQ(vampire.Paralysis, decoded.Paralysis);
    EXPECT_EQ(vampire.DamageFromSunlight, decoded.DamageFromSunlight);
    // A werebeast gets back its disease tolerance alone; paralysis and sunlight damage keep the
    // document's values.
    const KMCareer werewolf = restored(Races::None, 1);
    EXPECT_EQ(werewolf.Disease, decoded.Disease);
    EXPECT_EQ(werewolf.Paralysis, KMCareer::Tolerance::Immune);
    EXPECT_TRUE(werewolf.DamageFromSunlight);
    // Neither vampire nor werebeast: the old class is in the save but is not used.
    EXPECT_EQ(restored(Races::None, 0).Disease, KMCareer::Tolerance::Immune);

    // An unreadable old class is logged; the import goes on.
    fixtures::SaveTreeRecordLayout broken = fixtures::RecordLayout(28, 9, 0, {1, 2, 3});
    SaveTree brokenTree;
    brokenTree.Read(fixtures::SaveTreeWriter().Record(broken).Build());
    // Called for the fresh document it leaves in place; the broken tree is then tried on that one.
    restored(Races::Vampire, 0);
    start->RestoreOldClassSpecials(brokenTree, Races::Vampire, 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "Could not restore old class specials for vamp/were import. Error: '"));
}

TEST_F(StartGameBehaviourTest, StartingSpellsComeFromTheEntryOfTheClass)
{
    // Gives the three primary skills one value, the major skills Archery and the first minor skill
    // its own value, so a case varies just what the choice of entry may depend on.
    const auto document = [](int32_t classIndex, bool custom, Skills primary, Skills minor) {
        CharacterDocumentValues values;
        values.classIndex = classIndex;
        values.isCustom = custom;
        KMCareer& c = values.career;
        c.PrimarySkill1 = c.PrimarySkill2 = c.PrimarySkill3 = primary;
        c.MajorSkill1 = c.MajorSkill2 = c.MajorSkill3 = Skills::Archery;
        c.MinorSkill1 = minor;
        return values;
    };
    // A standard class is looked up by its index, whatever its skills: 3 gives entry 3, while 7
    // gives none even with Destruction as its primary skill. A custom class gets entry 1 when its
    // primary skills are magic; a magic minor skill is not enough. -1 means no starting spells.
    const struct
    {
        CharacterDocumentValues values;
        int32_t entry;
    } cases[] = {
        {document(3, false, Skills::Archery, Skills::Archery), 3},
        {document(7, false, Skills::Destruction, Skills::Archery), -1},
        {document(-1, false, Skills::Archery, Skills::Archery), -1},
        {document(-1, true, Skills::Destruction, Skills::Archery), 1},
        {document(-1, true, Skills::Mysticism, Skills::Archery), 1},
        // A custom class's skill None counts as magic.
        {document(-1, true, Skills::None, Skills::Archery), 1},
        {document(-1, true, Skills::Archery, Skills::Destruction), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartGameBehaviour::StartingSpellsEntry(c.values), c.entry);

    // Entry 3's spells in order; one not among the standard spells is logged and skipped.
    const nlohmann::json table =
        nlohmann::json::parse(ReadFile(SourceAsset("Resources") / "StartingSpells.json"));
    // Read from the same table the code uses, so a change to the spell list does not break the
    // test.
    std::vector<int32_t> expected;
    for (const auto& spell : table.at(3).at("SpellsList"))
        expected.push_back(spell.at("SpellID").get<int32_t>());
    // Two spells are the least that can show the loop going on after the missing first one.
    ASSERT_GE(expected.size(), 2u);
    missingSpell = expected[0];
    start->SetStartingSpells(cases[0].values);
    EXPECT_EQ(spells, expected);
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to locate starting spell in standard spells list."));

    // No table: logged, no spells, the start goes on.
    Resources::Reset();
    // With the resources reset, the table registered in the constructor can no longer be found;
    // the list is emptied so that a spell requested now would show.
    spells.clear();
    start->SetStartingSpells(cases[0].values);
    EXPECT_TRUE(spells.empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "\"StartingSpells\" is missing"));
}

// The post-processing and the start-up settings on a main camera with a
// layer and a scene volume holding every effect.
class StartSettingsTest : public StartGameBehaviourTest
{
protected:
    StartSettingsTest()
    {
        // The base constructor has already run the start component's first frame by now, so
        // deploying has to find this camera's layer and the volume later, when it is called.
        SceneObject* camera = Tagged("MainCamera", "MainCamera");
        camera->AddComponent<Camera>();
        layer = camera->AddComponent<PostProcessLayer>();
        // The test keeps its own pointer to the profile given to the volume and reads the deployed
        // values through it.
        profile = std::make_shared<PostProcessProfile>();
        profile->AddSettings<Bloom>();
        profile->AddSettings<Vignette>();
        profile->AddSettings<ColorBoost>();
        SceneObject::Create("Volume")->AddComponent<PostProcessVolume>()->SetProfile(profile);
        ScreenInfo::SetApplyHandler([this](int32_t w, int32_t h, FullScreenMode mode) {
            screens.push_back(fmt::format("{0}x{1} {2}", w, h, static_cast<int32_t>(mode)));
        });
        // Keeps the flip flag of each call and ignores the other argument.
        StartServices::ApplyWeaponSettings = [this](float, bool flip) { flips.push_back(flip); };
    }

    SettingsManager& Settings() { return KorvanmereCore::Settings(); }

    PostProcessLayer* layer = nullptr;
    std::shared_ptr<PostProcessProfile> profile;
    std::vector<std::string> screens;
    std::vector<bool> flips;
};

// Bloom, vignette and antialiasing are all set before the first call, so an effect that stays off
// shows that its group was not asked for, not that its setting was missing.
TEST_F(StartSettingsTest, EachGroupDeploysOnlyItsOwnEffects)
{
    Settings().SetBloomEnable(true);
    Settings().SetBloomIntensity(3.0f);
    Settings().SetVignetteEnable(true);
    Settings().SetAntialiasingMethod(1);
    start->DeployCoreGameEffectSettings(CoreGameEffectSettingsGroups::Bloom);
    EXPECT_TRUE(profile->TryGetSettings<Bloom>()->enabled);
    EXPECT_FLOAT_EQ(profile->TryGetSettings<Bloom>()->intensity, 3.0f);
    // A value counts in the volume only when it is marked as an override, so setting the number
    // alone would not be enough.
    EXPECT_TRUE(profile->TryGetSettings<Bloom>()->intensity.overrideState);
    EXPECT_FALSE(profile->TryGetSettings<Vignette>()->enabled);
    EXPECT_FALSE(profile->TryGetSettings<Vignette>()->intensity.overrideState);
    EXPECT_EQ(layer->antialiasingMode, PostProcessLayer::Antialiasing::None);

    start->DeployCoreGameEffectSettings(CoreGameEffectSettingsGroups::Antialiasing);
    EXPECT_EQ(layer->antialiasingMode, PostProcessLayer::Antialiasing::FastApproximateAntialiasing);
    // An unknown method leaves the mode as it was.
    Settings().SetAntialiasingMethod(7);
    // Everything also covers the vignette, which the first call left off, so the unknown
    // antialiasing method does not keep the other groups from being deployed.
    start->DeployCoreGameEffectSettings(CoreGameEffectSettingsGroups::Everything);
    EXPECT_EQ(layer->antialiasingMode, PostProcessLayer::Antialiasing::FastApproximateAntialiasing);
    EXPECT_TRUE(profile->TryGetSettings<Vignette>()->enabled);
}

TEST_F(StartSettingsTest, WithoutALayerOrAVolumeNothingIsDeployed)
{
    Object::Destroy(layer);
    // The layer is gone only once a frame has passed.
    Engine::RunFrame(0.02f);
    Settings().SetBloomEnable(true);
    // A second component has deployed nothing yet, so it cannot still hold the destroyed layer.
    StartGameBehaviour* other = SceneObject::Create("Other")->AddComponent<StartGameBehaviour>();
    other->DeployCoreGameEffectSettings(CoreGameEffectSettingsGroups::Everything);
    EXPECT_TRUE(log.Contains(LogType::Error, "Could not locate PostProcessLayer on MainCamera."));
    // The volume is still in the scene, yet its bloom stays off: a missing layer stops the whole
    // deployment.
    EXPECT_FALSE(profile->TryGetSettings<Bloom>()->enabled);
}

TEST_F(StartSettingsTest, StartUpSettingsReachTheScreenFrameRateAndWeapons)
{
    // A rate unlike the ones in the settings, so it shows whether the call touched it: a target of
    // 0 leaves 45 in place, and 30 later replaces it.
    Application::SetTargetFrameRate(45);
    Settings().SetTargetFrameRate(0);
    Settings().SetExclusiveFullscreen(true);
    Settings().SetFullscreen(false);
    Settings().SetResolutionWidth(800);
    Settings().SetResolutionHeight(600);
    Settings().SetHandedness(1);
    start->ApplyStartSettings();
    EXPECT_EQ(Application::targetFrameRate(), 45);
    // Exclusive without full screen: a window.
    EXPECT_TRUE(screens.back().ends_with(fmt::format(" {0}", static_cast<int32_t>(FullScreenMode::Windowed))))
        << screens.back();
    Settings().SetTargetFrameRate(30);
    Settings().SetHandedness(0);
    // The second call runs the same steps with changed settings, so the start settings can be
    // applied again while the game runs.
    start->ApplyStartSettings();
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // Handedness 1 asks for the flip; 0 never asks to clear it.
    EXPECT_EQ(flips, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace km
