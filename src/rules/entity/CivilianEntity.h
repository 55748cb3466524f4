#pragma once

#include "rules/entity/KorvanmereEntity.h"

namespace km {

// The entity of a town person: one hit point.
class CivilianEntity : public KorvanmereEntity
{
public:
    explicit CivilianEntity(KorvanmereEntityBehaviour* entityBehaviour) : KorvanmereEntity(entityBehaviour) {}

    void SetEntityDefaults() override;
};

} // namespace km
