// Arbitrary bytes as a quest script (lines at line feeds): the quest
// machine's parser, with the game's tables, actions and resources, gives a
// quest or logs why not, never more; a quest it gives has a name.
#include "core/content/KorvanmereCore.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/scene/SceneObject.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"

#include "fixtures/FuzzSupport.h"
#include "fixtures/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace km;
namespace fs = std::filesystem;

std::string SourceText(const fs::path& relative)
{
    std::ifstream in(fs::path(KM_SOURCE_DIR) / "assets" / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The game's read-only assets (tables, scripts, texts) from the source
// tree, a persistent folder of its own, the content root and the machine.
struct QuestWorld
{
    QuestWorld()
    {
        Paths::SetPersistentDataPath(temp.Path());
        Paths::SetAssetsPath(fs::path(KM_SOURCE_DIR) / "assets");
        Resources::RegisterText("defaults.ini", SourceText("Resources/defaults.ini"));
        Resources::RegisterText("NameGen", SourceText("Resources/NameGen.json"));
        SceneObject::Create(KorvanmereCore::objectName)->AddComponent<KorvanmereCore>();
        machine = SceneObject::Create(QuestMachine::objectName)->AddComponent<QuestMachine>();
        machine->EnsureStarted();
    }
    fixtures::TempDir temp{"km-fuzz-quest-script"};
    QuestMachine* machine = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fixtures::QuietFuzzOutput();
    static QuestWorld world;
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < size; ++i)
    {
        const char c = static_cast<char>(data[i]);
        if (c == '\n')
        {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(std::move(line));
            line.clear();
        }
        else
            line += c;
    }
    lines.push_back(std::move(line));
    if (const std::unique_ptr<Quest> quest = world.machine->ParseQuest("FUZZ", lines, 0, false))
        if (quest->QuestName().empty())
            __builtin_trap();
    return 0;
}
