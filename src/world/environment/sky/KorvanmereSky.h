#pragma once

#include "classic_data/images/KMSize.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Curve.h"
#include "engine/math/Rect.h"
#include "engine/render/CameraHook.h"
#include "engine/scene/Handle.h"
#include "world/environment/SeededRandom.h"
#include "world/environment/sky/WeatherStyle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace km {

class Camera;
class KorvanmereCore;
class PlayerGPS;
class SkyImages;
class Texture2D;
class WeatherManager;

// The painted sky behind the world. It sits on its own camera, which draws
// before the main camera and no scene objects: it clears to a colour of the
// sky picture and, after it has drawn, paints a west and an east half of the
// picture as screen rectangles that slide with the main camera's heading
// and pitch. With the content root's Option_AutomateSky the pictures follow
// the climate of the player's map pixel, the season, the weather's sky
// style and the time of day; at night a starry night picture is shown. The
// pictures come from the classic sky files ("SKYnn.DAT", "NITEnnI0.IMG") or
// from replacement textures of fixed names, and are made into textures only
// when the sky index, frame or night flag changes.
class KorvanmereSky : public CameraHook
{
public:
    // The current pictures as colours (rows bottom-up).
    struct SkyColors
    {
        std::vector<Color32> west;
        std::vector<Color32> east;
        Color clearColor; // components 0..1
        KMSize imageSize;
    };

    // Above this clock time scale the sky stops following the clock.
    static inline float MaxTimeScale = 2000.0f;

    static constexpr int32_t myCameraDepth = -3;
    static constexpr int32_t skyNativeWidth = 512;
    static constexpr int32_t skyNativeHalfWidth = 256;
    static constexpr int32_t skyNativeHeight = 220;
    static constexpr float skyScale = 1.3f;

    // Put the sky camera 3 below the main camera in drawing order.
    bool AutoCameraSetup = true;
    // The tracker whose climate is used; the player's when not set.
    Handle<PlayerGPS> LocalPlayerGPS;
    // Classic sky file number ("SKY{0:00}.DAT").
    int32_t SkyIndex = 16;
    // Frame of the day sky, 0-63: frames 32-63 show frames 31-0 with the
    // halves swapped.
    int32_t SkyFrame = 31;
    bool IsNight = false;
    // Scatter stars on the classic night sky.
    bool ShowStars = true;
    Color SkyTintColor{0.5f, 0.5f, 0.5f, 1.0f};
    float SkyColorScale = 1.0f;
    // Day progress 0-1 (06:00 to 18:00) to frame progress 0-1.
    Curve SkyCurve;
    // Set by the weather.
    km::WeatherStyle WeatherStyle = km::WeatherStyle::Normal;

    KorvanmereSky();
    ~KorvanmereSky() override;

    // The sky's own camera; nullptr before its first frame or without one.
    // The sky registers it with the retro view (RetroViewServices::SkyCamera).
    Camera* SkyCamera() const;

    // --- what is shown (for the game's diagnostics and tests) ---
    const SkyColors& Colors() const { return skyColors; }
    const std::shared_ptr<Texture2D>& WestTexture() const { return westTexture; }
    const std::shared_ptr<Texture2D>& EastTexture() const { return eastTexture; }
    // The clear colour of the current pictures, before the tint.
    const Color& CameraClearColor() const { return cameraClearColor; }
    // The screen rectangles of the halves, as last drawn (pixels from the
    // screen's top-left).
    const Rect& WestRect() const { return westRect; }
    const Rect& EastRect() const { return eastRect; }
    // The night picture may be shown (only in the season's own sky style).
    bool ShowNightSky() const { return showNightSky; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnPostRender(Camera& camera) override;

private:
    using LoadKey = std::tuple<int32_t, int32_t, bool>; // sky index, frame, night

    void SetupCameras();
    bool ReadyCheck() const;
    void ApplyTimeAndSpace();
    // Loads the pictures of the current values into skyColors; false when
    // they cannot be had (said once per index, frame and night flag).
    bool LoadCurrentSky(int32_t frame);
    void MakeTextures(bool flip);
    std::shared_ptr<Texture2D> MakeTexture(const std::vector<Color32>& colors, const char* half) const;
    void SetSkyFogColor();
    void UpdateSkyRects();
    void DrawHalves(Camera& camera);

    Handle<KorvanmereCore> kmCore;
    Handle<km::WeatherManager> weatherManager;
    Handle<Camera> mainCamera;
    Handle<Camera> myCamera;
    std::unique_ptr<SkyImages> images;
    std::shared_ptr<Texture2D> westTexture;
    std::shared_ptr<Texture2D> eastTexture;
    Color cameraClearColor;
    Rect fullTextureRect{0.0f, 0.0f, 1.0f, 1.0f};
    int32_t lastSkyIndex = -1;
    int32_t lastSkyFrame = -1;
    bool lastNightFlag = false;
    Rect westRect;
    Rect eastRect;
    SeededRandom random{0};
    bool showNightSky = true;
    SkyColors skyColors;
    float starChance = 0.004f;
    std::array<uint8_t, 6> starColorIndices{16, 32, 74, 105, 112, 120};
    // Pictures that could not be had: neither said nor tried again.
    std::set<LoadKey> failedLoads;
};

} // namespace km
