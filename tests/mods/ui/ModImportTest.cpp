/*
 * Runs complete mod imports through ModLoaderInterfaceWindow, with real archives on disk and a
 * headless platform. A test calls Open, writes a file to the picked folder and passes its path to
 * the window; the import then advances frame by frame until it ends or a message box asks about
 * loose files. That question suspends it, and the button pressed decides how it goes on. Results
 * are read from the mod folder, the assets folder, the progress text, the box and the log, and the
 * import cache has to be gone at the end.
 */
#include "ModWindowsFixture.h"

#include "engine/Paths.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "mods/core/Mod.h"
#include "mods/core/ModPackageWriter.h"
#include "mods/ui/ModLoaderInterfaceWindow.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"

#include <zip.h>

#include <sys/stat.h>

namespace km {
namespace {

namespace fs = std::filesystem;
using Window = ModLoaderInterfaceWindow;

// One entry of a test archive; a mode other than 0 is stored as Unix bits.
struct Entry
{
    std::string name;
    std::string bytes;
    // File type and permissions together, as in st_mode.
    uint32_t mode = 0;
};

void WriteZip(const fs::path& path, const std::vector<Entry>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(archive);
    for (const Entry& entry : entries)
    {
        // With a last argument of 0 libzip neither copies nor frees the bytes, and it reads them
        // only in zip_close. The entries must therefore outlive this whole function.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << entry.name;
        // The Unix mode sits in the upper 16 bits of the external attributes, hence the shift, and
        // the system has to be given as Unix for a reader to take them that way. S_IFLNK | 0777
        // stored like this marks a symbolic link.
        if (entry.mode != 0)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             entry.mode << 16);
    }
    // The archive is written here, so errors in the data show up only now.
    ASSERT_EQ(zip_close(archive), 0);
}

class ModImportTest : public fixtures::ModWindowsFixture
{
protected:
    ModImportTest()
    {
        // Present from the start so that tests can check that it stays empty. The test about
        // missing replacement folders removes it again.
        fs::create_directories(Paths::AssetsPath() / "Textures");
        fs::create_directories(Picked());
    }

    // Beside the cache and not inside it, so clearing the import cache cannot take the picked
    // files along.
    fs::path Picked() const { return Paths::CachePath().parent_path() / "picked"; }

    // The bytes of a valid package with the title.
    std::string Package(const std::string& title)
    {
        // Built under the picked folder, so that making a package does not already place it in the
        // mod folder.
        const fs::path path = WriteMod(title, Manifest(title, "test." + title), {}, Picked() / "packages");
        return ReadText(path);
    }

    // Must come before Import, which uses the window kept here.
    Window& Open()
    {
        MakeManager();
        window = std::make_shared<Window>(&ui->UserInterfaceManager());
        ui->UserInterfaceManager().PushWindow(window);
        Frame();
        Frame();
        return *window;
    }

    // Picks the file and runs frames until the import ends or asks.
    void Import(const fs::path& path, int32_t frames = 20)
    {
        window->OnImportedModFilePicked(path.string());
        // Ends early when the import finishes and also when it stops to ask, since a window
        // waiting for an answer is not in progress. The frame limit keeps a stuck import from
        // hanging the test.
        for (int32_t i = 0; i < frames && window->ImportInProgress(); ++i)
            Frame(0.1f);
        Frame();
    }

    std::string Progress() const { return window->ImportProgressText()->Text(); }

    std::shared_ptr<Window> window;
};

TEST_F(ModImportTest, NothingPickedOrAPickWhileBusyIsIgnored)
{
    Window& w = Open();
    w.OnImportedModFilePicked(std::nullopt);
    w.OnImportedModFilePicked(std::string());
    w.OnImportedModFilePicked((Picked() / "missing.kmmod").string());
    EXPECT_FALSE(w.ImportInProgress());

    WriteFile(Picked() / "One.kmmod", Package("One"));
    WriteFile(Picked() / "Two.kmmod", Package("Two"));
    w.OnImportedModFilePicked((Picked() / "One.kmmod").string());
    // The import counts as started at once, before any frame, which is what makes the second pick
    // arrive while it is busy.
    EXPECT_TRUE(w.ImportInProgress());
    EXPECT_TRUE(w.ImportProgressPanel()->Enabled());
    // Dropped, not queued: Two.kmmod is still absent after the first import has ended.
    w.OnImportedModFilePicked((Picked() / "Two.kmmod").string());
    for (int32_t i = 0; i < 20 && w.ImportInProgress(); ++i)
        Frame(0.1f);
    EXPECT_TRUE(fs::exists(ModFolder() / "One.kmmod"));
    EXPECT_FALSE(fs::exists(ModFolder() / "Two.kmmod"));
    EXPECT_FALSE(w.ImportProgressPanel()->Enabled());
}

TEST_F(ModImportTest, APickedPackageInCapitalsIsCopiedInLowerCaseAndListed)
{
    Window& w = Open();
    WriteFile(Picked() / "Lamps.KMMOD", Package("Lamps"));
    Import(Picked() / "Lamps.KMMOD");
    // Only the extension is lowered; the name keeps its capital L.
    EXPECT_TRUE(fs::exists(ModFolder() / "Lamps.kmmod"));
    EXPECT_TRUE(fs::exists(Picked() / "Lamps.KMMOD")) << "the picked file stays";
    EXPECT_EQ(w.ModList().Count(), 1);
    EXPECT_EQ(Progress(), "Done... 100%");

    // The same again replaces it and asks for a restart.
    auto& headless = dynamic_cast<HeadlessPlatform&>(Platform::backend());
    // Compared with the count before, so the check does not depend on what the platform counted
    // earlier.
    const int32_t restarts = headless.restarts;
    Import(Picked() / "Lamps.KMMOD");
    EXPECT_TRUE(log.Contains(LogType::Warning, "File already exists: "));
    std::shared_ptr<KorvanmereMessageBox> box = TopBox();
    ASSERT_TRUE(box);
    // The first button is the one that restarts.
    box->Buttons()[0]->TriggerMouseClick();
    EXPECT_EQ(headless.restarts, restarts + 1);
}

// Each refused file says what is wrong with it, and nothing is copied.
TEST_F(ModImportTest, RefusedFilesSayWhy)
{
    Window& w = Open();
    // Takes the manifest as raw text, so it can be malformed, or left out when empty. The text
    // database is added in every case, so that "Bare" is still an archive with something in it.
    const auto packageWith = [this](const std::string& name, const std::string& manifest) {
        ModPackageWriter writer;
        if (!manifest.empty())
            writer.Add(name + ".kmmod.json", manifest);
        writer.Add("textdatabase.txt", "schema: *key, $text\n");
        writer.Write(Picked() / "packages" / (name + ".kmmod"));
        return ReadText(Picked() / "packages" / (name + ".kmmod"));
    };
    // A ZIP keeps its directory at the end, so the first half of a valid package cannot be opened
    // as an archive.
    const std::string whole = Package("Whole");
    struct Case
    {
        std::string file;
        std::string bytes;
        std::string message;
    };
    // Some messages stop where the wording of a library begins, such as after "parse error"; only
    // that much is compared.
    const Case cases[] = {
        {"x.rar", "rar", "Only .zip and .kmmod files are supported for import."},
        {"Garbage.kmmod", "not a package",
         "'Garbage.kmmod' cannot be imported: it is not a readable ZIP archive (Not a zip archive). Nothing was "
         "copied."},
        {"Truncated.kmmod", whole.substr(0, whole.size() / 2),
         "'Truncated.kmmod' cannot be imported: it is not a readable ZIP archive ("},
        {"NotJson.kmmod", packageWith("NotJson", "{ \"ModTitle\": "),
         "'NotJson.kmmod' cannot be imported: its manifest NotJson.kmmod.json is not a valid manifest: parse error "},
        {"Listless.kmmod", packageWith("Listless", "[1, 2]"),
         "'Listless.kmmod' cannot be imported: its manifest Listless.kmmod.json is not a valid manifest: a manifest "
         "must be a JSON object"},
        {"Untitled.kmmod", packageWith("Untitled", R"({"ModVersion": "1.0"})"),
         "'Untitled.kmmod' cannot be imported: its manifest Untitled.kmmod.json gives the mod no \"ModTitle\". "
         "Nothing was copied."},
        {"Bare.kmmod", packageWith("Bare", ""),
         "'Bare.kmmod' cannot be imported: it holds no mod manifest (a \".kmmod.json\" file). Nothing was copied."},
    };
    for (const Case& c : cases)
    {
        WriteFile(Picked() / c.file, c.bytes);
        Import(Picked() / c.file);
        const std::string text = BoxText();
        EXPECT_EQ(text.substr(0, c.message.size()), c.message) << c.file;
        // The .rar is turned away by its extension, with a message that lacks the closing sentence
        // the others share.
        EXPECT_TRUE(text.ends_with(c.file == "x.rar" ? "." : ". Nothing was copied.")) << text;
        EXPECT_FALSE(w.ImportInProgress()) << c.file;
        // Otherwise the next case could read this box instead of its own.
        TopBox()->CloseWindow();
        Frame();
    }
    EXPECT_TRUE(fs::is_empty(ModFolder()));
    EXPECT_EQ(w.ModList().Count(), 0);
}

// Python's zipfile stores only the permissions (0600), no file type: such
// entries are plain files.
TEST_F(ModImportTest, AZipWhoseEntriesHaveNoTypeBitsImports)
{
    Window& w = Open();
    // 0600 has no file type bits, and a type of 0 has to be taken as a plain file. Links and
    // pipes, which do carry a type, are refused in a later test.
    WriteZip(Picked() / "python.zip",
             {{"pack/Valid.kmmod", Package("Valid"), 0600}, {"pack/Textures/a.png", "png", 0600}});
    Import(Picked() / "python.zip");
    ASSERT_TRUE(TopBox()) << "the loose files question";
    // One new file and none to overwrite: the package in the zip is not counted as a loose file.
    EXPECT_EQ(BoxText(), Window::LooseFilesQuestion(1, 0));
    TopBox()->Buttons()[0]->TriggerMouseClick(); // Yes
    // Import returned at the question, so the rest of the work needs frames of its own.
    for (int32_t i = 0; i < 20 && w.ImportInProgress(); ++i)
        Frame(0.1f);
    EXPECT_TRUE(fs::exists(ModFolder() / "Valid.kmmod"));
    // The folder in front of Textures is cut off: pack/Textures/a.png lands in Textures/a.png.
    EXPECT_EQ(ReadText(Paths::AssetsPath() / "Textures" / "a.png"), "png");
    EXPECT_EQ(w.ModList().Count(), 1);
}

// Packages in a zip are judged one by one. B fails and is named, A and C are copied, and C loses
// its subfolder on the way.
TEST_F(ModImportTest, AZipCopiesTheModsThatPassAndSkipsTheOthers)
{
    Window& w = Open();
    WriteZip(Picked() / "three.zip", {{"pack/A.kmmod", Package("A")},
                                      {"pack/B.kmmod", "broken"},
                                      {"pack/sub/C.kmmod", Package("C")}});
    Import(Picked() / "three.zip");
    EXPECT_TRUE(fs::exists(ModFolder() / "A.kmmod"));
    EXPECT_TRUE(fs::exists(ModFolder() / "C.kmmod"));
    EXPECT_FALSE(fs::exists(ModFolder() / "B.kmmod"));
    EXPECT_EQ(log.Count("Skipping incompatible or invalid mod file: "), 1);
    EXPECT_EQ(w.ModList().Count(), 2);
    EXPECT_EQ(Progress(), "Done... 100%");
    EXPECT_EQ(BoxText(), "Not imported: 'B.kmmod': it is not a readable ZIP archive (Not a zip archive).");
    // The cache is cleared even when part of the zip was refused.
    EXPECT_FALSE(fs::exists(Window::ImportCachePath()));
}

// When no package passes, the whole zip is refused, unlike the mixed one above, and the reason for
// the single mod is put in brackets.
TEST_F(ModImportTest, AZipOfOnlyABadModIsRefusedAndLeavesNoCache)
{
    Open();
    WriteZip(Picked() / "bad.zip", {{"B.kmmod", "broken"}});
    Import(Picked() / "bad.zip");
    EXPECT_EQ(BoxText(), "This mod zip holds no mod that can be imported ('B.kmmod': it is not a readable ZIP "
                         "archive (Not a zip archive)). Nothing was copied.");
    EXPECT_FALSE(fs::exists(Window::ImportCachePath()));
}

TEST_F(ModImportTest, AZipWithNothingUsefulEndsDone)
{
    Open();
    WriteZip(Picked() / "empty.zip", {{"readme.txt", "hello"}, {"Mods/x.png", "x"}, {"Other/y.png", "y"}});
    Import(Picked() / "empty.zip");
    EXPECT_EQ(Progress(), "Done... 100%");
    ASSERT_TRUE(TopBox());
    // A box without buttons only informs; the import has already ended.
    EXPECT_TRUE(TopBox()->Buttons().empty()) << "no question";
    // Files left out for the same reason share one sentence. They are not named in the order of
    // the zip, where readme.txt came first.
    EXPECT_EQ(BoxText(), "Not imported: 'Mods/x.png', 'Other/y.png', 'readme.txt': they lie in no folder the game "
                         "takes replacement files from (Books, FlatReplacements, Movies, Presets, Sound, Textures, "
                         "WorldData).");
    EXPECT_FALSE(fs::exists(Paths::AssetsPath() / "Other"));
    EXPECT_FALSE(fs::exists(Window::ImportCachePath()));
}

TEST_F(ModImportTest, LooseFilesGoToReplacementFoldersTheAssetsLackAndWhatIsLeftOutIsNamed)
{
    // As the game's own assets: no replacement folder yet.
    fs::remove_all(Paths::AssetsPath() / "Textures");
    Window& w = Open();
    // With "Extra" cut off, both pictures would go to Textures/Img/TITLE.png. One is taken and the
    // other reported, so the question counts a single file.
    WriteZip(Picked() / "pack.zip", {{"A.kmmod", Package("A")},
                                     {"B.kmmod", Package("B")},
                                     {"Textures/Img/TITLE.png", "title"},
                                     {"Extra/Textures/Img/TITLE.png", "other title"},
                                     {"readme.txt", "hello"}});
    Import(Picked() / "pack.zip");
    ASSERT_TRUE(TopBox()) << "the loose files question";
    // The report of what was left out and the question stand in the same box, report first.
    EXPECT_EQ(BoxText(), "Not imported: 'readme.txt': it lies in no folder the game takes replacement files from "
                         "(Books, FlatReplacements, Movies, Presets, Sound, Textures, WorldData); "
                         "'Extra/Textures/Img/TITLE.png': another file of the zip goes to the same place." +
                             Window::LooseFilesQuestion(1, 0));
    TopBox()->Buttons()[0]->TriggerMouseClick(); // Yes
    for (int32_t i = 0; i < 10 && window->ImportInProgress(); ++i)
        Frame(0.1f);
    // The content shows which picture won, and that the missing Textures folder was created for
    // it.
    EXPECT_EQ(ReadText(Paths::AssetsPath() / "Textures" / "Img" / "TITLE.png"), "title");
    EXPECT_EQ(w.ModList().Count(), 2);
    EXPECT_FALSE(fs::exists(Paths::AssetsPath() / "readme.txt"));
    EXPECT_FALSE(fs::exists(Window::ImportCachePath()));
}

// The first number is the total of loose files, the second how many of them already exist. Each
// has its own singular, and zero existing files gets a sentence of its own.
TEST_F(ModImportTest, TheLooseFilesQuestionCountsNewAndExistingFiles)
{
    EXPECT_EQ(Window::LooseFilesQuestion(1, 0),
              "This mod zip contains 1 loose StreamingAssets file. No existing files will be overwritten. Import "
              "these files?");
    EXPECT_EQ(Window::LooseFilesQuestion(3, 1),
              "This mod zip contains 3 loose StreamingAssets files. 1 existing file will be overwritten. Import "
              "these files?");
    EXPECT_EQ(Window::LooseFilesQuestion(3, 2),
              "This mod zip contains 3 loose StreamingAssets files. 2 existing files will be overwritten. Import "
              "these files?");
}

TEST_F(ModImportTest, LooseFilesAreCopiedAfterYesTenAFrame)
{
    Open();
    std::vector<Entry> entries;
    for (int32_t i = 0; i < 25; ++i)
        entries.push_back({"MyMod/Textures/Sub/t" + std::to_string(i) + ".png", "p"});
    // A folder named Mods below Textures is ordinary content, whereas the earlier zip with Mods at
    // its top had it turned away.
    entries.push_back({"MyMod/Textures/Mods/inner.png", "m"});
    WriteZip(Picked() / "loose.zip", entries);
    // One of the 26 targets exists beforehand, which gives the (26, 1) in the question.
    WriteFile(Paths::AssetsPath() / "Textures" / "Sub" / "t0.png", "old");
    Import(Picked() / "loose.zip");
    ASSERT_TRUE(TopBox());
    EXPECT_EQ(BoxText(), Window::LooseFilesQuestion(26, 1));
    EXPECT_FALSE(window->ImportInProgress());

    // Files holding what the archive brought.
    const auto copied = [this] {
        int32_t count = 0;
        // Skipping files that read "old" means t0.png counts only once it has been replaced.
        for (const auto& entry : fs::recursive_directory_iterator(Paths::AssetsPath() / "Textures"))
            if (entry.is_regular_file() && ReadText(entry.path()) != "old")
                ++count;
        return count;
    };
    TopBox()->Buttons()[0]->TriggerMouseClick(); // Yes
    // The first file, then ten a frame.
    std::vector<int32_t> counts{copied()};
    for (int32_t i = 0; i < 3; ++i)
    {
        Frame();
        counts.push_back(copied());
    }
    // The click itself copies one file before any frame runs, then come ten, ten and the last
    // five: 1, 11, 21, 26. A change of the batch size shows up here.
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 11, 21, 26}));
    // Copying is done but the import is not: the list is refreshed in later frames, so the loop
    // below is needed.
    EXPECT_EQ(Progress(), "Refreshing mods... 95%");
    for (int32_t i = 0; i < 10 && window->ImportInProgress(); ++i)
        Frame(0.1f);
    EXPECT_EQ(ReadText(Paths::AssetsPath() / "Textures" / "Sub" / "t0.png"), "p");
    EXPECT_TRUE(fs::exists(Paths::AssetsPath() / "Textures" / "Mods" / "inner.png"));
    EXPECT_FALSE(fs::exists(Window::ImportCachePath()));
}

// The list is refreshed only after the answer, and No leads there as well as Yes. Only the loose
// file is given up; the mod of the same zip stays.
TEST_F(ModImportTest, NoToTheLooseFilesStillRefreshes)
{
    Window& w = Open();
    WriteZip(Picked() / "both.zip", {{"A.kmmod", Package("A")}, {"Textures/a.png", "a"}});
    Import(Picked() / "both.zip");
    ASSERT_TRUE(TopBox());
    EXPECT_EQ(w.ModList().Count(), 0) << "not refreshed before the answer";
    TopBox()->Buttons()[1]->TriggerMouseClick(); // No
    Frame();
    EXPECT_EQ(w.ModList().Count(), 1);
    EXPECT_FALSE(fs::exists(Paths::AssetsPath() / "Textures" / "a.png"));
    EXPECT_FALSE(fs::exists(Window::ImportCachePath()));
}

TEST_F(ModImportTest, UnsafeZipsAreRefusedWholeAndWriteNothing)
{
    Open();
    // Names that climb out of the folder, start at the root, use a backslash or a drive letter,
    // then entries that are a link or a pipe. The first zip also holds a valid mod, which must not
    // be copied: one such entry refuses the whole zip.
    const std::vector<Entry> cases[] = {
        {{"ok.kmmod", Package("Ok")}, {"../evil.txt", "x"}},
        {{"/abs/evil.txt", "x"}},
        {{"Textures\\evil.png", "x"}},
        {{"C:evil.png", "x"}},
        {{"Textures/link", "/etc/passwd", S_IFLNK | 0777}},
        {{"Textures/fifo", "", S_IFIFO | 0644}},
    };
    int32_t n = 0;
    for (const std::vector<Entry>& entries : cases)
    {
        // A name of its own for each zip, so no case picks a file left by another.
        const fs::path zip = Picked() / ("unsafe" + std::to_string(n++) + ".zip");
        WriteZip(zip, entries);
        Import(zip);
        const std::string text = BoxText();
        // rfind with position 0 matches only at the very start, so this is a prefix check. The
        // entry's name that follows is not compared.
        EXPECT_EQ(text.rfind("Could not import this mod: This mod zip holds an unsafe entry ('", 0), 0u) << text;
        EXPECT_NE(text.find("'); nothing was imported."), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(Window::ImportCachePath())) << text;
        if (TopBox())
            TopBox()->CloseWindow();
        Frame();
    }
    EXPECT_TRUE(fs::is_empty(ModFolder()));
    // Where "../evil.txt" would land if it were resolved from the zip's own folder.
    EXPECT_FALSE(fs::exists(Picked().parent_path() / "evil.txt"));
    EXPECT_TRUE(fs::is_empty(Paths::AssetsPath() / "Textures"));
}

TEST_F(ModImportTest, ACopyOntoItselfIsSkippedAndAnotherReplacesWhole)
{
    WriteFile(Picked() / "a.bin", "new");
    // Opening the target for writing would empty the source here, so the same path has to be
    // noticed first.
    Window::CopyFileSafely(Picked() / "a.bin", Picked() / "a.bin");
    EXPECT_EQ(ReadText(Picked() / "a.bin"), "new");
    WriteFile(Picked() / "b.bin", "old");
    Window::CopyFileSafely(Picked() / "a.bin", Picked() / "b.bin");
    EXPECT_EQ(ReadText(Picked() / "b.bin"), "new");
    // The copy must leave no file with ".importing" in its name, neither after the skipped copy
    // nor after the real one.
    for (const auto& entry : fs::directory_iterator(Picked()))
        EXPECT_EQ(entry.path().filename().string().find(".importing"), std::string::npos);
}

TEST_F(ModImportTest, TheImportButtonAsksThePlatformForAFile)
{
    Window& w = Open();
    WriteFile(Picked() / "Picked.kmmod", Package("Picked"));
    auto& headless = dynamic_cast<HeadlessPlatform&>(Platform::backend());
    // The answers are used up in order, one for each click: first a cancelled dialog, then a file.
    headless.pickAnswers = {std::nullopt, (Picked() / "Picked.kmmod").string()};
    w.ImportMod_OnMouseClick();
    Frame();
    EXPECT_FALSE(w.ImportInProgress()) << "a cancelled pick does nothing";
    // Logged for the click itself, so it is there although the first pick was cancelled.
    EXPECT_TRUE(log.Contains("importing mod"));
    w.ImportMod_OnMouseClick();
    for (int32_t i = 0; i < 20 && w.ImportInProgress(); ++i)
        Frame(0.1f);
    EXPECT_TRUE(fs::exists(ModFolder() / "Picked.kmmod"));
}

} // namespace
} // namespace km
