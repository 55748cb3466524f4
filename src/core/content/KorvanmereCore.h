#pragma once

#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace km {

class IContentReader;
class ITerrainMaterialProvider;
class ITerrainNature;
class ITerrainSampler;
class ITerrainTexturing;
class ITextProvider;
class ItemHelper;
class MaterialReader;
class MeshReader;
class NameHelper;
class SettingsManager;
class SoundReader;
class WorldTime;

// The content root: one component on one scene object, reached through
// Instance(). It finds and validates the classic data folder (VESSA2), owns
// the content reader over it, hands out the random-name generator, the
// game's 64-bit unique identifiers and the shared settings, and writes the
// tool-kit's tagged log lines.
class KorvanmereCore : public Component
{
public:
    static constexpr uint64_t startingUID = 0x2000000;
    static constexpr const char* staticGeometryTag = "StaticGeometry";
    static constexpr const char* objectName = "KorvanmereCore";

    // --- static ---

    // The current root; found in the scene or, when there is none, created
    // on a new object named "KorvanmereCore".
    static KorvanmereCore* Instance();
    static bool HasInstance();

    // The shared settings, created (and loaded) on first use.
    static SettingsManager& Settings();

    static uint64_t CurrentUID();
    // A value at or below the start stores the start.
    static void SetCurrentUID(uint64_t value);
    // Returns the counter, then adds one to it.
    static uint64_t NextUID();
    static void ResetUID();

    // "KMKIT {version}: {message}" to the engine log.
    static void LogMessage(std::string_view message, bool showInEditor = false);

    // The "vessa2" subfolder of `parent` when it exists, else "VESSA2" when
    // it exists, else empty (also for an empty parent).
    static std::string TestVessa2Exists(const std::string& parent);
    // The data-folder validation without requiring the videos.
    static bool ValidateVessa2Path(const std::string& path);

    // The item catalogue: one for the whole run, made on first use (defined
    // by the rules library).
    static km::ItemHelper& ItemHelper();

    static Event<>& OnReady();
    static Event<>& OnSetVessa2Source();
    static Event<>& OnSetTerrainSampler();
    static Event<>& OnSetTextProvider();

    // Forgets the shared settings, the identifier counter, the item
    // catalogue, the static events and the current root (used between tests).
    static void ResetStatics();

    // --- instance ---

    KorvanmereCore();
    ~KorvanmereCore() override;

    bool IsReady() const { return isReady; }
    bool IsPathValidated() const { return isPathValidated; }
    const std::string& Vessa2Path() const { return vessa2Path; }

    // The content reader; nullptr before set-up or when no content reader
    // is registered.
    IContentReader* ContentReader() const { return reader.get(); }
    // Created on first use and kept.
    km::NameHelper& NameHelper();
    // The sound reader on the root's object, added on first use (defined by
    // the scene library).
    km::SoundReader& SoundReader();
    // The world clock on the root's object, added on first use (defined by
    // the world time library).
    km::WorldTime& WorldTime();
    // The material reader on the root's object, added on first use (defined
    // by the scene library).
    km::MaterialReader& MaterialReader();
    // The model mesh reader on the root's object, added on first use
    // (defined by the scene library).
    km::MeshReader& MeshReader();

    // The current text provider: the one set last, else a default one made
    // on first use by the registered factory; nullptr when there is neither.
    const std::shared_ptr<ITextProvider>& TextProvider();
    // Replaces the provider and raises OnSetTextProvider.
    void SetTextProvider(std::shared_ptr<ITextProvider> provider);

    // The replaceable terrain providers: the one set last, else a default
    // made on first use and kept (defined by the world library). Setting
    // none brings the default back on the next use; a new sampler raises
    // OnSetTerrainSampler.
    const std::shared_ptr<ITerrainSampler>& TerrainSampler();
    void SetTerrainSampler(std::shared_ptr<ITerrainSampler> sampler);
    const std::shared_ptr<ITerrainTexturing>& TerrainTexturing();
    void SetTerrainTexturing(std::shared_ptr<ITerrainTexturing> texturing);
    const std::shared_ptr<ITerrainNature>& TerrainNature();
    void SetTerrainNature(std::shared_ptr<ITerrainNature> nature);
    const std::shared_ptr<ITerrainMaterialProvider>& TerrainMaterialProvider();
    void SetTerrainMaterialProvider(std::shared_ptr<ITerrainMaterialProvider> provider);

    // Stores the path, searches again and sets the content readers up again.
    // The search starts from the settings, so the caller stores the new
    // parent folder in MyKorvanmerePath first.
    void ChangeVessa2Path(const std::string& path);
    // Creates the content reader over the validated folder (or without
    // one), unless a reader exists and `force` is off.
    void SetupContentReaders(bool force);
    // Prunes the content caches of entries not used within the threshold
    // (minutes; 0 takes the setting AssetCacheThreshold), then raises OnPruneCache.
    void PruneCache(float overridenThreshold);

    // Raised at the end of every pruning with (time, threshold) in seconds.
    Event<float, float>& OnPruneCache() { return onPruneCache; }

    // Scene-building options, with the values they get at construction.
    bool Option_SetStaticFlags = true;
    bool Option_CombineRMB = true;
    bool Option_CombineRDB = true;
    bool Option_BatchBillboards = true;
    bool Option_AddMeshColliders = true;
    bool Option_RMBGroundPlane = true;
    bool Option_ImportLightTemplates = true;
    bool Option_ImportEnemyTemplates = true;
    bool Option_ImportRandomTreasure = true;
    Vector3 Option_DungeonWaterPlaneSize{1.0f, 1.0f, 1.0f};
    Vector3 Option_DungeonWaterPlaneOffset{0.0f, 0.0f, 0.0f};
    bool Option_AutomateTextureSwaps = true;
    bool Option_AutomateSky = true;
    bool Option_AutomateCityWindows = true;
    bool Option_AutomateCityLights = true;

    // Names of the templates (engine Templates) that scene building copies;
    // empty for none. Set at start-up by the code that registers them.
    std::string Option_CityLightTemplate;
    std::string Option_DungeonLightTemplate;
    std::string Option_InteriorLightTemplate;
    std::string Option_DungeonDoorTemplate;
    std::string Option_InteriorDoorTemplate;
    std::string Option_CityBlockTemplate;
    std::string Option_DungeonBlockTemplate;
    std::string Option_MobileNPCTemplate;
    std::string Option_EnemyTemplate;
    std::string Option_LootContainerTemplate;
    std::string Option_DungeonWaterTemplate;

protected:
    void Awake() override;
    void Start() override;

    virtual void RaiseOnReadyEvent();
    virtual void RaiseOnSetVessa2SourceEvent();
    virtual void RaiseOnSetTerrainSamplerEvent();
    virtual void RaiseOnSetTextProviderEvent();

private:
    void SetupVessa2Path();

    // The item catalogue of the run (its type is the rules').
    static inline std::shared_ptr<void> itemHelper;

    bool isReady = false;
    bool isPathValidated = false;
    std::string vessa2Path;
    std::unique_ptr<IContentReader> reader;
    std::unique_ptr<km::NameHelper> nameHelper;
    std::shared_ptr<ITextProvider> textProvider;
    std::shared_ptr<ITerrainSampler> terrainSampler;
    std::shared_ptr<ITerrainTexturing> terrainTexturing;
    std::shared_ptr<ITerrainNature> terrainNature;
    std::shared_ptr<ITerrainMaterialProvider> terrainMaterialProvider;
    Event<float, float> onPruneCache;
};

} // namespace km
