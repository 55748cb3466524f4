#include "mods/console/ModsConsoleCommands.h"

#include "core/console/ConsoleArgs.h"
#include "mods/replacement/MeshReplacement.h"

namespace km {

namespace {

struct RetryAssets
{
    static constexpr const char* name = "retry_assets";
    static constexpr const char* description = "Clears records of import attempts for assets from loose files and mods.";
    static constexpr const char* usage = "retry_assets";

    static std::string Execute(const std::vector<std::string>&)
    {
        MeshReplacement::RetryAssetImports();
        return description;
    }
};

} // namespace

void ModsConsoleCommands::Register() { ConsoleArgs::Register<RetryAssets>(); }

} // namespace km
