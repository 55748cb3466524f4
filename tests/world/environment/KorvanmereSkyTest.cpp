/*
 * Renders a day and night sky from generated picture files and checks which picture is shown, in
 * which colours and where on the screen. The fixture writes the classic files first, points the
 * content root at them, and then builds a main camera and a separate rig that carries the sky and
 * its own camera. Tests change the clock, season, weather style or climate, run a frame and read
 * the result from the sky component, the scene lighting or the recorded draw commands. The
 * generated colours encode frame and index, so a single pixel tells which picture was read.
 */
#include "EnvironmentFixture.h"

#include "core/app/AScreen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "fixtures/images/SkyFileWriter.h"
#include "fixtures/scene/RecordingTextureReplacement.h"
#include "scene/readers/TextureReplacement.h"
#include "scene/retro/RetroViewServices.h"
#include "world/environment/sky/KorvanmereSky.h"
#include "world/environment/weather/WeatherManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace km {
namespace {

namespace fs = std::filesystem;
using Seasons = KorvanmereDateTime::Seasons;

constexpr int32_t nightWidth = 512;
constexpr int32_t nightHeight = 219;
// None of these is an index that NightPixels writes, 1 to 4 or 17 to 31, so a pixel in one of
// these colours must have been changed while the picture was loaded.
constexpr std::array<uint8_t, 6> starIndices{16, 32, 74, 105, 112, 120};

// The colour palette f of the test sky gives index i: frame and record can
// be read off every pixel.
Color32 SkyColour(int32_t frame, int32_t index)
{
    // Red differs for all 256 indices, because 3 and 256 share no factor, and green for all 32
    // frames, whose values run from 0 to 248. No two pairs of frame and index look alike.
    return {static_cast<uint8_t>(index * 3 % 256), static_cast<uint8_t>(frame * 8), 77, 255};
}

// Picture 32 x record + frame is all of index 32 x record + frame.
std::vector<uint8_t> SkyFileBytes(int32_t pictures = 64)
{
    fixtures::SkyFileWriter sky;
    for (int32_t frame = 0; frame < 32; ++frame)
    {
        std::vector<uint8_t> palette;
        for (int32_t i = 0; i < 256; ++i)
        {
            const Color32 c = SkyColour(frame, i);
            palette.insert(palette.end(), {c.r, c.g, c.b});
        }
        sky.palettes.push_back(palette);
    }
    // Record 0 is pictures 0 to 31 and record 1 pictures 32 to 63. Fewer pictures cut the file
    // short at the end: with 40, record 0 is whole but record 1 stops after frame 7.
    for (int32_t p = 0; p < pictures; ++p)
        sky.pictures.emplace_back(fixtures::SkyFileWriter::FrameDataLength, static_cast<uint8_t>(p));
    return sky.Build();
}

// Night picture n: index 1 + n, with a star candidate (17-31) on every
// third pixel above the bottom row.
std::vector<uint8_t> NightPixels(int32_t n)
{
    // The bottom row keeps this plain index, which gives the tests one place where no star can
    // appear.
    std::vector<uint8_t> pixels(static_cast<size_t>(nightWidth) * nightHeight, static_cast<uint8_t>(1 + n));
    for (int32_t y = 0; y < nightHeight - 1; ++y)
        for (int32_t x = 0; x < nightWidth; ++x)
            if ((x + y) % 3 == 0)
                pixels[static_cast<size_t>(y) * nightWidth + x] = static_cast<uint8_t>(17 + (x + 2 * y) % 15);
    return pixels;
}

class KorvanmereSkyTest : public fixtures::EnvironmentFixture
{
protected:
    KorvanmereSkyTest()
    {
        TextureReplacement::Reset();
        // Replacement pictures stay off unless a test turns them on.
        Settings().SetAssetInjection(false);
        WriteValidFolder(Folder());
        // One picture set; the other skies are hard links to it.
        fixtures::WriteFile(Folder() / "SKY09.DAT", SkyFileBytes());
        // Index 8 is the base of the fixture's desert climate, and 17 is needed by the test that
        // moves to another climate.
        for (int32_t index : {8, 10, 11, 12, 13, 14, 15, 16, 17})
            fs::create_hard_link(Folder() / "SKY09.DAT", Folder() / fmt::format("SKY{0:02}.DAT", index));
        palette = fixtures::PaletteFileWriter::Distinct();
        fixtures::WriteFile(Folder() / "NIGHTSKY.COL", palette.BuildCol());
        for (int32_t n = 0; n < 4; ++n)
        {
            fixtures::ImgFileWriter night;
            night.withHeader = false;
            night.pixels = NightPixels(n);
            fixtures::WriteFile(Folder() / fmt::format("NITE{0:02}I0.IMG", n), night.Build());
        }
        Settings().SetMyKorvanmerePath(Folder().parent_path().string());
        // The root was created by the base class before these files existed, so it is pointed at
        // the folder once they are all written.
        root->ChangeVessa2Path(Folder().parent_path().string());

        // The layout test computes its rectangles from this size.
        Screen::SetSize(800, 600);
        tracker = MakePlayer(224); // Desert: sky base 8
        SceneObject* cameraObject = Tagged("MainCamera", "MainCamera");
        mainCamera = cameraObject->AddComponent<Camera>();
        mainCamera->SetDepth(5.0f);
        mainCamera->SetClearFlags(CameraClearFlags::Depth);
        SceneObject* rig = SceneObject::Create("SkyRig");
        // The sky needs a camera on its own object, and one that is not the main camera, or it
        // turns itself off.
        skyCamera = rig->AddComponent<Camera>();
        sky = rig->AddComponent<KorvanmereSky>();
        SetSeason(Seasons::Spring);
        SetTime(12, 0);
    }

    // ResetEnvironment does not cover TextureReplacement, so a replacement registered by a test is
    // dropped here.
    ~KorvanmereSkyTest() override { TextureReplacement::Reset(); }

    fs::path Folder() const { return temp_.Path() / "classic" / "VESSA2"; }

    Color32 Palette(int32_t index) const
    {
        const auto& e = palette.entries[static_cast<size_t>(index)];
        return {e[0], e[1], e[2], 255};
    }

    // Night pixels that turned into a star colour, by position.
    std::set<size_t> Stars() const
    {
        std::vector<Color32> starColours;
        for (uint8_t index : starIndices)
            starColours.push_back(Palette(index));
        std::set<size_t> stars;
        // Looking at the west half is enough, since both halves of the classic night sky are the
        // same.
        const auto& west = sky->Colors().west;
        for (size_t i = 0; i < west.size(); ++i)
            if (std::find(starColours.begin(), starColours.end(), west[i]) != starColours.end())
                stars.insert(i);
        return stars;
    }

    fixtures::PaletteFileWriter palette;
    fixtures::FakeTracker* tracker = nullptr;
    Camera* mainCamera = nullptr;
    Camera* skyCamera = nullptr;
    KorvanmereSky* sky = nullptr;
};

TEST_F(KorvanmereSkyTest, TheSkyFollowsClimateSeasonWeatherStyleAndTheHour)
{
    ASSERT_TRUE(root->IsPathValidated());
    struct Case
    {
        Seasons season;
        WeatherStyle style;
        int32_t hour, minute;
        int32_t index, frame;
        bool night;
        KMSize size; // 512 x 220 for a day sky, 512 x 219 for the night sky
    };
    const KMSize day{512, 220}, night{512, 219};
    // With base 8 the seasons take 8 for Fall, 9 for Spring, 10 for Summer and 11 for Winter, and
    // the rain and snow styles take 12 to 15 instead. The frame is the curve value times 64, cut
    // to a whole number. At 9:00 a quarter of the day has passed, 0.25 x 63 = 15.75, which gives
    // 15; at 17:59 it is 719 / 720 x 63 = 62.9, which gives 62.
    const Case cases[] = {
        // The day's 64 frames run from 06:00 to 18:00 (the scene's curve
        // reaches 63/64 at dusk).
        {Seasons::Spring, WeatherStyle::Normal, 12, 0, 9, 31, false, day},
        {Seasons::Spring, WeatherStyle::Rain2, 12, 0, 13, 31, false, day},
        {Seasons::Spring, WeatherStyle::Rain1, 12, 0, 12, 31, false, day},
        {Seasons::Winter, WeatherStyle::Snow1, 12, 0, 14, 31, false, day},
        {Seasons::Fall, WeatherStyle::Normal, 6, 0, 8, 0, false, day},
        {Seasons::Summer, WeatherStyle::Normal, 17, 59, 10, 62, false, day},
        {Seasons::Winter, WeatherStyle::Normal, 9, 0, 11, 15, false, day},
        // At 18:00 the night begins: the night picture, unless the weather
        // has its own sky, whose frame 0 is shown then.
        {Seasons::Spring, WeatherStyle::Normal, 18, 0, 9, 0, true, night},
        {Seasons::Spring, WeatherStyle::Snow2, 18, 0, 15, 0, true, day},
    };
    for (const Case& c : cases)
    {
        SetSeason(c.season);
        SetTime(c.hour, c.minute);
        sky->WeatherStyle = c.style;
        Frame();
        const std::string label = fmt::format("{0}:{1:02} style {2}", c.hour, c.minute, static_cast<int>(c.style));
        EXPECT_EQ(sky->SkyIndex, c.index) << label;
        EXPECT_EQ(sky->SkyFrame, c.frame) << label;
        EXPECT_EQ(sky->IsNight, c.night) << label;
        EXPECT_EQ(sky->Colors().imageSize, c.size) << label;
        ASSERT_NE(sky->WestTexture(), nullptr) << label;
        EXPECT_EQ(sky->WestTexture()->width(), c.size.Width) << label;
        EXPECT_EQ(sky->WestTexture()->height(), c.size.Height) << label;
    }

    // A curve that reaches 1 would give frame 64: the day stops at 63.
    sky->SkyCurve = Curve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    sky->WeatherStyle = WeatherStyle::Normal;
    SetTime(12, 0);
    Frame();
    EXPECT_EQ(sky->SkyFrame, 63);
    // Frames from 32 on show picture 63 - frame, here 0. West is record 1, so the index is 32 + 0
    // = 32.
    EXPECT_EQ(sky->Colors().west.front(), SkyColour(0, 32)) << "frame 63 shows frame 0";
}

TEST_F(KorvanmereSkyTest, AboveTheMaximumTimeScaleTheSkyStandsStill)
{
    Frame();
    ASSERT_EQ(sky->SkyIndex, 9);
    const auto texture = sky->WestTexture();
    // The limit is 2000 and still counts as allowed, as the second half of the test shows.
    clock->TimeScale = 2001.0f;
    SetSeason(Seasons::Winter);
    SetTime(20, 0);
    sky->WeatherStyle = WeatherStyle::Rain1;
    // Season, hour and style have all changed by now, so index, frame, night flag and texture
    // would each differ if the sky had been updated.
    Frame();
    EXPECT_EQ(sky->SkyIndex, 9);
    EXPECT_EQ(sky->SkyFrame, 31);
    EXPECT_FALSE(sky->IsNight);
    EXPECT_EQ(sky->WestTexture(), texture);

    clock->TimeScale = 2000.0f;
    Frame();
    EXPECT_EQ(sky->SkyIndex, 12);
    EXPECT_TRUE(sky->IsNight);
}

TEST_F(KorvanmereSkyTest, TheCamerasAreSetUpAndTheTexturesRebuiltOnlyOnChange)
{
    auto* weather = SceneObject::Create("GameManager")->AddComponent<WeatherManager>();
    SetTime(13, 0);
    Frame();
    // Below the main camera's depth of 5, so the sky is drawn first and the scene over it.
    EXPECT_EQ(skyCamera->depth(), 2.0f);
    EXPECT_EQ(skyCamera->cullingMask(), 0);
    EXPECT_EQ(skyCamera->clearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(sky->SkyCamera(), skyCamera);
    EXPECT_EQ(RetroViewServices::Sky(), skyCamera);

    // 13:00 is frame 36, which shows frame 27 with the halves swapped; the
    // colours and clear colour stay those of the frame as read.
    ASSERT_EQ(sky->SkyFrame, 36);
    const auto west = sky->WestTexture();
    const auto east = sky->EastTexture();
    EXPECT_EQ(west->name(), "Sky 9 east");
    EXPECT_EQ(east->name(), "Sky 9 west");
    // 63 - 36 = 27 is the picture frame. West is read from record 1, index 32 + 27 = 59, and east
    // from record 0, index 27. The swap shows in the textures and their names, not in these
    // colours.
    EXPECT_EQ(sky->Colors().west.front(), SkyColour(27, 59));
    EXPECT_EQ(sky->Colors().east.front(), SkyColour(27, 27));
    EXPECT_FALSE(west->isReadable()) << "uploaded without a readable copy";
    const Color clear = SkyColour(27, 59);
    EXPECT_EQ(sky->CameraClearColor(), clear);
    // A tint of 0.5 doubled is 1 and leaves the colour alone, so that just the colour scale
    // darkens or brightens it.
    const Color expected = clear * sky->SkyTintColor * 2.0f * sky->SkyColorScale;
    EXPECT_NEAR(skyCamera->backgroundColor().r, expected.r, 1e-6f);
    EXPECT_NEAR(skyCamera->backgroundColor().g, expected.g, 1e-6f);
    EXPECT_NEAR(skyCamera->backgroundColor().b, expected.b, 1e-6f);
    EXPECT_EQ(SceneLighting::fogColor(), clear);

    // Frames in the same sky frame rebuild nothing.
    SetTime(13, 1);
    // 13:01 is 421 / 720 x 63 = 36.8 and so still frame 36. The same texture pointer then shows
    // that nothing was rebuilt.
    Frame();
    Frame();
    EXPECT_EQ(sky->WestTexture(), west);
    // 11:00 is frame 26: not flipped.
    SetTime(11, 0);
    // 300 / 720 x 63 = 26.25 gives frame 26, which lies below 32 and is shown as it is, again with
    // west from record 1: 32 + 26 = 58.
    Frame();
    EXPECT_NE(sky->WestTexture(), west);
    EXPECT_EQ(sky->WestTexture()->name(), "Sky 9 west");
    EXPECT_EQ(sky->Colors().west.front(), SkyColour(26, 58));

    // A heavy outdoor fog is grey whatever the sky; indoors the sky leaves
    // the black indoor fog alone.
    weather->SetFog(weather->HeavyFogSettings, false);
    // The hour must move to another sky frame, here 23 and later 21, because the sky rebuilds
    // nothing within one frame and the fog colour would then not be put to the test.
    SetTime(10, 30);
    Frame();
    EXPECT_EQ(SceneLighting::fogColor(), Color::gray());
    game.place = Building();
    weather->SetFog(weather->InteriorFogSettings, true);
    SetTime(10, 0);
    Frame();
    EXPECT_EQ(SceneLighting::fogColor(), Color::black());
}

TEST_F(KorvanmereSkyTest, EveryLoadOfTheNightSkyScattersNewStars)
{
    SetTime(22, 0);
    Frame();
    ASSERT_TRUE(sky->IsNight);
    // The colours run from the bottom row up, so front() is the bottom left pixel. It lies in the
    // row without star candidates and shows the plain index, 1 + 1 = 2 for picture 1.
    EXPECT_EQ(sky->Colors().west.front(), Palette(2)) << "sky 9 shows NITE01I0.IMG";
    EXPECT_EQ(sky->Colors().west, sky->Colors().east);
    const std::set<size_t> first = Stars();
    // About 0.4% of the 37,000 candidates.
    EXPECT_GT(first.size(), 60u);
    // 512 x 218 / 3 is about 37,200 candidates, and 0.4% of them about 150. The wide bounds leave
    // room for chance.
    EXPECT_LT(first.size(), 300u);
    for (size_t star : first)
    {
        const int32_t x = static_cast<int32_t>(star % nightWidth);
        // Turns the row round, since NightPixels counts from the top and the colours from the
        // bottom.
        const int32_t fromTop = nightHeight - 1 - static_cast<int32_t>(star / nightWidth);
        // Column 511 is exempt because it copies column 510, so a star there may stand where the
        // pattern has no candidate.
        EXPECT_TRUE(x == 511 || (x + fromTop) % 3 == 0) << "a star where no candidate was: " << star;
    }
    // The last column repeats the one before it.
    for (int32_t row = 0; row < nightHeight; ++row)
        EXPECT_EQ(sky->Colors().west[static_cast<size_t>(row) * nightWidth + 511],
                  sky->Colors().west[static_cast<size_t>(row) * nightWidth + 510]);

    // An hour of day in between makes the night picture load again. Two night frames in a row
    // would keep the same stars.
    SetTime(12, 0);
    Frame();
    SetTime(22, 0);
    Frame();
    const std::set<size_t> second = Stars();
    EXPECT_GT(second.size(), 60u);
    EXPECT_NE(first, second);

    // Without stars the night is the plain picture.
    sky->ShowStars = false;
    // The switch acts when a night picture is loaded, so the sky has to pass through day once
    // more.
    SetTime(12, 0);
    Frame();
    SetTime(22, 0);
    Frame();
    EXPECT_TRUE(Stars().empty());

    // Sky indices 16-23 show NITE02I0.IMG.
    tracker->SetWorldClimate(231);
    // The new climate's Spring sky is 17, which selects picture 2 with the plain index 1 + 2 = 3.
    Frame();
    EXPECT_EQ(sky->SkyIndex, 17);
    EXPECT_EQ(sky->Colors().west.front(), Palette(3));
}

TEST_F(KorvanmereSkyTest, TheHalvesSlideWithTheHeadingAndPitchOfTheMainCamera)
{
    constexpr float W = 800.0f, H = 600.0f;
    const float w = std::trunc(W * 1.3f), h = H * 1.3f;
    // On the 800 by 600 screen a half is 1040 wide and 780 high, which puts a level view at -(780
    // - 600) - 300 = -480.
    const float level = -(h - H) - 300.0f;
    struct Case
    {
        float yaw, pitch;
        float westX, eastX, y;
    };
    // Ten degrees of pitch come to 0.176 x -1.732 x 300, about -92, so the sky moves from -480 to
    // about -572. The 30 degrees are half of the field of view set below.
    const float tilt = std::tan(10.0f * Mathf::Deg2Rad) * (-1.0f / std::tan(30.0f * Mathf::Deg2Rad)) * 0.5f * H;
    // At a yaw of 95 the west half starts at 400 - 1040 x 95 / 180 = -148.9, cut to -148, and the
    // east half follows at 892. Past 180 the turn is measured from 360, so 280 counts as 80 and
    // 200 as 160. The last two rows reach the limits: the top edge stays between -780 and 0,
    // however steep the pitch.
    const Case cases[] = {
        // Facing north: the west half from the centre to the right, the east half to its left.
        {0.0f, 0.0f, 400.0f, 400.0f - w, level},
        // Facing east: the east half to the right of the west half.
        {95.0f, 0.0f, std::trunc(400.0f - w * 95.0f / 180.0f), std::trunc(400.0f - w * 95.0f / 180.0f) + w, level},
        {280.0f, 0.0f, std::trunc(400.0f + w * (-1.0f + 80.0f / 180.0f)) + w,
         std::trunc(400.0f + w * (-1.0f + 80.0f / 180.0f)), level},
        {200.0f, 0.0f, std::trunc(400.0f + w * (-1.0f + 160.0f / 180.0f)) - w,
         std::trunc(400.0f + w * (-1.0f + 160.0f / 180.0f)), level},
        // Looking down moves the sky up the screen, as far as its top.
        {0.0f, 10.0f, 400.0f, 400.0f - w, level + tilt},
        {0.0f, 80.0f, 400.0f, 400.0f - w, -h},
        {0.0f, -80.0f, 400.0f, 400.0f - w, 0.0f},
    };
    mainCamera->SetFieldOfView(60.0f);
    for (const Case& c : cases)
    {
        mainCamera->transform().SetEulerAngles(Vector3(c.pitch, c.yaw, 0.0f));
        Frame();
        const std::string label = fmt::format("yaw {0} pitch {1}", c.yaw, c.pitch);
        EXPECT_FLOAT_EQ(sky->WestRect().x, c.westX) << label;
        EXPECT_FLOAT_EQ(sky->EastRect().x, c.eastX) << label;
        EXPECT_NEAR(sky->WestRect().y, c.y, 1e-3f) << label;
        EXPECT_FLOAT_EQ(sky->WestRect().width, w) << label;
        EXPECT_FLOAT_EQ(sky->WestRect().height, h) << label;
    }

    // Drawn by the sky camera, before the main camera begins, with the tint
    // whose 0.5 grey shows the pictures as they are.
    const auto& commands = Graphics::recorder().commands();
    const auto skyId = static_cast<uint32_t>(skyCamera->GetInstanceID());
    const auto mainId = static_cast<uint32_t>(mainCamera->GetInstanceID());
    int32_t skyBegins = -1, mainBegins = -1;
    std::vector<std::pair<int32_t, GuiBatchCommand>> batches;
    // Keeps the position of each command in the list, so that the order of drawing can be
    // compared: the sky camera begins, both halves are drawn, then the main camera begins.
    for (size_t i = 0; i < commands.size(); ++i)
    {
        if (const auto* begin = std::get_if<BeginCameraCommand>(&commands[i]))
        {
            if (begin->camera == skyId)
                skyBegins = static_cast<int32_t>(i);
            if (begin->camera == mainId)
                mainBegins = static_cast<int32_t>(i);
        }
        if (const auto* batch = std::get_if<GuiBatchCommand>(&commands[i]))
            batches.emplace_back(static_cast<int32_t>(i), *batch);
    }
    ASSERT_GE(skyBegins, 0);
    ASSERT_GT(mainBegins, skyBegins);
    ASSERT_EQ(batches.size(), 2u);
    for (const auto& [at, batch] : batches)
    {
        EXPECT_GT(at, skyBegins);
        EXPECT_LT(at, mainBegins);
        ASSERT_EQ(batch.quads.size(), 1u);
        // White is the 0.5 grey tint after doubling.
        EXPECT_EQ(batch.quads[0].tint, Color::white());
        EXPECT_EQ(batch.quads[0].uv, Rect(0.0f, 0.0f, 1.0f, 1.0f));
    }
    EXPECT_EQ(batches[0].second.textureName, sky->WestTexture()->name());
    EXPECT_EQ(batches[0].second.quads[0].rect, sky->WestRect());
    EXPECT_EQ(batches[1].second.quads[0].rect, sky->EastRect());

    // The sky camera takes the main camera's viewport; the halves are laid
    // out over the screen and drawn into it.
    mainCamera->SetRect(Rect(0.0f, 0.25f, 1.0f, 0.75f));
    Frame();
    Frame();
    EXPECT_EQ(skyCamera->rect(), mainCamera->rect());
    const auto drawn = Graphics::recorder().CommandsOf<GuiBatchCommand>();
    // Many frames have run by now, yet just two batches are found: the recorder holds the commands
    // of a single frame, one batch for each half.
    ASSERT_EQ(drawn.size(), 2u);
    const Rect r = drawn[0].quads[0].rect;
    // WestRect stays in full screen units, while the drawn quad is shrunk to the viewport's 0.75
    // of the height.
    EXPECT_FLOAT_EQ(r.y, sky->WestRect().y * 0.75f);
    EXPECT_FLOAT_EQ(r.height, sky->WestRect().height * 0.75f);
}

TEST_F(KorvanmereSkyTest, WithoutItsCamerasTheSkyTurnsItselfOff)
{
    struct Case
    {
        const char* message;
        bool mainCameraTagged, ownCamera, onMainCamera;
    };
    const Case cases[] = {
        {"KorvanmereSky could not find MainCamera object. Disabling sky.", false, true, false},
        {"KorvanmereSky could not find local camera. Disabling sky.", true, false, false},
        {"KorvanmereSky must not be attached to same SceneObject as MainCamera. Disabling sky.", true, true, true},
    };
    for (const Case& c : cases)
    {
        // Each case starts without the sky of the one before. The frame below runs before the log
        // capture opens, so messages from this change of scene are not captured.
        SceneObject::Destroy(&sky->sceneObject());
        mainCamera->sceneObject().SetTag(c.mainCameraTagged ? "MainCamera" : "Untagged");
        Frame();
        fixtures::LogCapture log;
        // In the third case the sky sits on the main camera's object, where the main camera is
        // also the camera it finds on itself.
        SceneObject* object = c.onMainCamera ? &mainCamera->sceneObject() : SceneObject::Create("Sky");
        if (c.ownCamera && !c.onMainCamera)
            object->AddComponent<Camera>();
        sky = object->AddComponent<KorvanmereSky>();
        Frame();
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        EXPECT_FALSE(object->activeSelf()) << c.message;
        EXPECT_EQ(sky->WestTexture(), nullptr) << c.message;
        // The sky switched off its whole object, which in the third case is the main camera's. The
        // object is turned on again and the component disabled in its place.
        object->SetActive(true);
        sky->SetEnabled(false);
    }
}

TEST_F(KorvanmereSkyTest, ASkyThatCannotBeReadIsSaidOnceAndTheLastPicturesStay)
{
    Frame();
    ASSERT_NE(sky->WestTexture(), nullptr);
    // Index, frame and night flag are set by hand from here on; with the option on, the next frame
    // would work them out from climate and clock again.
    root->Option_AutomateSky = false;

    // A sky file cut short, one that is missing, a frame out of range and a
    // missing night picture.
    fs::remove(Folder() / "SKY13.DAT");
    // The old name had to be removed first: it was a hard link to the shared sky file, and
    // overwriting that in place would have cut the other skies short as well.
    fixtures::WriteFile(Folder() / "SKY13.DAT", SkyFileBytes(40));
    fs::remove(Folder() / "SKY14.DAT");
    fs::remove(Folder() / "NITE03I0.IMG");
    struct Case
    {
        int32_t index, frame;
        bool night;
        const char* message;
    };
    // Frame 8 of the short file needs pictures 8 and 32 + 8 = 40, but the last one present is 39.
    // Sky 4 asks for night picture 3, while 9 and 17 use 1 and 2.
    const Case cases[] = {
        {13, 8, false, "SKY13.DAT is cut short: frame 8 is not whole (sky 13, frame 8)"},
        {14, 5, false, "SKY14.DAT cannot be read from the classic data folder (sky 14, frame 5)"},
        {9, 70, false, "sky frame 70 is outside 0-63 (sky 9, frame 70)"},
        {4, 0, true, "NITE03I0.IMG cannot be read from the classic data folder (sky 4, frame 0, night)"},
    };
    for (const Case& c : cases)
    {
        fixtures::LogCapture log;
        const auto west = sky->WestTexture();
        sky->SkyIndex = c.index;
        sky->SkyFrame = c.frame;
        sky->IsNight = c.night;
        // The same failure meets the sky in five frames in a row and may be logged in one of them.
        for (int i = 0; i < 5; ++i)
            Frame();
        size_t said = 0;
        for (const auto& entry : log.Entries())
            said += entry.message.find(c.message) != std::string::npos ? 1 : 0;
        EXPECT_EQ(said, 1u) << c.message;
        EXPECT_TRUE(log.Contains(LogType::Error, "the sky keeps its last pictures")) << c.message;
        EXPECT_EQ(sky->WestTexture(), west) << c.message;

        // Coming back to it later is not said again.
        sky->SkyIndex = 9;
        // A readable sky in between, so that the return to the failing one is a real change of
        // picture. The capture is still the same, which is why the count has to stay at 1 over
        // both visits.
        sky->SkyFrame = 3;
        sky->IsNight = false;
        Frame();
        sky->SkyIndex = c.index;
        sky->SkyFrame = c.frame;
        sky->IsNight = c.night;
        Frame();
        said = 0;
        for (const auto& entry : log.Entries())
            said += entry.message.find(c.message) != std::string::npos ? 1 : 0;
        EXPECT_EQ(said, 1u) << c.message;
    }
    // The frames of the short file that are whole still show.
    sky->SkyIndex = 13;
    // Needs pictures 6 and 38, both within the 40 that were written.
    sky->SkyFrame = 6;
    sky->IsNight = false;
    Frame();
    EXPECT_EQ(sky->Colors().west.front(), SkyColour(6, 38));
}

TEST_F(KorvanmereSkyTest, ReplacementTexturesTakeThePlaceOfTheClassicPictures)
{
    auto stub = std::make_shared<fixtures::RecordingTextureReplacement>();
    TextureReplacement::Register(stub);
    using Stub = fixtures::RecordingTextureReplacement;
    // The names hold the record and then the picture frame: record 0 is the east half and record 1
    // the west half, both for frame 31.
    stub->named["SKY09_0-31.DAT"] = Stub::Texture(64, 32, Color32(10, 0, 0, 255));
    stub->named["SKY09_1-31.DAT"] = Stub::Texture(64, 32, Color32(20, 0, 0, 255));

    // Off without the setting.
    Frame();
    EXPECT_TRUE(stub->calls.empty());
    EXPECT_EQ(sky->Colors().imageSize, KMSize(512, 220));

    Settings().SetAssetInjection(true);
    // 366 of 720 minutes on a straight curve from 0 to 1 give 0.508 x 64 = 32.5 and so frame 32.
    // That shows picture 63 - 32 = 31, for which the replacements are registered.
    SetTime(12, 6);
    sky->SkyCurve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Frame();
    ASSERT_EQ(sky->SkyFrame, 32);
    EXPECT_EQ(sky->Colors().imageSize, KMSize(64, 32));
    EXPECT_EQ(sky->Colors().west.front(), Color32(20, 0, 0, 255));
    EXPECT_EQ(sky->Colors().east.front(), Color32(10, 0, 0, 255));
    EXPECT_EQ(sky->CameraClearColor(), Color(Color32(20, 0, 0, 255)));
    for (const auto& call : stub->CallsOf("TryImportNamedTexture"))
        EXPECT_FALSE(call.readOnly);

    // An east half alone, or halves of two sizes, are no replacement.
    stub->named["SKY09_0-30.DAT"] = Stub::Texture(64, 32, Color32(10, 0, 0, 255));
    stub->named["SKY09_1-30.DAT"] = Stub::Texture(32, 32, Color32(20, 0, 0, 255));
    // A flat curve of 30 / 64 gives frame 30 at any hour, and below 32 the picture frame is the
    // same number.
    sky->SkyCurve = Curve::Linear(0.0f, 30.0f / 64.0f, 1.0f, 30.0f / 64.0f);
    Frame();
    EXPECT_EQ(sky->Colors().imageSize, KMSize(512, 220));

    // Night: the single pictures first, then the pairs.
    struct Case
    {
        std::vector<std::string> names;
        Color32 west, east;
    };
    const Color32 a(1, 2, 3, 255), b(4, 5, 6, 255);
    // A single picture serves both halves. In a pair the name ending in -0 is the east half and
    // the one ending in -1 the west half, hence b in the west. NITE01 carries the number of the
    // night picture and NITEFULL09 that of the sky.
    const Case cases[] = {
        {{"NITE01I0.IMG"}, a, a},
        {{"NITEFULL09I0.IMG"}, a, a},
        {{"NITE01I0-0.IMG", "NITE01I0-1.IMG"}, b, a},
        {{"NITEFULL09I0-0.IMG", "NITEFULL09I0-1.IMG"}, b, a},
    };
    for (const Case& c : cases)
    {
        // Leaves just this case's names registered, so that a picture found earlier in the search
        // cannot hide the one under test.
        stub->named.clear();
        stub->named[c.names[0]] = Stub::Texture(16, 8, a);
        if (c.names.size() > 1)
            stub->named[c.names[1]] = Stub::Texture(16, 8, b);
        // Passing through the day makes the night picture load again with the new replacements.
        SetTime(12, 0);
        Frame();
        SetTime(22, 0);
        Frame();
        EXPECT_EQ(sky->Colors().imageSize, KMSize(16, 8)) << c.names[0];
        EXPECT_EQ(sky->Colors().west.front(), c.west) << c.names[0];
        EXPECT_EQ(sky->Colors().east.front(), c.east) << c.names[0];
    }
}

} // namespace
} // namespace km
