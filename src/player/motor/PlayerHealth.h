#pragma once

#include "engine/Event.h"
#include "engine/scene/Component.h"

#include <any>
#include <cstdint>
#include <string>

namespace km {

// Turns the player's damaging falls and the health losses that enemies and
// action objects send ("ApplyPlayerFallDamage" with the fall height,
// "RemoveHealth" with the amount) into lost health of the player's entity.
// Each removal raises OnHealthRemoved (the HUD's damage flash listens). On
// the player's object. Main thread only.
class PlayerHealth : public Component
{
public:
    static constexpr const char* ApplyPlayerFallDamageMessage = "ApplyPlayerFallDamage";
    static constexpr const char* RemoveHealthMessage = "RemoveHealth";

    // (fall height - 5) x 5, truncated.
    void ApplyPlayerFallDamage(float fallDistance);
    void RemoveHealth(int32_t amount);

    bool ReceiveMessage(const std::string& message, const std::any& argument) override;

    // Raised with the amount after health was removed from the entity.
    Event<int32_t>& OnHealthRemoved() { return onHealthRemoved; }

private:
    Event<int32_t> onHealthRemoved;
};

} // namespace km
