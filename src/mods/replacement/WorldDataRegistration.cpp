/*
 * Connects world data, world variants, sounds, music, movies, fonts and books to the hooks of the
 * libraries that use them. Most hooks are static functions assigned directly, so they need no
 * object to stay alive. Variants also get an owner in the save system, which writes them to their
 * own file and brings them back on load. ResetStatics clears the state of the replacement classes,
 * not the hooks.
 */
#include "mods/replacement/WorldDataRegistration.h"

#include "classic_data/blocks/BlockReplacement.h"
#include "classic_data/world/WorldMapServices.h"
#include "engine/Log.h"
#include "engine/json/JsonRecord.h"
#include "mods/replacement/BookReplacement.h"
#include "mods/replacement/FontReplacement.h"
#include "mods/replacement/ModSoundReplacement.h"
#include "mods/replacement/VideoReplacement.h"
#include "mods/replacement/WorldDataReplacement.h"
#include "mods/replacement/WorldDataVariants.h"
#include "player/transitions/EnterExitServices.h"
#include "quests/QuestEngineServices.h"
#include "rules/RulesServices.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveFileOwners.h"
#include "scene/readers/SoundReplacement.h"
#include "text/TextServices.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "world/music/MusicServices.h"

#include <fmt/format.h>

#include <memory>

namespace km {
namespace {

// Names the variants' file for both saving and loading; with another name, the variants in
// existing saves would no longer be found.
constexpr const char* worldVariationFileName = "WorldVariationData.txt";

void RegisterWorldData()
{
    WorldMapServices::GetKMRegionAdditionalLocationData = &WorldDataReplacement::GetKMRegionAdditionalLocationData;
    WorldMapServices::GetKMLocationReplacementData = &WorldDataReplacement::GetKMLocationReplacementData;
    BlockReplacement::GetKMBlockReplacementData = &WorldDataReplacement::GetKMBlockReplacementData;
    BlockReplacement::GetNewKMBlockIndex = &WorldDataReplacement::GetNewKMBlockIndex;
    BlockReplacement::GetNewKMBlockName = &WorldDataReplacement::GetNewKMBlockName;
    BlockReplacement::GetBuildingReplacementData = &WorldDataReplacement::GetBuildingReplacementData;
}

// Variants are set by quests, cleared by the rules and told of the last location by the enter and
// exit code, all acting on the static state of WorldDataVariants.
void RegisterVariants()
{
    EnterExitServices::SetLastLocationKey = &WorldDataVariants::SetLastLocationKeyTo;
    RulesServices::ClearWorldVariants = &WorldDataVariants::Clear;
    QuestEngineServices::SetLocationVariant = &WorldDataVariants::SetLocationVariant;
    QuestEngineServices::SetNewLocationVariant = &WorldDataVariants::SetNewLocationVariant;
    QuestEngineServices::SetBlockVariant = &WorldDataVariants::SetBlockVariant;
    QuestEngineServices::SetBuildingVariant = &WorldDataVariants::SetBuildingVariant;

    // A damaged file loses the variants, not the load.
    SaveFileOwner owner;
    owner.fileName = worldVariationFileName;
    owner.save = []() -> std::optional<std::string> {
        return JsonRecord::Write(WorldDataVariants::GetWorldVariationSaveData(), true);
    };
    // Loading has two steps: the text is parsed now, and the returned function restores the
    // variants when it is called. Parsing alone therefore changes no variants.
    owner.read = [](const std::string& text) -> std::function<void()> {
        // The returned function outlives this call, so it holds the record through a shared
        // pointer. The optional inside stays empty for an empty text or a failed parse, and the
        // restore is then given no data.
        auto record = std::make_shared<std::optional<WorldVariationData_v1>>();
        if (!text.empty())
            try
            {
                *record = JsonRecord::Parse<WorldVariationData_v1>(text);
            }
            catch (const std::exception& error)
            {
                // The exception stops here, so the player sees a short message, the log gets the
                // cause, and a restore function is still returned.
                KorvanmereUI::AddHUDText(
                    "Failed to load `WorldVariationData`. Load will try to continue without world variants.");
                Log::Message(fmt::format("Failed to load world variants. `WorldVariationData.txt` may be corrupt or "
                                         "variants failed to restore. Exception: {0}",
                                         error.what()));
            }
        return [record] { WorldDataVariants::RestoreWorldVariationData(*record); };
    };
    // The owner is moved away, so its name and both functions must be set before this.
    SaveFileOwners::Register(std::move(owner));
}

void RegisterMedia()
{
    SoundReplacement::SetSoundImporter(&ModSoundReplacement::TryImportSound);
    MusicServices::TryImportSong = &ModSoundReplacement::TryImportSong;
    MusicServices::TryImportMidiSong = &ModSoundReplacement::TryImportMidiSong;
    UIServices::TryImportMovie = &VideoReplacement::TryImportMovie;
    UIServices::TryImportFont = &FontReplacement::TryImportFont;
    TextServices::TryImportReplacementBook = &BookReplacement::TryImportBook;
    RulesServices::FindAdditionalBooks = &BookReplacement::FindAdditionalBooks;
    RulesServices::ReplacementBookFileName = &BookReplacement::BookFileName;
    // BookReplacement takes the variable lookup as a parameter, which leaves finding the player to
    // this hook. The current player is fetched at each lookup, so a replaced player is not held on
    // to; without one, every variable counts as false.
    RulesServices::BookMeetsConditions = [](int32_t id) {
        return BookReplacement::BookMeetsConditions(id, [](int32_t variable) {
            PlayerEntity* player = PlayerEntity::Current();
            return player && player->GlobalVars().GetGlobalVar(variable);
        });
    };
}

} // namespace

void WorldDataRegistration::RegisterWithGame()
{
    RegisterWorldData();
    RegisterVariants();
    RegisterMedia();
}

// Leaves the hooks and the save owner as they are, so this is not the reverse of RegisterWithGame.
void WorldDataRegistration::ResetStatics()
{
    WorldDataReplacement::ResetStatics();
    WorldDataVariants::ResetStatics();
    BookReplacement::ResetStatics();
}

} // namespace km
