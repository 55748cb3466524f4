/*
 * Draws a flat sprite, turns it towards the camera and plays its frames. SetMaterial picks a
 * texture source, builds the quad and records the result in the summary, which the later steps
 * read: SetRDBResourceData, AlignToBase and the animation. Update starts the animation routine
 * when the summary says the material is animated, and the routine calls StepFrame once per frame
 * time. The routine handle and the restart flag together keep one animation running, and OnDisable
 * sets them up for a new start.
 */
#include "scene/KorvanmereBillboard.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/SceneObject.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/RootReady.h"
#include "scene/dungeons/RDBLayout.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/MeshReader.h"
#include "scene/readers/TextureReplacement.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace km {

namespace {

// These record numbers have their meaning within editorArchive only; SetRDBResourceData checks the
// archive before it compares them.
constexpr int32_t startMarkerRecord = 10;
constexpr int32_t fixedEnemyRecord = 16;
// A trigger box no thinner than this, so that rays find the flat quad.
constexpr float minimumTriggerDepth = 0.1f;

// Without a game manager or its start behaviour the answer is false, so markers stay hidden.
bool ShowEditorFlats()
{
    if (!GameManager::HasInstance())
        return false;
    const StartGameBehaviour* start = GameManager::Instance()->StartGameBehaviour();
    return start && start->ShowEditorFlats;
}

} // namespace

// The component handles, the running routine and the restart flag are not copied but take their
// defaults. The copy therefore finds its own components and starts its own animation instead of
// holding on to the source's.
KorvanmereBillboard::KorvanmereBillboard(const KorvanmereBillboard& other)
    : Billboard(other), framesPerSecond(other.framesPerSecond), oneShot(other.oneShot), faceY(other.faceY)
{
}

// ------------------------------------------------------------------ lifecycle

void KorvanmereBillboard::Awake()
{
    meshFilter = GetComponent<MeshFilter>();
    if (!meshFilter)
        meshFilter = sceneObject().AddComponent<MeshFilter>();
    meshRenderer = GetComponent<MeshRenderer>();
    if (!meshRenderer)
        meshRenderer = sceneObject().AddComponent<MeshRenderer>();
}

void KorvanmereBillboard::Start()
{
    // The camera is looked up here and not again later. If no object has the tag, the handle stays
    // empty and FaceCamera leaves the sprite's rotation alone.
    if (SceneObject* cameraObject = SceneObject::FindWithTag("MainCamera"))
        mainCamera = cameraObject->GetComponent<Camera>();
    // Fetched again so that a filter or renderer exchanged since Awake is the one used from here
    // on.
    meshFilter = GetComponent<MeshFilter>();
    meshRenderer = GetComponent<MeshRenderer>();
    // Editor markers stay in the scene (layouts and culling find them) but
    // are not drawn.
    if (summary.FlatType == FlatTypes::Editor && meshRenderer && !ShowEditorFlats())
        meshRenderer->SetEnabled(false);
    ActiveSceneObjectDatabase::RegisterBillboard(&sceneObject());
}

void KorvanmereBillboard::Update()
{
    // The flag stays set while the material is still, so a sprite that gets an animated material
    // later starts on its next update. It is cleared before the routine starts because the routine
    // sets it again when it runs out of work.
    if (restartAnims && summary.AnimatedMaterial)
    {
        restartAnims = false;
        animation = StartRoutine(AnimateBillboard());
    }
    FaceCamera();
}

void KorvanmereBillboard::OnDisable()
{
    // The next update after the sprite is enabled again starts a new routine. CurrentFrame is not
    // reset, so the animation goes on from where it stopped.
    if (animation)
        StopRoutine(animation);
    animation = {};
    restartAnims = true;
}

bool KorvanmereBillboard::ReadyCheck()
{
    // Nothing else in this class fills kmCore, so a method that uses it must pass this check
    // first.
    return RootReady(kmCore, notReadyMessage);
}

// ------------------------------------------------------------------ data

void KorvanmereBillboard::SetRMBPeopleData(const KMBlock::RmbBlockPeopleRecord& person)
{
    SetRMBPeopleData(person.FactionID, person.Flags, person.Position);
}

void KorvanmereBillboard::SetRMBPeopleData(int32_t factionID, int32_t flags, int64_t position)
{
    summary.Flags = flags;
    summary.FactionOrMobileID = factionID;
    // Keeps the low 32 bits of the position, so the same position gives the same seed: 4294967301
    // becomes 5.
    summary.NameSeed = static_cast<int32_t>(position);
    summary.FixedEnemyType = MobileTypes::None;
}

// Call this after SetMaterial, which stores the Archive and Record tested below; called earlier,
// the marker data would be judged by the previous values.
void KorvanmereBillboard::SetRDBResourceData(const KMBlock::RdbFlatResource& resource)
{
    summary.Flags = resource.Flags;
    summary.FactionOrMobileID = resource.FactionOrMobileId;
    summary.FixedEnemyType = MobileTypes::None;
    summary.NameSeed = static_cast<int32_t>(resource.Position);
    if (summary.Archive != editorArchive)
        return;
    // A SoundIndex of 3 gives a water level of -24, while 0 means the block has no water.
    if (summary.Record == startMarkerRecord)
    {
        // The start marker carries the block's water level in 8-unit steps.
        summary.WaterLevel = resource.SoundIndex == 0 ? BillboardSummary::noWaterLevel
                                                      : static_cast<int16_t>(-8 * resource.SoundIndex);
        summary.CastleBlock = resource.Magnitude != 0;
    }
    else if (summary.Record == fixedEnemyRecord)
    {
        summary.IsMobile = true;
        summary.EditorFlatType = EditorFlatTypes::FixedMobile;
        // Ordinary data holds the enemy type in the low byte, so 387 (0x183) becomes 131 (0x83).
        // Custom data uses the whole number. FactionOrMobileID above keeps the unmasked value in
        // both cases.
        summary.FixedEnemyType = static_cast<MobileTypes>(resource.IsCustomData ? resource.FactionOrMobileId
                                                                                : resource.FactionOrMobileId & 0xFF);
    }
}

// Lifts the sprite by half its height, so one that is 2 units tall rises by 1. It needs the Size
// that SetMaterial stores, and each call lifts it again, so call it once per placement.
void KorvanmereBillboard::AlignToBase()
{
    transform().Translate(Vector3(0.0f, summary.Size.y * 0.5f, 0.0f), Space::World);
}

// ------------------------------------------------------------------ materials

bool KorvanmereBillboard::RecordInAtlas(int32_t record) const
{
    // A frame count of 0 is treated as 1, since the first rectangle is still shown. With 10
    // rectangles, a start index of 6 and 4 frames just fits (6 + 4 = 10); a start index of 7 does
    // not. The sum is made in 64 bits so that large values cannot overflow.
    if (record < 0 || record >= std::ssize(summary.AtlasIndices))
        return false;
    const RecordIndex& index = summary.AtlasIndices[static_cast<size_t>(record)];
    return index.startIndex >= 0 && index.frameCount >= 0 &&
           static_cast<int64_t>(index.startIndex) + std::max(index.frameCount, 1) <= std::ssize(summary.AtlasRects);
}

// Tries a replacement texture first, then the atlas, then a single texture. The result is null
// when the core is not ready or the atlas lacks the record, and in those cases neither quad nor
// renderer is changed.
std::shared_ptr<Material> KorvanmereBillboard::SetMaterial(int32_t archive, int32_t record, int32_t frame)
{
    if (!ReadyCheck())
        return nullptr;
    MaterialReader& materialReader = kmCore->MaterialReader();
    MeshReader& meshReader = kmCore->MeshReader();

    Vector2 size;
    std::unique_ptr<Mesh> quad;
    Vector2 scale;
    std::shared_ptr<Material> material =
        TextureReplacement::GetStaticBillboardMaterial(sceneObject(), archive, record, summary, scale);
    if (material)
    {
        quad = meshReader.GetBillboardMesh(summary.Rect, archive, record, size);
        // The mesh reader reports the unscaled size. The product is what AlignToBase and the
        // trigger box use: 1 by 2 at a scale of 1.5 becomes 1.5 by 3.
        size = Vector2(size.x * scale.x, size.y * scale.y);
        summary.AtlasedMaterial = false;
        summary.AnimatedMaterial = summary.ImportedTextures.FrameCount > 1;
    }
    else if (materialReader.AtlasTextures)
    {
        // Filled as locals and moved into the summary only after the check below, so a failed
        // request does not overwrite the atlas tables that a running animation reads.
        std::vector<Rect> rects;
        std::vector<RecordIndex> indices;
        material = materialReader.GetMaterialAtlas(archive, 0, 4, 2048, rects, indices, 4, true, 0, false, true);
        // A record the atlas lacks would be read past its rectangles.
        const bool inAtlas = record >= 0 && record < std::ssize(indices) &&
                             indices[static_cast<size_t>(record)].startIndex >= 0 &&
                             static_cast<int64_t>(indices[static_cast<size_t>(record)].startIndex) +
                                     std::max(indices[static_cast<size_t>(record)].frameCount, 1) <=
                                 std::ssize(rects);
        if (!material || !inAtlas)
        {
            Log::Error(fmt::format("KorvanmereBillboard: archive {0} has no record {1}.", archive, record));
            return nullptr;
        }
        summary.AtlasRects = std::move(rects);
        summary.AtlasIndices = std::move(indices);
        const RecordIndex& index = summary.AtlasIndices[static_cast<size_t>(record)];
        // The quad starts on the record's first rectangle; StepFrame later moves its UVs to the
        // others.
        quad = meshReader.GetBillboardMesh(summary.AtlasRects[static_cast<size_t>(index.startIndex)], archive, record,
                                           size);
        summary.AtlasedMaterial = true;
        summary.AnimatedMaterial = index.frameCount > 1;
    }
    else
    {
        // The frame argument matters in this branch alone: it selects the one picture shown, and
        // no animation follows.
        material = materialReader.GetMaterial(archive, record, frame, 0, summary.Rect, 4, true, true);
        quad = meshReader.GetBillboardMesh(summary.Rect, archive, record, size);
        summary.AtlasedMaterial = false;
        summary.AnimatedMaterial = false;
    }

    summary.FlatType = MaterialReader::GetFlatType(archive);
    summary.Archive = archive;
    summary.Record = record;
    summary.Size = size;
    if (summary.FlatType == FlatTypes::Editor)
        summary.EditorFlatType = MaterialReader::GetEditorFlatType(record);
    // This test comes last so that NPC overrides the type derived from the archive; the collider
    // step below depends on it.
    if (RDBLayout::IsNPCFlat(archive))
        summary.FlatType = FlatTypes::NPC;

    if (quad)
        UseQuad(std::move(quad), material);
    SetShadows(KorvanmereCore::Settings().GeneralBillboardShadows() && archive != lightArchive);

    // People can be clicked but not bumped into.
    if (summary.FlatType == FlatTypes::NPC)
    {
        // A box that is already there keeps its size, and only a new one is fitted to the sprite.
        // The trigger flag is set either way.
        BoxCollider* collider = GetComponent<BoxCollider>();
        if (!collider)
        {
            collider = sceneObject().AddComponent<BoxCollider>();
            collider->SetSize(Vector3(size.x, size.y, minimumTriggerDepth));
        }
        collider->SetIsTrigger(true);
    }
    return material;
}

// Archive, Record and the atlas tables keep their former values here. Clearing AnimatedMaterial is
// what makes a running routine end at its next pass.
std::shared_ptr<Material> KorvanmereBillboard::SetMaterial(const std::shared_ptr<Texture2D>& texture,
                                                           const Vector2& size, bool isLightArchive)
{
    if (!ReadyCheck())
        return nullptr;
    std::shared_ptr<Material> material = MaterialReader::CreateBillboardMaterial();
    material->Set(MaterialReader::Uniforms::MainTex, std::shared_ptr<Texture>(texture));
    std::unique_ptr<Mesh> quad = kmCore->MeshReader().GetSimpleBillboardMesh(size);
    summary.FlatType = FlatTypes::Decoration;
    summary.Size = size;
    // One texture: nothing to animate.
    summary.AtlasedMaterial = false;
    summary.AnimatedMaterial = false;
    if (quad)
        UseQuad(std::move(quad), material);
    // There is no archive number to compare with lightArchive, so the caller says whether the
    // texture is a light.
    SetShadows(KorvanmereCore::Settings().GeneralBillboardShadows() && !isLightArchive);
    return material;
}

// Takes over the quad and shares it with the filter. Awake and Start fill the two handles; while
// one is empty, its half of the work is skipped silently.
void KorvanmereBillboard::UseQuad(std::unique_ptr<Mesh> quad, const std::shared_ptr<Material>& material)
{
    // The filter's old quad belonged to this sprite alone and goes with it.
    if (MeshFilter* filter = meshFilter.Get())
        filter->SetSharedMesh(std::shared_ptr<Mesh>(std::move(quad)));
    if (MeshRenderer* renderer = meshRenderer.Get())
        renderer->SetSharedMaterial(material);
}

void KorvanmereBillboard::SetShadows(bool castShadows)
{
    // A quad is a single flat face, so two-sided casting lets it throw a shadow whichever side the
    // light comes from.
    if (MeshRenderer* renderer = meshRenderer.Get())
        renderer->SetShadowCastingMode(castShadows ? ShadowCastingMode::TwoSided : ShadowCastingMode::Off);
}

// ------------------------------------------------------------------ facing and animation

void KorvanmereBillboard::FaceCamera()
{
    const Camera* camera = mainCamera.Get();
    const MeshRenderer* renderer = meshRenderer.Get();
    if (!camera || !renderer || !renderer->enabled())
        return;
    // Uses the camera's direction, not its position, so sprites stand parallel to each other
    // across the view. With a forward of (0, -0.6, 0.8) and faceY off, the sprite looks along (0,
    // 0, -0.8) and stays upright.
    const Vector3 f = camera->transform().forward();
    const Vector3 facing(f.x, faceY ? f.y : 0.0f, f.z);
    // A camera looking straight up or down gives an upright sprite no
    // direction to turn to: it keeps the one it has.
    if (!(facing.sqrMagnitude() > 1e-8f) || !std::isfinite(facing.sqrMagnitude()))
        return;
    transform().LookAt(transform().position() - facing);
}

float KorvanmereBillboard::FrameTime() const
{
    if (summary.Archive == animalArchive)
        return 1.0f / static_cast<float>(animalFps);
    if (summary.Archive == lightArchive)
        return 1.0f / static_cast<float>(lightFps);
    // A rate of 5 gives 0.2 seconds. A rate of 0 gives infinity and a negative one a negative
    // time; AnimateBillboard tests for both before it waits.
    return 1.0f / static_cast<float>(framesPerSecond);
}

// CurrentFrame is the frame to show next, so the end is noticed one call after the last frame. A
// one-shot sprite of 4 frames shows 0 to 3 and ends on the fifth call, which gives the last frame
// its full time.
bool KorvanmereBillboard::StepFrame()
{
    MeshFilter* filter = meshFilter.Get();
    // Returning true means "not ended": false would make the routine destroy the object.
    if (!filter)
        return true;
    const BillboardImportedTextures& imported = summary.ImportedTextures;
    if (imported.HasImportedTextures)
    {
        if (summary.CurrentFrame >= imported.FrameCount)
        {
            summary.CurrentFrame = 0;
            if (oneShot)
                return false;
        }
        const auto frame = static_cast<size_t>(summary.CurrentFrame);
        MeshRenderer* renderer = meshRenderer.Get();
        Material* material = renderer ? renderer->material() : nullptr;
        // The lists are checked apart from FrameCount. If one is shorter, the previous texture
        // stays up while the counter moves on.
        if (material && frame < imported.Albedo.size())
        {
            material->Set(MaterialReader::Uniforms::MainTex, std::shared_ptr<Texture>(imported.Albedo[frame]));
            if (imported.IsEmissive && frame < imported.Emission.size())
                material->Set(MaterialReader::Uniforms::EmissionMap,
                              std::shared_ptr<Texture>(imported.Emission[frame]));
        }
    }
    else
    {
        // Tested on every step because SetMaterial can change the summary while the routine waits.
        if (!RecordInAtlas(summary.Record))
            return true;
        const RecordIndex& index = summary.AtlasIndices[static_cast<size_t>(summary.Record)];
        if (summary.CurrentFrame >= index.frameCount || summary.CurrentFrame < 0)
        {
            summary.CurrentFrame = 0;
            if (oneShot)
                return false;
        }
        const Rect& rect = summary.AtlasRects[static_cast<size_t>(index.startIndex + summary.CurrentFrame)];
        if (Mesh* quad = filter->sharedMesh().get())
        {
            // The corners run upper left, upper right, lower left, lower right, and must match the
            // quad's vertex order. A rectangle with x 0.25 to 0.5 and y 0 to 0.5 gives (0.25,
            // 0.5), (0.5, 0.5), (0.25, 0), (0.5, 0).
            const std::array<Vector2, 4> uvs = {Vector2(rect.xMin(), rect.yMax()), Vector2(rect.xMax(), rect.yMax()),
                                                Vector2(rect.xMin(), rect.yMin()), Vector2(rect.xMax(), rect.yMin())};
            if (quad->vertexCount() == static_cast<int32_t>(uvs.size()))
                quad->SetUVs(uvs);
        }
    }
    ++summary.CurrentFrame;
    return true;
}

Routine KorvanmereBillboard::AnimateBillboard()
{
    for (;;)
    {
        // A sprite given a single texture since has nothing left to animate.
        if (!summary.AnimatedMaterial)
        {
            // Resetting both lets Update start a new routine once an animated material is set
            // again.
            animation = {};
            restartAnims = true;
            co_return;
        }
        // Read on every pass, so a changed rate takes effect from the next frame.
        const float frameTime = FrameTime();
        // A rate of 0 or below pauses the animation (rather than waiting
        // forever or stepping every frame) until the rate is positive again.
        if (!(frameTime > 0.0f) || !std::isfinite(frameTime))
        {
            co_await NextFrame();
            continue;
        }
        if (!StepFrame())
        {
            // The handle is emptied first, so an OnDisable caused by the destruction finds no
            // routine to stop while this one is still executing. The whole scene object goes, not
            // just this component.
            animation = {};
            Object::Destroy(&sceneObject());
            co_return;
        }
        co_await WaitForSeconds(frameTime);
    }
}

} // namespace km
