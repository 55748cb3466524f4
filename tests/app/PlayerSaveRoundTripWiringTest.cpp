/*
 * Saves a character from a running game, loads it back and compares the two, working on the save
 * file's JSON as well as on the live entity. The fixture's helpers start a custom character
 * through the title and wizard, read and rewrite the quick save's file, and capture the entity's
 * record at the moment a load ends. One test expects a rich character to return unchanged, one
 * strips the file down to an older shape, and one changes the dungeon size setting between save
 * and load. The helpers need a started game, since they go through its managers and windows.
 */
#include "GameSceneFixture.h"

#include "core/content/KorvanmereCore.h"
#include "engine/CommandLine.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/CharacterDocument.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "save/SaveServices.h"
#include "save/components/PlayerEntityRecord.h"
#include "save/components/SerializablePlayer.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "social/guilds/GuildManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/PopupText.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/sheet/KorvanmereCharacterSheetWindow.h"
#include "windows/character/start/KorvanmereStartWindow.h"
#include "windows/character/start/StartNewGameWizard.h"
#include "windows/save/KorvanmereCoreSaveGameWindow.h"
#include "player/transitions/PlayerEnterExit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;
using Json = JsonText::Json;
using Methods = StartGameBehaviour::StartMethods;
using Skills = KMCareer::Skills;

// A character saved and loaded back as a player does it: quick save in the
// game, then the title's Load.
class PlayerSaveRoundTripWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Runs before StartGame. The start method is emptied here, and tests that need another one set
    // it before starting. The local clock is pinned, so it gives the same value however long a
    // test takes.
    PlayerSaveRoundTripWiringTest()
    {
        CommandLine::Current().startMethod.clear();
        SaveLoadManager::SetLocalClock([] { return 639000000000000000LL; });
    }
    // The clock hook and the settings are shared by the whole process, so a value left here would
    // carry over into the next test.
    ~PlayerSaveRoundTripWiringTest() override
    {
        SaveLoadManager::SetLocalClock({});
        KorvanmereCore::Settings().SetPlayerTorchFromItems(false);
    }

    static StartGameBehaviour* Start() { return GameManager::Instance()->StartGameBehaviour(); }
    static SaveLoadManager* Manager() { return SaveLoadManager::Instance(); }
    // The quick save is expected in slot 0, the key that ListedKeys is checked against below. The
    // path is worked out anew on each call from the manager's save folder.
    static fs::path SaveFile() { return Manager()->CoreSavePath() / "SAVE0" / SaveLoadManager::saveDataFilename; }

    static Json ReadSave()
    {
        std::ifstream file(SaveFile(), std::ios::binary);
        // Binary mode keeps the bytes as written, with no newline translation on any platform.
        return JsonText::Parse(std::string(std::istreambuf_iterator<char>(file), {}));
    }
    static void WriteSave(const Json& json)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a load can open the file. Truncating matters because the new text may be shorter
        // than the old.
        std::ofstream(SaveFile(), std::ios::binary | std::ios::trunc) << JsonText::Write(json);
    }

    bool RunUntilTheWorldStands()
    {
        // Both parts are needed: the log line tells that the player has been placed, the fade that
        // the screen is clear again. A matching line still in the log satisfies the first part, so
        // this suits the first arrival of a test.
        const auto stands = [this] { return log.Contains("Player stands on ") && !UIServices::IsFadeInProgress(); };
        return fixtures::RunFramesUntil(stands, FrameTime);
    }

    // The title's New, the wizard's document made a Felkar woman of a class
    // of her own, attributes and skills raised, and the game begun from it.
    bool StartTheDuelist()
    {
        // Failures are handed back as false because the fatal ASSERT macros can be used only in
        // functions returning void; the caller asserts the result.
        if (!StartGame(1))
            return false;
        const std::shared_ptr<KorvanmereStartWindow> title = WaitFor<KorvanmereStartWindow>();
        if (!title)
            return false;
        KorvanmereUI::Instance()->enableVideos = false;
        title->NewGameButton()->TriggerMouseClick();
        const auto wizard = TopAs<StartNewGameWizard>();
        Frames(3);
        if (!wizard)
            return false;
        // Must stay a reference: the edits below have to land in the wizard's own document, which
        // StartNewGame then works from.
        CharacterDocument& document = wizard->Document();
        document.raceTemplate = CharacterDocument::GetRaceTemplate(Races::Felkar);
        document.gender = Genders::Female;
        document.isCustom = true;
        document.career.Name = "Duelist";
        document.career.HitPointsPerLevel = 14;
        document.career.AdvancementMultiplier = 1.3f;
        document.career.PrimarySkill1 = Skills::LongBlade;
        document.career.MajorSkill1 = Skills::Dodging;
        // The multiplier is held twice, as an enum value and as a number, and the two are set to
        // agree at 1.75.
        document.career.SpellPointMultiplier = KMCareer::SpellPointMultipliers::Times_1_75;
        document.career.SpellPointMultiplierValue = 1.75f;
        document.career.Athleticism = true;
        document.workingStats.Strength = 82;
        document.workingStats.Endurance = 61;
        document.workingStats.Intelligence = 73;
        document.workingSkills.SetPermanentSkillValue(Skills::LongBlade, 41);
        document.workingSkills.SetPermanentSkillValue(Skills::Dodging, 33);
        document.workingSkills.SetPermanentSkillValue(Skills::Mercantile, 17);
        document.reflexes = PlayerReflexes::VeryHigh;
        document.faceIndex = 6;
        document.name = "Ryn Talvas";
        wizard->StartNewGame();
        Frames(1);
        return RunUntilTheWorldStands();
    }

    // What the character sheet shows (the current fatigue drifts with the minutes: its maximum only).
    static std::vector<std::string> Sheet()
    {
        // The window is fetched before it is opened, and the result is null if it has another
        // type.
        const auto sheet = std::dynamic_pointer_cast<KorvanmereCharacterSheetWindow>(
            KorvanmereUI::Current()->GetPersistentWindow(UIWindowType::CharacterSheet));
        KorvanmereUI::PostMessage("kmuiOpenCharacterSheetWindow");
        Frames(3);
        // An empty list stands for a sheet that did not open. Two failed readings would compare
        // equal, so the caller asserts that the first one is not empty.
        if (!sheet || Top() != sheet.get())
            return {};
        const std::string fatigue = sheet->FatigueLabel()->Text();
        // Fatigue is cut from its slash on, so a label of 90/143 is kept as /143. A label without
        // a slash would make substr throw.
        std::vector<std::string> shown = {sheet->NameLabel()->Text(),   sheet->RaceLabel()->Text(),
                                          sheet->ClassLabel()->Text(),  sheet->LevelLabel()->Text(),
                                          sheet->GoldLabel()->Text(),   sheet->HealthLabel()->Text(),
                                          fatigue.substr(fatigue.find('/')), sheet->EncumbranceLabel()->Text()};
        for (int32_t i = 0; i < KorvanmereStats::Count; ++i)
            shown.push_back(sheet->StatLabel(i)->Text());
        // Closed again, with two frames to take effect, so that the caller goes on from the game
        // and a later call can open the sheet afresh.
        sheet->CloseWindow();
        Frames(2);
        return shown;
    }

    // The player entity's record as the game would write it now (its
    // running effects aside: the magic saves them).
    static Json EntityRecord()
    {
        // Writing the record to text and parsing it back puts it through the same kind of
        // conversion as the file, so numbers and members can be compared with a record read from
        // disk.
        Json json = JsonText::Parse(SaveLoadManager::Serialize(PlayerEntityRecord::Build(*PlayerEntity::Current())));
        json.erase("instancedEffectBundles");
        return json;
    }

    // The title's Load of the quick save, run to its end; the entity's
    // record taken in the moment the load ends.
    bool LoadFromTheTitle(Json& loaded)
    {
        // The record is taken inside the event because later frames could already change the
        // entity. The handler writes into the caller's variable, which stays null if the event
        // does not come.
        const Connection onLoad =
            SaveLoadManager::OnLoad().Add([&loaded](const SaveData_v1&) { loaded = EntityRecord(); });
        return LoadTheQuickSaveFromTheTitle();
    }
};

TEST_F(PlayerSaveRoundTripWiringTest, ACharacterOfHerOwnComesBackFromTheTitlesLoadAsSaved)
{
    ASSERT_TRUE(StartTheDuelist());
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_EQ(player->Name(), "Ryn Talvas");
    // (82 + 61) x 64 = 9152, which shows that the wizard's Strength and Endurance reached the
    // entity.
    EXPECT_EQ(player->MaxFatigue(), (82 + 61) * 64);

    // Her life so far: spells of her own, a quest's mark, a region's prices
    // and law, a room, a lantern, a guild, a cured bloodline and an anchor.
    EffectBundleSettings spell;
    spell.Version = EffectBundleSettings::CurrentSpellVersion;
    spell.BundleType = BundleTypes::Spell;
    spell.TargetType = TargetTypes::CasterOnly;
    spell.Name = "Ember Ward";
    spell.Icon = {"KorvanmereSigils", 4};
    spell.Effects.push_back(EffectEntry{"Heal-Health", {}, std::nullopt});
    spell.Effects.back().Settings.MagnitudeBaseMin = 5;
    player->AddSpell(spell);
    // The same bundle is renamed, given another effect key and added again, so the spellbook
    // should hold Ember Ward at index 0 and Far Step at index 1.
    spell.Name = "Far Step";
    spell.Effects.back().Key = "Fortify-Speed";
    player->AddSpell(spell);
    player->GlobalVars().SetGlobalVar(12, true);
    player->RegionData()[17].PriceAdjustment = 1337;
    player->RegionData()[17].LegalRep = -25;
    const uint64_t now = KorvanmereCore::Instance()->WorldTime().Now().ToSeconds();
    // World time is counted in seconds here, so 3 x 86400 = 259200 puts the end of the rental
    // three days ahead.
    player->RentedRooms().push_back(RoomRental_v1{"The Copper Kettle", 1200036, 65540, 1, now + 3 * 86400});
    KorvanmereCore::Settings().SetPlayerTorchFromItems(true);
    const ItemPtr lantern = ItemBuilder::CreateItem(ItemGroups::UselessItems2, static_cast<int32_t>(UselessItems2::Lantern));
    // The record names the light source by UID, so the lantern also goes into the player's items,
    // where the item itself is kept.
    player->Items().AddItem(lantern);
    player->SetLightSource(lantern);
    GuildManager& guilds = GuildManager::Instance();
    guilds.AddMembership(FactionFile::GuildGroups::MagesGuild, guilds.JoinGuild(FactionFile::GuildGroups::MagesGuild));
    player->PreviousVampireClan = VampireClans::Garleth;
    SerializablePlayer* saveComponent = Manager()->StateManager()->Player();
    ASSERT_NE(saveComponent, nullptr);
    PlayerPositionData_v1 anchor = saveComponent->GetPlayerPositionData();
    // Shifted away from where the player stands, so that an anchor wrongly filled from the current
    // position would not match.
    anchor.position = anchor.position + Vector3(12.0f, 0.0f, -7.0f);
    player->AnchorPosition = anchor;

    // Reading the sheet runs frames of the game, so it is done before the save and not between the
    // save and its comparison.
    const std::vector<std::string> sheet = Sheet();
    ASSERT_FALSE(sheet.empty());
    ASSERT_TRUE(QuickSaved());
    Json saved = ReadSave()["playerData"]["playerEntity"];
    // EntityRecord leaves this member out as well; the two records have to be trimmed alike to
    // compare equal.
    saved.erase("instancedEffectBundles");
    // A missing member would read as null here, so this proves that the file really holds the
    // character before anything is compared with it.
    ASSERT_EQ(saved["careerTemplate"]["Name"], "Duelist");
    const auto memberships = SaveServices::GetMembershipData(false);

    // The game moves on, then the title's Load.
    player->DeleteSpell(0);
    // These changes make a load that does nothing, or that adds to the present state, show up in
    // the checks below.
    player->GlobalVars().SetGlobalVar(12, false);
    player->RentedRooms().clear();
    player->SetLightSource(nullptr);
    Json loaded;
    ASSERT_TRUE(LoadFromTheTitle(loaded));
    // Fetched again, since the load may have put another entity in place of the one held so far.
    player = PlayerEntity::Current();

    EXPECT_EQ(loaded, saved) << "the whole record, member by member";
    EXPECT_EQ(player->BirthRaceTemplate().ID, static_cast<int32_t>(Races::Felkar));
    EXPECT_EQ(player->Career().Name, "Duelist");
    EXPECT_EQ(player->Reflexes(), PlayerReflexes::VeryHigh);
    EXPECT_EQ(player->Stats().Strength, 82);
    EXPECT_EQ(player->Skills().GetPermanentSkillValue(Skills::LongBlade), 41);
    EXPECT_EQ(player->MaxFatigue(), (82 + 61) * 64);
    // One spell was left after the deletion. Replacing the list gives 2, while appending the saved
    // spells to it would give 3.
    ASSERT_EQ(player->SpellbookCount(), 2);
    EXPECT_EQ(player->GetSpells()[1].Name, "Far Step");
    EXPECT_TRUE(player->GlobalVars().GetGlobalVar(12));
    EXPECT_EQ(player->RegionData()[17].PriceAdjustment, 1337);
    EXPECT_EQ(player->RegionData()[17].LegalRep, -25);
    ASSERT_EQ(player->RentedRooms().size(), 1u);
    EXPECT_EQ(player->RentedRooms()[0].name, "The Copper Kettle");
    ASSERT_NE(player->LightSource(), nullptr);
    // Compared by UID and not by pointer, because a loaded item need not be the same object.
    EXPECT_EQ(player->LightSource()->UID(), lantern->UID());
    EXPECT_EQ(SaveServices::GetMembershipData(false), memberships);
    EXPECT_EQ(player->PreviousVampireClan, VampireClans::Garleth);
    ASSERT_TRUE(player->AnchorPosition.has_value());
    EXPECT_EQ(player->AnchorPosition->position, anchor.position);
    EXPECT_FALSE(log.Contains("its character record was incomplete"));
    EXPECT_EQ(Sheet(), sheet) << "the character sheet shows what it showed";

    // Saved again at once, the file is the same but for the moments of the saving.
    const Json first = ReadSave();
    // With the file emptied first, a second save that wrote nothing could not pass by leaving the
    // first one's text in place.
    WriteSave(Json::object()); // the save writes the file anew
    ASSERT_TRUE(QuickSaved());
    EXPECT_EQ(Manager()->ListedKeys(), std::vector<int32_t>{0}) << "one quick save";
    Json second = ReadSave();
    // The time stamp is taken over from the first save, so the comparison of the whole files
    // covers everything else. The player's part is compared before that, which narrows down a
    // mismatch.
    second["dateAndTime"] = first["dateAndTime"];
    EXPECT_EQ(second["playerData"], first["playerData"]);
    EXPECT_EQ(second, first);
}

TEST_F(PlayerSaveRoundTripWiringTest, ASaveWrittenBeforeTheCharacterWasKeptLoadsWhatItHasAndSaysSo)
{
    // Replaces the empty start method from the constructor, and has to come before StartGame.
    CommandLine::Current().startMethod = "classic:0";
    ASSERT_TRUE(StartGame(1));
    ASSERT_TRUE(RunUntilTheWorldStands());
    PlayerEntity* player = PlayerEntity::Current();
    SceneObject* playerObject = GameManager::Instance()->PlayerObject();
    const Vector3 position = playerObject->transform().position();
    const int32_t gold = player->GoldPieces();
    const int32_t items = player->Items().Count();
    ASSERT_TRUE(QuickSaved());

    // The save as every save was written until the character was kept.
    Json old = ReadSave();
    // A reference into the parsed document, so that the erasures below change what WriteSave puts
    // back.
    Json& entity = old["playerData"]["playerEntity"];
    for (const char* member : {"raceTemplate", "careerTemplate", "stats", "skills", "resistances", "globalVars",
                               "minMetalToHit", "regionData", "spellbook", "previousVampireClan"})
        entity.erase(member);
    // These two stay in the record with empty values, so they do not count among the missing
    // members in the message below.
    entity["rentedRooms"] = Json::array();
    entity["lightSourceUID"] = 0;
    WriteSave(old);

    // Position and gold are moved off their saved values, so the checks after the load can pass
    // only if the load put them back.
    playerObject->transform().SetPosition(position + Vector3(30.0f, 0.0f, 20.0f));
    player->SetGoldPieces(gold + 400);
    ASSERT_TRUE(QuickLoaded());
    player = PlayerEntity::Current();
    EXPECT_NEAR(playerObject->transform().position().x, position.x, 0.05f);
    EXPECT_NEAR(playerObject->transform().position().z, position.z, 0.05f);
    EXPECT_EQ(player->GoldPieces(), gold);
    EXPECT_EQ(player->Items().Count(), items);
    EXPECT_EQ(player->Name(), "Aldric Vane");
    // One message covers the whole record, however many members are missing.
    EXPECT_EQ(log.Count("its character record was incomplete"), 1);
    // Ten members were erased but eight are named: minMetalToHit and previousVampireClan are left
    // out of the message.
    EXPECT_TRUE(log.Contains("Save 'QuickSave': its character record was incomplete (no raceTemplate, "
                             "careerTemplate, stats, skills, resistances, globalVars, regionData, spellbook); "
                             "those parts took their defaults."));
    EXPECT_FALSE(log.Contains("Could not load save"));
}

TEST_F(PlayerSaveRoundTripWiringTest, ADungeonLaidOutAtAnotherSizeThanWhenSavedStartsThePlayerAtItsStart)
{
    // Set up before StartGame, so that the new game begins inside the dungeon.
    StartInsideBlackfenBarrow();
    CommandLine::Current().startMethod = "new";
    ASSERT_TRUE(StartGame(1));
    ASSERT_TRUE(RunUntilTheWorldStands());
    PlayerEnterExit* enterExit = GameManager::Instance()->PlayerEnterExit();
    ASSERT_TRUE(enterExit->IsPlayerInsideDungeon());
    const KorvanmereDungeon* dungeon = enterExit->Dungeon();
    ASSERT_NE(dungeon, nullptr);
    ASSERT_FALSE(KorvanmereDungeon::IsMainStoryDungeon(dungeon->Summary().ID)) << "an ordinary dungeon";
    SceneObject* playerObject = GameManager::Instance()->PlayerObject();
    const Vector3 start = playerObject->transform().position();
    // A few steps on from the start, then saved there.
    playerObject->transform().SetPosition(start + Vector3(1.5f, 0.0f, 1.0f));
    // The position is read again after these frames, since movement and ground contact may have
    // shifted the player from where it was put.
    Frames(2);
    const Vector3 saved = playerObject->transform().position();
    ASSERT_TRUE(QuickSaved());

    // Flipping the setting makes the size differ from the saved one whichever value it had.
    KorvanmereCore::Settings().SetSmallerDungeons(!KorvanmereCore::Settings().SmallerDungeons());
    ASSERT_TRUE(QuickLoaded());
    ASSERT_TRUE(enterExit->IsPlayerInsideDungeon());
    // The dungeon is asked for again, because the pointer taken before the load may belong to a
    // layout that has been replaced.
    const Vector3 marker = enterExit->Dungeon()->StartMarker()->transform().position();
    const Vector3 now = playerObject->transform().position();
    EXPECT_NEAR(now.x, marker.x, 0.05f);
    EXPECT_NEAR(now.z, marker.z, 0.05f);
    // Heights are set to zero to measure along the floor. The saved spot lies about 1.8 from the
    // old start (1.5 and 1.0 along the axes), so a player put back there would give nearly 0 and
    // fail.
    EXPECT_GT((Vector3(now.x, 0.0f, now.z) - Vector3(saved.x, 0.0f, saved.z)).magnitude(), 1.0f);
    std::string lines;
    // The rows are joined so that the message is found in whichever row it stands, and a failure
    // prints every row.
    for (const auto& row : KorvanmereHUD::Current()->PopupText()->TextRows())
        lines += row->Text() + "\n";
    EXPECT_NE(lines.find("The smaller dungeons setting has changed since this game was saved."), std::string::npos)
        << lines;
}

} // namespace
} // namespace km
