/*
 * Draws an enemy as a textured quad and steps it through the frames of its current state.
 * ApplyEnemy loads sizes, frame counts and material, then ApplyEnemyState picks the animation set
 * and frame list for summary.EnemyState. From there two paths run side by side: Update turns the
 * quad to the camera and redraws when the view direction changes, while the AnimateEnemy routine
 * calls StepAnimation, which draws the current frame and then works out the next. Both draw
 * through OrientEnemy and share currentFrame, lastOrientation and summary. An entry of -1 in an
 * attack's frame list is not a picture but the moment of the blow or shot.
 */
#include "scene/mobiles/KorvanmereMobileUnit.h"

#include "core/content/KorvanmereCore.h"
#include "utility/Dice100.h"
#include "utility/KMRandom.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/SceneObject.h"
#include "scene/mobiles/EnemyAnimationSets.h"
#include "scene/mobiles/MobileBillboardSupport.h"
#include "scene/mobiles/MobileServices.h"
#include "scene/readers/MaterialReader.h"

#include <fmt/format.h>

namespace km {

namespace {

// Enemies with this Affinity and an Unspecified gender get one at random in ApplyEnemy.
constexpr int32_t humanAffinity = 8;
constexpr int32_t ratId = 0;
constexpr int32_t razorfinId = 11;
constexpr int32_t ghostId = 18;
constexpr int32_t giantScorpionId = 20;
constexpr int32_t wraithId = 23;
constexpr int32_t voraiSeducerId = 29;
// This and the next constant are compared with Enemy.FemaleTexture, not with Enemy.ID like the ids
// above, and count only while the gender is Female.
constexpr int32_t femaleThiefTexture = 483;
constexpr int32_t largeFemaleTexture = 475;
constexpr float largeFemaleScale = 1.35f;
// Lowest rate, in frames per second, to which a frameSpeedDivisor above 1 can slow an animation.
constexpr int32_t minimumSlowedFps = 4;

// States that play through once and then hand over to another state in StepAnimation. Move and
// Idle loop instead.
bool IsOneShot(MobileStates state)
{
    return state != MobileStates::Move && state != MobileStates::Idle;
}

// States whose frames StepAnimation reads from summary.StateAnimFrames. Spells and transformations
// also take a list, but that sets just their first frame; from there they count upwards.
bool IsFrameListAttack(MobileStates state)
{
    return state == MobileStates::PrimaryAttack || state == MobileStates::RangedAttack1 ||
           state == MobileStates::RangedAttack2;
}

} // namespace

// ------------------------------------------------------------------ lifecycle

void KorvanmereMobileUnit::Awake()
{
    MobileBillboardSupport::TakeQuadComponents(sceneObject(), meshFilter, meshRenderer);
}

void KorvanmereMobileUnit::Start()
{
    // The camera is looked up once. Without one, Update neither turns the sprite nor refreshes
    // cameraPosition, yet it still starts the animation routine.
    mainCamera = MobileBillboardSupport::FindMainCamera();
}

void KorvanmereMobileUnit::Update()
{
    // The flag starts out true and is set again by OnDisable, so the routine begins on the first
    // update and once more after the component was disabled. Clearing it here keeps a second
    // routine from running alongside and doubling the speed.
    if (restartAnims)
    {
        restartAnims = false;
        animation = StartRoutine(AnimateEnemy());
    }
    if (!mainCamera)
        return;
    // The position must be fresh before UpdateOrientation, which derives the view direction from
    // it.
    cameraPosition = MobileBillboardSupport::FaceCamera(transform(), *mainCamera);
    UpdateOrientation();
}

// Stops the routine but leaves state and currentFrame alone, so the animation goes on from the
// same frame when updates resume.
void KorvanmereMobileUnit::OnDisable()
{
    if (animation)
        StopRoutine(animation);
    animation = {};
    restartAnims = true;
}

// Size of record 0 in scene units, whatever record is being shown, or a zero vector before any
// sizes are loaded.
Vector3 KorvanmereMobileUnit::GetSize() const
{
    if (summary.RecordSizes.empty())
        return {};
    return Vector3(summary.RecordSizes[0].x, summary.RecordSizes[0].y, 0.0f);
}

void KorvanmereMobileUnit::LogError(const std::string& message) const
{
    Log::Error(fmt::format("Enemy '{0}' (state={1}): {2}", MobileServices::EnemyName(summary.Enemy.ID),
                           MobileStateName(summary.EnemyState), message));
}

// ------------------------------------------------------------------ applying the enemy

void KorvanmereMobileUnit::ApplyEnemy(KorvanmereCore& kmCore)
{
    // Nothing in summary has been touched at this point, so a call that comes too early leaves the
    // sprite as it was.
    if (!kmCore.IsReady())
    {
        KorvanmereCore::LogMessage(notReadyMessage);
        return;
    }
    MobileEnemy& enemy = summary.Enemy;
    // The male archive is the default: an enemy whose gender stays Unspecified after the draw
    // below uses MaleTexture.
    int32_t archive = enemy.MaleTexture;
    // The drawn gender is stored in summary.Enemy. A second call with the same data therefore
    // keeps it, and the gender tests in GetStateAnims and OrientEnemy agree with the archive
    // chosen here.
    if (enemy.Affinity == humanAffinity && enemy.Gender == MobileEnemy::MobileGender::Unspecified)
    {
        if (KMRandom::random_range(0, 2) == 1)
            enemy.Gender = MobileEnemy::MobileGender::Female;
        else
            enemy.Gender = MobileEnemy::MobileGender::Male;
    }
    if (enemy.Gender == MobileEnemy::MobileGender::Female)
        archive = enemy.FemaleTexture;

    const bool fromArchive =
        MobileBillboardSupport::ReadRecordSizes(kmCore.Vessa2Path(), archive, summary.RecordSizes, summary.RecordFrames);

    // The sprite needs a quad of its own, because OrientEnemy writes texture coordinates straight
    // into the mesh.
    if (MeshFilter* filter = meshFilter.Get())
        filter->SetSharedMesh(MobileBillboardSupport::CreateQuad("MobileEnemyMesh"));
    // LoadMaterial writes this struct only when it finds replacement textures. Without the reset,
    // those of an earlier enemy would still be marked as present and OrientEnemy would draw them.
    summary.ImportedTextures = {};
    material = MobileBillboardSupport::LoadMaterial(kmCore, archive, summary.ImportedTextures, summary.AtlasRects,
                                                    summary.AtlasIndices);
    if (MeshRenderer* renderer = meshRenderer.Get())
        renderer->SetSharedMaterial(material);
    // Sizes from the archive win even when replacement textures exist, so a replacement of higher
    // resolution does not make the enemy larger. The textures' own pixel sizes serve only when the
    // archive gave no records, which is why the material is loaded before this test.
    if (!fromArchive || summary.RecordSizes.empty())
    {
        if (summary.ImportedTextures.HasImportedTextures)
            MobileBillboardSupport::SizesFromImported(archive, summary.ImportedTextures, summary.RecordSizes,
                                                      summary.RecordFrames);
        else
            Log::Error(fmt::format("Texture archive {0} has no valid records", archive));
    }

    // With -1 UpdateOrientation cannot take the view for unchanged, and it does not rescale
    // currentFrame from the previous enemy's frame counts. Sizes and frame counts must be in place
    // by now, since GetStateAnims checks against them.
    lastOrientation = -1;
    ApplyEnemyState();
}

// Returns a copy of the set for a state, completed with this enemy's frame counts. An empty result
// means that the enemy has no such animation or that the data does not fit; ApplyEnemyState then
// falls back to Idle.
MobileAnimationSet KorvanmereMobileUnit::GetStateAnims(MobileStates state)
{
    using Sets = EnemyAnimationSets;
    const MobileEnemy& enemy = summary.Enemy;
    const bool ghostOrWraith = enemy.ID == ghostId || enemy.ID == wraithId;
    const bool transformed = enemy.ID == voraiSeducerId && summary.specialTransformationCompleted;
    const MobileAnimationSet* set = nullptr;
    // Static, so that set can point to it like to the shared sets; it yields an empty result
    // without an error message from here.
    static const MobileAnimationSet none;
    switch (state)
    {
    case MobileStates::Move:
        set = ghostOrWraith         ? &Sets::GhostWraithMoveAnims
              : transformed         ? &Sets::SeducerIdleMoveAnims
              : enemy.ID == razorfinId ? &Sets::RazorfinMoveAnims
                                       : &Sets::MoveAnims;
        break;
    case MobileStates::PrimaryAttack:
        set = ghostOrWraith ? &Sets::GhostWraithAttackAnims
              : transformed ? &Sets::SeducerAttackAnims
                            : &Sets::PrimaryAttackAnims;
        break;
    case MobileStates::Hurt:
        set = transformed ? &Sets::SeducerIdleMoveAnims : &Sets::HurtAnims;
        break;
    case MobileStates::Idle:
        // The order decides where several tests hold: the special cases come before HasIdle, so a
        // rat gets RatIdleAnims whatever its HasIdle says. An enemy that matches none of them
        // stands still with its walking set.
        if (ghostOrWraith)
            set = &Sets::GhostWraithMoveAnims;
        else if (transformed)
            set = &Sets::SeducerIdleMoveAnims;
        else if (enemy.FemaleTexture == femaleThiefTexture && enemy.Gender == MobileEnemy::MobileGender::Female)
            set = &Sets::FemaleThiefIdleAnims;
        else if (enemy.ID == razorfinId)
            set = &Sets::RazorfinMoveAnims;
        else if (enemy.ID == ratId)
            set = &Sets::RatIdleAnims;
        else if (enemy.HasIdle)
            set = &Sets::IdleAnims;
        else
            set = &Sets::MoveAnims;
        break;
    case MobileStates::RangedAttack1:
        set = enemy.HasRangedAttack1 ? &Sets::RangedAttack1Anims : &none;
        break;
    case MobileStates::Spell:
        set = transformed               ? &Sets::SeducerAttackAnims
              : enemy.HasSpellAnimation ? &Sets::RangedAttack1Anims
                                        : &Sets::PrimaryAttackAnims;
        break;
    case MobileStates::RangedAttack2:
        set = enemy.HasRangedAttack2 ? &Sets::RangedAttack2Anims : &none;
        break;
    case MobileStates::SeducerTransform1:
        set = enemy.HasSeducerTransform1 ? &Sets::SeducerTransform1Anims : &none;
        break;
    case MobileStates::SeducerTransform2:
        set = enemy.HasSeducerTransform2 ? &Sets::SeducerTransform2Anims : &none;
        break;
    default:
        LogError(fmt::format("Invalid mobile state '{0}' in GetStateAnims", static_cast<int32_t>(state)));
        return {};
    }

    // The sets are shared by all enemies, while frame counts and the flying rate below belong to
    // this one, so the changes go into a copy.
    MobileAnimationSet anims = *set;
    for (MobileAnimation& anim : anims)
    {
        // One bad record discards the whole set. In a set that is returned, each Record is thus a
        // valid index into RecordFrames.
        if (anim.Record < 0 || anim.Record >= std::ssize(summary.RecordFrames))
        {
            LogError(fmt::format("Invalid record '{0}' for available record frames (length = {1})", anim.Record,
                                 summary.RecordFrames.size()));
            return {};
        }
        anim.NumFrames = summary.RecordFrames[static_cast<size_t>(anim.Record)];
    }
    // Flying enemies replace the rate of the chosen set, but only while moving or idle; attacks
    // keep their own rate.
    if ((state == MobileStates::Move || state == MobileStates::Idle) && enemy.Behaviour == MobileEnemy::MobileBehaviour::Flying)
        for (MobileAnimation& anim : anims)
            anim.FramePerSecond = Sets::FlyAnimSpeed;
    return anims;
}

// Shows the first entry at once and sets frameIterator to 1, the index of the next entry to read.
// An empty list gives frame 0, and StepAnimation then counts frames instead of reading the list.
void KorvanmereMobileUnit::TakeFrames(const std::vector<int32_t>& frames)
{
    summary.StateAnimFrames = frames;
    currentFrame = frames.empty() ? 0 : frames.front();
    frameIterator = 1;
}

// Reads the state from summary.EnemyState, which must be set before the call. Move, Idle and Hurt
// take no frame list, so currentFrame and the old list stay as they are for them.
void KorvanmereMobileUnit::ApplyEnemyState()
{
    summary.StateAnims = GetStateAnims(summary.EnemyState);
    MobileEnemy& enemy = summary.Enemy;
    switch (summary.EnemyState)
    {
    case MobileStates::PrimaryAttack:
    {
        // One roll is split among the lists by subtracting each chance that it exceeds. With
        // chances 50, 30, 0 and 0, a roll of 70 fails the first, leaves 20 and takes
        // PrimaryAttackAnimFrames3. A roll of 90 leaves 40, then 10, which exceeds both zeros, so
        // the default PrimaryAttackAnimFrames stays. The default thus gets whatever the four
        // chances leave over.
        int32_t roll = Dice100::Roll();
        const std::vector<int32_t>* frames = &enemy.PrimaryAttackAnimFrames;
        const std::pair<int32_t, const std::vector<int32_t>*> choices[] = {
            {enemy.ChanceForAttack2, &enemy.PrimaryAttackAnimFrames2},
            {enemy.ChanceForAttack3, &enemy.PrimaryAttackAnimFrames3},
            {enemy.ChanceForAttack4, &enemy.PrimaryAttackAnimFrames4},
            {enemy.ChanceForAttack5, &enemy.PrimaryAttackAnimFrames5}};
        for (const auto& [chance, list] : choices)
        {
            if (roll <= chance)
            {
                frames = list;
                break;
            }
            roll -= chance;
        }
        TakeFrames(*frames);
        break;
    }
    case MobileStates::RangedAttack1:
    case MobileStates::RangedAttack2:
        TakeFrames(enemy.RangedAttackAnimFrames);
        break;
    case MobileStates::Spell:
        TakeFrames(enemy.SpellAnimFrames);
        break;
    case MobileStates::SeducerTransform1:
        // Behaviour is changed in the stored enemy and so outlasts this state. While it is Flying,
        // OrientEnemy keeps the sprite at local height 0; the second transformation sets it to
        // General.
        enemy.Behaviour = MobileEnemy::MobileBehaviour::Flying;
        TakeFrames(enemy.SeducerTransform1Frames);
        break;
    case MobileStates::SeducerTransform2:
        enemy.Behaviour = MobileEnemy::MobileBehaviour::General;
        TakeFrames(enemy.SeducerTransform2Frames);
        break;
    default:
        break;
    }

    // Idle is tried once. If that set is empty too, StateAnims stays empty, and OrientEnemy and
    // StepAnimation do nothing.
    if (summary.StateAnims.empty())
    {
        LogError(fmt::format("Enemy does not have animation for {0} state. Defaulting to Idle state.",
                             MobileStateName(summary.EnemyState)));
        summary.EnemyState = MobileStates::Idle;
        summary.StateAnims = GetStateAnims(MobileStates::Idle);
    }

    // A list may open with the blow. For -1, 0, 1 the damage flag is raised at once, currentFrame
    // becomes 0 and frameIterator 2. OrientEnemy refuses negative frames, so the marker has to be
    // skipped before drawing. The state is tested after the fallback above, so an attack replaced
    // by Idle deals no blow here.
    if (summary.EnemyState == MobileStates::PrimaryAttack && currentFrame == -1)
    {
        doMeleeDamage = true;
        if (frameIterator < std::ssize(summary.StateAnimFrames))
            currentFrame = summary.StateAnimFrames[static_cast<size_t>(frameIterator++)];
    }
    // Draws only if the view direction differs from the last one drawn. Otherwise the new state
    // first appears at the next StepAnimation.
    UpdateOrientation();
}

// Takes both states only to compare them; the state that is applied is summary.EnemyState, so the
// caller must have stored the new one already.
void KorvanmereMobileUnit::ApplyEnemyStateChange(MobileStates currentState, MobileStates newState)
{
    const bool moveIdleSwap = (currentState == MobileStates::Move && newState == MobileStates::Idle) ||
                              (currentState == MobileStates::Idle && newState == MobileStates::Move);
    // An enemy without HasIdle usually idles with its walking set. Keeping the frame and the
    // direction of play lets the cycle go on, say from frame 3, where a reset would make the
    // sprite jump to frame 0 at each stop.
    if (!(moveIdleSwap && !summary.Enemy.HasIdle))
    {
        currentFrame = 0;
        animReversed = false;
    }
    ApplyEnemyState();
}

// ------------------------------------------------------------------ view direction and drawing

void KorvanmereMobileUnit::UpdateOrientation()
{
    // No value means that the sprite has no parent whose facing could be compared with the camera;
    // the last picture then stays.
    const std::optional<int32_t> orientation = MobileBillboardSupport::ViewOrientation(transform(), cameraPosition);
    if (!orientation || *orientation == lastOrientation)
        return;
    const MobileAnimationSet& anims = summary.StateAnims;
    // Views can differ in frame count, so the frame is scaled to the same point of the animation.
    // Frame 5 of 6 becomes 5 * 4 / 6 = 3 in a view with 4 frames. Integer division rounds down, so
    // a frame below the old count stays below the new one.
    if (lastOrientation != -1 && lastOrientation < std::ssize(anims) && *orientation < std::ssize(anims))
    {
        const int32_t oldFrames = anims[static_cast<size_t>(lastOrientation)].NumFrames;
        const int32_t newFrames = anims[static_cast<size_t>(*orientation)].NumFrames;
        currentFrame = oldFrames == 0 ? 0 : currentFrame * newFrames / oldFrames;
    }
    OrientEnemy(*orientation);
}

// Draws currentFrame for one view. Every index is checked before mesh, material or transform is
// changed, so a failed call leaves the previous picture, and lastOrientation with it.
void KorvanmereMobileUnit::OrientEnemy(int32_t orientation)
{
    const MobileAnimationSet& anims = summary.StateAnims;
    if (anims.empty())
        return;
    if (orientation < 0 || orientation >= std::ssize(anims))
    {
        LogError(fmt::format("Orientation '{0}' was invalid for state anims (length = {1}))", orientation,
                             anims.size()));
        return;
    }
    if (currentFrame < 0)
    {
        LogError(fmt::format("Invalid frame '{0}'", currentFrame));
        return;
    }
    const MobileAnimation& anim = anims[static_cast<size_t>(orientation)];
    const int32_t record = anim.Record;
    // IsBackFacing is computed from this record.
    summary.AnimStateRecord = record;
    if (record < 0 || record >= std::ssize(summary.RecordSizes))
    {
        LogError(fmt::format("Invalid record '{0}' for state anim '{1}' (length = {2})", record, orientation,
                             summary.RecordSizes.size()));
        return;
    }

    const MobileEnemy& enemy = summary.Enemy;
    Vector2 size = summary.RecordSizes[static_cast<size_t>(record)];
    // Enlarges these records for this one texture. A size of 1.0 by 2.0 becomes 1.35 by 2.7, and
    // the height offset below works with the enlarged value.
    if (enemy.FemaleTexture == largeFemaleTexture && record >= 20 && record <= 24 &&
        enemy.Gender == MobileEnemy::MobileGender::Female)
        size = size * largeFemaleScale;

    Vector3 localPosition;
    // The quad is centred on its origin, so a taller record would sink into the ground. With
    // record 0 at height 2.0 and this one at 2.4, y becomes 0.2 and the lower edge stays at 0.2 -
    // 1.2 = -1.0. Flying, aquatic and idle sprites stay centred at 0.
    if (enemy.Behaviour != MobileEnemy::MobileBehaviour::Flying && enemy.Behaviour != MobileEnemy::MobileBehaviour::Aquatic &&
        summary.EnemyState != MobileStates::Idle)
        localPosition.y = (size.y - summary.RecordSizes[0].y) / 2.0f;

    bool mirrored = anim.FlipLeftRight;
    // For this enemy the set's mirroring flags are read the other way round.
    if (enemy.ID == giantScorpionId)
        mirrored = !mirrored;

    Mesh* quad = meshFilter ? meshFilter->sharedMesh().get() : nullptr;
    const MobileBillboardImportedTextures& imported = summary.ImportedTextures;
    // Replacement textures are separate images per record and frame, so the material's texture is
    // swapped and the quad shows the whole image. With an atlas the material stays and only the
    // texture coordinates move.
    if (imported.HasImportedTextures)
    {
        const auto r = static_cast<size_t>(record);
        const auto f = static_cast<size_t>(currentFrame);
        if (r >= imported.Albedo.size())
        {
            LogError(fmt::format("Invalid record '{0}' for imported textures albedo (length = {1})", record,
                                 imported.Albedo.size()));
            return;
        }
        if (f >= imported.Albedo[r].size())
        {
            LogError(fmt::format("Invalid frame '{0}' for imported textures albedo record '{1}' (length = {2})",
                                 currentFrame, record, imported.Albedo[r].size()));
            return;
        }
        if (imported.IsEmissive)
        {
            if (r >= imported.EmissionMaps.size())
            {
                LogError(fmt::format("Invalid record '{0}' for imported textures emissives (length = {1})", record,
                                     imported.EmissionMaps.size()));
                return;
            }
            if (f >= imported.EmissionMaps[r].size())
            {
                LogError(fmt::format("Invalid frame '{0}' for imported textures emissives record '{1}' (length = {2})",
                                     currentFrame, record, imported.EmissionMaps[r].size()));
                return;
            }
        }
        if (material)
        {
            material->Set(MaterialReader::Uniforms::MainTex, std::shared_ptr<Texture>(imported.Albedo[r][f]));
            if (imported.IsEmissive)
                material->Set(MaterialReader::Uniforms::EmissionMap,
                              std::shared_ptr<Texture>(imported.EmissionMaps[r][f]));
        }
        if (quad)
            MobileBillboardSupport::SetWholeUVs(*quad, mirrored);
    }
    else
    {
        if (record >= std::ssize(summary.AtlasIndices))
        {
            LogError(fmt::format("Invalid record '{0}' for atlas indices (length = {1})", record,
                                 summary.AtlasIndices.size()));
            return;
        }
        const RecordIndex& index = summary.AtlasIndices[static_cast<size_t>(record)];
        // Frames of a record lie one after another in the atlas: a start of 12 and frame 3 give
        // rect 15. The sum is made in 64 bits so that it cannot overflow before the range check.
        const int64_t rectIndex = static_cast<int64_t>(index.startIndex) + currentFrame;
        if (rectIndex < 0 || rectIndex >= std::ssize(summary.AtlasRects))
        {
            LogError(fmt::format("Invalid rect index '{0}' (start={1}, current={2}) for atlas rects (length = {3})",
                                 rectIndex, index.startIndex, currentFrame, summary.AtlasRects.size()));
            return;
        }
        if (quad)
            MobileBillboardSupport::SetAtlasUVs(*quad, summary.AtlasRects[static_cast<size_t>(rectIndex)], mirrored);
    }

    transform().SetLocalPosition(localPosition);
    transform().SetLocalScale(Vector3(size.x, size.y, 1.0f));
    // Recorded last, so that after a failed draw of a new view UpdateOrientation tries that view
    // again.
    lastOrientation = orientation;
}

// ------------------------------------------------------------------ animation

void KorvanmereMobileUnit::StepAnimation()
{
    // Returning here leaves framesPerSecond at its last value, so the routine keeps its pace and
    // picks up again once the sprite is unfrozen or set up.
    if (freezeAnims || !summary.IsSetup || summary.StateAnims.empty())
        return;
    // Before the camera first saw the sprite there is no view to draw in.
    if (lastOrientation != -1)
        OrientEnemy(lastOrientation);

    const MobileAnimationSet& anims = summary.StateAnims;
    // Before a first view was drawn, the entry for view 0 supplies rate and frame count.
    const size_t entry = lastOrientation >= 0 && lastOrientation < std::ssize(anims) ? static_cast<size_t>(lastOrientation) : 0;
    // Integer division: 10 divided by 3 gives 3, which is then raised to 4. The setter keeps the
    // divisor at 1 or more. The rate is read before the frame advances, so a step that ends a
    // state still waits at the old state's rate.
    framesPerSecond = anims[entry].FramePerSecond / frameSpeedDivisor;
    if (frameSpeedDivisor > 1 && framesPerSecond < minimumSlowedFps)
        framesPerSecond = minimumSlowedFps;

    const MobileStates state = summary.EnemyState;
    if (IsFrameListAttack(state) && !summary.StateAnimFrames.empty())
    {
        const std::vector<int32_t>& frames = summary.StateAnimFrames;
        // For the list 0, 1, -1, 2 the start shows 0 with frameIterator at 1. The first step shows
        // 1; the second meets -1, raises the flag and moves straight on to 2; the third finds the
        // list used up and changes to Idle, starting from the list's first entry.
        if (frameIterator < std::ssize(frames))
            ++frameIterator;
        else
        {
            // Keep the list just played: the idle state takes none.
            const std::vector<int32_t> played = frames;
            ChangeEnemyState(MobileStates::Idle);
            summary.StateAnimFrames = played;
            frameIterator = 1;
        }
        const std::vector<int32_t>& list = summary.StateAnimFrames;
        currentFrame = list[static_cast<size_t>(frameIterator - 1)];
        if (currentFrame == -1)
        {
            // After the list ended the state is Idle: no second blow.
            if (summary.EnemyState == MobileStates::PrimaryAttack)
                doMeleeDamage = true;
            else if (IsFrameListAttack(summary.EnemyState))
                shootArrow = true;
            if (frameIterator < std::ssize(list))
                currentFrame = list[static_cast<size_t>(frameIterator++)];
        }
    }
    else
        currentFrame += animReversed ? -1 : 1;

    // The state may have changed above: the entry is that of the current set.
    const MobileAnimationSet& now = summary.StateAnims;
    if (now.empty())
        return;
    const MobileAnimation& anim = now[entry < now.size() ? entry : 0];
    // Holds for list attacks too: an entry at or beyond the record's frame count ends the attack
    // early.
    if (currentFrame >= anim.NumFrames || (animReversed && currentFrame < 1))
    {
        const MobileStates current = summary.EnemyState;
        if (IsOneShot(current))
        {
            if (current == MobileStates::SeducerTransform1)
                ChangeEnemyState(MobileStates::SeducerTransform2);
            else if (current == MobileStates::SeducerTransform2)
            {
                // Must come before the change to Idle, because GetStateAnims looks at the
                // completed transformation when it picks the idle set.
                SetSpecialTransformationCompleted();
                ChangeEnemyState(MobileStates::Idle);
            }
            else
                ChangeEnemyState(MobileStates::Idle);
        }
        else if (anim.BounceAnim && !animReversed)
        {
            // Turns back without showing the last frame twice. Four frames run 0, 1, 2, 3, 2, 1,
            // 0, 1 and so on; the branch below ends the way back at 0, which is shown once as
            // well.
            animReversed = true;
            currentFrame = anim.NumFrames - 2;
        }
        else
        {
            animReversed = false;
            currentFrame = 0;
        }
    }
}

// Runs until OnDisable stops it. Both paths through the loop must wait on something, or the loop
// would never give control back to the engine. At 10 frames per second the wait is 0.1 seconds.
Routine KorvanmereMobileUnit::AnimateEnemy()
{
    for (;;)
    {
        StepAnimation();
        if (framesPerSecond <= 0)
        {
            // A rate of 0 holds the frame until the rate is positive again.
            co_await NextFrame();
            continue;
        }
        co_await WaitForSeconds(1.0f / static_cast<float>(framesPerSecond));
    }
}

} // namespace km
