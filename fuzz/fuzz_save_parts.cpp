// Arbitrary bytes as each JSON file of a save folder (the save's name and
// header, the saved game, factions, discoveries, notebook, quests and their
// errors, conversations, world variants, the 3D map's memory): every reader
// answers with its record or an error, never more; and a record that was
// read writes out as text its reader takes again.
#include "maps/automap/AutomapStateFile.h"
#include "mods/replacement/WorldVariationData_v1.h"
#include "quests/QuestDataJson.h"
#include "rules/player/NotebookData_v1.h"
#include "save/FactionData_v2.h"
#include "save/SaveData_v1.h"
#include "save/SaveInfo_v1.h"
#include "save/SaveLoadManager.h"
#include "social/talk/TalkManager.h"
#include "world/streaming/DiscoveryData.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace {

using namespace km;

// Reads the text; when it reads, writes the record and reads that again,
// which must succeed.
template <typename Record>
void ReadWriteRead(const std::string& text, const std::function<Record(const std::string&)>& read,
                   const std::function<std::string(const Record&)>& write)
{
    Record record;
    try
    {
        record = read(text);
    }
    catch (const std::exception&)
    {
        return;
    }
    try
    {
        read(write(record));
    }
    catch (const std::exception&)
    {
        __builtin_trap();
    }
}

template <typename Record>
void AsRecord(const std::string& text)
{
    ReadWriteRead<Record>(
        text, [](const std::string& t) { return SaveLoadManager::Deserialize<Record>(t); },
        [](const Record& r) { return SaveLoadManager::Serialize(r); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fixtures::QuietFuzzOutput();
    const std::string text(reinterpret_cast<const char*>(data), size);

    AsRecord<SaveInfo_v1>(text);
    AsRecord<SaveData_v1>(text);
    AsRecord<NotebookData_v1>(text);
    AsRecord<WorldVariationData_v1>(text);
    ReadWriteRead<FactionData_v2>(
        text, [](const std::string& t) { return FactionData_v2::Read(t); },
        [](const FactionData_v2& r) { return SaveLoadManager::Serialize(r); });
    ReadWriteRead<DiscoveryDictionary>(text, &DiscoveryData::Deserialize, &DiscoveryData::Serialize);
    ReadWriteRead<QuestMachine::QuestMachineData_v1>(text, &QuestDataJson::FromJsonText, &QuestDataJson::ToJsonText);
    ReadWriteRead<std::vector<QuestMachine::StoredException>>(text, &QuestDataJson::ExceptionsFromJsonText,
                                                               &QuestDataJson::ExceptionsToJsonText);
    ReadWriteRead<TalkManager::SaveDataConversation>(
        text, &TalkManager::SaveDataConversation::FromJsonText,
        [](const TalkManager::SaveDataConversation& r) { return r.ToJsonText(); });
    ReadWriteRead<AutomapDungeonStates>(text, &AutomapStateFile::Read, &AutomapStateFile::Write);
    return 0;
}
