#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "scene/doors/StaticBuilding.h"

#include <memory>
#include <vector>

namespace km {

// The buildings of a town block, on the block's root object (the holder).
class KorvanmereStaticBuildings : public Component
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereStaticBuildings>(*this); }

    std::vector<StaticBuilding> Buildings;

    // The first building whose box holds the point. A building's box stands
    // at its matrix's translation plus the holder's position (the holder's
    // rotation is not applied), turned like the matrix, on its base (its
    // centre half its height up) and 1 % larger than the model; the test
    // uses the world-axis-aligned box around it.
    bool HasHit(const Vector3& point, StaticBuilding& buildingOut) const;
};

} // namespace km
