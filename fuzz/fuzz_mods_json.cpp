// Arbitrary bytes as "Mods.json", the list of the mods' switches and load
// priorities, beside two installed mods: the list is read or set aside,
// never more; and the list the mod manager then writes reads back to the
// same switches and priorities.
#include "core/app/KorvanmereCoreApplication.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/scene/SceneObject.h"
#include "mods/core/Mod.h"
#include "mods/core/ModManager.h"
#include "mods/core/ModPackageWriter.h"

#include "fixtures/FuzzSupport.h"
#include "fixtures/TempDir.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace km;
namespace fs = std::filesystem;

// Builds a temporary world with two installed mods and a mod manager, then uses it to test the
// switch list. The world is made once and shared by every input, so the manager's state carries
// over from one run to the next. Each run writes the input as the list, loads it, notes the
// resulting switches and priorities, and then requires a write and a second load to give the same
// ones.
struct ModsWorld
{
    ModsWorld()
    {
        const fs::path folder = temp.Path();
        fs::create_directories(folder / "Mods");
        // The paths and the default settings are put in place before the manager is created.
        KorvanmereCoreApplication::UsePersistentDataPath(folder / "persistent");
        std::ifstream defaults(fs::path(KM_SOURCE_DIR) / "assets" / "Resources" / "defaults.ini", std::ios::binary);
        Resources::RegisterText("defaults.ini", std::string(std::istreambuf_iterator<char>(defaults), {}));
        Paths::SetCachePath(folder / "cache");
        for (const char* title : {"Alpha", "Beta"})
        {
            ModPackageWriter writer;
            const nlohmann::json manifest = {{"ModTitle", title},
                                             {"ModVersion", "1.0"},
                                             {"GUID", std::string("fuzz.") + title},
                                             {"Files", nlohmann::json::array()}};
            writer.Add(std::string(title) + ".kmmod.json", manifest.dump());
            writer.Write(folder / "Mods" / (std::string(title) + ".kmmod"));
        }
        // Both packages are already written here, so the manager finds them whenever it looks in
        // the folder.
        ModManager::SetDefaultModDirectory(folder / "Mods");
        manager = SceneObject::Create("Content")->AddComponent<ModManager>();
    }
    std::vector<std::pair<bool, int32_t>> Switches() const
    {
        std::vector<std::pair<bool, int32_t>> switches;
        // Pairs follow the manager's own order, so comparing two results also notices mods that
        // changed places.
        for (const auto& mod : manager->Mods())
            switches.emplace_back(mod->Enabled, mod->LoadPriority());
        return switches;
    }

    // Initialised before the constructor body runs, which builds its paths from it.
    fixtures::TempDir temp{"km-fuzz-mods-json"};
    ModManager* manager = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fixtures::QuietFuzzOutput();
    static ModsWorld world;
    const fs::path file = ModManager::ModDataDirectory() / "Mods.json";
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the load below.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    // The result is ignored because arbitrary bytes may be refused; whatever state follows is the
    // one to preserve.
    ModManager::LoadModSettings();
    const auto read = world.Switches();
    // Order matters: the write replaces the fuzzed list, and the load then reads the manager's own
    // text, which must succeed.
    if (!ModManager::WriteModSettings() || !ModManager::LoadModSettings() || world.Switches() != read)
        __builtin_trap();
    return 0;
}
