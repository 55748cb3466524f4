/*
 * Exercises the folder picker, the path checks and the restart of AndroidUtils on a desktop.
 * Without a Java bridge the calls end at the headless platform, whose picker answers and restart
 * count the tests set and read. With FakeJavaBridge installed, scripted Java objects take its
 * place and the bridge records the calls in order. Picker answers travel as messages to a scene
 * object, so a test has to run a frame before it looks at them.
 */
#include "core/content/ContentRootFixture.h"

#include "core/app/AndroidUtils.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Platform.h"
#include "fixtures/FakeJavaBridge.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;
using fixtures::FakeJavaBridge;

class AndroidUtilsTest : public fixtures::ContentRootFixture
{
protected:
    // The body runs before the members are destroyed, so answers still exists while a waiting
    // callback that holds this can be cleared.
    ~AndroidUtilsTest() override { AndroidUtils::Reset(); }

    // The cast to a reference throws std::bad_cast if another backend is installed, so a wrong
    // setup stops the test at once.
    static HeadlessPlatform& Headless() { return dynamic_cast<HeadlessPlatform&>(km::Platform::backend()); }
    static void Frame() { Engine::RunFrame(1.0f / 60.0f); }

    // Picks a folder; the answers the callback got.
    std::vector<std::optional<std::string>>& PickInto()
    {
        AndroidUtils::PickFolder([this](std::optional<std::string> path) { answers.push_back(std::move(path)); });
        return answers;
    }

    // Filled by the callback from PickInto; an empty optional inside it is an answer of "nothing",
    // while an empty vector means no answer yet.
    std::vector<std::optional<std::string>> answers;
};

// The desktop's picker answers at once; the answer reaches the callback in
// the next frame, through the receiver's scene object.
TEST_F(AndroidUtilsTest, APickAnswersOnceWithAFolderOrNothing)
{
    const fs::path folder = Base() / "Classic";
    fs::create_directories(folder);
    struct Case
    {
        std::optional<std::string> picked;
        std::optional<std::string> answer;
        bool logged;
    };
    const Case cases[] = {
        {folder.string(), folder.string(), false},
        {std::nullopt, std::nullopt, false},               // cancelled
        {std::string("Classic"), std::nullopt, true},      // not absolute
        {(Base() / "Gone").string(), std::nullopt, true}, // no such folder
    };
    for (const Case& c : cases)
    {
        // A fresh capture for each case, so that a warning from one case can't satisfy or spoil
        // the next.
        fixtures::LogCapture log;
        answers.clear();
        // Queues exactly one answer for the one pick that follows.
        Headless().pickAnswers = {c.picked};
        PickInto();
        EXPECT_TRUE(answers.empty()) << "answered in the next frame";
        // The first frame delivers the answer; the second would bring out a repeated one, which
        // the size check below would catch.
        Frame();
        Frame();
        ASSERT_EQ(answers.size(), 1u) << c.picked.value_or("(cancel)");
        EXPECT_EQ(answers[0], c.answer) << c.picked.value_or("(cancel)");
        EXPECT_EQ(log.Contains(LogType::Warning, "is not an absolute existing folder"), c.logged)
            << c.picked.value_or("(cancel)");
    }
    // The receiver object stays in the scene after the picks are done.
    EXPECT_NE(SceneObject::Find(AndroidUtils::folderPickerCallbackObjectName), nullptr);
}

TEST_F(AndroidUtilsTest, ASecondPickReplacesTheFirstAndAStrayAnswerIsDropped)
{
    FakeJavaBridge& bridge = FakeJavaBridge::Install();
    bridge.AddClass(AndroidUtils::FolderPickerClassName);
    bridge.SetActivity(bridge.MakeObject("activity"));
    std::vector<std::string> first;
    // A cancel would be stored as "-", so the empty vector checked later shows that the replaced
    // callback got neither a path nor a cancel.
    AndroidUtils::PickFolder([&](std::optional<std::string> path) { first.push_back(path.value_or("-")); });
    PickInto();
    // The object and method names are spelled out because the Java side sends its answer to
    // exactly these strings.
    EXPECT_EQ(bridge.Calls().back(), std::string(AndroidUtils::FolderPickerClassName) +
                                         ".pickFolder(activity, \"AndroidFolderPickerCallback\", \"OnFolderPicked\")");
    const std::string folder = Base().string();
    // Plays the part of the Java picker; the single answer goes to the second callback.
    JavaBridge::SendMessage("AndroidFolderPickerCallback", "OnFolderPicked", folder);
    Frame();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{folder}));

    fixtures::LogCapture log;
    // The pick was used up by the first answer, so this message finds no callback and ends as a
    // warning.
    JavaBridge::SendMessage("AndroidFolderPickerCallback", "OnFolderPicked", folder);
    Frame();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "a folder picker answer came with no pick waiting for it"));
}

TEST_F(AndroidUtilsTest, APathIsInsideItsFolderByCanonicalForm)
{
    const fs::path real = Base() / "real";
    fs::create_directories(real / "saves");
    // Gives one folder two names, so that comparing the plain text of the paths would give wrong
    // results.
    fs::create_symlink(real, Base() / "link");
    const std::string base = Base().string();
    struct Case
    {
        std::string parent;
        std::string child;
        bool inside;
    };
    // "/a/bc" begins with the text "/a/b" but is a different folder, and "/a/b/../c" resolves to
    // "/a/c", which is outside. A folder counts as inside itself, with or without trailing
    // slashes. In the last case saves/../.. climbs from real up to its parent.
    const Case cases[] = {
        {"/a/b", "/a/b/c", true},
        {"/a/b/", "/a/b", true},
        {"/a/b", "/a/b//", true},
        {"/a/b", "/a/bc", false},
        {"/a/b", "/a/b/../c", false},
        {"/a/b", "/a/./b/c/..", true},
        {"/a/B", "/a/b/c", false}, // Linux names keep their case
        {real.string(), base + "/link/saves", true},
        {base + "/link", real.string() + "/saves/../..", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AndroidUtils::IsPathInside(c.parent, c.child), c.inside) << c.parent << " / " << c.child;
}

TEST_F(AndroidUtilsTest, AllFilesAccessIsNeededOutsideThePlatformsOwnFolder)
{
    const fs::path own = AppPaths::PersistentDataPath();
    // An empty path asks for nothing and needs no access.
    EXPECT_FALSE(AndroidUtils::RequiresAllFilesAccess(""));
    EXPECT_FALSE(AndroidUtils::RequiresAllFilesAccess(own.string()));
    EXPECT_FALSE(AndroidUtils::RequiresAllFilesAccess((own / "KorvanmereCore" / "Saves").string()));
    EXPECT_TRUE(AndroidUtils::RequiresAllFilesAccess((Base() / "shared").string()));
    // The text starts with the platform's own folder, but the ".." leads to a folder beside it, so
    // access is needed.
    EXPECT_TRUE(AndroidUtils::RequiresAllFilesAccess((own / ".." / "elsewhere").string()));
    EXPECT_TRUE(AndroidUtils::HasAllFilesAccess()) << "the desktop may go anywhere";
}

// The restart keeps what the user set, then relaunches through the activity.
TEST_F(AndroidUtilsTest, TheRestartSavesThenRelaunchesThroughTheActivity)
{
    // Both values are changed only in memory here, so finding them on disk later proves that the
    // restart wrote them.
    KorvanmereCore::Settings().SetFieldOfView(77);
    Preferences::SetInt("RestartProbe", 5);
    FakeJavaBridge& bridge = FakeJavaBridge::Install();
    auto activity = bridge.MakeObject("activity");
    auto packageManager = bridge.MakeObject("packageManager");
    auto intent = bridge.MakeObject("intent");
    bool savedFirst = false;
    // This is the first Java call of the restart, so the files are inspected at the moment it
    // arrives. A save made later would leave savedFirst false.
    activity->On("getPackageManager", [&](const std::vector<JavaValue>&) {
        savedFirst = ReadFile(Persistent() / "settings.ini").find("FieldOfView = 77") != std::string::npos &&
                     ReadFile(Preferences::FilePath()).find("RestartProbe") != std::string::npos;
        return JavaValue(JavaObject(packageManager));
    });
    packageManager->On("getLaunchIntentForPackage",
                       [&](const std::vector<JavaValue>&) { return JavaValue(JavaObject(intent)); });
    // Returns the same intent, as the Android method does, so the call can be chained.
    intent->On("setFlags", [&](const std::vector<JavaValue>&) { return JavaValue(JavaObject(intent)); });
    // The made-up process id has to turn up again as the argument of killProcess.
    bridge.AddClass("android.os.Process")->On("myPid", [](const std::vector<JavaValue>&) { return JavaValue(4242); });
    bridge.SetActivity(activity);

    AndroidUtils::RestartAndroid();
    EXPECT_TRUE(savedFirst) << "settings and preferences are written before the first call";
    // The order matters: the new activity is started before the old one finishes, and killing the
    // process comes last because nothing can run after it.
    EXPECT_EQ(bridge.Calls(), (std::vector<std::string>{
                                  "activity.getPackageManager()",
                                  "packageManager.getLaunchIntentForPackage(\"com.brimhold.korvanmerecoreandroid\")",
                                  "intent.setFlags(268468224)", // 0x10008000
                                  "activity.startActivity(intent)",
                                  "activity.finish()",
                                  "android.os.Process.myPid()",
                                  "android.os.Process.killProcess(4242)",
                              }));
    EXPECT_FALSE(km::Platform::restartRequested());

    // A launch intent that is missing is an error for the caller.
    packageManager->On("getLaunchIntentForPackage", [](const std::vector<JavaValue>&) { return JavaValue(); });
    EXPECT_THROW(AndroidUtils::RestartAndroid(), JavaException);
}

TEST_F(AndroidUtilsTest, WithoutAnActivityTheRestartIsThePlatformsRequest)
{
    // No bridge and no activity are set up here, so the restart falls to the platform, but the
    // settings still have to be saved.
    KorvanmereCore::Settings().SetFieldOfView(90);
    AndroidUtils::RestartAndroid();
    EXPECT_TRUE(km::Platform::restartRequested());
    EXPECT_EQ(Headless().restarts, 1);
    EXPECT_NE(ReadFile(Persistent() / "settings.ini").find("FieldOfView = 90"), std::string::npos);
}

} // namespace
} // namespace km
