#pragma once

#include "engine/json/JsonText.h"
#include "quests/QuestMachine.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// The JSON text of the quest machine's save ("QuestData.txt") and of its
// stored exceptions ("QuestExceptions.txt"). Members follow the records'
// field order. An action's or resource's own record is written with the
// stable name "Korvanmere.Quests.<Class>" as "$type"; only the classes on
// the closed list below are read back: a quest holding any other is kept
// as unreadable (and dropped by the restore), never guessed at.
struct QuestDataJson
{
    using Json = JsonText::Json;
    static constexpr std::string_view typePrefix = "Korvanmere.Quests.";

    // The record of one class: its class name, and its record to and from JSON.
    struct RecordType
    {
        std::string className;
        std::function<Json(const std::any& record)> write;
        std::function<std::any(const Json& json)> read;
    };
    // The built-in actions, then what was registered; a class registered
    // again replaces its entry.
    static void RegisterRecordType(RecordType type);
    static const RecordType* FindRecordType(const std::string& className);
    // "Korvanmere.Quests.<Class>" of every class on the list, in order.
    static std::vector<std::string> AllowedTypeNames();

    static std::string ToJsonText(const QuestMachine::QuestMachineData_v1& data);
    // Throws JsonError when the text does not read as the machine's record.
    static QuestMachine::QuestMachineData_v1 FromJsonText(const std::string& text);

    // Quest name, exception type and message, stack text (may be empty).
    static std::string ExceptionsToJsonText(const std::vector<QuestMachine::StoredException>& exceptions);
    static std::vector<QuestMachine::StoredException> ExceptionsFromJsonText(const std::string& text);
};

} // namespace km
