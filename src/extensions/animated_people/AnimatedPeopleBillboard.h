#pragma once

#include "engine/Connection.h"
#include "engine/scene/Handle.h"
#include "mods/replacement/XMLManager.h"
#include "scene/Billboard.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace km {

class Camera;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Mod;
class ModSettings;
class ModSettingsChange;
struct InitParams;

// A townsperson's sprite that loops frames of its own (from the
// extension's package, or the flat's atlas), holds the last frame for a
// random pause between loops, shows covered variants of some flats when
// nudity is off and, with the flat replacement peer, regional and building
// variants of a person and the matching talk portrait. Restored onto the
// package's templates (full name "AnimatedPeople.AnimatedPeopleBillboard").
// Main thread only.
class AnimatedPeopleBillboard : public Billboard
{
public:
    static constexpr const char* FullName = "AnimatedPeople.AnimatedPeopleBillboard";
    static constexpr const char* TimingTableName = "AnimatedPeople.csv";
    static constexpr const char* OrlavaneGUID = "korvanmere.orlavane";
    static constexpr const char* NoNudityModTitle = "Sundreth";
    static constexpr const char* ReplacementFolderName = "FlatReplacements";

    // One record of a flat replacement file.
    struct FlatReplacementRecord
    {
        std::vector<int32_t> Regions;
        int32_t FactionId = -1;
        int32_t BuildingType = -1;
        int32_t QualityMin = 0;
        int32_t QualityMax = 0;
        int32_t TextureArchive = 0;
        int32_t TextureRecord = 0;
        int32_t ReplaceTextureArchive = -1;
        int32_t ReplaceTextureRecord = -1;
        std::string FlatTextureName;
        bool UseExactDimensions = false;
        int32_t FlatPortrait = -1;
    };
    struct FlatReplacement
    {
        FlatReplacementRecord Record;
    };
    // Where the player is, for choosing a replacement.
    struct Whereabouts
    {
        int32_t regionIndex = -1;
        int32_t buildingFaction = 0;
        int32_t buildingType = 0;
        int32_t buildingQuality = 0;
    };
    // The timing of one flat.
    struct Timing
    {
        float SecondsPerFrame = 0.2f;
        float DelayMin = 0.0f;
        float DelayMax = 0.0f;
        int32_t RepeatMin = 0;
        int32_t RepeatMax = 0;
    };

    // --- statics ---
    static void Init(const InitParams& initParams);
    static void LoadSettings(const ModSettings& settings, const ModSettingsChange& change);
    static void ResetStatics();
    // The name prefix of the covered frames (".NN") or empty.
    static std::string GetSettingPrefix(int32_t archive, int32_t record);
    // The row of (archive, record) in the table's text; the defaults when none.
    static Timing ParseTiming(const std::string& csv, int32_t archive, int32_t record);
    // Records of a replacement file's text; none for text that is not a JSON list.
    static std::optional<std::vector<FlatReplacementRecord>> ParseReplacementFile(const std::string& text);
    // Records fitting the player's whereabouts, in list order.
    static std::vector<const FlatReplacement*> Candidates(const std::vector<FlatReplacement>& list,
                                                          const Whereabouts& where);

    static inline Mod* mod = nullptr;
    static inline bool forceNoNudity = false;
    static inline bool verboseLogs = false;
    static inline std::unordered_map<std::string, std::vector<std::shared_ptr<Texture2D>>> textureCache;
    static inline Mod* OrlavaneMod = nullptr;
    static inline bool OrlavaneModEnabled = false;
    // The player's whereabouts (region and building); replaced by tests.
    static inline std::function<Whereabouts()> CurrentWhereabouts;

    AnimatedPeopleBillboard() = default;
    // A copy of the flat and its timing that sets itself up again when it
    // is attached (the scene's clone of the package's template).
    AnimatedPeopleBillboard(const AnimatedPeopleBillboard& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AnimatedPeopleBillboard>(*this); }

    // --- Billboard ---
    int32_t FramesPerSecond() const override;
    void SetFramesPerSecond(int32_t) override {}
    bool OneShot() const override { return oneShot; }
    void SetOneShot(bool value) override { oneShot = value; }
    bool FaceY() const override { return faceY; }
    void SetFaceY(bool value) override { faceY = value; }
    void SetRMBPeopleData(const KMBlock::RmbBlockPeopleRecord& person) override;
    void SetRMBPeopleData(int32_t factionID, int32_t flags, int64_t position = 0) override;
    void SetRDBResourceData(const KMBlock::RdbFlatResource& resource) override;
    std::shared_ptr<Material> SetMaterial(int32_t archive, int32_t record, int32_t frame = 0) override;
    std::shared_ptr<Material> SetMaterial(const std::shared_ptr<Texture2D>& texture, const Vector2& size,
                                          bool isLightArchive = false) override;
    void AlignToBase() override;

    // --- engine callbacks ---
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // One frame of the animation over `deltaTime` seconds.
    void StepAnimation(float deltaTime);
    // The frames of the loop (custom frames, else the record's atlas frames).
    int32_t FrameCount() const;
    void LoadSettingsFromCSV();
    void LoadFlatReplacements();
    void CheckAndUpdateArchiveRecord();
    void OnWindowChange();
    // The summary, for tests and the scene builders.
    BillboardSummary& MutableSummary() { return summary; }

    // --- fields ---
    bool HasCustomPortrait = false;
    int32_t CustomPortraitRecord = 0;
    std::map<uint32_t, std::vector<FlatReplacement>> flatReplacements;
    float SecondsPerFrame = 0.2f;
    float DelayMin = 0.0f;
    float DelayMax = 0.0f;
    int32_t RepeatMin = 0;
    int32_t RepeatMax = 0;
    int32_t Archive = 182;
    int32_t Record = 0;
    std::optional<XMLManager> xml;
    float animationDelay = 0.0f;
    int32_t repeatCount = 0;
    float frameBuffer = 0.0f;
    bool firstUpdate = true;
    bool materialSet = false;
    bool aligned = false;
    bool RnRFlag = false;

private:
    void Setup();
    void SetCurrentFrame();
    void FaceCamera();
    void DrawPause();
    std::shared_ptr<Material> GetCustomBillboardMaterial(int32_t archive, int32_t record, const std::string& prefix,
                                                         Vector2& scale);
    void UseQuad(std::unique_ptr<Mesh> quad, const std::shared_ptr<Material>& material);
    void Verbose(const std::string& line) const;

    bool oneShot = false;
    bool faceY = false;
    Handle<Camera> mainCamera;
    Handle<MeshFilter> meshFilter;
    Handle<MeshRenderer> meshRenderer;
    Connection windowChange;
};

} // namespace km
