/*
 * Checks the platform layer at three levels: requests recorded by a scripted headless backend, the
 * desktop backend's own opening and picking, and whole runs of the game window under SDL's
 * off-screen driver. The headless tests install a backend with Fake(), call Platform and compare
 * what the backend wrote down. The windowed tests register scene 0 first, because RunWindowed
 * loads it and runs a fixed number of frames; components in that scene act on chosen frame numbers
 * and write through pointers into the test's locals, which are checked after the run.
 */
#include "../EngineTestBase.h"
#include "../WindowedRun.h"

#include "engine/CommandLine.h"
#include "engine/gui/Gui.h"
#include "engine/gui/ImGuiLayer.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PathBox.h"
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/EglContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/WaitUntil.h"

#include <SDL.h>
#include <imgui.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <iterator>
#include <optional>

namespace km {
namespace {

using PlatformTest = EngineTest;

// Installs a new headless backend and returns it for scripting. The reference is taken before the
// move, since the unique_ptr is empty afterwards; it stays usable only while Platform keeps this
// backend.
HeadlessPlatform& Fake()
{
    auto fake = std::make_unique<HeadlessPlatform>();
    HeadlessPlatform& ref = *fake;
    Platform::SetBackend(std::move(fake));
    return ref;
}

// Two modes are the same only if size and refresh rate both match: seven go in, the repeated 1920
// x 1080 at 60 and 1280 x 720 at 60 are dropped, and five come out. Equal sizes are ordered by
// rate, so 640 x 480 at 60 stands before 75.
TEST_F(PlatformTest, ResolutionListIsDistinctAndSorted)
{
    Fake().modes = {{1920, 1080, 60}, {640, 480, 60}, {1920, 1080, 60}, {1920, 1080, 144},
                    {1280, 720, 60},  {640, 480, 75}, {1280, 720, 60}};
    EXPECT_EQ(Platform::resolutions(), (std::vector<Resolution>{
                                           {640, 480, 60}, {640, 480, 75}, {1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 144}}));
}

TEST_F(PlatformTest, ScreenModesVSyncQualityAndOrientationReachTheBackend)
{
    HeadlessPlatform& fake = Fake();
    Platform::SetResolution(800, 600, FullScreenMode::MaximizedWindow);
    EXPECT_EQ(fake.displayModes, (std::vector<HeadlessPlatform::DisplayModeRequest>{{800, 600, FullScreenMode::MaximizedWindow}}));
    EXPECT_EQ(Platform::fullScreenMode(), FullScreenMode::MaximizedWindow);
    EXPECT_EQ(Screen::width(), 800); // headless: the screen takes the size
    // The count is clamped to 0 to 2 before the backend sees it: 5 arrives as 2 and -1 as 0.
    Platform::SetVSyncCount(5);
    Platform::SetVSyncCount(-1);
    EXPECT_EQ(fake.vSyncCounts, (std::vector<int32_t>{2, 0}));

    std::vector<int32_t> changes;
    Connection connection = Platform::qualityLevelChanged().Add([&](int32_t level) { changes.push_back(level); });
    EXPECT_EQ(Platform::qualityLevel(), 5);
    // Starting from level 5, the first call signals 2, the repeat signals nothing because the
    // level does not change, and 9 is clamped to 5 and signals that. Three calls therefore give
    // two signals.
    Platform::SetQualityLevel(2);
    Platform::SetQualityLevel(2);
    Platform::SetQualityLevel(9);
    EXPECT_EQ(changes, (std::vector<int32_t>{2, 5}));

    Platform::SetOrientation(ScreenOrientation::Landscape);
    EXPECT_EQ(Platform::orientation(), ScreenOrientation::Landscape);
    EXPECT_EQ(fake.orientations, std::vector<ScreenOrientation>{ScreenOrientation::Landscape});
    EXPECT_FALSE(Platform::restartRequested());
    Platform::RequestRestart();
    EXPECT_TRUE(Platform::restartRequested());
    EXPECT_EQ(fake.restarts, 1);
}

TEST_F(PlatformTest, PickersAnswerFromTheScriptAndOnlyWebAndMailAddressesOpen)
{
    HeadlessPlatform& fake = Fake();
    // Folder and file picks draw from this one list in call order, so the first entry goes to
    // PickFolder and the second to PickFile.
    fake.pickAnswers = {std::string("/data/arena"), std::string("/tmp/layout.zip")};
    std::vector<std::optional<std::string>> answers;
    auto keep = [&](std::optional<std::string> path) { answers.push_back(std::move(path)); };
    Platform::PickFolder(keep);
    Platform::PickFile("application/zip", keep);
    Platform::PickFile("image/*", keep); // the script ran out: cancelled
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"/data/arena", "/tmp/layout.zip", std::nullopt}));
    EXPECT_EQ(fake.folderPicks, 1);
    EXPECT_EQ(fake.filePicks, (std::vector<std::string>{"application/zip", "image/*"}));
    // Exports have a list of their own. With one entry, the first export succeeds and the second,
    // finding the list empty, reports false.
    fake.exportAnswers = {true};
    std::vector<bool> saved;
    Platform::ExportFile("/tmp/a.zip", [&](bool s) { saved.push_back(s); });
    Platform::ExportFile("/tmp/b.zip", [&](bool s) { saved.push_back(s); });
    EXPECT_EQ(saved, (std::vector<bool>{true, false}));

    struct Url
    {
        const char* url;
        bool opens;
    };
    // The scheme is compared without regard to case, so "HTTP:" passes, and a scheme with nothing
    // behind it, such as "https:", is refused. An accepted address reaches the backend unchanged.
    const Url urls[] = {{"https://example.org/page", true}, {"HTTP://example.org", true},  {"mailto:someone@example.org", true},
                        {"file:///etc/passwd", false},      {"javascript:alert(1)", false}, {"steam://run/1", false},
                        {"https:", false},                  {"", false},                    {"example.org", false}};
    for (const Url& u : urls)
        EXPECT_EQ(Platform::OpenUrl(u.url), u.opens) << u.url;
    EXPECT_EQ(fake.openedUrls, (std::vector<std::string>{"https://example.org/page", "HTTP://example.org",
                                                         "mailto:someone@example.org"}));
}

TEST_F(PlatformTest, OnlyExistingFoldersInsideTheRootAreOpened)
{
    namespace fs = std::filesystem;
    HeadlessPlatform& fake = Fake();
    fixtures::TempDir temp("km-open-folder");
    const fs::path root = temp / "saves";
    fs::create_directories(root / "SAVE0");
    // Shares its first letters with the root "saves", so a plain comparison of the path's
    // beginning would wrongly take it for a folder inside the root.
    fs::create_directories(temp / "savesX");
    fs::create_directories(temp / "elsewhere");
    // Lies inside the root by name but leads outside it, so the decision has to be made on the
    // resolved path.
    fs::create_directory_symlink(temp / "elsewhere", root / "link");
    std::ofstream(root / "file.txt") << "x";

    struct Case
    {
        fs::path folder;
        bool opens;
    };
    // The two paths with ".." differ once links are followed: "link/.." leads to the parent of
    // "elsewhere", where there is no SAVE0, while "SAVE0/../SAVE0" ends at SAVE0 again. The root
    // itself is refused too; only folders below it open.
    const Case cases[] = {
        {root / "SAVE0", true},       {root / "link" / ".." / "SAVE0", false}, {root / "SAVE0" / ".." / "SAVE0", true},
        {root, false},                {root / "..", false},                    {temp / "savesX", false},
        {root / "link", false},       {root / "file.txt", false},              {root / "missing", false},
        {fs::path(), false},
    };
    fixtures::LogCapture captured;
    for (const Case& c : cases)
        EXPECT_EQ(Platform::OpenFolder(c.folder, root), c.opens) << c.folder;
    // An empty root allows nothing, even for a folder that opened a moment ago.
    EXPECT_FALSE(Platform::OpenFolder(root / "SAVE0", fs::path()));
    // The two accepted cases were spelled differently, yet both reach the backend as the same
    // canonical path. The refused ones leave no entry.
    EXPECT_EQ(fake.openedFolders,
              (std::vector<fs::path>{fs::canonical(root / "SAVE0"), fs::canonical(root / "SAVE0")}));
    EXPECT_TRUE(captured.Contains(LogType::Warning, "Not opening the folder"));
}

#if !defined(__APPLE__)
TEST_F(PlatformTest, TheDesktopOpenerGetsTheFolderAsItsOnlyArgument)
{
    namespace fs = std::filesystem;
    fixtures::TempDir temp("km-opener");
    const fs::path bin = temp / "bin";
    fs::create_directories(bin);
    const fs::path heard = temp / "heard.txt";
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << heard.string() << ".part'\nmv '"
               << heard.string() << ".part' '" << heard.string() << "'\n";
    }
    // Without the execute permission the search through PATH would not find a program to run.
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // A name a shell would split and run.
    const fs::path folder = temp / "SAVE0; touch pwned $(touch pwned2)";
    fs::create_directories(folder);

    const char* oldPath = std::getenv("PATH");
    // Copied into a string, because the pointer from getenv may no longer be valid after setenv
    // changes the variable.
    const std::string saved = oldPath ? oldPath : "";
    // PATH names one directory that does not exist, so no opener can be found, even on a machine
    // that has xdg-open installed.
    setenv("PATH", (temp / "nothing-here").c_str(), 1);
    fixtures::LogCapture captured;
    DesktopPlatform desktop;
    EXPECT_FALSE(desktop.OpenFolder(folder)) << "no opener: only a log line";
    EXPECT_TRUE(captured.Contains("No file browser to open the folder"));

    setenv("PATH", ("::" + bin.string() + ":/usr/bin:/bin").c_str(), 1);
    const bool opened = desktop.OpenFolder(folder);
    // Restored before the assertion, because a failing ASSERT_TRUE leaves the test at once and
    // later tests would inherit the changed PATH.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(opened);
    // The opener runs in a process of its own.
    fixtures::WaitUntil([&] { return fs::exists(heard); },
                        [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); });
    std::ifstream file(heard);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    // The "1" is the argument count: the name arrived whole, with its spaces, semicolon and
    // parentheses.
    EXPECT_EQ(text, "1\n" + folder.string() + "\n");
    // Had a shell interpreted the name, its touch commands would have made these files in the
    // current directory.
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned2"));
}
#endif

TEST_F(PlatformTest, PicksTakeTheImportPathFromTheCommandLine)
{
    // The command line is shared by the whole process, so the path is cleared again as soon as the
    // picks are done. The callbacks have run by then: no frame passes between the calls and the
    // checks.
    CommandLine::Current().importPath = "/media/arena.zip";
    DesktopPlatform desktop;
    std::optional<std::string> folder, file;
    desktop.PickFolder([&](std::optional<std::string> path) { folder = path; });
    desktop.PickFile("application/zip", [&](std::optional<std::string> path) { file = path; });
    CommandLine::Current().importPath.clear();
    EXPECT_EQ(folder, "/media/arena.zip");
    EXPECT_EQ(file, "/media/arena.zip");

    // Without a display the script answers first, then the import path;
    // without either a pick is cancelled.
    HeadlessPlatform headless;
    // Of the three picks below, the first uses up this entry, the second falls back to the import
    // path, and the third, after the path is cleared, has neither and gets nullopt.
    headless.pickAnswers = {"/scripted.zip"};
    std::vector<std::optional<std::string>> answers;
    const auto pick = [&] { headless.PickFile("application/zip", [&](std::optional<std::string> path) {
                                answers.push_back(path);
                            }); };
    CommandLine::Current().importPath = "/media/arena.zip";
    pick();
    pick();
    CommandLine::Current().importPath.clear();
    pick();
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"/scripted.zip", "/media/arena.zip", std::nullopt}));
}

TEST_F(PlatformTest, PathBoxRefusesWhatIsNotThereAndAnswersOnce)
{
    fixtures::TempDir dir("km-pathbox");
    std::ofstream(dir / "save.zip") << "zip";
    struct Case
    {
        PathBox::Kind kind;
        std::string bad;
        std::string good;
        const char* says;
    };
    // For each kind, a path that is refused, one that is accepted, and part of the message for the
    // refusal. To save, only the parent folder must exist: "no/out.zip" fails because "no" is
    // missing, while "out.zip" passes although there is no such file yet.
    const Case cases[] = {
        {PathBox::Kind::Folder, (dir / "nothing").string(), dir.Path().string(), "There is no folder"},
        {PathBox::Kind::File, (dir / "nothing.zip").string(), (dir / "save.zip").string(), "There is no file"},
        {PathBox::Kind::SaveFile, (dir / "no" / "out.zip").string(), (dir / "out.zip").string(), "to save in"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::optional<std::string>> answers;
        PathBox* box = PathBox::Ask(c.kind, "Where?", [&](std::optional<std::string> path) { answers.push_back(path); });
        ASSERT_NE(box, nullptr);
        Engine::RunFrame(0.02f); // the box draws its Dear ImGui window (headless: built, not drawn)
        // A refused path sets the problem text and leaves the box open without calling back, so
        // the user can try again with the same box.
        box->Submit(c.bad);
        EXPECT_NE(box->problem().find(c.says), std::string::npos) << box->problem();
        EXPECT_TRUE(answers.empty());
        box->Submit(c.good);
        box->Cancel(); // after the answer: nothing more
        EXPECT_EQ(answers, std::vector<std::optional<std::string>>{c.good});
        // The box outlives its answer until a frame has run, which is why Cancel() could still be
        // called on it above; after this frame its object is gone.
        Engine::RunFrame(0.02f);
        EXPECT_EQ(SceneObject::Find("PathBox"), nullptr);
    }
    // Starts with a text so that a cancel, which delivers nullopt, can be told from a callback
    // that never ran.
    std::optional<std::string> cancelled = "not yet";
    PathBox::Ask(PathBox::Kind::Folder, "Where?", [&](std::optional<std::string> path) { cancelled = path; })->Cancel();
    EXPECT_EQ(cancelled, std::nullopt);
}

TEST_F(PlatformTest, ScreenshotIsAJpegWithTheTopRowFirst)
{
    fixtures::TempDir dir("km-screenshot");
    struct Painter : Component
    {
        // A single red texel, stretched over the rectangle when drawn. GUI coordinates count from
        // the top, so rows 0 to 7 of the 16 turn red and the clear colour keeps the rest blue.
        Texture2D red{1, 1, {Color32{255, 0, 0, 255}}};
        void OnDrawGui() override { Gui::DrawTexture(Rect(0, 0, 16, 8), red); } // the upper half
    };
    SceneObject::Create("p")->AddComponent<Painter>();
    Screen::SetSize(16, 16);
    Engine::SetClearColor(Color::blue());
    std::vector<std::pair<bool, std::string>> results;
    // The "shots" folder does not exist yet, so the capture has to create it before it can write.
    Platform::CaptureScreenshot(dir / "shots" / "2024_01_01_00_00_00.jpg", 75,
                                [&](bool written, const std::string& error) { results.emplace_back(written, error); });
    Platform::CaptureScreenshot(dir.Path(), 75, // a folder: cannot be written
                                [&](bool written, const std::string& error) { results.emplace_back(written, error); });
    // Both requests are answered by the end of this one frame, in the order they were made; the
    // failed one calls back as well, with a reason.
    Engine::RunFrame(0.02f);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].first) << results[0].second;
    EXPECT_FALSE(results[1].first);
    EXPECT_FALSE(results[1].second.empty());

    std::ifstream in(dir / "shots" / "2024_01_01_00_00_00.jpg", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0xFF); // a JPEG
    EXPECT_EQ(bytes[1], 0xD8);
    std::string error;
    const std::optional<Image> image = Image::Decode(bytes, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 16);
    // Image rows count from the bottom, so the top row is row 15 and its middle pixel has index 15
    // * 16 + 8 = 248, while index 8 lies in the bottom row. An upside-down file would swap the two
    // colours.
    const Color32 top = image->pixels[static_cast<size_t>(15 * 16 + 8)], bottom = image->pixels[8];
    // JPEG is lossy, so the colours are tested against limits and not for equality. The outermost
    // rows are also farthest from the edge between red and blue.
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 60);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 60);
}

// The game window under SDL's off-screen driver: a windowed size change is
// the screen's size by the next frame, the display lists its modes sorted,
// and a texture becomes the cursor.
TEST_F(PlatformTest, WindowedResolutionChangeShowsInTheScreenSizeByTheNextFrame)
{
    struct Resizer : Component
    {
        std::vector<std::pair<int32_t, int32_t>>* sizes = nullptr;
        // A member, so that the texture is still there in the frames after SetCursor was called
        // with its address.
        Texture2D arrow{4, 4};
        void Update() override
        {
            // Recorded before the resize request below, so the first frame still notes 64 x 48 and
            // the second is the first that can show 200 x 150.
            sizes->emplace_back(Screen::width(), Screen::height());
            if (Time::frameCount() == 1)
            {
                Platform::SetResolution(200, 150, FullScreenMode::Windowed);
                EXPECT_TRUE(Cursor::SetCursor(&arrow, {1, 1}));
            }
        }
    };
    std::vector<std::pair<int32_t, int32_t>> sizes;
    std::vector<Resolution> modes;
    SceneManager::RegisterScene(0, [&] {
        SceneObject::Create("r")->AddComponent<Resizer>()->sizes = &sizes;
        // Asked while the windowed run is going, so the list comes from the display of that run.
        modes = Platform::resolutions();
    });
    const int32_t result = RunWindowed("SDL_VIDEODRIVER", "offscreen", 3);
    // A failed run is skipped only outside CI and only if no EGL display is available; otherwise
    // it goes on to the assertion below and fails with the engine's error.
    if (result != 0 && !std::getenv("CI") && !EglContext::DisplayAvailable())
        GTEST_SKIP() << "no EGL display for an off-screen OpenGL context: " << Engine::lastError();
    ASSERT_EQ(result, 0) << Engine::lastError();
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0], std::make_pair(64, 48));
    EXPECT_EQ(sizes[1], std::make_pair(200, 150));
    EXPECT_EQ(sizes[2], std::make_pair(200, 150));
    EXPECT_FALSE(modes.empty());
    // Sorting and removing duplicates must change nothing, which shows that the list was already
    // sorted and distinct.
    EXPECT_EQ(modes, Resolution::SortedDistinct(modes));
}

// Under the off-screen driver the window's surface keeps its first size; a
// window grown later (as a full-screen start does) is still drawn and read
// back up to its top row.
TEST_F(PlatformTest, AGrownOffScreenWindowIsDrawnUpToItsTopRow)
{
    struct Grower : Component
    {
        std::optional<Image>* shot = nullptr;
        void Update() override
        {
            if (Time::frameCount() == 1)
                Platform::SetResolution(96, 80, FullScreenMode::Windowed);
            // Requested one frame after the resize, when the new size is in effect. The callback
            // copies the image into the test's local, which is read after the run.
            if (Time::frameCount() == 2)
                Graphics::CaptureEndOfFrame([this](const Image& image) { *shot = image; });
        }
    };
    std::optional<Image> shot;
    SceneManager::RegisterScene(0, [&] { SceneObject::Create("g")->AddComponent<Grower>()->shot = &shot; });
    Engine::SetClearColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
    const int32_t result = RunWindowed("SDL_VIDEODRIVER", "offscreen", 3);
    if (result != 0 && !std::getenv("CI") && !EglContext::DisplayAvailable())
        GTEST_SKIP() << "no EGL display for an off-screen OpenGL context: " << Engine::lastError();
    ASSERT_EQ(result, 0) << Engine::lastError();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 96);
    ASSERT_EQ(shot->height, 80);
    const Color32 blue{0, 0, 255, 255};
    // Rows 47 and 48 lie on either side of the first height, columns 63 and 64 on either side of
    // the first width, and the other values are the outer edges. The last pixel tested has index
    // 79 * 96 + 95 = 7679, the end of the 96 x 80 image.
    for (int32_t y : {0, 47, 48, 79}) // rows from the bottom; the first surface had 48
        for (int32_t x : {0, 63, 64, 95})
            EXPECT_EQ(shot->pixels[static_cast<size_t>(y * 96 + x)], blue) << "pixel " << x << ", " << y;
}

// Dear ImGui on its SDL2 and OpenGL 3 backends in the game window.
// (Apart from the resize above: under the off-screen driver the two together
// crash LeakSanitizer's own exit check.)
TEST_F(PlatformTest, DearImGuiDrawsInTheGameWindowAndStopsWithIt)
{
    struct Overlay : Component
    {
        bool* drew = nullptr;
        void OnDrawGui(const GuiEvent& event) override
        {
            // OnDrawGui is called once for each GUI event, layout included. Building the window
            // only on Repaint keeps it to one Begin and End pair per frame.
            if (event.type != GuiEventType::Repaint)
                return;
            ImGui::Begin("overlay");
            ImGui::TextUnformatted("frame");
            ImGui::End();
            *drew = ImGuiLayer::drawing();
        }
    };
    bool drew = false;
    std::string error;
    SceneManager::RegisterScene(0, [&] {
        // Started from the scene's loader, when the window is already up. A failing ASSERT_TRUE
        // leaves only this lambda: the run goes on without the Overlay, and the check of `drew`
        // fails too.
        ASSERT_TRUE(ImGuiLayer::Start(error)) << error;
        SceneObject::Create("o")->AddComponent<Overlay>()->drew = &drew;
    });
    const int32_t result = RunWindowed("SDL_VIDEODRIVER", "offscreen", 3);
    if (result != 0 && !std::getenv("CI") && !EglContext::DisplayAvailable())
        GTEST_SKIP() << "no EGL display for an off-screen OpenGL context: " << Engine::lastError();
    ASSERT_EQ(result, 0) << Engine::lastError();
    EXPECT_TRUE(drew);
    // The test does not stop the layer itself; the end of the run has to do it.
    EXPECT_FALSE(ImGuiLayer::started());
}

TEST_F(PlatformTest, WindowKeysTextAndClicksBecomeGuiEventsOfTheNextFrame)
{
    struct Probe : Component
    {
        std::vector<GuiEvent>* events = nullptr;
        void Update() override
        {
            if (Time::frameCount() != 1)
                return;
            // Pushed during frame 1, after its input was read, so the events are seen in frame 2.
            // The same struct serves for press and release: only the type changes, and the key and
            // shift state stay.
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.scancode = SDL_SCANCODE_GRAVE;
            key.key.keysym.mod = KMOD_LSHIFT;
            SDL_PushEvent(&key);
            key.type = SDL_KEYUP;
            SDL_PushEvent(&key);
            SDL_Event text{};
            text.type = SDL_TEXTINPUT;
            // Three bytes of UTF-8 that make two characters, "a" and "é". One SDL text event must
            // therefore become two GUI events, and splitting by bytes would give three.
            std::snprintf(text.text.text, sizeof(text.text.text), "%s", "a\xc3\xa9");
            SDL_PushEvent(&text);
            SDL_Event click{};
            click.type = SDL_MOUSEBUTTONDOWN;
            click.button.button = SDL_BUTTON_RIGHT;
            click.button.x = 10;
            click.button.y = 20;
            SDL_PushEvent(&click);
        }
        void OnDrawGui(const GuiEvent& event) override
        {
            // Keeps only the frame in which the pushed input arrives. Mouse moves are left out so
            // that they cannot shift the positions checked below.
            if (Time::frameCount() == 2 && event.type != GuiEventType::MouseMove)
                events->push_back(event);
        }
    };
    std::vector<GuiEvent> events;
    SceneManager::RegisterScene(0, [&] { SceneObject::Create("p")->AddComponent<Probe>()->events = &events; });
    const int32_t result = RunWindowed("SDL_VIDEODRIVER", "offscreen", 3);
    if (result != 0 && !std::getenv("CI") && !EglContext::DisplayAvailable())
        GTEST_SKIP() << "no EGL display for an off-screen OpenGL context: " << Engine::lastError();
    ASSERT_EQ(result, 0) << Engine::lastError();
    // Key down, key up, two characters and the click make five; the frame's own Layout and Repaint
    // follow the input and bring it to seven.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].type, GuiEventType::KeyDown);
    EXPECT_EQ(events[0].keyCode, KeyCode::BackQuote);
    EXPECT_TRUE(events[0].shift());
    EXPECT_EQ(events[1].type, GuiEventType::KeyUp);
    EXPECT_EQ(events[2].character, U'a');
    EXPECT_EQ(events[3].character, U'\u00e9');
    // Text carries only a character and no key, so code that watches for keys does not react to it
    // a second time.
    EXPECT_EQ(events[3].keyCode, KeyCode::None);
    EXPECT_EQ(events[4].type, GuiEventType::MouseDown);
    // The GUI numbers buttons from 0 with the right one as 1, unlike SDL, whose SDL_BUTTON_RIGHT
    // is 3. The position is passed on as it is, with y counted from the top in both.
    EXPECT_EQ(events[4].button, 1);
    EXPECT_EQ(events[4].mousePosition, Vector2(10, 20));
    EXPECT_EQ(events[5].type, GuiEventType::Layout);
    EXPECT_EQ(events[6].type, GuiEventType::Repaint);
}

} // namespace
} // namespace km
