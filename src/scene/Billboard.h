#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "scene/BillboardSummary.h"

#include <cstdint>
#include <memory>

namespace km {

class Material;
class Texture2D;

// A sprite: a classic flat drawn as an upright quad that faces the camera.
// It carries the sprite's summary and declares how a sprite gets its
// material, its person or flat data and its placement. KorvanmereBillboard
// is the standard sprite; animated townspeople derive their own.
class Billboard : public Component
{
public:
    const BillboardSummary& Summary() const { return summary; }

    virtual int32_t FramesPerSecond() const = 0;
    virtual void SetFramesPerSecond(int32_t value) = 0;
    // Destroy the object after one pass through the frames.
    virtual bool OneShot() const = 0;
    virtual void SetOneShot(bool value) = 0;
    // Also tilt to follow the camera's pitch.
    virtual bool FaceY() const = 0;
    virtual void SetFaceY(bool value) = 0;

    virtual void SetRMBPeopleData(const KMBlock::RmbBlockPeopleRecord& person) = 0;
    virtual void SetRMBPeopleData(int32_t factionID, int32_t flags, int64_t position = 0) = 0;
    virtual void SetRDBResourceData(const KMBlock::RdbFlatResource& resource) = 0;

    // The material and quad of a classic texture record; null when none
    // could be made.
    virtual std::shared_ptr<Material> SetMaterial(int32_t archive, int32_t record, int32_t frame = 0) = 0;
    // A sprite of a ready texture and a size in scene units.
    virtual std::shared_ptr<Material> SetMaterial(const std::shared_ptr<Texture2D>& texture, const Vector2& size,
                                                  bool isLightArchive = false) = 0;

    // Raises the object by half its height, so that a sprite placed at
    // floor level stands on it.
    virtual void AlignToBase() = 0;

protected:
    Billboard() = default;
    Billboard(const Billboard& other) = default;

    BillboardSummary summary;
};

} // namespace km
