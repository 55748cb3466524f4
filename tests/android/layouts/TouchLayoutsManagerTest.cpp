/*
 * Checks how touch layouts are created, loaded, renamed, deleted and repaired. The tests act on
 * the manager of the fixture's scene and compare three things that have to agree: the live
 * buttons, the JSON file in each layout's folder, and the remembered last selection. Moving a
 * button changes only the live state until an action writes it, and several tests rely on that to
 * show when a layout is saved. Restart repeats the start-up load from disk, and the popup's text
 * and answers stand in for the player.
 */
#include "../touch/TouchSceneFixture.h"

#include "android/layouts/TouchscreenLayoutNames.h"
#include "android/layouts/TouchscreenLayoutsManager.h"
#include "core/app/AppPaths.h"
#include "engine/FileText.h"
#include "engine/Preferences.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace km {
namespace {

class TouchLayoutsManagerTest : public fixtures::TouchSceneFixture
{
protected:
    TouchscreenLayoutsManager& Layouts() { return manager->Layouts(); }
    static fs::path LayoutFile(const std::string& name) { return AppPaths::LayoutsPath() / name / (name + ".json"); }
    // Throws when the file does not read, which ends the test with a message instead of using an
    // empty optional.
    static TouchscreenLayoutConfiguration OnDisk(const std::string& name)
    {
        auto layout = TouchscreenLayoutConfiguration::ReadFromPath(LayoutFile(name));
        if (!layout)
            throw std::runtime_error("no layout file " + name);
        return *layout;
    }
    // The reference points into the given layout. Calls that pass a temporary OnDisk(...)
    // therefore have to read the field within the same expression, as the tests below do.
    static const TouchscreenButtonConfiguration& Record(const TouchscreenLayoutConfiguration& layout,
                                                        const std::string& name)
    {
        for (const auto& button : layout.buttons)
            if (button.name == name)
                return button;
        throw std::runtime_error("no record " + name);
    }
    std::string Current() { return Layouts().CurrentLayout() ? Layouts().CurrentLayout()->name : "(none)"; }
    // A fresh run on the same persistent folder: the store read again from its file.
    void Restart()
    {
        // The manager object stays the same; only the preferences and its start-up load are run
        // again. A failed ASSERT here leaves this helper but not the calling test, which goes on
        // to its own checks.
        Preferences::Reset();
        ASSERT_TRUE(Layouts().LoadLastSelectedOrDefaultLayout());
    }
};

TEST_F(TouchLayoutsManagerTest, FirstStartMakesBothInitialCopiesAndBuiltInLayouts)
{
    // The initial copies lie directly in the persistent folder, apart from the layouts, so that
    // the player's edits and deletions do not reach them.
    for (const char* name : {"default-layout", "gamepad-layout"})
    {
        EXPECT_TRUE(fs::is_regular_file(AppPaths::PersistentDataPath() / (std::string("initial-") + name + ".json"))) << name;
        EXPECT_TRUE(fs::is_regular_file(LayoutFile(name))) << name;
    }
    EXPECT_EQ(Current(), "default-layout");
    EXPECT_NE(Layouts().Find("jump"), nullptr);
    EXPECT_FALSE(Layouts().Popup().IsOpen());
}

TEST_F(TouchLayoutsManagerTest, StartUpFallsBackSilentlyForUserLayoutsAndResetsABrokenGamepadLayout)
{
    // Creating a layout also selects it, so the restart looks for a folder that has just been
    // removed.
    Layouts().CreateNewLayout("thumbs");
    fs::remove_all(AppPaths::LayoutsPath() / "thumbs");
    Restart();
    EXPECT_EQ(Current(), "default-layout");
    EXPECT_FALSE(Layouts().Popup().IsOpen()) << "a lost user layout falls back without a popup";

    ASSERT_TRUE(Layouts().LoadLayoutByName("gamepad-layout"));
    // A built-in layout is treated differently from a lost user layout: it stays selected, is
    // restored from its asset, and the player is told.
    std::ofstream(LayoutFile("gamepad-layout"), std::ios::trunc) << "{ not a layout";
    Restart();
    EXPECT_EQ(Current(), "gamepad-layout");
    EXPECT_TRUE(OnDisk("gamepad-layout").buttons.size() > 0) << "reset from the asset";
    ASSERT_TRUE(Layouts().Popup().IsOpen());
    EXPECT_EQ(Layouts().Popup().Text(), "The gamepad-layout was broken and has been reset to its original state.");
    EXPECT_EQ(Layouts().Popup().YesCaption(), "Okay");
}

TEST_F(TouchLayoutsManagerTest, ABuiltInLayoutThatDoesNotReadIsKeptAsideAndLoggedInOneShortLine)
{
    for (const std::string name : {"default-layout", "gamepad-layout"})
    {
        ASSERT_TRUE(Layouts().LoadLayoutByName(name)) << name;
        // A big file cut short in the middle of its buttons.
        const std::string broken = "{\"name\": \"" + name + "\", \"buttons\": [" + std::string(200 * 1024, ' ') + "{\"na";
        std::ofstream(LayoutFile(name), std::ios::binary | std::ios::trunc) << broken;
        // Begins anew for each layout, so that the count of one failed read holds for this restart
        // alone.
        fixtures::LogCapture log;
        Restart();

        EXPECT_EQ(Current(), name);
        EXPECT_FALSE(OnDisk(name).buttons.empty()) << name << " is reset from the asset";
        // The kept file lies next to the layout folders and not inside one, so the listing has to
        // pass over it, as the last check of the loop confirms.
        const fs::path kept = AppPaths::LayoutsPath() / (name + ".json.rejected");
        EXPECT_EQ(FileText::Read(kept).value_or(""), broken) << name;
        EXPECT_TRUE(log.Contains(LogType::Warning, "The unreadable touch layout " + name + " was kept as")) << name;
        EXPECT_EQ(log.Count("Failed to deserialize json string into a TouchscreenLayoutConfiguration object"), 1)
            << name << ": the broken file is read once";
        for (const auto& entry : log.Entries())
            EXPECT_LT(entry.message.size(), 600u) << name << ": " << entry.message.substr(0, 100);
        // The kept copy is no layout of the list.
        EXPECT_EQ(std::count(Layouts().cachedLayoutNames().begin(), Layouts().cachedLayoutNames().end(),
                             name + ".json.rejected"),
                  0);
    }
}

TEST_F(TouchLayoutsManagerTest, NewLayoutCopiesTheLiveStateAndImagesAndIsKeptAcrossRuns)
{
    // The nested folder shows that images are copied with their subfolders.
    fs::create_directories(AppPaths::LayoutsPath() / "default-layout" / "textures" / "sub");
    std::ofstream(AppPaths::LayoutsPath() / "default-layout" / "textures" / "sub" / "face.png") << "png";
    // Not written to disk, so -300 can reach the new layout's file only from the live button.
    ButtonNamed("jump").rect->anchoredPosition = {-300, 160};

    Layouts().CreateNewLayout("thumbs");
    EXPECT_EQ(Current(), "thumbs");
    EXPECT_EQ(TouchscreenLayoutsManager::LastSelectedLayout(), "thumbs");
    EXPECT_TRUE(fs::is_regular_file(AppPaths::LayoutsPath() / "thumbs" / "textures" / "sub" / "face.png"));
    const auto thumbs = OnDisk("thumbs");
    EXPECT_EQ(thumbs.name, "thumbs");
    EXPECT_EQ(thumbs.buttons.size(), OnDisk("default-layout").buttons.size());
    EXPECT_EQ(Record(thumbs, "jump").positionX, -300);

    // Both the remembered selection and the button's place have to survive, now read from the
    // files.
    Restart();
    EXPECT_EQ(Current(), "thumbs");
    EXPECT_EQ(ButtonNamed("jump").rect->anchoredPosition.x, -300);
}

TEST_F(TouchLayoutsManagerTest, NewLayoutRefusesBadAndTakenNames)
{
    // Taken first, so that a refused name that still left a folder behind would show in the count.
    const auto before = TouchscreenLayoutNames::List(AppPaths::LayoutsPath());
    // The length 4 is needed for the last name, because a string built from the literal alone
    // would end at the NUL and become plain "n".
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "a/b", "a\\b", "x\ny", std::string("n\0ul", 4)})
    {
        Layouts().CreateNewLayout(name);
        EXPECT_EQ(Current(), "default-layout") << name;
    }
    EXPECT_EQ(TouchscreenLayoutNames::List(AppPaths::LayoutsPath()).size(), before.size());
    EXPECT_FALSE(fs::exists(AppPaths::LayoutsPath() / "a")) << "no folder made for a nested name";

    Layouts().CreateNewLayout("gamepad-layout");
    EXPECT_FALSE(Layouts().Popup().IsOpen()) << "the name box is still closing";
    // The message waits until the name box has closed; twelve frames are enough for that here.
    for (int i = 0; i < 12; ++i)
        Frame();
    ASSERT_TRUE(Layouts().Popup().IsOpen());
    EXPECT_EQ(Layouts().Popup().Text(), "A layout with that name already exists.");
    EXPECT_EQ(Current(), "default-layout");
}

TEST_F(TouchLayoutsManagerTest, SwitchingWritesTheLayoutBeingLeftFirst)
{
    // The new layout is saved on creation with the button's old place, so -120 in its file can
    // come only from the write that precedes the switch.
    Layouts().CreateNewLayout("a");
    ButtonNamed("jump").rect->anchoredPosition = {-120, 160};
    ASSERT_TRUE(Layouts().LoadLayoutByName("default-layout"));
    EXPECT_EQ(Record(OnDisk("a"), "jump").positionX, -120);
    EXPECT_NE(ButtonNamed("jump").rect->anchoredPosition.x, -120) << "the default's own place is shown";
}

TEST_F(TouchLayoutsManagerTest, LoadTakesTheFolderNameOverTheFileName)
{
    fs::create_directories(AppPaths::LayoutsPath() / "alias");
    auto layout = OnDisk("default-layout");
    // The name inside the file points to another folder. Loading keeps "alias", the folder it was
    // asked for, and logs the difference.
    layout.name = "../elsewhere";
    TouchscreenLayoutConfiguration::WriteToPath(layout, LayoutFile("alias"));
    fixtures::LogCapture log;
    ASSERT_TRUE(Layouts().LoadLayoutByName("alias"));
    EXPECT_EQ(Current(), "alias");
    EXPECT_TRUE(log.Contains("names itself ../elsewhere"));
    // With the second argument true, a failed load also opens a popup; only the beginning of its
    // text is compared.
    EXPECT_FALSE(Layouts().LoadLayoutByName("missing", true));
    EXPECT_TRUE(Layouts().Popup().Text().starts_with("Couldn't find a layout file named missing.json within a "));
}

TEST_F(TouchLayoutsManagerTest, RenamesMoveTheFolderAndRefuseNamesInUse)
{
    Layouts().CreateNewLayout("thumbs");
    // Renaming moves the folder and renames the JSON file in it, and also updates the layout name
    // held by the button records and the remembered selection.
    Layouts().AttemptRenamingLayout("palms");
    EXPECT_EQ(Current(), "palms");
    EXPECT_TRUE(fs::is_regular_file(LayoutFile("palms")));
    EXPECT_FALSE(fs::exists(AppPaths::LayoutsPath() / "thumbs"));
    EXPECT_FALSE(fs::exists(AppPaths::LayoutsPath() / "palms" / "thumbs.json"));
    EXPECT_EQ(Record(OnDisk("palms"), "jump").LayoutParentName(), "palms");
    EXPECT_EQ(TouchscreenLayoutsManager::LastSelectedLayout(), "palms");

    struct Case
    {
        std::string name;
        std::string popup;
    };
    // "<Create New Layout>" is the last entry of the layout list, so it counts as a name in use.
    // The other two kinds of refusal are a taken layout name and a name that is no single folder.
    for (const Case& c : std::vector<Case>{
             {"default-layout", "That layout name is already being used"},
             {"<Create New Layout>", "That layout name is already being used"},
             {"a/b", "Error renaming layout: \"a/b\" is not a valid folder name"},
             {"..", "Error renaming layout: \"..\" is not a valid folder name"},
         })
    {
        Layouts().AttemptRenamingLayout(c.name);
        EXPECT_EQ(Layouts().Popup().Text(), c.popup) << c.name;
        // The name field has to return to the current name, or it would go on showing the refused
        // one.
        EXPECT_EQ(Layouts().LayoutNameField(), "palms") << c.name;
        EXPECT_EQ(Current(), "palms") << c.name;
        // Answered so that the next case does not start with this popup still open.
        Layouts().Popup().Answer(true);
    }

    // Where the file system ignores case, "Palms" already seems to exist as the layout's own
    // folder, and that must not count as a name in use.
    Layouts().AttemptRenamingLayout("Palms");
    EXPECT_EQ(Current(), "Palms") << "a change of case only";
    EXPECT_TRUE(fs::is_regular_file(LayoutFile("Palms")));
}

TEST_F(TouchLayoutsManagerTest, RenamingTheDefaultKeepsTheUsersCopyAndBringsBackAFreshDefault)
{
    // Taken before the move, as the place the renewed default has to show at the end.
    const float initialX = ButtonNamed("jump").rect->anchoredPosition.x;
    // Left unwritten, so the rename itself has to save the live state: -90 goes to "mine", and the
    // default comes back without it.
    ButtonNamed("jump").rect->anchoredPosition = {-90, 160};
    Layouts().AttemptRenamingLayout("mine");
    EXPECT_EQ(Current(), "mine");
    EXPECT_FALSE(fs::exists(AppPaths::LayoutsPath() / "mine" / "default-layout.json"));
    EXPECT_EQ(Record(OnDisk("mine"), "jump").positionX, -90);
    EXPECT_EQ(Record(OnDisk("default-layout"), "jump").positionX, initialX);
}

TEST_F(TouchLayoutsManagerTest, DeletesAskFirstAndPickTheNeighbour)
{
    Layouts().CreateNewLayout("thumbs");
    Layouts().DeleteCurrentLayout();
    EXPECT_EQ(Layouts().Popup().Text(), "Delete the current layout, thumbs?");
    // Answering no must leave the file in place; the same request is then made again and
    // confirmed.
    Layouts().Popup().Answer(false);
    EXPECT_TRUE(fs::exists(LayoutFile("thumbs")));

    // Taken while thumbs is still listed, so the list has to be one entry shorter afterwards.
    const auto list = Layouts().LayoutList();
    Layouts().DeleteCurrentLayout();
    Layouts().Popup().Answer(true);
    EXPECT_FALSE(fs::exists(AppPaths::LayoutsPath() / "thumbs"));
    // Another layout has to be loaded in place of the deleted one, so that the controls are never
    // left without any.
    EXPECT_NE(Current(), "thumbs");
    EXPECT_NE(Current(), "(none)");
    EXPECT_EQ(Layouts().LayoutList().back(), "<Create New Layout>");
    EXPECT_EQ(Layouts().LayoutList().size(), list.size() - 1);

    ASSERT_TRUE(Layouts().LoadLayoutByName("default-layout"));
    // Read after the default is loaded and before the button is moved, so that it holds the
    // built-in place.
    const float initialX = ButtonNamed("jump").rect->anchoredPosition.x;
    ButtonNamed("jump").rect->anchoredPosition = {-90, 160};
    // Saved to disk together with an image folder, so the deletion has to undo the stored state
    // and not just the live buttons.
    Layouts().WriteCurrentLayoutToPath();
    fs::create_directories(AppPaths::LayoutsPath() / "default-layout" / "textures");
    Layouts().DeleteCurrentLayout();
    EXPECT_EQ(Layouts().Popup().Text(), "Delete the default layout, returning all buttons to their initial values?");
    Layouts().Popup().Answer(true);
    // Deleting the default resets it: the same layout stays current, with its built-in places and
    // without the player's images.
    EXPECT_EQ(Current(), "default-layout");
    EXPECT_EQ(ButtonNamed("jump").rect->anchoredPosition.x, initialX);
    EXPECT_FALSE(fs::exists(AppPaths::LayoutsPath() / "default-layout" / "textures"));
}

TEST(TouchLayoutNamesTest, NextButtonNameTakesOneMoreThanTheLargestNumber)
{
    struct Case
    {
        std::vector<std::string> names;
        std::string expected;
    };
    // The number is compared as a number, so 10 beats 3 and gives 11. Names whose ending is not a
    // whole number in range do not count: a letter, nothing, "2a" or 99999999999, which is too big
    // for 32 bits; with none left the result is 1. In "new-button--10" the ending reads as -10, so
    // the next is -9.
    for (const Case& c : std::vector<Case>{
             {{}, "new-button-1"},
             {{"jump", "new-button-3", "new-button-10"}, "new-button-11"},
             {{"new-button-x", "new-button-", "new-button-2a", "new-button-99999999999"}, "new-button-1"},
             {{"new-button--10"}, "new-button--9"},
         })
        EXPECT_EQ(TouchscreenLayoutNames::NextButtonName(c.names), c.expected) << c.names.size();
}

} // namespace
} // namespace km
