#pragma once

// What both halves of the dungeon block layout share: the readiness check,
// the scene position of a block object and the enumeration checks.
#include "classic_data/blocks/KMBlock.h"
#include "core/content/KorvanmereCore.h"
#include "engine/math/Vector3.h"
#include "scene/readers/MeshReader.h"

namespace km::rdb {

inline bool RootReady()
{
    if (KorvanmereCore::Instance()->IsReady())
        return true;
    KorvanmereCore::LogMessage("RDBLayout: KorvanmereCore component is not ready. Have you set your Vessa2 path?");
    return false;
}

// Classic positions grow downward on y.
inline Vector3 ScenePosition(const KMBlock::RdbObject& obj)
{
    constexpr float scale = MeshReader::GlobalScale;
    return {obj.XPos * scale, -obj.YPos * scale, obj.ZPos * scale};
}

inline bool IsDefinedActionFlag(int32_t value)
{
    using F = KMBlock::RdbActionFlags;
    switch (static_cast<F>(value))
    {
    case F::None: case F::Translation: case F::PositiveX: case F::NegativeX: case F::PositiveY:
    case F::NegativeY: case F::PositiveZ: case F::NegativeZ: case F::Rotation: case F::CastSpell:
    case F::ShowText: case F::ShowTextWithInput: case F::Teleport: case F::LockDoor: case F::UnlockDoor:
    case F::OpenDoor: case F::CloseDoor: case F::Hurt21: case F::Hurt22: case F::Hurt23: case F::Hurt24:
    case F::Hurt25: case F::Poison: case F::Unknown27: case F::DrainMagicka: case F::Dialogue:
    case F::Activate: case F::SetGlobalVar: case F::Unknown32: case F::Unknown50: case F::DoorText:
    case F::Unknown100:
        return true;
    }
    return false;
}

// The whole value counts: a trigger field with lock bits set is no trigger.
inline bool IsDefinedTriggerFlag(int64_t value)
{
    return value == 0 || value == 1 || value == 2 || value == 3 || value == 5 || value == 6 || value == 8 ||
           value == 9 || value == 10;
}

} // namespace km::rdb
