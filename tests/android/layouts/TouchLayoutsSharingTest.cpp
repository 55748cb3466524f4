/*
 * Sends layouts and button images out of the game and back in, with the headless platform playing
 * the system file pickers. Answers for the pickers are queued before the call that uses them, and
 * popups are answered in the order they appear. The tests then compare the current layout, the
 * files in its folder and the temporary folder, which must be gone once an import or a successful
 * export is finished.
 */
#include "../touch/TouchSceneFixture.h"

#include "android/layouts/TouchscreenLayoutsPanel.h"
#include "core/app/AppPaths.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "fixtures/TempDir.h"
#include "utility/archives/ZipFileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace km {
namespace {

class TouchLayoutsSharingTest : public fixtures::TouchSceneFixture
{
protected:
    TouchscreenLayoutsManager& Layouts() { return manager->Layouts(); }
    // Casting to a reference throws std::bad_cast if a different platform backend is installed, so
    // a wrong setup shows up at once.
    static HeadlessPlatform& Headless() { return dynamic_cast<HeadlessPlatform&>(Platform::backend()); }
    static fs::path LayoutFolder(const std::string& name) { return AppPaths::LayoutsPath() / name; }
    // CurrentLayout can be null; the placeholder turns that into a readable mismatch instead of a
    // crash.
    std::string Current() { return Layouts().CurrentLayout() ? Layouts().CurrentLayout()->name : "(none)"; }
    // Writes a properly encoded image, since importing a picked image checks its dimensions. The
    // stream is a temporary that closes at the end of the statement, so the file is complete when
    // the function returns.
    static void WritePng(const fs::path& path, int32_t width, int32_t height)
    {
        fs::create_directories(path.parent_path());
        const auto bytes = Image::EncodePng(width, height, std::vector<Color32>(static_cast<size_t>(width * height)));
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    // A ZIP of the files, each given by its name inside the archive.
    fs::path Zip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files)
    {
        // Each archive gets a source folder of its own, so files written for one do not end up in
        // another.
        const fs::path folder = temp / ("tree-" + name);
        for (const auto& [entry, text] : files)
        {
            fs::create_directories((folder / entry).parent_path());
            std::ofstream(folder / entry) << text;
        }
        return ZipFileUtils::ZipFile(folder.string(), (temp / (name + ".zip")).string(), 6);
    }
    std::set<std::string> Entries(const fs::path& zip)
    {
        const fs::path out = temp / "listed";
        // Clears the previous extraction, whose files would otherwise be counted as part of this
        // archive.
        fs::remove_all(out);
        ZipFileUtils::UnzipFile(zip.string(), out.string());
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(out))
            if (entry.is_regular_file())
                names.insert(fs::relative(entry.path(), out).generic_string());
        return names;
    }
    // Runs the import up to the point where the file has been picked. The picker's answer is
    // queued first because confirming the popup is what opens the picker; any question that
    // follows is left for the test to answer.
    void Import(const fs::path& zip)
    {
        Headless().pickAnswers = {zip.string()};
        Layouts().ImportNewLayout();
        ASSERT_EQ(Layouts().Popup().Text(), "Pick a layout zip file.");
        Layouts().Popup().Answer(true);
    }
    // Parses the file on disk and serializes it again, so two calls can be compared as plain text
    // to see whether the stored layout changed.
    std::string LayoutText()
    {
        return TouchscreenLayoutConfiguration::Serialize(*TouchscreenLayoutConfiguration::ReadFromPath(
            LayoutFolder("default-layout") / "default-layout.json"));
    }
    fixtures::TempDir temp{"km-touch-sharing"};
};

TEST_F(TouchLayoutsSharingTest, AnExportedLayoutComesBackWithItsImagesAndItsStateAsTheDefaults)
{
    Layouts().CreateNewLayout("thumbs");
    WritePng(LayoutFolder("thumbs") / "textures" / "face.png", 8, 8);
    // No button uses this image, so it must be absent from the archive while face.png is present.
    WritePng(LayoutFolder("thumbs") / "textures" / "unused.png", 8, 8);
    ASSERT_TRUE(Layouts().LoadLayoutByName("thumbs"));
    ToggleEdit();
    TouchscreenButton& jump = ButtonNamed("jump");
    manager->EditTouchscreenButton(&jump);
    Layouts().Panel()->faceDropdown->SetValue(Layouts().Panel()->faceDropdown->IndexOf("face"));
    // Place and key are changed directly on the live button, bypassing the panel, so the export
    // has to collect the current state of the buttons.
    jump.rect->anchoredPosition.x += 100;
    jump.myKey = KeyCode::F;
    const float moved = jump.rect->anchoredPosition.x;

    // False makes the platform report a failed export. The archive then has to stay where it is,
    // because the popup tells the user its path.
    Headless().exportAnswers = {false};
    Layouts().ExportCurrentLayout();
    ASSERT_EQ(Headless().exports.size(), 1u);
    const fs::path zip = Headless().exports.back();
    EXPECT_EQ(Entries(zip), (std::set<std::string>{"thumbs.json", "textures/face.png"}));
    EXPECT_EQ(Layouts().Popup().Text(),
              "The export through the system file picker failed. You can find it at " + zip.string());
    // The copy lies outside the place the export wrote to, so it is still there for the import
    // after that place has been cleared.
    const fs::path kept = temp / "thumbs.zip";
    fs::copy_file(zip, kept);

    // The first answer dismisses the export notice and the second confirms the delete. Both use
    // the same popup, so the notice has to go before the delete can ask its question.
    Layouts().Popup().Answer(true);
    Layouts().DeleteCurrentLayout();
    Layouts().Popup().Answer(true);
    ASSERT_EQ(Current(), "gamepad-layout") << "the neighbour of the last entry";
    ASSERT_FALSE(fs::exists(LayoutFolder("thumbs")));

    Import(kept);
    EXPECT_EQ(Current(), "thumbs");
    EXPECT_FALSE(fs::exists(TouchscreenLayoutsManager::TemporaryFolder())) << "nothing left behind";
    EXPECT_TRUE(fs::is_regular_file(LayoutFolder("thumbs") / "textures" / "face.png"));
    // A reset returns a button to its defaults. The exported state has become those defaults, so
    // the position keeps the 100 added above instead of returning to the earlier one.
    ButtonNamed("jump").OnResetTransforms();
    ButtonNamed("jump").OnResetActions();
    EXPECT_EQ(ButtonNamed("jump").rect->anchoredPosition.x, moved) << "a reset restores the exported place";
    EXPECT_EQ(ButtonNamed("jump").myKey, KeyCode::F);

    Headless().exportAnswers = {true};
    Layouts().ExportCurrentLayout();
    EXPECT_FALSE(fs::exists(TouchscreenLayoutsManager::TemporaryFolder())) << "saved: the temporary folder goes";
}

TEST_F(TouchLayoutsSharingTest, ImportingOverAnExistingLayoutAsksFirst)
{
    Layouts().CreateNewLayout("thumbs");
    // The configuration is taken from the default layout and renamed, so it collides with the
    // existing thumbs. The opacity of 0.25 and the extra image tell the imported version from the
    // existing one, which has 1.0.
    ASSERT_TRUE(Layouts().LoadLayoutByName("default-layout"));
    TouchscreenLayoutConfiguration layout = Layouts().GetCurrentLayoutConfig();
    layout.name = "thumbs";
    layout.defaultUIAlpha = 0.25f;
    const fs::path zip = Zip("thumbs", {{"thumbs.json", TouchscreenLayoutConfiguration::Serialize(layout)},
                                        {"textures/new.png", "png"}});
    const struct
    {
        // The refusal comes first: once the layout has been overwritten, its opacity could no
        // longer be 1.0.
        bool overwrite;
        float alpha;
    } cases[] = {{false, 1.0f}, {true, 0.25f}};
    for (const auto& c : cases)
    {
        Import(zip);
        ASSERT_EQ(Layouts().Popup().Text(), "This layout name already exists! Overwrite the layout?");
        EXPECT_EQ(Layouts().Popup().YesCaption(), "Overwrite");
        EXPECT_EQ(Layouts().Popup().NoCaption(), "Cancel");
        EXPECT_TRUE(fs::exists(TouchscreenLayoutsManager::TemporaryFolder())) << "kept until the answer";
        Layouts().Popup().Answer(c.overwrite);
        // Cancelling also ends on thumbs, although the default layout was showing before: the
        // existing layout of that name is loaded with its own contents.
        EXPECT_EQ(Current(), "thumbs") << c.overwrite;
        EXPECT_FLOAT_EQ(Layouts().CurrentLayout()->defaultUIAlpha, c.alpha) << c.overwrite;
        EXPECT_EQ(fs::exists(LayoutFolder("thumbs") / "textures" / "new.png"), c.overwrite);
        EXPECT_FALSE(fs::exists(TouchscreenLayoutsManager::TemporaryFolder()));
    }
}

TEST_F(TouchLayoutsSharingTest, ArchivesWithoutALayoutAtTheirRootAreRefusedAndStraysAreSkipped)
{
    TouchscreenLayoutConfiguration layout = Layouts().GetCurrentLayoutConfig();
    layout.name = "shared";
    const std::string json = TouchscreenLayoutConfiguration::Serialize(layout);
    const std::string before = LayoutText();
    // Four ways to have no usable layout at the root: the JSON lies in a subfolder, it does not
    // parse, its name without the extension is "..", which as a folder would mean the parent, or
    // there is no JSON at all.
    for (const auto& [name, files] : std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>{
             {"nested", {{"inner/shared.json", json}}},
             {"broken", {{"shared.json", "{ not a layout"}}},
             {"dotted", {{"...json", json}}},
             {"empty", {{"readme.txt", "hello"}}}})
    {
        Import(Zip(name, files));
        // Searching backwards from position 0 can match only at the start, so this compares the
        // beginning of the message and leaves the rest open.
        EXPECT_EQ(Layouts().Popup().Text().rfind("This doesn't seem to be a valid layout file.", 0), 0u) << name;
        EXPECT_EQ(Layouts().Popup().YesCaption(), "Okay");
        EXPECT_TRUE(Layouts().Popup().IsNoButtonShown()) << "with the default second button";
        Layouts().Popup().Answer(true);
        EXPECT_FALSE(fs::exists(TouchscreenLayoutsManager::TemporaryFolder())) << name;
        EXPECT_FALSE(fs::exists(LayoutFolder("shared"))) << name;
        EXPECT_FALSE(fs::exists(LayoutFolder("inner"))) << name;
    }
    EXPECT_EQ(LayoutText(), before) << "nothing written over the layout being shown";

    // Only the layout file and the textures tree are taken over. Subfolders inside textures keep
    // their structure, while notes.txt and the folder other are left out without the import being
    // refused.
    Import(Zip("strays", {{"shared.json", json}, {"notes.txt", "x"}, {"other/x.png", "x"}, {"textures/a/b.png", "x"}}));
    EXPECT_EQ(Current(), "shared");
    EXPECT_TRUE(fs::is_regular_file(LayoutFolder("shared") / "textures" / "a" / "b.png"));
    EXPECT_FALSE(fs::exists(LayoutFolder("shared") / "notes.txt"));
    EXPECT_FALSE(fs::exists(LayoutFolder("shared") / "other"));

    // An empty answer stands for a picker closed without a choice. The popup still has to be
    // confirmed first, since that opens the picker.
    Headless().pickAnswers = {std::nullopt};
    Layouts().ImportNewLayout();
    Layouts().Popup().Answer(true);
    EXPECT_EQ(Current(), "shared") << "a cancelled picker imports nothing";
}

TEST_F(TouchLayoutsSharingTest, PickedImagesAreCopiedCheckedAndOverwrittenOnlyWhenAsked)
{
    const fs::path picked = temp / "picked.png";
    WritePng(picked, 8, 8);
    Headless().pickAnswers = {picked.string()};
    Layouts().ImportNewButtonTexture();
    EXPECT_EQ(Headless().filePicks.back(), "image/*");
    const fs::path target = LayoutFolder("default-layout") / "textures" / "picked.png";
    EXPECT_TRUE(fs::is_regular_file(target));
    const auto& face = Layouts().Panel()->faceDropdown->options();
    EXPECT_NE(std::find(face.begin(), face.end(), "picked"), face.end()) << "offered at once";

    // The source now differs in size from the 8 by 8 copy in the layout, so comparing file sizes
    // tells which of the two is there. Declining comes first, while the old copy is still in
    // place.
    WritePng(picked, 16, 16);
    for (const bool overwrite : {false, true})
    {
        Layouts().ImportButtonTextureFromPath(picked.string());
        ASSERT_EQ(Layouts().Popup().Text(), "Texture already exists. Overwrite it with this new texture?");
        Layouts().Popup().Answer(overwrite);
        EXPECT_EQ(fs::file_size(target) == fs::file_size(picked), overwrite);
    }

    // Two separate limits: the first image is a small file but 4097 pixels wide, the second
    // exceeds the byte limit by one. The second is an empty file stretched to that length, so no
    // large amount of data has to be written.
    const fs::path wide = temp / "wide.png";
    WritePng(wide, 4097, 1);
    const fs::path heavy = temp / "heavy.png";
    std::ofstream(heavy).close();
    fs::resize_file(heavy, TouchscreenLayoutsManager::MaxImportedImageBytes + 1);
    for (const fs::path& refused : {wide, heavy})
    {
        Layouts().ImportButtonTextureFromPath(refused.string());
        EXPECT_EQ(Layouts().Popup().Text().rfind("That image is too large", 0), 0u) << refused;
        // A refused image must not leave a copy behind, so the check has to come before anything
        // is put in the textures folder or the copy has to be removed.
        EXPECT_FALSE(fs::exists(LayoutFolder("default-layout") / "textures" / refused.filename())) << refused;
    }
}

} // namespace
} // namespace km
