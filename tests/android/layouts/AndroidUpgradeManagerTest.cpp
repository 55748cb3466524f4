/*
 * Checks what an upgrade does to a player's touch layouts and key bindings. Each fixture test
 * starts from an edited default layout on disk, sets a stored version, runs the migrations and
 * then looks at the layout folders, the bindings and the version stored afterwards. The stored
 * version and the state of the initial layout copy together decide whether the default is moved to
 * a my-layout folder and replaced by the built-in one. One test reaches the migrations through the
 * scene component, and the last checks version parsing alone.
 */
#include "../touch/TouchSceneFixture.h"

#include "android/layouts/AndroidUpgradeManager.h"
#include "android/layouts/TouchscreenLayoutsManager.h"
#include "core/app/AppPaths.h"
#include "engine/Preferences.h"
#include "engine/input/KeyCode.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace km {
namespace {

using Actions = KeyBindings::Actions;

// The touch controls have loaded the built-in default; "jump" is then moved
// and written, and the default layout has an image of its own.
class AndroidUpgradeManagerTest : public fixtures::TouchSceneFixture
{
protected:
    AndroidUpgradeManagerTest()
    {
        // Read before EditDefault moves the button, since this is the value a renewed default must
        // show again.
        defaultX = ButtonNamed("jump").rect->anchoredPosition.x;
        EditDefault();
    }
    void EditDefault()
    {
        // -77 marks the player's edit. It is written out at once because the tests look for it in
        // the layout files.
        ButtonNamed("jump").rect->anchoredPosition = {-77, 160};
        Layouts().WriteCurrentLayoutToPath();
        fs::create_directories(Root() / "default-layout" / "textures");
        std::ofstream(Root() / "default-layout" / "textures" / "face.png") << "png";
    }
    TouchscreenLayoutsManager& Layouts() { return manager->Layouts(); }
    static fs::path Root() { return AppPaths::LayoutsPath(); }
    static std::optional<TouchscreenLayoutConfiguration> OnDisk(const std::string& name)
    {
        return TouchscreenLayoutConfiguration::ReadFromPath(Root() / name / (name + ".json"));
    }
    // NAN equals nothing, not even itself, so a layout without the button fails the comparison
    // instead of matching by chance.
    static float JumpX(const TouchscreenLayoutConfiguration& layout)
    {
        for (const auto& b : layout.buttons)
            if (b.name == "jump")
                return b.positionX;
        return NAN;
    }
    void Bind(KeyCode key, Actions action)
    {
        input->SetBinding(static_cast<int32_t>(key), action, true);
        input->UpdateBindingCache();
    }
    static void Stored(const std::string& version) { Preferences::SetString(AndroidUpgradeManager::VersionKey, version); }
    // The fallback keeps a missing key apart from a stored version.
    static std::string Stored() { return Preferences::GetString(AndroidUpgradeManager::VersionKey, "(none)"); }

    float defaultX = 0;
};

TEST_F(AndroidUpgradeManagerTest, AnEditedDefaultOfAnOlderVersionLivesOnAsTheNextFreeMyLayout)
{
    // An empty folder is enough to take the name, so the copy has to go to my-layout2.
    fs::create_directories(Root() / "my-layout1");
    Stored("1.1.1.6");
    AndroidUpgradeManager::RunMigrations();

    const auto mine = OnDisk("my-layout2");
    ASSERT_TRUE(mine.has_value());
    EXPECT_EQ(mine->name, "my-layout2");
    EXPECT_EQ(JumpX(*mine), -77);
    EXPECT_TRUE(fs::is_regular_file(Root() / "my-layout2" / "textures" / "face.png"));
    // The copied file is renamed after its new folder, and none stays behind under the old name.
    EXPECT_FALSE(fs::exists(Root() / "my-layout2" / "default-layout.json"));
    EXPECT_EQ(JumpX(*OnDisk("default-layout")), defaultX) << "the built-in buttons are back";
    EXPECT_FALSE(fs::exists(Root() / "default-layout" / "textures"));
    EXPECT_EQ(Layouts().CurrentLayout()->name, "default-layout");
    EXPECT_EQ(Stored(), "1.1.1.8");
}

TEST_F(AndroidUpgradeManagerTest, StoredVersionsDecideWhichMigrationsRun)
{
    struct Case
    {
        std::string stored;
        bool layoutMoved;
        bool bindingsFixed;
    };
    for (const Case& c : std::vector<Case>{
             {"1.1.1.7", false, false},
             {"1.1.1.8", false, false},
             {"1.1.1.2", true, true},
             {"1.0.5.3", true, true}, // compared as a whole, not number by number
             {"1.1.2.0", false, false},
             {"(none)", true, true},  // first start
             {"1.x.1", true, true},   // unreadable: taken as 0.0.0.0 once
         })
    {
        // The previous case may have renewed the default, made a copy and changed the binding, so
        // all three are set up again; a leftover my-layout1 would also push the next copy to
        // another name.
        fs::remove_all(Root() / "my-layout1");
        ASSERT_TRUE(Layouts().LoadLayoutByName("default-layout"));
        EditDefault();
        Bind(KeyCode::F10, Actions::AutoRun);
        if (c.stored == "(none)")
            Preferences::DeleteKey(AndroidUpgradeManager::VersionKey);
        else
            Stored(c.stored);
        fixtures::LogCapture log;
        AndroidUpgradeManager::RunMigrations();
        EXPECT_EQ(fs::exists(Root() / "my-layout1"), c.layoutMoved) << c.stored;
        // AutoRun back on Backslash shows that the binding fix ran; F10 shows that it did not.
        EXPECT_EQ(input->GetBinding(Actions::AutoRun),
                  static_cast<int32_t>(c.bindingsFixed ? KeyCode::Backslash : KeyCode::F10))
            << c.stored;
        EXPECT_EQ(Stored(), "1.1.1.8") << c.stored;
        EXPECT_EQ(log.Contains("Unreadable stored version"), c.stored == "1.x.1") << c.stored;
    }
}

TEST_F(AndroidUpgradeManagerTest, ABindingFixLeavesATakenDefaultKeyAlone)
{
    Bind(KeyCode::F10, Actions::AutoRun);
    // Backslash is the key the fix would give to AutoRun. With Jump on it, AutoRun has to stay on
    // F10, so that no key is taken from another action.
    Bind(KeyCode::Backslash, Actions::Jump);
    Stored("1.1.1.2");
    AndroidUpgradeManager::RunMigrations();
    EXPECT_EQ(input->GetBinding(Actions::AutoRun), static_cast<int32_t>(KeyCode::F10));
    EXPECT_EQ(input->GetActionBoundToKeycode(static_cast<int32_t>(KeyCode::Backslash)), Actions::Jump);
}

TEST_F(AndroidUpgradeManagerTest, AnUneditedDefaultIsRenewedWithoutACopy)
{
    // Undoes the fixture's edit: the image folder goes and the layout file is made anew. The
    // deleted version key then asks for the migration, so the missing copy is due to the unedited
    // layout and not to the version.
    ASSERT_TRUE(Layouts().LoadLayoutByName("default-layout"));
    fs::remove_all(Root() / "default-layout" / "textures");
    Layouts().RegenerateBrokenDefaultLayout("default-layout", false);
    Preferences::DeleteKey(AndroidUpgradeManager::VersionKey);
    AndroidUpgradeManager::RunMigrations();
    EXPECT_FALSE(fs::exists(Root() / "my-layout1")) << "a first start leaves no copy of the untouched default";
    EXPECT_EQ(Stored(), "1.1.1.8");
}

TEST_F(AndroidUpgradeManagerTest, AnOldFormInitialCopyMigratesUntilItIsRenewed)
{
    // The current version asks for no migration by itself, so the copy made below comes from the
    // initial layout's old record.
    Stored("1.1.1.8");
    auto initial = *TouchscreenLayoutConfiguration::ReadFromPath(AppPaths::PersistentDataPath() / "initial-default-layout.json");
    // One button record with version 0 is enough to mark the whole initial copy as old.
    initial.buttons.front().version = 0;
    std::ofstream(AppPaths::PersistentDataPath() / "initial-default-layout.json", std::ios::trunc)
        << TouchscreenLayoutConfiguration::Serialize(initial);
    AndroidUpgradeManager::RunMigrations();
    EXPECT_TRUE(OnDisk("my-layout1").has_value());
    // A second run would make my-layout2 if the old record were still there.
    AndroidUpgradeManager::RunMigrations();
    EXPECT_FALSE(fs::exists(Root() / "my-layout2")) << "the migration renewed the initial copy";
}

TEST_F(AndroidUpgradeManagerTest, AnUnreadableDefaultIsCopiedAsItIsAndReset)
{
    // The text is no valid JSON, so it cannot be given its new name. The copy therefore keeps the
    // file name default-layout.json, unlike a copy of a readable layout.
    std::ofstream(Root() / "default-layout" / "default-layout.json", std::ios::trunc) << "{ broken";
    fixtures::LogCapture log;
    EXPECT_EQ(AndroidUpgradeManager::MigrateDefaultLayout(), "my-layout1");
    EXPECT_TRUE(log.Contains("AndroidUpgradeManager: Could not read layout configuration during migration"));
    EXPECT_TRUE(fs::is_regular_file(Root() / "my-layout1" / "default-layout.json")) << "the copy kept unchanged";
    EXPECT_EQ(JumpX(*OnDisk("default-layout")), defaultX);
}

TEST_F(AndroidUpgradeManagerTest, TheGameSceneRunsItASecondAfterTheTouchControlsLoaded)
{
    Stored("1.1.1.6");
    SceneObject::Create("AndroidUpgradeManager")->AddComponent<AndroidUpgradeManager>();
    // 30 frames make half a second, so the 45 that follow bring the total to 75 frames, or 1.25
    // seconds, past the one second delay.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_FALSE(fs::exists(Root() / "my-layout1")) << "half a second in";
    for (int i = 0; i < 45; ++i)
        Frame();
    EXPECT_TRUE(OnDisk("my-layout1").has_value());
    EXPECT_EQ(Stored(), "1.1.1.8");
}

TEST(AndroidUpgradeVersionTest, OnlyFourWholeNumbersParse)
{
    EXPECT_EQ(AndroidUpgradeManager::ParseVersion("1.1.1.8"), (AndroidUpgradeManager::Version{1, 1, 1, 8}));
    EXPECT_EQ(AndroidUpgradeManager::ParseVersion("10.0.12.3"), (AndroidUpgradeManager::Version{10, 0, 12, 3}));
    // In order: empty, too few numbers, too many, an empty part, a letter, a sign and a leading
    // space.
    for (const char* bad : {"", "1.1.1", "1.1.1.1.1", "1..1.1", "1.1.1.x", "1.1.1.-2", " 1.1.1.1"})
        EXPECT_FALSE(AndroidUpgradeManager::ParseVersion(bad).has_value()) << bad;
}

} // namespace
} // namespace km
