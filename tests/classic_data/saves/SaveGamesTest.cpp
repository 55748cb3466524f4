/*
 * Checks how a folder of classic saves is listed, opened and handed over to the running game. Each
 * test writes save folders to a temporary directory, often with one part removed or damaged, and
 * opens them by number. Opening in game also passes discoveries and rumors to static hooks in
 * ClassicSaveServices, which GameSide fills in to record the calls. The tests hold the opener to
 * one rule above all: a failed open leaves both the game and the previously opened save as they
 * were.
 */
#include "classic_data/files/FileErrors.h"
#include "classic_data/saves/ClassicSaveServices.h"
#include "classic_data/saves/SaveGames.h"
#include "classic_data/savetree/records/CharacterRecord.h"
#include "classic_data/world/MapsFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "fixtures/saves/RumorWriter.h"
#include "fixtures/saves/SaveTreeWriter.h"
#include "fixtures/saves/SavesFolderWriter.h"
#include "fixtures/world/MapsWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace km {
namespace {

namespace fs = std::filesystem;
using fixtures::SaveFolderLayout;

// Records what the save hands to the running game.
struct GameSide
{
    int clears = 0;
    std::vector<std::string> discovered;
    std::vector<std::string> rumors;

    // The hooks are static and keep this object's address, so it must stay alive and in place
    // while saves are opened. The maps pointer is borrowed, not owned.
    void Register(MapsFile* maps)
    {
        ClassicSaveServices::MapFileReader = [maps] { return maps; };
        ClassicSaveServices::ClearDiscoveryData = [this] { ++clears; };
        ClassicSaveServices::DiscoverLocation = [this](const std::string& region, const std::string& location) {
            discovered.push_back(region + "/" + location);
        };
        ClassicSaveServices::ImportClassicRumor = [this](const RumorFile::KorvanmereRumor& rumor) {
            // Drops the last byte, which is not part of the readable text, so a rumor needs at
            // least one byte here.
            rumors.emplace_back(rumor.RumorText.begin(), rumor.RumorText.end() - 1);
        };
    }
    // A clear counts as a change by itself: wiping the discoveries and then failing would already
    // lose data.
    bool Untouched() const { return clears == 0 && discovered.empty() && rumors.empty(); }
};

// Gives each test a world map with three locations in region 17 and one in region 18, for the
// visit archive of a save to be matched against.
class SaveGamesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Region 17 has three locations; the second is already discovered on the world map.
        std::vector<fixtures::MapsRegion> regions(62);
        for (const char* name : {"Harrowgate", "Shrine", "Barrow"})
        {
            fixtures::MapsLocation location;
            location.name = name;
            location.discovered = std::string(name) == "Shrine";
            regions[17].locations.push_back(location);
        }
        fixtures::MapsLocation village;
        village.name = "Millbrook";
        regions[18].locations.push_back(village);
        fixtures::WriteFile(dir / "MAPS.BSA", fixtures::MapsWriter::Archive(regions));
        ASSERT_TRUE(maps.Load((dir / "MAPS.BSA").string(), FileUsage::UseMemory, true));
    }
    // Without the reset, the hooks would point to a destroyed GameSide and map reader when the
    // next test opens a save.
    void TearDown() override { ClassicSaveServices::Reset(); }

    fs::path Saves() const { return dir / "saves"; }

    // A save whose visit archive marks every location of regions 17 and 18.
    SaveFolderLayout VisitingSave(std::optional<int32_t> missingRegion = std::nullopt) const
    {
        // The optional argument names a region whose record is left out of the visit archive. By
        // default all 62 are there.
        SaveFolderLayout save = fixtures::MakeSaveFolder();
        std::vector<std::vector<uint8_t>> visits(62);
        visits[17] = {0x40, 0x40, 0x41, 0x40}; // one byte more than the region has
        // This byte lacks the 0x40 bit that the bytes of region 17 have, and the in-game test
        // expects no discovery in region 18.
        visits[18] = {0x01};
        save.mapSave = fixtures::MapSaveArchive(visits, missingRegion);
        return save;
    }

    // Declared before maps and so destroyed after it, which keeps the folder in place for as long
    // as the reader exists.
    fixtures::TempDir dir;
    MapsFile maps;
};

TEST_F(SaveGamesTest, SaveNumbersFollowTheSortedFolderNames)
{
    SaveFolderLayout incomplete = fixtures::MakeSaveFolder("SAVE1");
    incomplete.image.reset();
    // Written out of order on purpose. Once sorted, the folder without an image still takes up
    // number 1, so SAVE2 stays number 2 and does not move up.
    fixtures::WriteSavesFolder(Saves() / "a", {fixtures::MakeSaveFolder("SAVE2"), incomplete,
                                               fixtures::MakeSaveFolder("SAVE0")});
    SaveGames saves;
    ASSERT_TRUE(saves.OpenSavesPath((Saves() / "a").string(), false));
    EXPECT_TRUE(saves.IsPathOpen());
    EXPECT_FALSE(saves.IsReadOnly());
    EXPECT_TRUE(saves.HasSave(0));
    EXPECT_FALSE(saves.HasSave(1));
    EXPECT_TRUE(saves.HasSave(2));

    // "SAVE" plus at most one character, case ignored; files inside in any case.
    SaveFolderLayout lower = fixtures::MakeSaveFolder("save5");
    lower.lowerCaseNames = true;
    fixtures::WriteSavesFolder(Saves() / "b", {fixtures::MakeSaveFolder("SAVE10"), fixtures::MakeSaveFolder("SAVE"),
                                               lower, fixtures::MakeSaveFolder("SAVEGAME")});
    // A plain file with a fitting name is not a save.
    fixtures::WriteFile(Saves() / "b" / "SAVE9", {1, 2, 3});
    ASSERT_TRUE(saves.OpenSavesPath((Saves() / "b").string(), true));
    // Only SAVE and save5 qualify, as numbers 0 and 1. The number is the place in the sorted list,
    // not the digit in the folder name.
    EXPECT_TRUE(saves.HasSave(0));
    EXPECT_TRUE(saves.HasSave(1));
    EXPECT_FALSE(saves.HasSave(2));
    ASSERT_TRUE(saves.OpenSave(1, false));
    EXPECT_EQ(saves.SaveName(), "Demo save");

    // A folder without saves leaves the saves closed; a missing one is an error.
    fs::create_directories(Saves() / "empty" / "OTHER");
    EXPECT_FALSE(saves.OpenSavesPath((Saves() / "empty").string(), true));
    // Folder b was open until now, so a failed attempt also drops the path that was open before.
    EXPECT_FALSE(saves.IsPathOpen());
    EXPECT_FALSE(saves.HasSave(0));
    EXPECT_THROW(saves.OpenSavesPath((Saves() / "missing").string(), true), std::runtime_error);
}

TEST_F(SaveGamesTest, OpeningInGameHandsDiscoveriesAndRumoursToTheGame)
{
    // The upper-case spelling of the data folder is used here; the other accepted one, vessa2,
    // appears in the cases further down.
    fixtures::WriteSavesFolder(Saves(), {VisitingSave()}, "VESSA2");
    GameSide game;
    game.Register(&maps);
    SaveGames saves(Saves().string(), true);
    ASSERT_TRUE(saves.OpenSave(0, true));

    EXPECT_EQ(game.clears, 1);
    // The shrine is discovered on the map already; byte 3 is past the region's locations.
    EXPECT_EQ(game.discovered,
              (std::vector<std::string>{"Korvanmere/Harrowgate", "Korvanmere/Barrow"}));
    EXPECT_EQ(game.rumors, (std::vector<std::string>{"The roads are safe.", "Wolves in the hills."}));

    EXPECT_EQ(saves.SaveName(), "Demo save");
    ASSERT_NE(saves.SaveImage(), nullptr);
    EXPECT_EQ(saves.SaveImage()->GetKMBitmap()->Data.size(), 4000u);
    // The thumbnail file holds only pixel indexes. Its colours come from the palette in the data
    // folder, so one entry is compared with what was written there.
    const auto palette = fixtures::PaletteFileWriter::Distinct();
    EXPECT_EQ(saves.SaveImage()->Palette()->GetRed(5), palette.entries[5][0]);
    // FindRecord gives a general record, and the cast shows that the tree built the specific
    // character type.
    auto* character = dynamic_cast<CharacterRecord*>(saves.SaveTree()->FindRecord(RecordTypes::Character));
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->ParsedData().characterName, "Aldric Vane");
    EXPECT_EQ(saves.SaveVars()->GameTime(), 12345u);
    EXPECT_EQ(saves.BioFile()->Lines, (std::vector<std::string>{"Born in the hills.", "Raised by wolves."}));
    EXPECT_EQ(saves.RumorFile()->rumors().size(), 2u);
}

TEST_F(SaveGamesTest, AFailedOpenChangesNothing)
{
    GameSide game;
    game.Register(&maps);
    SaveFolderLayout cutRumor = VisitingSave();
    cutRumor.folderName = "SAVE1";
    // Taking off 40 bytes leaves the first rumor whole, so the failure comes late in the load,
    // after other parts have been read.
    cutRumor.rumors->resize(cutRumor.rumors->size() - 40); // the second record ends inside its fixed part
    fixtures::WriteSavesFolder(Saves(), {VisitingSave(40), cutRumor});
    SaveGames saves(Saves().string(), true);

    // Region 40's record is missing: false, and the world is not touched.
    EXPECT_FALSE(saves.OpenSave(0, true));
    // Even the clear has not run, so the visit archive is checked in full before the first hook is
    // called.
    EXPECT_TRUE(game.Untouched());
    EXPECT_EQ(saves.SaveTree(), nullptr);
    // Out of the game the visit archive is not looked at.
    EXPECT_TRUE(saves.OpenSave(0, false));
    EXPECT_TRUE(game.Untouched());
    EXPECT_NE(saves.SaveTree(), nullptr);

    fixtures::LogCapture log;
    // The address is kept to show that the very same tree survives the failed open, not an equal
    // one loaded again.
    const SaveTree* before = saves.SaveTree();
    // TryOpenSave turns the exception from the cut rumor file into false and a logged error.
    EXPECT_FALSE(saves.TryOpenSave(1));
    EXPECT_TRUE(game.Untouched());
    EXPECT_EQ(saves.SaveTree(), before);
    EXPECT_TRUE(log.Contains(LogType::Error, "An Exception occurred while attempting to load Classic save #1:\n"));
    // An unknown number is a plain false, not an exception.
    EXPECT_FALSE(saves.OpenSave(7, true));
}

TEST_F(SaveGamesTest, EachMissingPartGivesItsError)
{
    struct Case
    {
        const char* what;
        std::function<void(SaveFolderLayout&)> change;
        std::string dataFolder;
        std::string message; // empty: an end-of-data error
    };
    // Each case starts from a complete save and breaks one thing. Only the start of a message is
    // compared, because the first one goes on with a path that differs from run to run.
    const std::vector<Case> cases = {
        {"no data folder", [](SaveFolderLayout&) {}, "",
         "SaveGame could not locate subordinate 'vessa2' or 'VESSA2' path inside "},
        {"no palette", [](SaveFolderLayout&) {}, "nopalette", "Could not open SaveImage for index 0"},
        {"no name", [](SaveFolderLayout& s) { s.saveName.reset(); }, "vessa2", "Could not open SaveName for index 0"},
        {"name without zero", [](SaveFolderLayout& s) { s.saveName = std::vector<uint8_t>{'a', 'b'}; }, "vessa2", ""},
        {"bad tree", [](SaveFolderLayout& s) { s.saveTree = fixtures::SaveTreeWriter().Version(1).Build(); },
         "vessa2", "SaveTree file has an invalid version number, must be 0x126."},
        {"no variables", [](SaveFolderLayout& s) { s.saveVars.reset(); }, "vessa2",
         "Could not open SaveVars for index 0"},
        {"no visit archive", [](SaveFolderLayout& s) { s.mapSave.reset(); }, "vessa2",
         "Could not open MapSave for index 0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fixtures::TempDir root;
        SaveFolderLayout save = fixtures::MakeSaveFolder();
        c.change(save);
        // "nopalette" is a marker for this test and not a folder name: no data folder is written,
        // and an empty vessa2 is made by hand below, so the folder is found but the palette is
        // not.
        fixtures::WriteSavesFolder(root.Path(), {save}, c.dataFolder == "nopalette" ? "" : c.dataFolder);
        if (c.dataFolder == "nopalette")
            fs::create_directories(root / "vessa2");
        SaveGames saves(root.Path().string(), true);
        // The save is still listed with its name, variables or visit archive missing, so HasSave
        // does not promise that OpenSave will work.
        ASSERT_TRUE(saves.HasSave(0));
        try
        {
            // The save is opened outside the game, yet a missing visit archive is still an error.
            // Only the check of its contents is left to in-game opening.
            saves.OpenSave(0, false);
            ADD_FAILURE() << "no error";
        }
        catch (const EndOfStreamError&)
        {
            EXPECT_EQ(c.message, "");
        }
        catch (const std::runtime_error& e)
        {
            // Stops a case that expects an end-of-data error. Comparing with an empty message
            // would pass for any text.
            ASSERT_NE(c.message, "") << e.what();
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
        }
    }
}

TEST_F(SaveGamesTest, ATreeCutShortIsRefusedNamingTheSaveAndTheFile)
{
    struct Case
    {
        const char* what;
        size_t cutBy; // bytes taken off the end
        std::string said;
    };
    const SaveFolderLayout whole = fixtures::MakeSaveFolder("SAVE0", "Demo save");
    // The second case leaves just 10 bytes of the file, too few for its header, and gets a message
    // without a byte position.
    const Case cases[] = {
        // The character record's data end 10 bytes early: the records stop there.
        {"inside a record", 10, "SAVE0 'Demo save' cannot be imported: its SAVETREE.DAT ends inside a record (at byte "},
        {"inside its header", whole.saveTree->size() - 10,
         "SAVE0 'Demo save' cannot be imported: its SAVETREE.DAT ends early. The file looks cut short; copy the save "
         "again."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fixtures::TempDir root;
        SaveFolderLayout save = whole;
        save.saveTree->resize(save.saveTree->size() - c.cutBy);
        fixtures::WriteSavesFolder(root.Path(), {save});
        SaveGames saves(root.Path().string(), true);
        fixtures::LogCapture log;
        EXPECT_FALSE(saves.TryOpenSave(0));
        // The first message goes on with the byte position, which is left out of the comparison.
        // The full text is printed if the start differs.
        EXPECT_EQ(saves.LastError().substr(0, c.said.size()), c.said) << saves.LastError();
        EXPECT_EQ(saves.SaveTree(), nullptr) << "nothing kept";
        EXPECT_TRUE(log.Contains(LogType::Error, c.said));
    }

    // The counterpart: the same save uncut opens and reports no cut record, so the check does not
    // turn away whole files.
    fixtures::TempDir root;
    fixtures::WriteSavesFolder(root.Path(), {whole});
    SaveGames saves(root.Path().string(), true);
    EXPECT_TRUE(saves.OpenSave(0, false));
    EXPECT_FALSE(saves.SaveTree()->RecordCutShort());
}

TEST_F(SaveGamesTest, MissingRumoursAndBiographyAreLoggedAndSkipped)
{
    SaveFolderLayout save = VisitingSave();
    // These two parts are optional, unlike the name, the variables and the visit archive.
    save.rumors.reset();
    save.biography.reset();
    fixtures::WriteSavesFolder(Saves(), {save});
    fixtures::LogCapture log;
    SaveGames saves(Saves().string(), true);
    // Nothing registered: the hand-offs are skipped, the archive still checked.
    ASSERT_TRUE(saves.OpenSave(0, true));
    EXPECT_TRUE(log.Contains("Could not open RUMOR.DAT for index 0"));
    EXPECT_TRUE(log.Contains("Could not open BIO.DAT for index 0"));
    // The readers exist but are empty, so code that uses them needs no null check after a
    // successful open.
    EXPECT_TRUE(saves.RumorFile()->rumors().empty());
    EXPECT_TRUE(saves.BioFile()->Lines.empty());

    // Region 61 is the last of the 62, so the check has to run to the very end. It fails here with
    // no hooks registered at all.
    fixtures::WriteSavesFolder(dir / "other", {VisitingSave(61)});
    SaveGames other((dir / "other").string(), true);
    EXPECT_FALSE(other.OpenSave(0, true));
}

TEST_F(SaveGamesTest, LazyOpenReadsOnlyTheNameAndThumbnail)
{
    SaveFolderLayout noName = fixtures::MakeSaveFolder("SAVE1");
    noName.saveName.reset();
    SaveFolderLayout onlyTwo = fixtures::MakeSaveFolder("SAVE0", "Quick");
    // OpenSave would throw for this save, as it needs both parts. The lazy open does not look at
    // them.
    onlyTwo.saveVars.reset();
    onlyTwo.mapSave.reset();
    fixtures::WriteSavesFolder(Saves(), {onlyTwo, noName});
    SaveGames saves(Saves().string(), true);
    ASSERT_TRUE(saves.LazyOpenSave(0));
    EXPECT_EQ(saves.SaveName(), "Quick");
    // No tree is read, so callers must expect null here until a full open.
    EXPECT_EQ(saves.SaveTree(), nullptr);
    EXPECT_FALSE(saves.LazyOpenSave(3));
    try
    {
        saves.LazyOpenSave(1);
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Could not lazy open SaveName for index 1");
    }
    // The failed lazy open of save 1 leaves the name of save 0 in place.
    EXPECT_EQ(saves.SaveName(), "Quick");
}

} // namespace
} // namespace km
