#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace km {

class SceneObject;

// Blood splashes and magic sparkles at hit points: one-shot sprites of the
// blood archive that remove themselves when their animation ends. Nothing
// shows while there is no content root. Main thread only.
class EnemyBlood : public Component
{
public:
    static constexpr int32_t bloodArchive = 380;
    static constexpr int32_t sparklesIndex = 3;
    static constexpr int32_t framesPerSecond = 10;
    // How far in front of the body a splash shows.
    static constexpr float frontOffset = 0.02f;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<EnemyBlood>(*this); }

    // The splash object, or nullptr when none could be made.
    SceneObject* ShowBloodSplash(int32_t bloodIndex, const Vector3& bloodPosition);
    SceneObject* ShowMagicSparkles(const Vector3& sparklesPosition);

private:
    SceneObject* ShowOneShot(int32_t record, const Vector3& position, const char* name);
};

} // namespace km
