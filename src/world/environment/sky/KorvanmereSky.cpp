/*
 * Picks the sky picture for the current place and time, turns it into two textures and paints them
 * as screen rectangles. Start finds the cameras and the player's tracker. From then on Update
 * settles index, frame and night flag, and a change in one of them makes LoadCurrentSky fill
 * skyColors, from which MakeTextures builds the halves and sets the clear and fog colours.
 * OnPostRender runs apart from this: it recomputes the rectangles from the main camera and draws
 * whichever textures were made last.
 */
#include "world/environment/sky/KorvanmereSky.h"

#include "core/app/AScreen.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "engine/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "scene/readers/MaterialReader.h"
#include "scene/retro/RetroViewServices.h"
#include "world/environment/EnvironmentCurves.h"
#include "world/environment/sky/SkyImages.h"
#include "world/environment/weather/WeatherManager.h"
#include "world/streaming/PlayerGPS.h"
#include "time/WorldTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace km {

namespace {

constexpr int32_t lastDayFrame = 63;

// The number added to the climate's SkyBase. Rain and snow have fixed offsets, while the normal
// style uses the season's value, so a base of 16 with Snow1 gives sky 22 in any season.
int32_t StyleOffset(WeatherStyle style, KorvanmereDateTime& now)
{
    switch (style)
    {
    case WeatherStyle::Rain1:
        return 4;
    case WeatherStyle::Rain2:
        return 5;
    case WeatherStyle::Snow1:
        return 6;
    case WeatherStyle::Snow2:
        return 7;
    case WeatherStyle::Normal:
        break;
    }
    return static_cast<int32_t>(now.SeasonValue());
}

} // namespace

KorvanmereSky::KorvanmereSky() : SkyCurve(EnvironmentCurves::SkyCurve()), images(std::make_unique<SkyImages>()) {}

// Defined here, where SkyImages is a complete type: the unique_ptr needs that to delete it, and
// the header only declares the class.
KorvanmereSky::~KorvanmereSky() = default;

Camera* KorvanmereSky::SkyCamera() const { return myCamera.Get(); }

void KorvanmereSky::Awake()
{
    // The retro view draws the sky camera into its low-resolution picture.
    const Handle<KorvanmereSky> self(this);
    // The callback can outlive this component, so it holds a handle instead of `this` and answers
    // nullptr once the sky is gone.
    RetroViewServices::SkyCamera = [self]() -> Camera* {
        const KorvanmereSky* sky = self.Get();
        return sky ? sky->SkyCamera() : nullptr;
    };
}

void KorvanmereSky::Start()
{
    kmCore = KorvanmereCore::Instance();
    weatherManager = SceneObject::FindObjectOfType<km::WeatherManager>();
    // With no tracker set and no player found the handle stays empty, and Update then shows
    // SkyIndex, SkyFrame and IsNight just as they are set.
    if (!LocalPlayerGPS)
        if (SceneObject* player = SceneObject::FindWithTag("Player"))
            LocalPlayerGPS = player->GetComponent<PlayerGPS>();

    SceneObject* mainCameraObject = SceneObject::FindWithTag("MainCamera");
    mainCamera = mainCameraObject ? mainCameraObject->GetComponent<Camera>() : nullptr;
    if (!mainCamera)
    {
        Log::Error("KorvanmereSky could not find MainCamera object. Disabling sky.");
        sceneObject().SetActive(false);
        return;
    }
    myCamera = GetComponent<Camera>();
    if (!myCamera)
    {
        Log::Error("KorvanmereSky could not find local camera. Disabling sky.");
        sceneObject().SetActive(false);
        return;
    }
    // SetupCameras gives the sky's camera an empty culling mask, which on the main camera would
    // hide the whole scene.
    if (myCamera.Get() == mainCamera.Get())
    {
        Log::Error("KorvanmereSky must not be attached to same SceneObject as MainCamera. Disabling sky.");
        sceneObject().SetActive(false);
        return;
    }
    SetupCameras();
}

void KorvanmereSky::OnEnable()
{
    // Before the first frame the cameras are not known yet; Start sets them up.
    if (mainCamera && myCamera)
        SetupCameras();
}

void KorvanmereSky::SetupCameras()
{
    Camera* sky = myCamera.Get();
    sky->SetEnabled(true);
    sky->SetCullingMask(0);
    sky->SetClearFlags(CameraClearFlags::SolidColor);
    if (AutoCameraSetup)
        sky->SetDepth(mainCamera->depth() + static_cast<float>(myCameraDepth));
}

bool KorvanmereSky::ReadyCheck() const
{
    return mainCamera && myCamera && kmCore && kmCore->IsReady() && kmCore->IsPathValidated();
}

void KorvanmereSky::Update()
{
    if (!ReadyCheck())
        return;
    if (kmCore->Option_AutomateSky && LocalPlayerGPS)
        ApplyTimeAndSpace();
    if (SkyIndex == lastSkyIndex && SkyFrame == lastSkyFrame && IsNight == lastNightFlag)
        return;

    // Frames 32-63 of the day show frames 31-0 with the halves swapped.
    const bool flip = !IsNight && SkyFrame > 31;
    // Frame 40 becomes 63 - 40 = 23 and frame 63 becomes 0, so 32 stored frames serve the whole
    // day.
    const int32_t frame = flip ? lastDayFrame - SkyFrame : SkyFrame;
    if (LoadCurrentSky(frame))
        MakeTextures(flip);
    // A picture that cannot be had keeps the last ones and is not asked for
    // again each frame.
    lastSkyIndex = SkyIndex;
    lastSkyFrame = SkyFrame;
    lastNightFlag = IsNight;
}

void KorvanmereSky::ApplyTimeAndSpace()
{
    WorldTime& clock = kmCore->WorldTime();
    if (clock.TimeScale > MaxTimeScale)
        return;
    KorvanmereDateTime& now = clock.Now();
    SkyIndex = LocalPlayerGPS->ClimateSettings().SkyBase + StyleOffset(WeatherStyle, now);
    IsNight = now.IsNight();
    // Under rain or snow a night shows no stars: LoadCurrentSky then takes frame 0 of the
    // weather's own day sky.
    showNightSky = WeatherStyle == WeatherStyle::Normal;
    if (IsNight)
    {
        SkyFrame = 0;
        return;
    }
    // The curve's end value would give frame 64: the day's frames stop at 63.
    const float progress = static_cast<float>(now.MinuteOfDay() - 360) / 720.0f;
    // 06:00 is minute 360 and gives progress 0, noon gives 0.5, and a curve value of 0.5 makes
    // frame 32. The float is clamped before the cast because converting an out-of-range value to
    // an integer is undefined; a non-finite one becomes frame 0.
    const float frame = SkyCurve.Evaluate(progress) * 64.0f;
    SkyFrame = std::isfinite(frame) ? std::clamp(static_cast<int32_t>(std::clamp(frame, 0.0f, 64.0f)), 0, lastDayFrame)
                                    : 0;
}

// `frame` is already mirrored, while the range check and the messages use SkyFrame, the value set
// from outside. On failure skyColors stays as it was, since the loaders write to it only after
// their checks pass.
bool KorvanmereSky::LoadCurrentSky(int32_t frame)
{
    const bool night = IsNight && showNightSky;
    // The night picture has no frames, so its key uses 0. Day frames 23 and 40 share one key, as
    // both need stored frame 23.
    const LoadKey key{SkyIndex, night ? 0 : frame, night};
    if (failedLoads.contains(key))
        return false;
    std::string error;
    const std::string& folder = kmCore->Vessa2Path();
    bool loaded = false;
    if (night)
        loaded = images->LoadNightSky(folder, SkyIndex, ShowStars, starChance, starColorIndices, random, skyColors,
                                      error);
    else if (SkyFrame < 0 || SkyFrame > lastDayFrame)
        error = fmt::format("sky frame {0} is outside 0-{1}", SkyFrame, lastDayFrame);
    else
        loaded = images->LoadDaySky(folder, SkyIndex, frame, skyColors, error);
    if (loaded)
        return true;
    failedLoads.insert(key);
    Log::Error(fmt::format("KorvanmereSky: {0} (sky {1}, frame {2}{3}); the sky keeps its last pictures.", error,
                           SkyIndex, SkyFrame, night ? ", night" : ""));
    return false;
}

std::shared_ptr<Texture2D> KorvanmereSky::MakeTexture(const std::vector<Color32>& colors, const char* half) const
{
    const KMSize size = skyColors.imageSize;
    auto texture = std::make_shared<Texture2D>(size.Width, size.Height, TextureFormat::RGBA32, false);
    texture->SetName(fmt::format("Sky {0} {1}", SkyIndex, half));
    texture->SetPixels32(colors);
    // Clamping keeps filtering at the edge of a half from mixing in its opposite edge, which would
    // show as a seam where the halves meet.
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->SetFilterMode(kmCore->MaterialReader().SkyFilterMode);
    texture->Upload(false, true);
    return texture;
}

void KorvanmereSky::MakeTextures(bool flip)
{
    // Each texture is named after the half of the picture it shows.
    westTexture = flip ? MakeTexture(skyColors.east, "east") : MakeTexture(skyColors.west, "west");
    eastTexture = flip ? MakeTexture(skyColors.west, "west") : MakeTexture(skyColors.east, "east");
    SetSkyFogColor();
}

void KorvanmereSky::SetSkyFogColor()
{
    // The fog gets the untinted colour. The camera gets the tinted one, to match the halves, which
    // DrawHalves multiplies by the same tint.
    cameraClearColor = skyColors.clearColor;
    const Color clear = skyColors.clearColor * SkyTintColor * 2.0f * SkyColorScale;
    myCamera->SetBackgroundColor(clear);

    // Indoors the scene fog is the black indoor fog: the sky leaves it alone.
    if (GameServices::Place().inside)
        return;
    km::WeatherManager* weather = weatherManager.Get();
    const bool heavyFog = weather && weather->CurrentOutdoorFogSettings().fogMode == FogMode::Exponential &&
                          weather->CurrentOutdoorFogSettings().density > weather->RainyFogSettings.density;
    SceneLighting::SetFogColor(heavyFog ? Color::gray() : cameraClearColor);
}

void KorvanmereSky::UpdateSkyRects()
{
    const int32_t screenWidth = AScreen::width();
    const int32_t screenHeight = AScreen::height();
    const auto width = static_cast<float>(static_cast<int32_t>(static_cast<float>(screenWidth) * skyScale));
    const float height = static_cast<float>(screenHeight) * skyScale;
    const float centre = static_cast<float>(screenWidth) * 0.5f;

    const Vector3 angles = mainCamera->transform().eulerAngles();
    // Heading as -180 to 180, so 270 becomes -90.
    const float yaw = angles.y < 180.0f ? angles.y : angles.y - 360.0f;
    float westX = 0.0f;
    float eastX = 0.0f;
    if (yaw >= 0.0f)
    {
        // With a width of 1300 on a 1000 pixel screen, yaw 0 puts west at 500 and east at -800, so
        // they meet mid-screen. At yaw 90 west is centred at -150 and east changes sides to 1150;
        // it is off screen on both sides of that jump.
        const auto x = static_cast<float>(static_cast<int32_t>(centre - width * yaw / 180.0f));
        westX = x;
        eastX = yaw < 90.0f ? x - width : x + width;
    }
    else
    {
        // The mirror case: yaw -90 centres east at -150. At -180 east is at 500 and west at -800,
        // which continues what the other branch reaches just below 180.
        const auto x = static_cast<float>(static_cast<int32_t>(centre + width * (-1.0f - yaw / 180.0f)));
        eastX = x;
        westX = yaw < -90.0f ? x - width : x + width;
    }

    const float pitch = std::tan(angles.x * Mathf::Deg2Rad);
    const float focal = -1.0f / std::tan(mainCamera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
    // At level pitch on a 1000 pixel high screen this is -300 - 500 = -800, so the 1300 pixel
    // picture ends at mid-screen. With a 90 degree field of view, a pitch angle of 45 moves it up
    // by 500, just off the top. Angles such as 350 need no wrapping, because the tangent repeats
    // every 180 degrees.
    float y = -(height - static_cast<float>(screenHeight)) - static_cast<float>(screenHeight / 2) +
              pitch * focal * 0.5f * static_cast<float>(screenHeight);
    // At 0 the picture's top edge meets the screen's top, so a steep upward view cannot pull it
    // further down and open a gap above it.
    y = std::clamp(y, -height, 0.0f);

    westRect = Rect(westX, y, width, height);
    eastRect = Rect(eastX, y, width, height);
}

void KorvanmereSky::OnPostRender(Camera& camera)
{
    if (&camera != myCamera.Get() || !mainCamera)
        return;
    UpdateSkyRects();
    if (westTexture && eastTexture)
    {
        // Must come before DrawHalves, which reads the resulting viewport through pixelRect.
        camera.SetRect(mainCamera->rect());
        DrawHalves(camera);
    }
}

void KorvanmereSky::DrawHalves(Camera& camera)
{
    // The halves are laid out over the whole screen (top-left origin) and
    // drawn into the camera's viewport of its target.
    const float screenWidth = static_cast<float>(std::max(1, AScreen::width()));
    const float screenHeight = static_cast<float>(std::max(1, AScreen::height()));
    const PixelRect viewport = camera.pixelRect();
    const float scaleX = static_cast<float>(viewport.width) / screenWidth;
    const float scaleY = static_cast<float>(viewport.height) / screenHeight;
    // The viewport counts from the target's bottom, the quads from its top: a viewport at y 200
    // and 800 high in a 1000 pixel target starts at 0.
    const float top = static_cast<float>(camera.targetHeight() - (viewport.y + viewport.height));
    const auto place = [&](const Rect& r) {
        return Rect(static_cast<float>(viewport.x) + r.x * scaleX, top + r.y * scaleY, r.width * scaleX,
                    r.height * scaleY);
    };

    // A tint of 0.5 grey shows the pictures as they are, as for the clear colour.
    const Color tint = SkyTintColor * 2.0f * SkyColorScale;
    GuiQuadStyle style;
    style.alphaBlend = false;
    // The halves are larger than the screen, so without the scissor they would spill over the
    // viewport's edges into the rest of the target.
    style.scissor = Rect(static_cast<float>(viewport.x), top, static_cast<float>(viewport.width),
                         static_cast<float>(viewport.height));
    GraphicsDevice& device = Graphics::device();
    style.texture = westTexture.get();
    device.DrawGuiQuad(style, {place(westRect), fullTextureRect, Color(tint.r, tint.g, tint.b, 1.0f)});
    style.texture = eastTexture.get();
    device.DrawGuiQuad(style, {place(eastRect), fullTextureRect, Color(tint.r, tint.g, tint.b, 1.0f)});
    device.FlushGui();
}

} // namespace km
