/*
 * Supplies the shared groundwork for building scene objects: their names, door records, ground
 * placement, template copies, animal sounds, location lookup and matrix splitting. Most functions
 * work only on their arguments. The exception is the enemy table, which is fetched through the
 * SceneBuildingServices hook on first successful use and then kept until ResetStatics. Both ground
 * alignments share one ray test, and DecomposeMatrix strips the scale before QuaternionFromMatrix
 * reads the rotation.
 */
#include "scene/factory/SceneObjectHelper.h"

#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "utility/KMCLayerMasks.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "scene/factory/SceneBuildingServices.h"
#include "sound/KorvanmereAudioSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace km {

namespace {

// |value| with the sign of `sign`; a zero sign (either zero) counts as positive.
float WithSignOf(float value, float sign)
{
    return sign < 0.0f ? -std::fabs(value) : std::fabs(value);
}

// The point `height` × 0.52 above the ground under `position`, if any.
std::optional<Vector3> StandingPoint(const Vector3& position, float height, float distance)
{
    // Starting 0.2 higher lets a position lying on the ground, or slightly under it, still find
    // that ground. The lift counts towards the distance, so a distance of 2 reaches 1.8 below the
    // position.
    const auto hit = Physics::RayHit(position + Vector3(0.0f, 0.2f, 0.0f), Vector3::down(), distance,
                                     KMCLayerMasks::CorporealMask());
    if (!hit)
        return std::nullopt;
    // For an object whose origin is at its middle, half the height would just touch the ground;
    // the extra 0.02 leaves a small gap. A height of 2 gives 1.04 above the hit.
    return hit->point + Vector3(0.0f, height * 0.52f, 0.0f);
}

// The optional tells "not fetched yet" from "fetched but empty", so an empty table from the hook
// is kept too and not asked for again.
std::optional<std::unordered_map<int32_t, MobileEnemy>>& EnemyRecords()
{
    static std::optional<std::unordered_map<int32_t, MobileEnemy>> records;
    return records;
}

} // namespace

std::string SceneObjectHelper::GetGoModelName(uint32_t modelID) { return fmt::format("KorvanmereMesh [ID={0}]", modelID); }

std::string SceneObjectHelper::GetGoFlatName(int32_t textureArchive, int32_t textureRecord)
{
    // The archive is padded to at least three digits, so archive 7 becomes TEXTURE.007. Custom
    // activations are looked up by this name, so changing the format breaks those lookups.
    return fmt::format("KorvanmereBillboard [TEXTURE.{0:03}, Index={1}]", textureArchive, textureRecord);
}

std::string SceneObjectHelper::GetLocationName(const std::string& regionName, const std::string& locationName)
{
    return fmt::format("KorvanmereLocation [Region={0}, Name={1}]", regionName, locationName);
}

std::string SceneObjectHelper::GetBlockName(const std::string& blockName)
{
    return fmt::format("KorvanmereBlock [{0}]", blockName);
}

bool SceneObjectHelper::IsStaticGeometry(const SceneObject* object)
{
    return object && object->CompareTag(TagStaticGeometry);
}

std::vector<StaticDoor> SceneObjectHelper::GetStaticDoors(const ModelData& modelData, int32_t blockIndex,
                                                          int32_t recordIndex, const Matrix4x4& buildingMatrix)
{
    std::vector<StaticDoor> doors;
    doors.reserve(modelData.Doors.size());
    for (const ModelDoor& modelDoor : modelData.Doors)
    {
        StaticDoor door;
        // The matrix is stored, not applied: centre, size and normal below stay in the model's own
        // space, and users of the record must transform them.
        door.buildingMatrix = buildingMatrix;
        door.doorType = modelDoor.Type;
        door.blockIndex = blockIndex;
        door.recordIndex = recordIndex;
        door.doorIndex = modelDoor.Index;
        door.centre = (modelDoor.Vert0 + modelDoor.Vert2) * 0.5f;
        const Vector3 d = modelDoor.Vert2 - modelDoor.Vert0;
        // The width is the larger horizontal extent, so it works for a door along either axis. A
        // diagonal of (0, 2.5, 1) gives the size (1, 2.5, 1): the depth equals the width, so the
        // box covers the door whichever way it faces.
        door.size.x = std::max(std::fabs(d.x), std::fabs(d.z));
        door.size.y = std::max(std::fabs(d.y), door.size.x);
        door.size.z = std::min(std::fabs(d.y), door.size.x);
        door.normal = modelDoor.Normal;
        doors.push_back(door);
    }
    return doors;
}

void SceneObjectHelper::AlignBillboardToGround(SceneObject& object, const Vector2& size, float distance)
{
    if (const auto point = StandingPoint(object.transform().position(), size.y, distance))
        object.transform().SetPosition(*point);
}

void SceneObjectHelper::AlignControllerToGround(CharacterController* controller, float distance)
{
    if (!controller)
        return;
    Transform& transform = controller->transform();
    if (const auto point = StandingPoint(transform.position(), controller->height(), distance))
        transform.SetPosition(*point);
}

SceneObject* SceneObjectHelper::InstantiateTemplate(std::string_view templateName, const std::string& name,
                                                    Transform* parent, const Vector3& position)
{
    if (templateName.empty())
        return nullptr;
    SceneObject* copy = Templates::Instantiate(templateName, parent, position);
    // The copy may be null for an unknown template, so it is tested before renaming; an empty name
    // keeps the name the copy came with.
    if (copy && !name.empty())
        copy->SetName(name);
    return copy;
}

void SceneObjectHelper::AddAnimalAudioSource(SceneObject& object, int32_t record)
{
    // Only the horses have a sound of their own among the animal sounds.
    const int32_t soundIndex = record == 0 || record == 1 ? static_cast<int32_t>(SoundClips::AnimalHorse) : -1;
    // Existing components are reused, so a template that already carries them, or a second call,
    // does not end up with two.
    AudioSource* source = object.GetComponent<AudioSource>();
    if (!source)
        source = object.AddComponent<AudioSource>();
    source->SetMaxDistance(AnimalSoundMaxDistance);
    KorvanmereAudioSource* sounds = object.GetComponent<KorvanmereAudioSource>();
    if (!sounds)
        sounds = object.AddComponent<KorvanmereAudioSource>();
    sounds->SetSound(soundIndex, AudioPresets::PlayRandomlyIfPlayerNear, 1.0f);
}

bool SceneObjectHelper::FindMultiNameLocation(const std::string& multiName, KMLocation& locationOut)
{
    // Cleared first so that the early returns below leave an empty record and not the caller's old
    // data.
    locationOut = KMLocation{};
    if (multiName.empty())
        return false;
    const size_t slash = multiName.find('/');
    // Exactly one slash is accepted: "A/B" splits into "A" and "B", while "A" and "A/B/C" are
    // logged and refused.
    if (slash == std::string::npos || multiName.find('/', slash + 1) != std::string::npos)
    {
        KorvanmereCore::LogMessage(
            fmt::format("Multi name '{0}' does not follow the structure RegionName/LocationName.", multiName));
        return false;
    }
    IContentReader* reader = KorvanmereCore::Instance()->ContentReader();
    if (!reader)
        return false;
    return reader->GetLocation(multiName.substr(0, slash), multiName.substr(slash + 1), locationOut);
}

void SceneObjectHelper::DecomposeMatrix(const Matrix4x4& m, Vector3& translation, Quaternion& rotation,
                                        Vector3& scale)
{
    const Vector4 c0 = m.GetColumn(0), c1 = m.GetColumn(1), c2 = m.GetColumn(2), c3 = m.GetColumn(3);
    // The first three columns are the object's axes after rotation and scaling, so their lengths
    // are the scales.
    scale = Vector3(Vector3(c0.x, c0.y, c0.z).magnitude(), Vector3(c1.x, c1.y, c1.z).magnitude(),
                    Vector3(c2.x, c2.y, c2.z).magnitude());
    Matrix4x4 unit = Matrix4x4::identity();
    for (int row = 0; row < 3; ++row)
    {
        // Dividing by the length leaves a unit axis: a column (0, 0, 2) has scale 2 and becomes
        // (0, 0, 1). A zero-length axis is set to zeros to avoid dividing by zero.
        unit(row, 0) = scale.x > 0.0f ? m(row, 0) / scale.x : 0.0f;
        unit(row, 1) = scale.y > 0.0f ? m(row, 1) / scale.y : 0.0f;
        unit(row, 2) = scale.z > 0.0f ? m(row, 2) / scale.z : 0.0f;
    }
    translation = Vector3(c3.x, c3.y, c3.z);
    rotation = QuaternionFromMatrix(unit);
}

Quaternion SceneObjectHelper::QuaternionFromMatrix(const Matrix4x4& m)
{
    const float m00 = m(0, 0), m11 = m(1, 1), m22 = m(2, 2);
    Quaternion q;
    // Each component's size comes from the diagonal. Rounding can push a sum slightly below zero,
    // and max keeps the square root from returning NaN. A quarter turn about y has the diagonal
    // (0, 1, 0), giving w and y about 0.707 and x and z 0.
    q.w = std::sqrt(std::max(0.0f, 1.0f + m00 + m11 + m22)) * 0.5f;
    q.x = std::sqrt(std::max(0.0f, 1.0f + m00 - m11 - m22)) * 0.5f;
    q.y = std::sqrt(std::max(0.0f, 1.0f - m00 + m11 - m22)) * 0.5f;
    q.z = std::sqrt(std::max(0.0f, 1.0f - m00 - m11 + m22)) * 0.5f;
    // The roots lose the signs, so they are taken from the off-diagonal differences, with w kept
    // non-negative. For that quarter turn m(0, 2) - m(2, 0) is 1 - (-1) = 2, so y stays positive.
    q.x = WithSignOf(q.x, m(2, 1) - m(1, 2));
    q.y = WithSignOf(q.y, m(0, 2) - m(2, 0));
    q.z = WithSignOf(q.z, m(1, 0) - m(0, 1));
    return q;
}

const std::unordered_map<int32_t, MobileEnemy>& SceneObjectHelper::EnemyDict()
{
    auto& records = EnemyRecords();
    // Once records are held the hook is not called again, so registering a different one has no
    // effect until ResetStatics.
    if (!records && SceneBuildingServices::BuildEnemyDict)
        records = SceneBuildingServices::BuildEnemyDict();
    // Asked before the creatures registered their records: an empty answer
    // that is not kept, so the records are found once they are.
    static const std::unordered_map<int32_t, MobileEnemy> none;
    return records ? *records : none;
}

// Destroys the held table, so references obtained earlier from EnemyDict must not be used
// afterwards; the next EnemyDict call asks the hook again.
void SceneObjectHelper::ResetStatics() { EnemyRecords().reset(); }

} // namespace km
