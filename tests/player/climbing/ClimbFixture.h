#pragma once

#include "../motor/MotorFixture.h"

#include "core/content/ContentServices.h"
#include "core/settings/SettingsManager.h"
#include "fixtures/LogCapture.h"
#include "player/climbing/ClimbingMotor.h"
#include "player/climbing/HangingMotor.h"
#include "player/climbing/RappelMotor.h"
#include "player/motor/MotionServices.h"
#include "utility/Dice100.h"

#include <string>

namespace km::fixtures {

// The player before walls, ledges and ceilings made of mesh colliders in
// code, the localized texts answering their own keys, the percentile dice
// fixed when asked.
class ClimbFixture : public MotorFixture
{
protected:
    ClimbingMotor* climbing = nullptr;
    RappelMotor* rappel = nullptr;
    HangingMotor* hanging = nullptr;

    ClimbFixture()
    {
        MotionServices::Reset();
        ContentServices::GetLocalizedText = [](std::string_view key) { return std::string(key); };
    }
    ~ClimbFixture() override
    {
        Dice100::SetSource({});
        MotionServices::Reset();
    }

    void BuildClimber(const Vector3& feet = Vector3::zero())
    {
        BuildPlayer(feet);
        climbing = player->GetComponent<ClimbingMotor>();
        rappel = player->GetComponent<RappelMotor>();
        hanging = player->GetComponent<HangingMotor>();
    }

    static void SetAdvancedClimbing(bool on) { KorvanmereCore::Settings().SetAdvancedClimbing(on); }
    // Every draw of the dice gives this value (0 to 99): 0 passes any chance
    // above 0, 99 fails any chance below 100.
    static void FixDice(int32_t value)
    {
        Dice100::SetSource([value](int32_t, int32_t) { return value; });
    }
    int32_t ClimbingTallies() const
    {
        return entity.skillTallies[static_cast<size_t>(KMCareer::Skills::Climbing)];
    }
    // A wall of mesh across x, its near face at z = `nearZ`, `height` high from y = 0.
    static MeshCollider* AddWall(float nearZ, float height = 10.0f, float width = 20.0f)
    {
        return AddMeshBox("wall", Vector3(0.0f, height * 0.5f, nearZ + 0.5f), Vector3(width, height, 1.0f));
    }
    // Steps until the predicate holds (at most `steps`); the steps taken, or -1.
    template <class Predicate>
    static int32_t StepsUntil(Predicate predicate, int32_t steps = 500)
    {
        for (int32_t i = 1; i <= steps; ++i)
        {
            Step();
            if (predicate())
                return i;
        }
        return -1;
    }
};

} // namespace km::fixtures
