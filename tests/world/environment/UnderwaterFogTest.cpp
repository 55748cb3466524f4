/*
 * Moves a camera above and below a water level and checks the fog that UnderwaterFog writes to
 * SceneLighting. A snapshot type reads and writes the scene's fog as one value, so a test can put
 * a fog in place, call UpdateFog and compare the whole result. Near the surface the density rises
 * with depth, and on surfacing the earlier fog has to return.
 */
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneLighting.h"
#include "engine/scene/SceneObject.h"
#include "world/environment/UnderwaterFog.h"

#include <gtest/gtest.h>

namespace km {
namespace {

struct SceneFog
{
    FogMode mode;
    float density;
    float start;
    float end;
    Color color;

    static SceneFog Current()
    {
        return {SceneLighting::fogMode(), SceneLighting::fogDensity(), SceneLighting::fogStartDistance(),
                SceneLighting::fogEndDistance(), SceneLighting::fogColor()};
    }
    void Apply() const
    {
        SceneLighting::SetFogMode(mode);
        SceneLighting::SetFogDensity(density);
        SceneLighting::SetFogStartDistance(start);
        SceneLighting::SetFogEndDistance(end);
        SceneLighting::SetFogColor(color);
    }
    // Compares the floats exactly, which works because a restored fog should hold the very values
    // that were stored, with no arithmetic in between.
    bool operator==(const SceneFog&) const = default;
};

const Color waterColor{14.0f / 255.0f, 25.0f / 255.0f, 21.0f / 255.0f, 1.0f};

class UnderwaterFogTest : public ::testing::Test
{
protected:
    UnderwaterFogTest()
    {
        // The engine's scene state is shared between tests, so it is reset before the camera is
        // made and again in the destructor. The clear fog goes in after the reset.
        Engine::Reset();
        SceneObject* object = SceneObject::Create("MainCamera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<Camera>();
        clear.Apply();
    }
    ~UnderwaterFogTest() override { Engine::Reset(); }

    void CameraAt(float y) { camera->transform().SetPosition({3, y, -7}); }

    const SceneFog clear{FogMode::Linear, 0.0f, 0.0f, 2400.0f, {0.4f, 0.5f, 0.6f, 1.0f}};
    Camera* camera = nullptr;
};

TEST_F(UnderwaterFogTest, WaterFogThickensOverTwoHundredthsBelowTheSurface)
{
    struct Case
    {
        float waterLevel;
        float cameraHeight;
        float density; // 0: the clear fog
    };
    // Water level 0: the fog begins below 0.08 and is full from 0.06 down;
    // a level of 40 classic units lies one scene unit lower.
    const Case cases[] = {
        {0, 0.5f, 0}, {0, 0.09f, 0}, {0, 0.07f, 0.125f}, {0, 0.06f, 0.25f}, {0, -3.0f, 0.25f},
        {40, -0.5f, 0}, {40, -0.93f, 0.125f}, {40, -1.0f, 0.25f},
    };
    // At level 0 a camera at 0.07 is halfway from 0.08 to 0.06, which gives half of 0.25, or
    // 0.125. At level 40 the band lies from -0.92 to -0.94, so -0.93 is again halfway.
    for (const Case& c : cases)
    {
        clear.Apply();
        // A new object for each case, so that no fog remembered from the case before can be given
        // back.
        UnderwaterFog fog;
        CameraAt(c.cameraHeight);
        fog.UpdateFog(c.waterLevel);
        const SceneFog now = SceneFog::Current();
        if (c.density == 0)
            EXPECT_EQ(now, clear) << c.cameraHeight;
        else
        {
            EXPECT_EQ(now.mode, FogMode::Exponential) << c.cameraHeight;
            // The density climbs by 0.25 over 0.02 units, or 12.5 per unit, so a rounding error in
            // the height is multiplied; hence the wide tolerance.
            EXPECT_NEAR(now.density, c.density, 1e-3f) << c.cameraHeight;
            EXPECT_EQ(now.color, waterColor) << c.cameraHeight;
        }
    }
}

TEST_F(UnderwaterFogTest, SurfacingGivesBackTheFogOfWhenTheCameraWentUnder)
{
    UnderwaterFog fog;
    CameraAt(1.0f);
    // Updates once above water under the clear fog. If that fog were remembered here, the end of
    // the test would find it instead of the rainy one.
    fog.UpdateFog(0);
    // The fog changes while the camera is still above water (the weather, say).
    const SceneFog rainy{FogMode::Exponential, 0.003f, 0.0f, 0.0f, {0.5f, 0.5f, 0.5f, 1.0f}};
    rainy.Apply();
    fog.UpdateFog(0);

    // Goes down through the band and back up into it. Saving the fog on any of the later updates
    // would store the water's own colour and lose the rainy fog.
    for (float y : {0.07f, 0.0f, -0.5f, 0.065f})
    {
        CameraAt(y);
        fog.UpdateFog(0);
        EXPECT_EQ(SceneLighting::fogColor(), waterColor);
    }
    CameraAt(0.2f);
    fog.UpdateFog(0);
    EXPECT_EQ(SceneFog::Current(), rainy);
}

} // namespace
} // namespace km
