// Checks the finished models the way the scene reads them: every texture
// record a model names exists, and the door quads come out as the doors the
// demo places (building doors on the town exteriors, an entrance and an exit
// on the dungeon door piece).
#include "DemoData.h"
#include "DemoModels.h"

#include "classic_data/images/TextureFile.h"
#include "classic_data/models/Arch3dFile.h"
#include "scene/readers/MeshReader.h"
#include "scene/readers/ModelDataLoader.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace km::demo {
namespace {

void CheckDemoModels(const std::filesystem::path& dataFolder)
{
    std::map<int32_t, std::unique_ptr<TextureFile>> archives;
    std::vector<std::string> missing;
    ModelDataLoader loader([&](int32_t archive, int32_t record) {
        auto& file = archives[archive];
        if (!file)
            file = std::make_unique<TextureFile>((dataFolder / TextureFile::IndexToFileName(archive)).string(),
                                                 FileUsage::UseMemory, true);
        if (record < 0 || record >= file->RecordCount())
        {
            missing.push_back(fmt::format("{0}/{1}", archive, record));
            return Vector2();
        }
        const KMSize size = file->GetSize(record);
        return Vector2(static_cast<float>(size.Width), static_cast<float>(size.Height));
    });

    Arch3dFile models((dataFolder / Arch3dFile::Filename()).string(), FileUsage::UseMemory, true);
    auto doorsOf = [&](uint32_t id) {
        const int32_t record = models.GetRecordIndex(id);
        const ModelData data = loader.Load(models.GetMesh(record), MeshReader::GlobalScale);
        if (data.Vertices.empty())
            throw std::runtime_error(fmt::format("the demo model {0} does not read", id));
        std::vector<DoorTypes> doors;
        for (const ModelDoor& door : data.Doors)
            doors.push_back(door.Type);
        return doors;
    };

    using Ids = DemoModelIds;
    const std::vector<DoorTypes> building{DoorTypes::Building};
    for (uint32_t id : {Ids::ShopExterior, Ids::TavernExterior, Ids::HouseExterior, Ids::InteriorExit})
        if (doorsOf(id) != building)
            throw std::runtime_error(fmt::format("the demo model {0} has no building door", id));
    if (doorsOf(Ids::DungeonDoor) != std::vector<DoorTypes>{DoorTypes::DungeonEntrance, DoorTypes::DungeonExit})
        throw std::runtime_error("the demo dungeon door has no entrance and exit");
    for (uint32_t id : {Ids::InteriorFloor, Ids::InteriorWall, Ids::Counter, Ids::Table, Ids::Bed, Ids::Door,
                        Ids::Well, Ids::DungeonFloor, Ids::DungeonWall})
        if (!doorsOf(id).empty())
            throw std::runtime_error(fmt::format("the demo model {0} has doors it should not have", id));
    if (!missing.empty())
        throw std::runtime_error(
            fmt::format("demo models name texture records that do not exist: {}", fmt::join(missing, ", ")));
}

const DemoStepRegistration registration{"check the models", 99000, &CheckDemoModels};

} // namespace
} // namespace km::demo
