/*
 * Finds the classic data folder, opens the content reader over it and keeps the state shared by
 * all roots: settings, identifier counter, events and the handle of the current root. Awake makes
 * the root current, installs hooks, searches for the folder and then builds the reader; that order
 * matters because the reader takes its path from the result of the search. ChangeVessa2Path runs
 * the last two steps again. The hooks look up the current root when they are called, so they
 * follow a replacement. Readers and default text providers come from factories in ContentServices,
 * and without a factory the getters yield null.
 */
#include "core/content/KorvanmereCore.h"

#include "classic_data/files/KMValidator.h"
#include "classic_data/saves/ClassicSaveServices.h"
#include "classic_data/tables/KorvanmereSpellReader.h"
#include "classic_data/world/WorldMapServices.h"
#include "core/app/AppPaths.h"
#include "core/app/KitLog.h"
#include "core/content/ContentServices.h"
#include "core/content/GenerateDiagLog.h"
#include "core/content/IContentReader.h"
#include "core/content/ITextProvider.h"
#include "core/content/NameHelper.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace km {

namespace {

struct Statics
{
    uint64_t currentUID = KorvanmereCore::startingUID;
    std::unique_ptr<SettingsManager> settingsManager;
    Handle<KorvanmereCore> instance;
};

// Built on the first call, so code that runs during static initialisation can already use it.
Statics& State()
{
    static Statics statics;
    return statics;
}

} // namespace

// ------------------------------------------------------------------ static

KorvanmereCore* KorvanmereCore::Instance()
{
    // A reference, not a copy: the assignment made by Awake further down is visible through it.
    Handle<KorvanmereCore>& instance = State().instance;
    if (KorvanmereCore* current = instance.Get())
        return current;
    if (KorvanmereCore* found = SceneObject::FindObjectOfType<KorvanmereCore>(true))
    {
        instance = Handle<KorvanmereCore>(found);
        return found;
    }
    LogMessage("Could not locate KorvanmereCore in the scene. Creating one.");
    // Awake of the new root makes it the current instance.
    KorvanmereCore* created = SceneObject::Create(objectName)->AddComponent<KorvanmereCore>();
    // The handle is read again because Awake may have set it during AddComponent; the created
    // component is the fallback when it has not.
    return instance.Get() ? instance.Get() : created;
}

// Looks at the handle alone. It neither searches the scene nor creates a root, so it can be false
// while a root that is not yet awake exists.
bool KorvanmereCore::HasInstance()
{
    return State().instance.Get() != nullptr;
}

// ResetStatics destroys the object behind this reference, so fetch it again instead of keeping it.
SettingsManager& KorvanmereCore::Settings()
{
    auto& settings = State().settingsManager;
    if (!settings)
        settings = std::make_unique<SettingsManager>();
    return *settings;
}

uint64_t KorvanmereCore::CurrentUID()
{
    return State().currentUID;
}

void KorvanmereCore::SetCurrentUID(uint64_t value)
{
    // Keeps the counter from falling below startingUID: 5 is stored as 0x2000000, while 0x2000005
    // is stored unchanged.
    State().currentUID = value <= startingUID ? startingUID : value;
}

uint64_t KorvanmereCore::NextUID()
{
    // After a reset the first call returns 0x2000000 and leaves 0x2000001 as the current value.
    return State().currentUID++;
}

void KorvanmereCore::ResetUID()
{
    State().currentUID = startingUID;
}

void KorvanmereCore::LogMessage(std::string_view message, bool showInEditor)
{
    KitLog::LogMessage(message, showInEditor);
}

std::string KorvanmereCore::TestVessa2Exists(const std::string& parent)
{
    // An empty parent names no folder (not the working folder).
    if (parent.empty())
        return {};
    std::error_code ec;
    // Both spellings are tried because a case-sensitive file system treats them as different
    // folders.
    for (const char* name : {"vessa2", "VESSA2"})
    {
        const fs::path candidate = fs::path(parent) / name;
        // The error_code overload reports an unreadable path as "not a directory" instead of
        // throwing.
        if (fs::is_directory(candidate, ec))
            return candidate.string();
    }
    return {};
}

bool KorvanmereCore::ValidateVessa2Path(const std::string& path)
{
    // The archives are read as far as their tables: a damaged one is named
    // now, rather than leaving an empty world.
    KMValidator::ValidationResults results;
    KMValidator::ValidateVessa2Folder(path, results, false, true);
    // The warnings do not alter the result; the validator's AppearsValid alone decides.
    for (const KMValidator::DamagedArchive& damaged : results.DamagedArchives)
        Log::Warning(damaged.Describe(path));
    return results.AppearsValid;
}

// Like the three events below, it belongs to no particular root, so handlers can subscribe before
// one exists and stay subscribed when the root is replaced.
Event<>& KorvanmereCore::OnReady()
{
    static Event<> event;
    return event;
}

Event<>& KorvanmereCore::OnSetVessa2Source()
{
    static Event<> event;
    return event;
}

Event<>& KorvanmereCore::OnSetTerrainSampler()
{
    static Event<> event;
    return event;
}

Event<>& KorvanmereCore::OnSetTextProvider()
{
    static Event<> event;
    return event;
}

// Handlers must subscribe again afterwards, and the spell reader has no folder provider until the
// next Awake. The hooks in WorldMapServices and ClassicSaveServices stay in place; they fetch
// settings and root at call time.
void KorvanmereCore::ResetStatics()
{
    State().settingsManager.reset();
    State().currentUID = startingUID;
    itemHelper.reset();
    OnReady().Clear();
    OnSetVessa2Source().Clear();
    OnSetTerrainSampler().Clear();
    OnSetTextProvider().Clear();
    KorvanmereSpellReader::SetDataFolderProvider(nullptr);
    State().instance.Reset();
}

// ---------------------------------------------------------------- instance

KorvanmereCore::KorvanmereCore() = default;
// Defined here because the unique_ptr members need the complete IContentReader and NameHelper
// types, which the header only declares.
KorvanmereCore::~KorvanmereCore() = default;

void KorvanmereCore::Awake()
{
    // A root created later replaces an earlier one as the current instance.
    State().instance = Handle<KorvanmereCore>(this);

    // The standard spells are read from the current root's data folder.
    KorvanmereSpellReader::SetDataFolderProvider([] {
        // Looked up on each call, so a later change of folder or root is picked up without
        // registering again.
        const KorvanmereCore* root = State().instance.Get();
        return root ? root->Vessa2Path() : std::string();
    });

    // The world map reader shrinks dungeons when the setting asks for it.
    if (!WorldMapServices::SmallerDungeons)
        WorldMapServices::SmallerDungeons = [] { return KorvanmereCore::Settings().SmallerDungeons(); };
    // Opening a classic save reads the world map through the current content reader.
    if (!ClassicSaveServices::MapFileReader)
        ClassicSaveServices::MapFileReader = []() -> MapsFile* {
            const KorvanmereCore* root = State().instance.Get();
            IContentReader* reader = root ? root->ContentReader() : nullptr;
            return reader ? &reader->MapFileReader() : nullptr;
        };

    // Must come before SetupContentReaders, which reads isPathValidated and vessa2Path.
    SetupVessa2Path();
    SetupContentReaders(false);
}

// The events carry no provider. A handler asks the root for it, and TextProvider() builds the
// default at that moment if none is set.
void KorvanmereCore::Start()
{
    RaiseOnSetTerrainSamplerEvent();
    RaiseOnSetTextProviderEvent();
}

// The km:: prefix is needed because inside the class the plain name means this method. The first
// call also loads the name banks.
km::NameHelper& KorvanmereCore::NameHelper()
{
    if (!nameHelper)
        nameHelper = std::make_unique<km::NameHelper>();
    return *nameHelper;
}

const std::shared_ptr<ITextProvider>& KorvanmereCore::TextProvider()
{
    // A factory that returns null is asked again on the next call, since only a non-null provider
    // is kept.
    if (!textProvider && ContentServices::CreateTextProvider)
        textProvider = ContentServices::CreateTextProvider();
    return textProvider;
}

void KorvanmereCore::SetTextProvider(std::shared_ptr<ITextProvider> provider)
{
    textProvider = std::move(provider);
    // Raised after the assignment, so handlers that call TextProvider() get the new one. After
    // setting null they get a fresh default.
    RaiseOnSetTextProviderEvent();
}

void KorvanmereCore::ChangeVessa2Path(const std::string& path)
{
    vessa2Path = path;
    SetupVessa2Path();
    // Forced, because the reader built earlier would otherwise be kept together with its old path.
    SetupContentReaders(true);
}

// Tries the folder from the settings, then the data path, then GameFiles under the streaming
// assets. Every outcome sets isReady, so that flag only says a search has ended; isPathValidated
// says whether it succeeded.
void KorvanmereCore::SetupVessa2Path()
{
    // The old result is dropped before the event, so handlers see an empty, unvalidated path while
    // the search is still ahead.
    isPathValidated = false;
    vessa2Path.clear();
    RaiseOnSetVessa2SourceEvent();

    const std::string myPath = Settings().MyKorvanmerePath();
    std::string candidate = TestVessa2Exists(myPath);
    if (candidate.empty())
        candidate = TestVessa2Exists(AppPaths::DataPath().string());
    if (candidate.empty())
        candidate = TestVessa2Exists((AppPaths::StreamingAssetsPath() / "GameFiles").string());
    if (candidate.empty())
    {
        LogMessage("Could not find vessa2 path. Try setting MyKorvanmerePath in settings.ini.");
        isReady = true;
        RaiseOnReadyEvent();
        return;
    }

    // The first candidate found decides: a later one is not tried when it fails.
    if (!ValidateVessa2Path(candidate))
    {
        isReady = true;
        RaiseOnReadyEvent();
        return;
    }

    // Stored only after validation, so a folder that was found but rejected leaves the path empty.
    vessa2Path = candidate;
    isReady = true;
    isPathValidated = true;
    LogMessage(fmt::format("Found valid vessa2 path at '{0}'.", vessa2Path));
    GenerateDiagLog::PrintInfo(myPath);
}

// With force, the old reader is destroyed before the new one is made; pointers obtained from
// ContentReader() earlier are then invalid. An unvalidated folder gives the factory an empty path.
void KorvanmereCore::SetupContentReaders(bool force)
{
    if (reader && !force)
        return;
    std::string path;
    if (isPathValidated)
    {
        LogMessage(fmt::format("Setting up content readers with vessa2 path '{0}'.", vessa2Path));
        path = vessa2Path;
    }
    else
    {
        LogMessage("Setting up content readers without vessa2 path. Not all features will be available.");
    }
    // Without a registered content reader (no scene library) the root works without one.
    reader.reset();
    if (ContentServices::CreateContentReader)
        reader = ContentServices::CreateContentReader(path);
    if (reader && reader->IsReady())
        LogMessage("Content reader is ready.");
}

void KorvanmereCore::PruneCache(float overridenThreshold)
{
    float threshold = overridenThreshold != 0.0f ? overridenThreshold
                                                 : static_cast<float>(Settings().AssetCacheThreshold());
    // Reached with 0 only when the setting is 0 too: that turns pruning off, and onPruneCache is
    // not raised either.
    if (threshold == 0.0f)
        return;
    const float time = Time::realtimeSinceStartup();
    // Minutes become seconds to match the clock value: a threshold of 5 is passed on as 300.
    threshold *= 60.0f;
    if (ContentServices::PruneMaterialCache)
        ContentServices::PruneMaterialCache(time, threshold);
    if (ContentServices::PruneModCaches)
        ContentServices::PruneModCaches(time, threshold);
    onPruneCache.Raise(time, threshold);
}

// This and the following raisers are virtual, so a derived root can act around an event. They are
// called from Awake or later, not from the constructor, where an override would not be reached.
void KorvanmereCore::RaiseOnReadyEvent()
{
    OnReady().Raise();
}

void KorvanmereCore::RaiseOnSetVessa2SourceEvent()
{
    OnSetVessa2Source().Raise();
}

void KorvanmereCore::RaiseOnSetTerrainSamplerEvent()
{
    OnSetTerrainSampler().Raise();
}

void KorvanmereCore::RaiseOnSetTextProviderEvent()
{
    OnSetTextProvider().Raise();
}

} // namespace km
