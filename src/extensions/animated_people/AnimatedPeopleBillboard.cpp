/*
 * Draws a person as a flat textured quad that turns about the vertical axis to face the camera and
 * steps through its frames, with random pauses between runs. Init and LoadSettings fill statics
 * shared by the billboards; each billboard then finds its components in Awake, builds material and
 * quad once through OnEnable and Setup, and draws its first delay in Start. Update aligns the quad
 * on its first run, then turns and animates it. SetMaterial fills summary with either imported
 * textures or atlas rectangles, and FrameCount and SetCurrentFrame choose their branch by what it
 * left there.
 */
#include "extensions/animated_people/AnimatedPeopleBillboard.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/math/Mathf.h"
#include "core/app/AppPaths.h"
#include "engine/time/Time.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "mods/core/InitParams.h"
#include "mods/core/Mod.h"
#include "mods/core/ModManager.h"
#include "mods/settings/ModSettings.h"
#include "mods/settings/ModSettingsChange.h"
#include "scene/dungeons/RDBLayout.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/MeshReader.h"
#include "scene/readers/TextureReplacement.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace km {
namespace {

constexpr int32_t editorArchive = 199;
constexpr int32_t startMarkerRecord = 10;
constexpr int32_t fixedEnemyRecord = 16;
constexpr int32_t lightArchive = 210;
// Depth of the NPC trigger box. The quad is flat, so the box needs a thickness of its own.
constexpr float minimumTriggerDepth = 0.1f;

// False without a game manager or a start behaviour, so editor flats stay hidden by default.
bool ShowEditorFlats()
{
    if (!GameManager::HasInstance())
        return false;
    const StartGameBehaviour* start = GameManager::Instance()->StartGameBehaviour();
    return start && start->ShowEditorFlats;
}

// Asked anew on each call, so enabling or disabling the other mod takes effect the next time a
// material is chosen.
bool NoNudityModEnabled()
{
    ModManager* manager = ModManager::Instance();
    Mod* other = manager ? manager->GetMod(AnimatedPeopleBillboard::NoNudityModTitle) : nullptr;
    return other && other->Enabled;
}

// One null frame spoils the whole set. An empty list passes as good, which is why
// GetCustomBillboardMaterial tests for empty separately.
bool IsBadTextures(const std::vector<std::shared_ptr<Texture2D>>& textures)
{
    for (const std::shared_ptr<Texture2D>& texture : textures)
        if (!texture)
            return true;
    return false;
}

} // namespace

// ------------------------------------------------------------------ statics

void AnimatedPeopleBillboard::Init(const InitParams& initParams)
{
    mod = initParams.mod;
    if (mod)
    {
        // The callback is in place before the settings are loaded, and the load comes before the
        // Orlavane lookup because verboseLogs decides whether that lookup is logged.
        mod->LoadSettingsCallback = &AnimatedPeopleBillboard::LoadSettings;
        if (mod->HasSettings())
            mod->LoadSettings();
    }
    ModManager* manager = ModManager::Instance();
    OrlavaneMod = manager ? manager->GetModFromGUID(OrlavaneGUID) : nullptr;
    // The state is taken once here; Start reads this stored flag and does not ask the mod again.
    OrlavaneModEnabled = OrlavaneMod && OrlavaneMod->Enabled;
    if (OrlavaneModEnabled && verboseLogs)
        Log::Message("QO-AP: Orlavane Mod is active");
    if (mod)
        mod->IsReady = true;
}

void AnimatedPeopleBillboard::LoadSettings(const ModSettings& settings, const ModSettingsChange&)
{
    verboseLogs = settings.GetBool("Core", "VerboseLog");
    forceNoNudity = settings.GetBool("Compatibility", "ForceNoNudity");
}

void AnimatedPeopleBillboard::ResetStatics()
{
    mod = nullptr;
    forceNoNudity = false;
    verboseLogs = false;
    textureCache.clear();
    OrlavaneMod = nullptr;
    OrlavaneModEnabled = false;
    CurrentWhereabouts = nullptr;
}

// Picks the infix for asset names: ".NN" when the setting or the other mod asks for it and the
// record is in the table, otherwise empty. With it on, archive 176 record 3 gives ".NN" and loads
// "176.NN_3-0", while record 1 gives an empty string and keeps the normal path in SetMaterial.
std::string AnimatedPeopleBillboard::GetSettingPrefix(int32_t archive, int32_t record)
{
    static const std::map<int32_t, std::vector<int32_t>> covered{
        {175, {0}}, {176, {2, 3}}, {179, {0, 1, 3}}, {181, {6}}, {182, {32, 34, 41, 48}}, {184, {6, 11, 12, 13, 14, 31}}};
    if (!forceNoNudity && !NoNudityModEnabled())
        return {};
    const auto found = covered.find(archive);
    if (found == covered.end())
        return {};
    return std::find(found->second.begin(), found->second.end(), record) != found->second.end() ? ".NN" : "";
}

void AnimatedPeopleBillboard::Verbose(const std::string& line) const
{
    if (verboseLogs)
        Log::Message(line);
}

int32_t AnimatedPeopleBillboard::FramesPerSecond() const
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values; the division below then has a positive divisor. For example, 0.2 seconds a frame
    // gives 5.
    if (!(SecondsPerFrame > 0.0f))
        return 0;
    return static_cast<int32_t>(RoundToEven(1.0f / SecondsPerFrame));
}

// Copies the listed members by hand. A member of this class that is not listed starts from its
// default in the copy, so a new setting that clones must keep has to be added here.
AnimatedPeopleBillboard::AnimatedPeopleBillboard(const AnimatedPeopleBillboard& other)
    : Billboard(other), HasCustomPortrait(other.HasCustomPortrait), CustomPortraitRecord(other.CustomPortraitRecord),
      SecondsPerFrame(other.SecondsPerFrame), DelayMin(other.DelayMin), DelayMax(other.DelayMax),
      RepeatMin(other.RepeatMin), RepeatMax(other.RepeatMax), Archive(other.Archive), Record(other.Record),
      oneShot(other.oneShot), faceY(other.faceY)
{
}

// ------------------------------------------------------------------ data

void AnimatedPeopleBillboard::SetRMBPeopleData(const KMBlock::RmbBlockPeopleRecord& person)
{
    SetRMBPeopleData(person.FactionID, person.Flags, person.Position);
}

void AnimatedPeopleBillboard::SetRMBPeopleData(int32_t factionID, int32_t flags, int64_t position)
{
    summary.Flags = flags;
    summary.FactionOrMobileID = factionID;
    // Keeps the low 32 bits of the position: 4294967301 becomes 5.
    summary.NameSeed = static_cast<int32_t>(position);
    summary.FixedEnemyType = MobileTypes::None;
}

// Fills the common fields for any flat, then reads extra meaning from the resource for two editor
// records. The choice goes by summary.Archive and summary.Record, so these must be set before the
// call.
void AnimatedPeopleBillboard::SetRDBResourceData(const KMBlock::RdbFlatResource& resource)
{
    summary.Flags = resource.Flags;
    summary.FactionOrMobileID = resource.FactionOrMobileId;
    summary.NameSeed = static_cast<int32_t>(resource.Position);
    summary.FixedEnemyType = MobileTypes::None;
    if (summary.Archive != editorArchive)
        return;
    if (summary.Record == startMarkerRecord)
    {
        // A sound index of 0 means no water; otherwise the level is the index times -8, so 5 gives
        // -40.
        summary.WaterLevel = resource.SoundIndex == 0 ? BillboardSummary::noWaterLevel
                                                      : static_cast<int16_t>(-8 * resource.SoundIndex);
        summary.CastleBlock = resource.Magnitude != 0;
    }
    else if (summary.Record == fixedEnemyRecord)
    {
        summary.IsMobile = true;
        summary.EditorFlatType = EditorFlatTypes::FixedMobile;
        // Only the low byte is the enemy type: 0x0183 gives 0x83, that is 131.
        summary.FixedEnemyType = static_cast<MobileTypes>(resource.FactionOrMobileId & 0xFF);
    }
}

// ------------------------------------------------------------------ lifecycle

void AnimatedPeopleBillboard::Awake()
{
    Verbose(fmt::format("[QO-AP] Awake on {0}-{1}", Archive, Record));
    if (SceneObject* cameraObject = SceneObject::FindWithTag("MainCamera"))
        mainCamera = cameraObject->GetComponent<Camera>();
    // Components already on the object are reused; they are added only when missing, so Setup has
    // both to work with.
    meshFilter = GetComponent<MeshFilter>();
    if (!meshFilter)
        meshFilter = sceneObject().AddComponent<MeshFilter>();
    meshRenderer = GetComponent<MeshRenderer>();
    if (!meshRenderer)
        meshRenderer = sceneObject().AddComponent<MeshRenderer>();
    // Disabling the renderer hides the flat and also stops its turning, since FaceCamera skips a
    // disabled renderer.
    if (summary.FlatType == FlatTypes::Editor && !ShowEditorFlats())
        if (MeshRenderer* renderer = meshRenderer.Get())
            renderer->SetEnabled(false);
}

void AnimatedPeopleBillboard::OnEnable()
{
    Verbose(fmt::format("[QO-AP] OnEnable on {0}-{1}", Archive, Record));
    // Setup runs once in the object's life, not at each enabling. The flag is set whatever Setup
    // achieved, so a setup that found no frames is not repeated here.
    if (!materialSet)
    {
        Setup();
        materialSet = true;
    }
}

void AnimatedPeopleBillboard::Start()
{
    Verbose(fmt::format("[QO-AP] Start on {0}-{1}", Archive, Record));
    if (OrlavaneModEnabled)
    {
        flatReplacements.clear();
        LoadFlatReplacements();
        CheckAndUpdateArchiveRecord();
        if (IUserInterfaceManager* manager = KorvanmereUI::UIManager())
            windowChange = manager->OnWindowChange().Add([this] { OnWindowChange(); });
    }
    LoadSettingsFromCSV();
    // A maximum of zero means the value is not configured, and the counter keeps what it had.
    if (DelayMax != 0.0f)
        animationDelay = Random::Range(DelayMin, DelayMax);
    // The upper bound is raised by one so that RepeatMax itself can be drawn: 1 and 3 give
    // Range(1, 4), hence 1, 2 or 3.
    if (RepeatMax != 0)
        repeatCount = Random::Range(RepeatMin, RepeatMax + 1);
}

void AnimatedPeopleBillboard::Update()
{
    if (firstUpdate)
    {
        Verbose(fmt::format("[QO-AP] First update on {0}-{1}", Archive, Record));
        // From here on summary carries the component's own archive and record. OnDisable sets
        // firstUpdate again, so the copy is repeated after each re-enabling.
        summary.Archive = Archive;
        summary.Record = Record;
        // RnRFlag is set when SetMaterial was given another archive or record than the component's
        // own; such a billboard is not lifted here.
        if (!RnRFlag)
            AlignToBase();
        firstUpdate = false;
    }
    FaceCamera();
    StepAnimation(Time::deltaTime());
}

void AnimatedPeopleBillboard::OnDisable()
{
    Verbose(fmt::format("[QO-AP] OnDisable on {0}-{1}", Archive, Record));
    firstUpdate = true;
}

// Turns the quad against the camera's horizontal view direction, so billboards stand parallel to
// each other and upright. A camera forward of (0.6, -0.8, 0) gives a facing of (0.6, 0, 0), and
// the quad looks at the point 0.6 behind it on x. Nothing turns while the game is paused.
void AnimatedPeopleBillboard::FaceCamera()
{
    const Camera* camera = mainCamera.Get();
    const MeshRenderer* renderer = meshRenderer.Get();
    if (!camera || !renderer || !renderer->enabled() || GameManager::IsGamePaused())
        return;
    const Vector3 f = camera->transform().forward();
    const Vector3 facing(f.x, 0.0f, f.z);
    // A camera looking straight up or down has no horizontal direction; the last rotation is kept,
    // as LookAt would have no usable target.
    if (!(facing.sqrMagnitude() > 1e-8f))
        return;
    transform().LookAt(transform().position() - facing);
}

void AnimatedPeopleBillboard::Setup()
{
    Verbose(fmt::format("[QO-AP] SetupAnimatedPeople on {0}-{1}", Archive, Record));
    if (!meshFilter.Get())
        Log::Warning(fmt::format("[QO-AP] Mesh filter null on record '{0}_{1}'", Archive, Record));
    if (!meshRenderer.Get())
        Log::Warning(fmt::format("[QO-AP] Mesh renderer null on record '{0}_{1}'", Archive, Record));
    if (!mainCamera.Get())
        Log::Warning(fmt::format("[QO-AP] Main camera null on record '{0}_{1}'", Archive, Record));
    SetMaterial(Archive, Record, 0);
    const int32_t n = FrameCount();
    if (n > 0)
    {
        // Begins on the last frame, so the first animation step closes a cycle. With four frames,
        // frame 3 is shown now and again at the first step, then the counter wraps to 0 and a
        // repeat is used up or a pause drawn.
        summary.CurrentFrame = n - 1;
        SetCurrentFrame();
    }
    else
        Verbose(fmt::format("[QO-AP] Could not setup AP, frame count is zero on record '{0}_{1}'", Archive, Record));
}

// ------------------------------------------------------------------ animation

int32_t AnimatedPeopleBillboard::FrameCount() const
{
    // Imported textures take precedence over the atlas. Without either, or with Record outside the
    // atlas, the count is 0, which Setup treats as nothing to show.
    if (summary.ImportedTextures.HasImportedTextures)
        return summary.ImportedTextures.FrameCount;
    if (Record < 0 || Record >= static_cast<int32_t>(summary.AtlasIndices.size()))
        return 0;
    return summary.AtlasIndices[static_cast<size_t>(Record)].frameCount;
}

// Shows summary.CurrentFrame in one of two ways: imported frames swap the texture on the material,
// atlas frames move the quad's UVs to another rectangle. If a needed part is missing, the previous
// picture stays.
void AnimatedPeopleBillboard::SetCurrentFrame()
{
    const auto frame = static_cast<size_t>(summary.CurrentFrame);
    const BillboardImportedTextures& imported = summary.ImportedTextures;
    if (imported.HasImportedTextures)
    {
        if (frame >= imported.Albedo.size() || !imported.Albedo[frame])
        {
            Log::Error("[QO-AP] Imported textures albedo went null");
            return;
        }
        MeshRenderer* renderer = meshRenderer.Get();
        Material* material = renderer ? renderer->material() : nullptr;
        if (!material)
            return;
        material->Set(MaterialReader::Uniforms::MainTex, std::shared_ptr<Texture>(imported.Albedo[frame]));
        // The emission list may be shorter than the albedo list; a frame beyond its end keeps the
        // emission map set before.
        if (imported.IsEmissive && frame < imported.Emission.size())
            material->Set(MaterialReader::Uniforms::EmissionMap, std::shared_ptr<Texture>(imported.Emission[frame]));
        return;
    }
    if (Record < 0 || Record >= static_cast<int32_t>(summary.AtlasIndices.size()))
        return;
    // Frames of a record lie side by side in the rectangle list: a start index of 12 and frame 3
    // give rectangle 15.
    const size_t rectIndex = static_cast<size_t>(summary.AtlasIndices[static_cast<size_t>(Record)].startIndex) + frame;
    if (rectIndex >= summary.AtlasRects.size())
        return;
    const Rect& r = summary.AtlasRects[rectIndex];
    MeshFilter* filter = meshFilter.Get();
    Mesh* quad = filter ? filter->sharedMesh().get() : nullptr;
    if (!quad || quad->vertexCount() != 4)
        return;
    // The vertex order is upper left, upper right, lower left, lower right, with v growing
    // upwards. The mesh is changed in place, so a quad must belong to one billboard only.
    const std::array<Vector2, 4> uvs = {Vector2(r.x, r.y + r.height), Vector2(r.x + r.width, r.y + r.height),
                                        Vector2(r.x, r.y), Vector2(r.x + r.width, r.y)};
    quad->SetUVs(uvs);
}

// Draws both the wait before the next run and the number of repeats in it. With both delay bounds
// at zero there is no wait and the animation goes straight on.
void AnimatedPeopleBillboard::DrawPause()
{
    animationDelay = Random::Range(DelayMin, DelayMax);
    if (RepeatMax != 0)
        repeatCount = Random::Range(RepeatMin, RepeatMax + 1);
}

// Advances by one frame at most per call. CurrentFrame is the frame to be shown next: it is drawn
// first, then raised, and wrapped at the end of a cycle.
void AnimatedPeopleBillboard::StepAnimation(float deltaTime)
{
    if (!meshFilter.Get() || !summary.AnimatedMaterial)
        return;
    // The call that brings the delay to zero or below still returns, so frames resume with the
    // following update.
    if (animationDelay > 0.0f)
    {
        animationDelay -= deltaTime;
        return;
    }
    frameBuffer += deltaTime;
    if (frameBuffer < SecondsPerFrame)
        return;
    SetCurrentFrame();
    if (++summary.CurrentFrame >= FrameCount())
    {
        summary.CurrentFrame = 0;
        // A repeat count of 2 gives three cycles between pauses: the first two cycle ends lower it
        // to 1 and 0, and the third draws a new pause.
        if (repeatCount < 1)
            DrawPause();
        else
            --repeatCount;
    }
    // Subtracting rather than zeroing keeps the surplus time, so the rate holds on average: a
    // buffer of 0.25 with 0.2 a frame leaves 0.05.
    frameBuffer -= SecondsPerFrame;
}

// Lifts the object by half the picture's height, so a quad centred on its origin stands on it
// instead: a height of 1.8 raises it by 0.9. The aligned flag prevents a second lift when the
// billboard is enabled again. It needs summary.Size, so SetMaterial must have run.
void AnimatedPeopleBillboard::AlignToBase()
{
    if (aligned)
        return;
    aligned = true;
    Verbose(fmt::format("[QO-AP] AlignToBase on {0}-{1}", Archive, Record));
    transform().Translate(Vector3(0.0f, summary.Size.y * 0.5f, 0.0f), Space::World);
}

// ------------------------------------------------------------------ materials

void AnimatedPeopleBillboard::UseQuad(std::unique_ptr<Mesh> quad, const std::shared_ptr<Material>& material)
{
    // Takes over the quad; with no mesh filter it is destroyed when the method returns.
    if (MeshFilter* filter = meshFilter.Get())
        filter->SetSharedMesh(std::shared_ptr<Mesh>(std::move(quad)));
    if (MeshRenderer* renderer = meshRenderer.Get())
        renderer->SetSharedMaterial(material);
}

// Builds a material from numbered mod textures and leaves the sidecar's data in xml for
// SetMaterial. Returns nullptr when frame 0 cannot be loaded.
std::shared_ptr<Material> AnimatedPeopleBillboard::GetCustomBillboardMaterial(int32_t archive, int32_t record,
                                                                             const std::string& prefix, Vector2& scale)
{
    scale = Vector2(1.0f, 1.0f);
    const std::string key = fmt::format("{0}{1}_{2}-0", archive, prefix, record);
    // The sidecar name leaves out the prefix, so both variants share one file: for archive 176,
    // ".NN" and record 3, the key is "176.NN_3-0" and the sidecar "176_3-0".
    const std::string sidecar = fmt::format("{0}_{1}-0", archive, record);
    auto cached = textureCache.find(key);
    if (cached == textureCache.end() || cached->second.empty() || IsBadTextures(cached->second))
    {
        std::vector<std::shared_ptr<Texture2D>> frames;
        ModManager* manager = ModManager::Instance();
        // Frames are read from 0 up to the first gap: with 0, 1 and 3 present, only two are
        // loaded. Without a mod manager the loop does not run and the empty list is reported
        // below.
        for (int32_t frame = 0; manager; ++frame)
        {
            std::shared_ptr<Texture2D> texture;
            if (!manager->TryGetAsset<Texture2D>(fmt::format("{0}{1}_{2}-{3}", archive, prefix, record, frame), false,
                                                 texture) ||
                !texture)
                break;
            frames.push_back(std::move(texture));
        }
        if (frames.empty())
        {
            Log::Error("[QO-AP] Could not load frames for '" + fmt::format("{0}{1}_{2}-0", archive, prefix, record) +
                       "'");
            return nullptr;
        }
        // Replaces an empty or spoiled entry as well as adding a new one. The cache is shared and
        // holds its textures until ResetStatics.
        cached = textureCache.insert_or_assign(key, std::move(frames)).first;
    }
    const std::vector<std::shared_ptr<Texture2D>>& frames = cached->second;
    // This switches FrameCount and SetCurrentFrame to the texture-swapping branch.
    summary.ImportedTextures.HasImportedTextures = true;
    summary.ImportedTextures.Albedo = frames;
    summary.ImportedTextures.FrameCount = static_cast<int32_t>(frames.size());

    Verbose("QO-AP: Attempting to rescale based on XML");
    Vector2 uv;
    // Dropped first, so that data from an earlier record cannot scale this one.
    xml.reset();
    try
    {
        if (XMLManager::TryReadXml(AppPaths::StreamingAssetsPath() / "Textures", sidecar, xml) && xml)
        {
            Verbose("QO-AP: Rescaling based on XML");
            scale = xml->GetVector2("scaleX", "scaleY", Vector2(1.0f, 1.0f));
            uv = xml->GetVector2("uvX", "uvY", Vector2(0.0f, 0.0f));
        }
    }
    catch (const std::exception& error)
    {
        // An unreadable sidecar costs only its adjustments; the frames are loaded and the material
        // is still made.
        Log::Warning(fmt::format("[QO-AP] Sidecar '{0}' unreadable: {1}", sidecar, error.what()));
        xml.reset();
    }
    std::shared_ptr<Material> material = MaterialReader::CreateBillboardMaterial();
    material->Set(MaterialReader::Uniforms::MainTex, std::shared_ptr<Texture>(frames[0]));
    // The margins are cut from both sides: a uvX of 0.1 starts at 0.1 and leaves a width of 0.8.
    summary.Rect = Rect(uv.x, uv.y, 1.0f - 2.0f * uv.x, 1.0f - 2.0f * uv.y);
    return material;
}

// Chooses a material and quad for the record, installs them and updates summary; returns nullptr
// when no source provides one. The third argument is ignored, as frames are chosen through
// CurrentFrame.
std::shared_ptr<Material> AnimatedPeopleBillboard::SetMaterial(int32_t archive, int32_t record, int32_t)
{
    Verbose(fmt::format("[QO-AP] SetMaterial on {0}-{1} with archive={2} and record={3}", Archive, Record, archive,
                        record));
    if (archive != Archive || record != Record)
        RnRFlag = true;
    // Archive 0 with record 0 stands for the component's own pair. This must follow the comparison
    // above, which may have set RnRFlag for the zeros.
    if (archive == 0 && record == 0)
    {
        archive = Archive;
        record = Record;
        RnRFlag = false;
    }
    if (!KorvanmereCore::HasInstance() || !KorvanmereCore::Instance()->IsReady())
        return nullptr;
    KorvanmereCore& core = *KorvanmereCore::Instance();
    // Looked up again because this method can be called before Awake has stored them.
    meshFilter = GetComponent<MeshFilter>();
    meshRenderer = GetComponent<MeshRenderer>();

    const std::string prefix = GetSettingPrefix(archive, record);
    Vector2 size;
    Vector2 scale(1.0f, 1.0f);
    std::unique_ptr<Mesh> quad;
    std::shared_ptr<Material> material;
    MeshReader& meshReader = core.MeshReader();
    // Numbers up to 511 without a prefix try a replacement texture, then the atlas, then a single
    // texture. Higher archives and prefixed records come from mod assets alone.
    if (archive <= 511 && prefix.empty())
    {
        material = TextureReplacement::GetStaticBillboardMaterial(sceneObject(), archive, record, summary, scale);
        if (material)
        {
            quad = meshReader.GetBillboardMesh(summary.Rect, archive, record, size);
            size = Vector2(size.x * scale.x, size.y * scale.y);
            summary.AtlasedMaterial = false;
            // StepAnimation does nothing unless this is set, so a single picture stays still.
            summary.AnimatedMaterial = summary.ImportedTextures.FrameCount > 1;
        }
        else if (core.MaterialReader().AtlasTextures)
        {
            std::vector<Rect> rects;
            std::vector<RecordIndex> indices;
            material = core.MaterialReader().GetMaterialAtlas(archive, 0, 4, 2048, rects, indices, 4, true, 0, false,
                                                              true);
            // Both the record and its first rectangle are checked before summary is changed, so a
            // failure leaves the earlier atlas data whole.
            const bool inAtlas = record >= 0 && record < static_cast<int32_t>(indices.size()) &&
                                 indices[static_cast<size_t>(record)].startIndex >= 0 &&
                                 static_cast<size_t>(indices[static_cast<size_t>(record)].startIndex) < rects.size();
            if (!material || !inAtlas)
            {
                Log::Error("[QO-AP] Failed to get atlas material.");
                return nullptr;
            }
            summary.AtlasRects = std::move(rects);
            summary.AtlasIndices = std::move(indices);
            // Read from summary, since the local vectors have just been moved from.
            const RecordIndex& index = summary.AtlasIndices[static_cast<size_t>(record)];
            quad = meshReader.GetBillboardMesh(summary.AtlasRects[static_cast<size_t>(index.startIndex)], archive,
                                               record, size);
            summary.AtlasedMaterial = true;
            summary.AnimatedMaterial = index.frameCount > 1;
        }
        else
        {
            material = core.MaterialReader().GetMaterial(archive, record, 0, 0, summary.Rect, 4, true, true);
            if (!material)
            {
                Log::Error("[QO-AP] Failed to get default material.");
                return nullptr;
            }
            quad = meshReader.GetBillboardMesh(summary.Rect, archive, record, size);
            summary.AtlasedMaterial = false;
            summary.AnimatedMaterial = false;
        }
    }
    else
    {
        material = GetCustomBillboardMaterial(archive, record, prefix, scale);
        if (!material)
        {
            Log::Error("[QO-AP] Failed to get custom billboard material.");
            return nullptr;
        }
        quad = meshReader.GetBillboardMesh(summary.Rect, archive, record, size);
        size = Vector2(size.x * scale.x, size.y * scale.y);
        summary.AtlasedMaterial = false;
        summary.AnimatedMaterial = summary.ImportedTextures.FrameCount > 1;
    }
    Verbose(fmt::format("[QO-AP] Mesh Size: {0}, Scale: {1}", size.x, scale.x));
    Verbose(fmt::format("[QO-AP] Mesh Size: {0}, Scale: {1}", size.y, scale.y));
    if (xml)
    {
        Verbose("QO-AP: Rescaling based on XML from GetCustomBillboardMaterial");
        // GetBillboardMesh is given no scale, so the sidecar's scale reaches the visible quad
        // through the transform. The depth scale is kept.
        const Vector3 local = transform().localScale();
        const Vector2 s = xml->GetVector2("scaleX", "scaleY", Vector2(1.0f, 1.0f));
        transform().SetLocalScale(Vector3(s.x, s.y, local.z));
        const Vector2 uv = xml->GetVector2("uvX", "uvY", Vector2(0.0f, 0.0f));
        summary.Rect = Rect(uv.x, uv.y, 1.0f - 2.0f * uv.x, 1.0f - 2.0f * uv.y);
    }
    else
        Verbose("QO-AP: XML data was not provided or found in GetCustomBillboardMaterial");

    summary.FlatType = MaterialReader::GetFlatType(archive);
    summary.Size = size;
    if (summary.FlatType == FlatTypes::Editor)
        summary.EditorFlatType = MaterialReader::GetEditorFlatType(record);
    // Comes after the general classification on purpose: an NPC archive overrides whatever type
    // was found for it.
    if (RDBLayout::IsNPCFlat(archive))
        summary.FlatType = FlatTypes::NPC;
    if (quad)
        UseQuad(std::move(quad), material);
    // Two-sided casting gives the thin quad a shadow from either side; the light archive casts
    // none.
    if (MeshRenderer* renderer = meshRenderer.Get())
        renderer->SetShadowCastingMode(KorvanmereCore::Settings().GeneralBillboardShadows() && archive != lightArchive
                                           ? ShadowCastingMode::TwoSided
                                           : ShadowCastingMode::Off);
    if (summary.FlatType == FlatTypes::NPC)
    {
        BoxCollider* collider = GetComponent<BoxCollider>();
        // A collider already present keeps its size; only a new one is fitted to the picture.
        // Either way it becomes a trigger, so it detects contact without blocking movement.
        if (!collider)
        {
            collider = sceneObject().AddComponent<BoxCollider>();
            collider->SetSize(Vector3(size.x, size.y, minimumTriggerDepth));
        }
        collider->SetIsTrigger(true);
    }
    Verbose(fmt::format("[QO-AP] Successfully set material for archive={0}, record={1}, size={2}, scale={3}", archive,
                        record, size.x, scale.x));
    return material;
}

// Shows one given texture at a given size, without looking up an archive or record. The flat
// becomes a decoration, so no trigger box is added, and the caller states whether it is a light,
// since no archive number is there to tell.
std::shared_ptr<Material> AnimatedPeopleBillboard::SetMaterial(const std::shared_ptr<Texture2D>& texture,
                                                               const Vector2& size, bool isLightArchive)
{
    if (!KorvanmereCore::HasInstance() || !KorvanmereCore::Instance()->IsReady())
        return nullptr;
    std::shared_ptr<Material> material = MaterialReader::CreateBillboardMaterial();
    material->Set(MaterialReader::Uniforms::MainTex, std::shared_ptr<Texture>(texture));
    std::unique_ptr<Mesh> quad = KorvanmereCore::Instance()->MeshReader().GetSimpleBillboardMesh(size);
    summary.FlatType = FlatTypes::Decoration;
    summary.Size = size;
    if (quad)
        UseQuad(std::move(quad), material);
    if (MeshRenderer* renderer = meshRenderer.Get())
        renderer->SetShadowCastingMode(KorvanmereCore::Settings().GeneralBillboardShadows() && !isLightArchive
                                           ? ShadowCastingMode::TwoSided
                                           : ShadowCastingMode::Off);
    return material;
}

} // namespace km
