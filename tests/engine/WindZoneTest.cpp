/*
 * Samples WindZone::WindAt at chosen points and times and compares the result with wind worked out
 * by hand. WindAt takes no zone and answers for the scene as a whole, so the test keeps one zone
 * blowing at a time. Turbulence is zero for the exact cases and is turned on only for the closing
 * range check, where the pulse is off instead.
 */
#include "EngineTestBase.h"

#include "engine/render/WindZone.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace km {
namespace {

using WindZoneTest = EngineTest;

// With these values the strength goes from 0.2 at time 0 to 0.2 * (1 + 1) = 0.4 at the crest.
WindZone* MakeZone(WindZone::Mode mode, const Vector3& position)
{
    SceneObject* object = SceneObject::Create("Wind");
    object->transform().SetPosition(position);
    WindZone* zone = object->AddComponent<WindZone>();
    zone->mode = mode;
    zone->windMain = 0.2f;
    zone->windTurbulence = 0.0f;
    zone->windPulseMagnitude = 1.0f;
    zone->windPulseFrequency = 0.25f;
    return zone;
}

TEST_F(WindZoneTest, TheWindPulsesAlongTheZoneOrOutwardsWithinItsRadius)
{
    EXPECT_FALSE(WindZone::AnyBlowing());
    EXPECT_EQ(WindZone::WindAt(Vector3::zero(), 0.0f), Vector3::zero()) << "no zone, no wind";
    WindZone* directional = MakeZone(WindZone::Mode::Directional, Vector3(50.0f, 0.0f, 0.0f));
    struct Case
    {
        const char* what;
        Vector3 at;
        float time;
        Vector3 wind;
    };
    // A pulse of 0.25 a second crests at 2 s, doubling the main strength.
    const std::vector<Case> directionalCases = {
        {"between pulses: the main strength forward, anywhere", {-300.0f, 4.0f, 90.0f}, 0.0f, {0, 0, 0.2f}},
        {"at the pulse's crest", {0, 0, 0}, 2.0f, {0, 0, 0.4f}},
        {"half way up the pulse", {0, 0, 0}, 1.0f, {0, 0, 0.3f}},
    };
    for (const Case& c : directionalCases)
        EXPECT_LT(Vector3::Distance(WindZone::WindAt(c.at, c.time), c.wind), 1e-5f) << c.what;

    // Switched off so that its wind does not add to the spherical cases.
    directional->SetEnabled(false);
    WindZone* spherical = MakeZone(WindZone::Mode::Spherical, Vector3(10.0f, 0.0f, 0.0f));
    spherical->radius = 8.0f;
    // The strength falls linearly to the radius: 4 of 8 units out leaves 0.2 * (1 - 4/8) = 0.1,
    // and 6 units leaves 0.2 * (1 - 6/8) = 0.05.
    const std::vector<Case> sphericalCases = {
        {"outwards, full strength fading to half at half the radius", {14.0f, 0.0f, 0.0f}, 0.0f, {0.1f, 0, 0}},
        {"beside it, sideways and weaker further out", {10.0f, 0.0f, 6.0f}, 0.0f, {0, 0, 0.05f}},
        {"nothing beyond the radius", {19.0f, 0.0f, 0.0f}, 0.0f, {0, 0, 0}},
    };
    for (const Case& c : sphericalCases)
        EXPECT_LT(Vector3::Distance(WindZone::WindAt(c.at, c.time), c.wind), 1e-5f) << c.what;

    // Turbulence stays within its strength either side of the main wind.
    spherical->sceneObject().SetActive(false);
    directional->SetEnabled(true);
    directional->windTurbulence = 0.1f;
    directional->windPulseMagnitude = 0.0f;
    // Time and place both change with each step, and the strength must stay within 0.2 plus or
    // minus 0.1, with a little room for float rounding.
    for (int32_t step = 0; step < 200; ++step)
    {
        const float time = 0.37f * static_cast<float>(step);
        const float strength = WindZone::WindAt(Vector3(3.0f * static_cast<float>(step), 0.0f, 1.0f), time).z;
        EXPECT_GE(strength, 0.1f - 1e-5f) << time;
        EXPECT_LE(strength, 0.3f + 1e-5f) << time;
    }
}

} // namespace
} // namespace km
