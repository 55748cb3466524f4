/*
 * Draws a townsperson as a flat sprite that turns to the camera and steps through walking or
 * standing frames. SetPerson picks the archive, loads sizes, frame counts and a material, and
 * prepares both animation sets; until it has done so there is nothing to draw. Update then turns
 * the quad, picks the view direction and advances the frame. Direction and frame changes both end
 * in UpdatePerson, which writes the texture coordinates and the scale. A lastOrientation of -1
 * marks the sprite as due for a redraw.
 */
#include "scene/mobiles/MobilePersonBillboard.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "scene/RootReady.h"
#include "scene/mobiles/EnemyAnimationSets.h"
#include "scene/mobiles/MobileBillboardSupport.h"
#include "scene/readers/MaterialReader.h"

#include <fmt/format.h>

namespace km {

// The frame count of -1 is a placeholder: WithFrames fills in the real count on a copy, once the
// archive's records are known.
const MobileAnimationSet MobilePersonBillboard::IdleAnims = {{5, -1, IdleAnimSpeed, false, false}};
const MobileAnimationSet MobilePersonBillboard::IdleAnimsGuard = {{15, -1, IdleAnimSpeed, false, false}};
const MobileAnimationSet MobilePersonBillboard::MoveAnims = EnemyAnimationSets::StandardSet(0, MoveAnimSpeed);

// Guards are answered first, so race, gender and variant play no part for them. A female Vardan
// with variant 2 gives 451. Races other than Vardan and Qasirin use the Zizaru tables, and a
// gender other than Female uses the male ones.
int32_t MobilePersonBillboard::PersonArchive(Races race, Genders gender, int32_t personVariant, bool isGuard)
{
    if (isGuard)
        return guardTextures[0];
    if (personVariant < 0 || personVariant >= 4)
    {
        Log::Error(fmt::format("MobilePersonBillboard: outfit variant {0} is outside 0-3; drawing variant 0.",
                               personVariant));
        personVariant = 0;
    }
    const bool female = gender == Genders::Female;
    const std::array<int32_t, 4>* table = nullptr;
    switch (race)
    {
    case Races::Vardan:
        table = female ? &femaleVardanTextures : &maleVardanTextures;
        break;
    case Races::Qasirin:
        table = female ? &femaleQasirinTextures : &maleQasirinTextures;
        break;
    default:
        table = female ? &femaleZizaruTextures : &maleZizaruTextures;
        break;
    }
    return (*table)[static_cast<size_t>(personVariant)];
}

void MobilePersonBillboard::Awake()
{
    MobileBillboardSupport::TakeQuadComponents(sceneObject(), meshFilter, meshRenderer);
}

// Until a camera is found here, Update returns at once and the sprite neither turns nor animates.
void MobilePersonBillboard::Start()
{
    mainCamera = MobileBillboardSupport::FindMainCamera();
    if (MeshRenderer* renderer = meshRenderer.Get(); renderer && KorvanmereCore::Settings().MobileNPCShadows())
        renderer->SetShadowCastingMode(ShadowCastingMode::TwoSided);
}

void MobilePersonBillboard::SetPerson(Races race, Genders gender, int32_t personVariant, bool isGuard,
                                      int32_t /*personFaceVariant*/, int32_t /*personFaceRecordId*/)
{
    // Without a race, or before the core is ready, the call changes nothing and the present visual
    // stays.
    if (race == Races::None)
        return;
    if (!RootReady(kmCore, notReadyMessage))
        return;
    archive = PersonArchive(race, gender, personVariant, isGuard);
    isUsingGuardTexture = isGuard;

    // A failed read leaves both vectors as they were, so the result is kept to decide on the
    // fallback further down.
    const bool fromArchive =
        MobileBillboardSupport::ReadRecordSizes(kmCore->Vessa2Path(), archive, recordSizes, recordFrames);
    // UpdatePerson writes texture coordinates into the mesh itself, so a person needs a quad of
    // their own; a shared one would show the same frame and mirroring on everybody.
    if (MeshFilter* filter = meshFilter.Get())
        filter->SetSharedMesh(MobileBillboardSupport::CreateQuad("MobilePersonMesh"));
    // Cleared first so that replacement textures of an earlier person cannot steer UpdatePerson to
    // the wrong branch.
    importedTextures = {};
    material = MobileBillboardSupport::LoadMaterial(*kmCore, archive, importedTextures, atlasRects, atlasIndices);
    if (MeshRenderer* renderer = meshRenderer.Get())
        renderer->SetSharedMaterial(material);
    // This has to come after LoadMaterial, which fills importedTextures.
    if ((!fromArchive || recordSizes.empty()) && importedTextures.HasImportedTextures)
        MobileBillboardSupport::SizesFromImported(archive, importedTextures, recordSizes, recordFrames);

    moveAnims = WithFrames(MoveAnims);
    idleAnims = WithFrames(isGuard ? IdleAnimsGuard : IdleAnims);
    stateAnims = moveAnims;
    animSpeed = stateAnims.empty() ? 0.0f : static_cast<float>(stateAnims[0].FramePerSecond);
    // No view direction equals -1, so UpdateOrientation below draws the new person right away if
    // the sprite has a parent, without waiting for the next Update.
    lastOrientation = -1;
    currentAnimState = AnimStates::Move;
    UpdateOrientation();
}

// Works on a copy, so the static sets shared by all townspeople keep their placeholders. A record
// the archive lacks gets 0 frames: with 10 records, the guard's idle record 15 would end up with
// 0.
MobileAnimationSet MobilePersonBillboard::WithFrames(const MobileAnimationSet& set) const
{
    MobileAnimationSet anims = set;
    for (MobileAnimation& anim : anims)
        anim.NumFrames = anim.Record >= 0 && anim.Record < std::ssize(recordFrames)
                             ? recordFrames[static_cast<size_t>(anim.Record)]
                             : 0;
    return anims;
}

// Record 0 stands for the whole person, whatever is drawn at the moment; before any sizes are
// loaded the result is a zero vector.
Vector3 MobilePersonBillboard::GetSize() const
{
    if (recordSizes.empty())
        return {};
    return Vector3(recordSizes[0].x, recordSizes[0].y, 0.0f);
}

void MobilePersonBillboard::SetIdle(bool idle)
{
    stateAnims = idle ? idleAnims : moveAnims;
    currentAnimState = idle ? AnimStates::Idle : AnimStates::Move;
    lastOrientation = -1;
    currentFrame = 0;
    // One second reaches the interval of both speeds (1 s standing, 0.25 s walking), so the next
    // Update in which time has passed also advances the frame.
    animTimer = 1.0f;
    animSpeed = stateAnims.empty() ? 0.0f : static_cast<float>(stateAnims[0].FramePerSecond);
}

void MobilePersonBillboard::Update()
{
    if (!mainCamera)
        return;
    // This comes before UpdateOrientation, which works out the view direction from the
    // cameraPosition stored here.
    cameraPosition = MobileBillboardSupport::FaceCamera(transform(), *mainCamera);
    UpdateOrientation();

    animTimer += Time::deltaTime();
    // At 4 frames per second the interval is 0.25 s. The timer restarts from 0 and drops any
    // surplus, so a long pause advances a single frame. A speed of 0 stops the animation and keeps
    // the division from being reached.
    if (animSpeed > 0.0f && animTimer > 1.0f / animSpeed)
    {
        ++currentFrame;
        // The first view direction's frame count serves for all directions. A count of 0 wraps at
        // once, which holds the sprite on frame 0.
        if (stateAnims.empty() || currentFrame >= stateAnims[0].NumFrames)
            currentFrame = 0;
        UpdatePerson(lastOrientation);
        animTimer = 0.0f;
    }
}

void MobilePersonBillboard::UpdateOrientation()
{
    const std::optional<int32_t> orientation = MobileBillboardSupport::ViewOrientation(transform(), cameraPosition);
    if (orientation && *orientation != lastOrientation)
        UpdatePerson(*orientation);
}

void MobilePersonBillboard::UpdatePerson(int32_t orientation)
{
    if (stateAnims.empty())
        return;
    // Standing has a single front view, so the direction is overridden; this also lets a redraw
    // with -1 go through.
    if (currentAnimState == AnimStates::Idle)
        orientation = 0;
    // The early returns from here on leave lastOrientation untouched, so a failed draw is tried
    // again while the view direction still differs from it.
    if (orientation < 0 || orientation >= std::ssize(stateAnims))
        return;
    const MobileAnimation& anim = stateAnims[static_cast<size_t>(orientation)];
    const int32_t record = anim.Record;
    if (record < 0 || record >= std::ssize(recordSizes) || currentFrame < 0)
        return;
    const Vector2 size = recordSizes[static_cast<size_t>(record)];
    const bool mirrored = anim.FlipLeftRight;
    Mesh* quad = meshFilter ? meshFilter->sharedMesh().get() : nullptr;

    if (importedTextures.HasImportedTextures)
    {
        const auto r = static_cast<size_t>(record);
        const auto f = static_cast<size_t>(currentFrame);
        // Replacement textures are one picture per frame, so the frame is chosen by swapping the
        // texture, while the atlas branch moves the coordinates instead.
        if (r >= importedTextures.Albedo.size() || f >= importedTextures.Albedo[r].size())
            return;
        if (material)
            material->Set(MaterialReader::Uniforms::MainTex, std::shared_ptr<Texture>(importedTextures.Albedo[r][f]));
        if (importedTextures.IsEmissive && r < importedTextures.EmissionMaps.size() &&
            f < importedTextures.EmissionMaps[r].size())
            if (MeshRenderer* renderer = meshRenderer.Get())
                if (Material* own = renderer->material())
                    own->Set(MaterialReader::Uniforms::EmissionMap,
                             std::shared_ptr<Texture>(importedTextures.EmissionMaps[r][f]));
        if (quad)
            MobileBillboardSupport::SetWholeUVs(*quad, mirrored);
    }
    else
    {
        if (record >= std::ssize(atlasIndices))
            return;
        // An atlas record's frames lie one after another from its start index: start 12 and frame
        // 3 give rectangle 15. The sum is taken in 64 bits so that it cannot overflow before the
        // range check.
        const int64_t rectIndex = static_cast<int64_t>(atlasIndices[static_cast<size_t>(record)].startIndex) + currentFrame;
        if (rectIndex < 0 || rectIndex >= std::ssize(atlasRects))
            return;
        if (quad)
            MobileBillboardSupport::SetAtlasUVs(*quad, atlasRects[static_cast<size_t>(rectIndex)], mirrored);
    }
    // The quad measures one unit, so the record's size serves directly as its scale.
    transform().SetLocalScale(Vector3(size.x, size.y, 1.0f));
    lastRecord = record;
    lastMirrored = mirrored;
    lastOrientation = orientation;
}

} // namespace km
