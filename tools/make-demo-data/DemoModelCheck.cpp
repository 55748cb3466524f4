// Checks the finished models the way the scene reads them: every texture
// record a model names exists, and the door quads come out as the doors the
// demo places (building doors on the town exteriors, an entrance and an exit
// on the dungeon door piece).
#include "DemoData.h"
#include "DemoModels.h"

#include "classic_data/images/TextureFile.h"
#include "classic_data/models/Arch3dFile.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/readers/MeshReader.h"
#include "scene/readers/ModelDataLoader.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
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
    auto modelOf = [&](uint32_t id) {
        const int32_t record = models.GetRecordIndex(id);
        ModelData data = loader.Load(models.GetMesh(record), MeshReader::GlobalScale);
        if (data.Vertices.empty())
            throw std::runtime_error(fmt::format("the demo model {0} does not read", id));
        return data;
    };
    auto doorsOf = [&](uint32_t id) {
        std::vector<DoorTypes> doors;
        for (const ModelDoor& door : modelOf(id).Doors)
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
    // A door's hit box is as deep as the door is wide: the entrance and exit
    // boxes of the door piece lie apart along their facing, so that a blow on
    // either face finds only that face's door.
    const std::vector<StaticDoor> piece =
        SceneObjectHelper::GetStaticDoors(modelOf(Ids::DungeonDoor), 0, 0, Matrix4x4::identity());
    const float apart = std::fabs(Vector3::Dot(piece[1].centre - piece[0].centre, piece[0].normal.normalized()));
    if (apart <= (piece[0].size.z + piece[1].size.z) * 0.5f)
        throw std::runtime_error("the demo dungeon door's entrance and exit boxes overlap");
    // Each face's door looks out of its own side of the piece.
    if (Vector3::Dot(piece[0].normal, piece[0].centre - piece[1].centre) <= 0.0f ||
        Vector3::Dot(piece[1].normal, piece[1].centre - piece[0].centre) <= 0.0f)
        throw std::runtime_error("the demo dungeon door's doors face into the piece");
    for (uint32_t id : {Ids::InteriorFloor, Ids::InteriorWall, Ids::Counter, Ids::Table, Ids::Bed, Ids::Door,
                        Ids::Well, Ids::DungeonFloor, Ids::DungeonWall, Ids::BulletinBoard})
        if (!doorsOf(id).empty())
            throw std::runtime_error(fmt::format("the demo model {0} has doors it should not have", id));
    if (!missing.empty())
        throw std::runtime_error(
            fmt::format("demo models name texture records that do not exist: {}", fmt::join(missing, ", ")));
}

const DemoStepRegistration registration{"check the models", 99000, &CheckDemoModels};

} // namespace
} // namespace km::demo
