/*
 * Offers one console command, which empties the mesh and material caches and then reloads the
 * world through the save manager's QuickSave slot. Register hands the command type to ConsoleArgs,
 * whose console then runs its Execute.
 */
#include "save/console/SaveConsoleCommands.h"

#include "core/console/ConsoleArgs.h"
#include "core/content/KorvanmereCore.h"
#include "save/SaveLoadManager.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/MeshReader.h"

namespace km {

namespace {

struct ResetAssets
{
    static constexpr const char* name = "reset_assets";
    static constexpr const char* description =
        "Clears mesh and material asset caches then reloads game. Warning: Uses QuickSave slot to reload game "
        "in-place. The in-place reload will trigger a longer than usual delay.";
    static constexpr const char* usage = "reset_assets";

    static std::string Execute(const std::vector<std::string>&)
    {
        KorvanmereCore& core = *KorvanmereCore::Instance();
        // Both caches are emptied before the reload, so the rebuilt world cannot be given entries
        // cached earlier.
        core.MeshReader().ClearCache();
        core.MaterialReader().ClearCache();
        SaveLoadManager::Instance()->QuickSave(true);
        return "Cleared cache and reloaded world.";
    }
};

} // namespace

void SaveConsoleCommands::Register()
{
    ConsoleArgs::Register<ResetAssets>();
}

} // namespace km
