#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace km {

// On a town's gate model: shut at night (model 447), open by day (model
// 446), following the world clock each frame.
class KorvanmereCityGate : public Component
{
public:
    static constexpr uint32_t OpenModelID = 446;
    static constexpr uint32_t ClosedModelID = 447;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereCityGate>(*this); }

    bool IsOpen() const { return isOpen; }
    // Stores the state and shows the open or shut gate in the current climate.
    void SetOpen(bool open);
    void Toggle() { SetOpen(!isOpen); }

protected:
    void Update() override;

private:
    bool isOpen = true;
};

} // namespace km
