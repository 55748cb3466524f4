/*
 * Turns the quest machine's saved data and its stored exceptions into JSON text and back.
 * ToJsonText and FromJsonText walk the nested records through the WriteJson and ReadJson
 * overloads, many of which share one member list for both directions. Data that belongs to a
 * single action or resource class goes through a shared table of record types, searched by class
 * name, so a save can only name classes in that table. A class outside it costs only its own quest
 * on reading, while malformed data fails the whole load. RegisterRecordType has to add a further
 * class before its records are written or read.
 */
#include "quests/QuestDataJson.h"

#include "engine/json/JsonRecord.h"
#include "quests/QuestResourceBehaviour.h"
#include "quests/actions/EndQuest.h"
#include "quests/actions/JournalNote.h"
#include "quests/actions/LogMessage.h"
#include "quests/actions/PickOneOf.h"
#include "quests/actions/PlaySound.h"
#include "quests/actions/PlayVideo.h"
#include "quests/actions/Prompt.h"
#include "quests/actions/PromptMulti.h"
#include "quests/actions/RemoveLogMessage.h"
#include "quests/actions/Say.h"
#include "quests/actions/StartStopTimer.h"
#include "quests/actions/StartTask.h"
#include "quests/actions/UnsetTask.h"
#include "quests/actions/GetItem.h"
#include "quests/actions/GiveItem.h"
#include "quests/actions/GivePc.h"
#include "quests/actions/MakePcDiseased.h"
#include "quests/actions/PayMoney.h"
#include "quests/actions/TakeItem.h"
#include "quests/actions/PcAt.h"
#include "quests/actions/Weather.h"
#include "quests/actions/WhenPcEntersExits.h"
#include "quests/actions/AddFace.h"
#include "quests/actions/CreateFoe.h"
#include "quests/actions/FoeSteeringActions.h"
#include "quests/actions/PersonActions.h"
#include "quests/actions/AddDialog.h"
#include "quests/actions/ChangeReputeWith.h"
#include "quests/actions/ClearTask.h"
#include "quests/actions/CurePcDisease.h"
#include "quests/actions/DialogLink.h"
#include "quests/actions/Enemies.h"
#include "quests/actions/JuggleAction.h"
#include "quests/actions/LegalRepute.h"
#include "quests/actions/MakePermanent.h"
#include "quests/actions/PlaySong.h"
#include "quests/actions/RevealLocation.h"
#include "quests/actions/RumorMill.h"
#include "quests/actions/RunQuest.h"
#include "quests/actions/SetPlayerCrime.h"
#include "quests/actions/SpawnCityGuards.h"
#include "quests/actions/StartQuest.h"
#include "quests/actions/TeleportPc.h"
#include "quests/actions/TrainPc.h"
#include "quests/actions/WorldUpdate.h"
#include "quests/actions/CastEffectDo.h"
#include "quests/actions/CastSpellDo.h"
#include "quests/actions/ClickedFoe.h"
#include "quests/actions/ClickedItem.h"
#include "quests/actions/ClickedNpc.h"
#include "quests/actions/Climate.h"
#include "quests/actions/DailyFrom.h"
#include "quests/actions/HaveItem.h"
#include "quests/actions/ItemUsedDo.h"
#include "quests/actions/LevelCompleted.h"
#include "quests/actions/ReputeExceedsDo.h"
#include "quests/actions/Season.h"
#include "quests/actions/WhenAttributeLevel.h"
#include "quests/actions/WhenNpcIsAvailable.h"
#include "quests/actions/WhenReputeWith.h"
#include "quests/actions/WhenSkillLevel.h"
#include "quests/actions/WhenTask.h"
#include "quests/actions/PlaceNpc.h"
#include "quests/actions/PlaceFoe.h"
#include "quests/actions/PlaceItem.h"
#include "quests/actions/HideNpc.h"
#include "quests/actions/RestoreNpc.h"
#include "quests/actions/DropFace.h"
#include "quests/actions/KillFoe.h"
#include "quests/actions/RemoveFoe.h"
#include "quests/actions/RestrainFoe.h"
#include "quests/actions/DroppedItemAtPlace.h"
#include "quests/actions/TotingItemAndClickedNpc.h"
#include "quests/actions/InjuredFoe.h"
#include "quests/actions/KilledFoe.h"
#include "quests/resources/Clock.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Item.h"
#include "quests/resources/Person.h"
#include "quests/resources/Place.h"
#include "rules/records/RecordsJson.h"
#include "classic_data/tables/SpellRecordJson.h"

#include <array>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace km {

// The records' JSON forms, declared before any use so that every nested
// record finds its own.
std::span<const JsonEnumName<SiteTypes>> JsonEnumNames(SiteTypes);
// The unnamed parameter carries no value; its type alone selects the overload. Code templated on
// an enum can therefore ask for the right table by passing any value of that enum.
std::span<const JsonEnumName<Task::TaskType>> JsonEnumNames(Task::TaskType);
std::span<const JsonEnumName<Quest::QuestSmallerDungeonsState>> JsonEnumNames(Quest::QuestSmallerDungeonsState);
std::span<const JsonEnumName<Genders>> JsonEnumNames(Genders);
std::span<const JsonEnumName<Place::Scopes>> JsonEnumNames(Place::Scopes);
std::span<const JsonEnumName<MarkerPreference>> JsonEnumNames(MarkerPreference);
std::span<const JsonEnumName<Diseases>> JsonEnumNames(Diseases);
std::span<const JsonEnumName<Crimes>> JsonEnumNames(Crimes);
std::span<const JsonEnumName<SongFiles>> JsonEnumNames(SongFiles);
std::span<const JsonEnumName<KMRegion::LocationTypes>> JsonEnumNames(KMRegion::LocationTypes);
std::span<const JsonEnumName<Weather::WeatherType>> JsonEnumNames(Weather::WeatherType);
std::span<const JsonEnumName<QuestMarker::MarkerTypes>> JsonEnumNames(QuestMarker::MarkerTypes);
std::span<const JsonEnumName<KorvanmereDateTime::Seasons>> JsonEnumNames(KorvanmereDateTime::Seasons);
std::span<const JsonEnumName<MapsFile::Climates>> JsonEnumNames(MapsFile::Climates);
std::span<const JsonEnumName<KMLocation::ClimateBaseType>> JsonEnumNames(KMLocation::ClimateBaseType);
std::span<const JsonEnumName<KMCareer::Stats>> JsonEnumNames(KMCareer::Stats);
std::span<const JsonEnumName<WhenTask::Operator>> JsonEnumNames(WhenTask::Operator);
// The two halves of a pair have to agree on their keys, because a value written under one name is
// not found under another.
void WriteJson(JsonText::Json& json, const WhenTask::Evaluation& record);
void ReadJson(const JsonText::Json& json, WhenTask::Evaluation& record);
void WriteJson(JsonText::Json& json, const QuestMarker& record);
void ReadJson(const JsonText::Json& json, QuestMarker& record);
void WriteJson(JsonText::Json& json, const SiteDetails& record);
void ReadJson(const JsonText::Json& json, SiteDetails& record);
void WriteJson(JsonText::Json& json, const SpellReference& record);
void ReadJson(const JsonText::Json& json, SpellReference& record);
void WriteJson(JsonText::Json& json, const SiteLink& record);
void ReadJson(const JsonText::Json& json, SiteLink& record);
void WriteJson(JsonText::Json& json, const Quest::LogEntry& record);
void ReadJson(const JsonText::Json& json, Quest::LogEntry& record);
std::span<const JsonEnumName<Races>> JsonEnumNames(Races);
std::span<const JsonEnumName<NameHelper::BankTypes>> JsonEnumNames(NameHelper::BankTypes);
std::span<const JsonEnumName<StaticNPC::Context>> JsonEnumNames(StaticNPC::Context);
void WriteJson(JsonText::Json& json, const StaticNPC::NPCData& record);
void ReadJson(const JsonText::Json& json, StaticNPC::NPCData& record);
void WriteJson(JsonText::Json& json, const Quest::QuestorData& record);
void ReadJson(const JsonText::Json& json, Quest::QuestorData& record);
void WriteJson(JsonText::Json& json, const Message::MessageSaveData_v1& record);
void ReadJson(const JsonText::Json& json, Message::MessageSaveData_v1& record);
void WriteJson(JsonText::Json& json, const ActionTemplate::ActionSaveData_v1& record);
void ReadJson(const JsonText::Json& json, ActionTemplate::ActionSaveData_v1& record);
void WriteJson(JsonText::Json& json, const QuestResource::ResourceSaveData_v1& record);
void ReadJson(const JsonText::Json& json, QuestResource::ResourceSaveData_v1& record);
void WriteJson(JsonText::Json& json, const Task::TaskSaveData_v1& record);
void ReadJson(const JsonText::Json& json, Task::TaskSaveData_v1& record);
void WriteJson(JsonText::Json& json, const Quest::QuestSaveData_v1& record);
void ReadJson(const JsonText::Json& json, Quest::QuestSaveData_v1& record);

namespace {

using Json = JsonText::Json;
using DatePtr = std::shared_ptr<KorvanmereDateTime>;

// A record of a class that is not on the closed list: its quest is dropped.
class UnlistedType : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Puts the fixed prefix in front of a class name. This is the form used for "type" and "$type" in
// the saved text, and ListedType undoes it by cutting the same prefix off again.
std::string StableName(const std::string& className) { return std::string(QuestDataJson::typePrefix) + className; }

// The class of a stable name on the list; throws UnlistedType for any other.
const QuestDataJson::RecordType& ListedType(const std::string& stableName, const char* kind)
{
    // The prefix is used for the test and for the cut below, so both work on the same length.
    const std::string_view prefix = QuestDataJson::typePrefix;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // plain "starts with" test. With the prefix present, the rest of the text is the class name to
    // look up. Without it, the lookup is skipped and the result is null, so a bare class name is
    // refused even when that class is listed.
    const QuestDataJson::RecordType* type =
        stableName.rfind(prefix, 0) == 0 ? QuestDataJson::FindRecordType(stableName.substr(prefix.size())) : nullptr;
    // Both failures, a wrong prefix and an unknown class, end here with the same exception type.
    // FromJsonText catches exactly this type to keep the other quests, so another exception type
    // here would end the load instead.
    if (!type)
        throw UnlistedType("The saved quest " + std::string(kind) + " type \"" + stableName +
                           "\" is not one this game knows.");
    // The reference points into the shared table, so it should be used at once and not kept across
    // a call to RegisterRecordType, which may move the entries.
    return *type;
}

// Writes the members of a record in order (dates as their seconds).
struct Writer
{
    // Held by reference: the writer adds keys to the caller's object and leaves keys already
    // there, such as "$type", in place unless a member has the same name.
    Json& json;
    template <typename T>
    void operator()(const char* name, const T& value)
    {
        // ToJson picks the form by the member's static type, which is how nested records and enums
        // reach the overloads declared at the top.
        json[name] = JsonRecord::ToJson(value);
    }
    // A non-template overload wins over the template on an equal match, so a member that is itself
    // a date pointer comes here. A container of such pointers would still go to the template.
    void operator()(const char* name, const DatePtr& value)
    {
        // A missing date is written as null and not left out, so it stays distinct from a date at
        // zero seconds, which is written as an object holding 0.
        json[name] = value ? Json{{"seconds", value->ToSeconds()}} : Json(nullptr);
    }
};

// The mirror of Writer: called with the same names in the same order, it fills the members in
// place of writing them. The members are passed by mutable reference, so it needs a record that is
// not const.
struct Reader
{
    // Only a reference is held, so the parsed JSON has to outlive the reader.
    const Json& json;
    template <typename T>
    void operator()(const char* name, T& value)
    {
        JsonRecord::Get(json, name, value);
    }
    // Chosen over the template for date pointers, as in Writer, and expects the object with
    // "seconds" that Writer produces.
    void operator()(const char* name, DatePtr& value)
    {
        // Reading into an optional map separates "no date" from "a date" without a record type of
        // its own. The seconds are unsigned 64-bit.
        std::optional<std::map<std::string, uint64_t>> seconds;
        JsonRecord::Get(json, name, seconds);
        if (!seconds)
        {
            // Clears any date the record already held, so that "no date" in the save really gives
            // a null pointer.
            value.reset();
            return;
        }
        // A new date object is made for each member read, so two members that shared one date
        // before saving hold separate objects after loading.
        value = std::make_shared<KorvanmereDateTime>();
        // Indexing the map creates a missing entry with the value 0, so an object without the
        // "seconds" key gives a date at zero seconds and not an error.
        value->FromSeconds((*seconds)["seconds"]);
    }
};

// Passes a member to the visitor under its own spelling: KM_F(uid) becomes f("uid", r.uid);. The
// member's name is thus the key in the save, and renaming a member changes the format so that
// older saves no longer match. It relies on the names r and f in the surrounding lambda, and is
// undefined again once the last list is done.
#define KM_F(name) f(#name, r.name);

// Each list is a generic lambda so that it serves both directions: r is a const record with a
// Writer, or a mutable one with a Reader. A member added to a list is therefore saved and loaded
// at once, and a member left out is silently neither saved nor loaded.
constexpr auto VisitSiteLink = [](auto& r, auto&& f) {
    KM_F(questUID) KM_F(placeSymbol) KM_F(siteType) KM_F(mapId) KM_F(buildingKey) KM_F(magicNumberIndex)
};
constexpr auto VisitQuestMarker = [](auto& r, auto&& f) {
    KM_F(questUID) KM_F(placeSymbol) KM_F(targetResources) KM_F(markerType) KM_F(flatPosition) KM_F(dungeonX)
    KM_F(dungeonZ) KM_F(buildingKey) KM_F(markerID)
};
constexpr auto VisitSiteDetails = [](auto& r, auto&& f) {
    KM_F(questUID) KM_F(siteType) KM_F(mapId) KM_F(locationId) KM_F(regionIndex) KM_F(regionName)
    KM_F(locationName) KM_F(buildingKey) KM_F(buildingName) KM_F(questSpawnMarkers) KM_F(questItemMarkers)
    KM_F(selectedQuestSpawnMarker) KM_F(selectedQuestItemMarker) KM_F(selectedMarker) KM_F(markerSelected)
    KM_F(magicNumberIndex)
};
constexpr auto VisitLogEntry = [](auto& r, auto&& f) { KM_F(stepID) KM_F(messageID) KM_F(dateTime) };
constexpr auto VisitNpcData = [](auto& r, auto&& f) {
    KM_F(hash) KM_F(flags) KM_F(factionID) KM_F(nameSeed) KM_F(gender) KM_F(race) KM_F(context) KM_F(mapID)
    KM_F(locationID) KM_F(buildingKey) KM_F(nameBank) KM_F(billboardArchiveIndex) KM_F(billboardRecordIndex)
};
constexpr auto VisitQuestor = [](auto& r, auto&& f) { KM_F(symbol) KM_F(name) };
constexpr auto VisitMessage = [](auto& r, auto&& f) { KM_F(id) KM_F(lines) };
// The task's actions are part of its own list, so writing or reading a task also handles its
// actions, and an unlisted action class found there ends the reading of the whole quest.
constexpr auto VisitTask = [](auto& r, auto&& f) {
    KM_F(symbol) KM_F(targetSymbol) KM_F(triggered) KM_F(prevTriggered) KM_F(type) KM_F(dropped) KM_F(globalVarName)
    KM_F(globalVarLink) KM_F(hasTriggerConditions) KM_F(actions)
};
// Resources and tasks are nested here, which is why a single unlisted class inside either of them
// reaches FromJsonText as a failure of this quest. The members uid, questName and displayName are
// also read by hand there, under the same keys, when the rest cannot be used.
constexpr auto VisitQuest = [](auto& r, auto&& f) {
    KM_F(uid) KM_F(questComplete) KM_F(questSuccess) KM_F(questName) KM_F(displayName) KM_F(factionId)
    KM_F(questStartTime) KM_F(questTombstoned) KM_F(questTombstoneTime) KM_F(smallerDungeonsState)
    KM_F(compiledByVersion) KM_F(activeLogMessages) KM_F(messages) KM_F(resources) KM_F(questors) KM_F(tasks)
    KM_F(oneTimeDisplayedMessages)
};
// Used for writing only. FromJsonText reads these two keys itself so that it can handle quests one
// by one, so a member added here needs a matching read there.
constexpr auto VisitMachine = [](auto& r, auto&& f) { KM_F(siteLinks) KM_F(quests) };
// The common members of an action's and a resource's record (its type and
// its class's own data are written around them).
constexpr auto VisitActionRecord = [](auto& r, auto&& f) {
    // Shared by all action classes. The "type" key and the data under "actionSpecific" are missing
    // on purpose, because WriteTyped and ReadTyped handle them and need the type before the
    // class's own data.
    KM_F(isComplete) KM_F(isTriggerCondition) KM_F(isAlwaysOnTriggerCondition) KM_F(debugSource)
};
// The counterpart for resources, with "type" and "resourceSpecific" handled outside the list in
// the same way.
constexpr auto VisitResourceRecord = [](auto& r, auto&& f) {
    KM_F(symbol) KM_F(infoMessageID) KM_F(usedMessageID) KM_F(rumorsMessageID) KM_F(hasPlayerClicked) KM_F(isHidden)
};

template <typename R, typename Visit>
void WriteMembers(Json& json, const R& record, Visit visit)
{
    // The visitor is a local object that only holds a reference, so what it writes lands directly
    // in the caller's json and nothing has to be copied back.
    Writer writer{json};
    visit(record, writer);
}

template <typename R, typename Visit>
void ReadMembers(const Json& json, R& record, Visit visit)
{
    // Members are filled one after another, so if one of them throws, the record is left partly
    // filled. FromJsonText resets the quest for that reason before it uses it again.
    Reader reader{json};
    visit(record, reader);
}

// The record type of a built-in action: its SaveData_v1 members in order.
template <typename A, typename Record = typename A::SaveData_v1, typename Visit>
QuestDataJson::RecordType ActionRecord(Visit visit)
{
    // Pairs the class name with two closures that hide the concrete record type behind std::any.
    // The name is the key for FindRecordType. The closures copy the member list, since they live
    // on in the table long after this call has returned.
    return {A::className,
            [visit](const std::any& data) {
                // Starts as an object and not as null, so that a class whose data cannot be cast
                // still gives an object with its "$type".
                Json json = Json::object();
                // ReadSpecific compares this entry with the type of the surrounding record, which
                // catches data that sits under the wrong class.
                json["$type"] = StableName(A::className);
                // The pointer form of any_cast returns null and does not throw when the any is
                // empty or holds another type. In that case only "$type" is written, without an
                // error, so a class has to store exactly this Record type for its members to be
                // saved.
                if (const auto* record = std::any_cast<Record>(&data))
                    WriteMembers(json, *record, visit);
                return json;
            },
            [visit](const Json& json) -> std::any {
                // The result goes back inside a std::any, and the class that takes it has to cast
                // it to this same Record type.
                Record record;
                ReadMembers(json, record, visit);
                return record;
            }};
}

// The foe's record: version 2, or an older version 1 (`foeType` in place
// of `foeId`) read and upgraded.
QuestDataJson::RecordType FoeRecord()
{
    // The member list of version 2 only. It has no foeType, since the older key is handled
    // separately when reading.
    constexpr auto visit = [](auto& r, auto&& f) {
        KM_F(spawnCount) KM_F(foeId) KM_F(humanoidGender) KM_F(injuredTrigger) KM_F(restrained) KM_F(killCount)
        KM_F(displayName) KM_F(typeName) KM_F(spellQueue) KM_F(itemQueue)
    };
    QuestDataJson::RecordType type;
    type.className = Foe::className;
    type.write = [visit](const std::any& data) {
        Json json = Json::object();
        json["$type"] = StableName(Foe::className);
        // Only version 2 is written. Any other type in the any, version 1 included, leaves just
        // "$type" in the output.
        if (const auto* record = std::any_cast<Foe::SaveData_v2>(&data))
            WriteMembers(json, *record, visit);
        return json;
    };
    type.read = [visit](const Json& json) -> std::any {
        Foe::SaveData_v2 record;
        ReadMembers(json, record, visit);
        // The keys tell the versions apart, as there is no version number. A record holding only
        // "foeType": 7 ends up with foeId 7, while one holding both keys keeps its foeId and
        // ignores the older one. This has to follow ReadMembers, which deals with foeId first.
        if (!json.contains("foeId") && json.contains("foeType"))
        {
            // The older key is read as a 32-bit signed number and then converted to the type of
            // foeId.
            int32_t foeType = 0;
            JsonRecord::Get(json, "foeType", foeType);
            record.foeId = foeType;
        }
        return record;
    };
    return type;
}

std::vector<QuestDataJson::RecordType> BuiltInRecordTypes()
{
    // The built-in part of the closed list. The order does not affect lookups, which go by name,
    // but it is the order AllowedTypeNames reports. Each entry's keys come straight from the
    // members of that class's record, so a new built-in class needs only one line here. Without
    // that line, saving a quest that uses the class throws, and loading one gives up that quest.
    return {
        ActionRecord<Clock>([](auto& r, auto&& f) {
            // Resource classes use the same helper as actions, because it needs nothing more than
            // a className and a record type.
            KM_F(lastWorldTimeSample) KM_F(startingTimeInSeconds) KM_F(remainingTimeInSeconds) KM_F(flag)
            KM_F(minRange) KM_F(maxRange) KM_F(clockEnabled) KM_F(clockFinished)
        }),
        ActionRecord<Item>([](auto& r, auto&& f) {
            KM_F(artifact) KM_F(useClicked) KM_F(actionWatching) KM_F(allowDrop) KM_F(playerDropped)
            KM_F(madePermanent) KM_F(item)
        }),
        FoeRecord(),
        ActionRecord<Place>([](auto& r, auto&& f) {
            KM_F(scope) KM_F(name) KM_F(p1) KM_F(p2) KM_F(p3) KM_F(siteDetails)
        }),
        ActionRecord<Person>([](auto& r, auto&& f) {
            KM_F(race) KM_F(nameBank) KM_F(npcGender) KM_F(faceIndex) KM_F(nameSeed) KM_F(isQuestor)
            KM_F(isIndividualNPC) KM_F(isIndividualAtHome) KM_F(displayName) KM_F(homePlaceSymbol)
            KM_F(lastAssignedPlaceSymbol) KM_F(assignedToHome) KM_F(factionID) KM_F(factionTableKey)
            KM_F(questorData) KM_F(discoveredThroughTalkManager) KM_F(isMuted) KM_F(isDestroyed)
        }),
        ActionRecord<QuestResourceBehaviour>([](auto& r, auto&& f) {
            // This class comes from neither the actions nor the resources folder, yet its record
            // sits in the same table and is found by className like the rest.
            KM_F(questUID) KM_F(targetSymbol) KM_F(isFoeDead) KM_F(foeSpellQueuePosition) KM_F(foeItemQueuePosition)
            KM_F(isAttackableByAI)
        }),
        ActionRecord<StartTask>([](auto& r, auto&& f) { KM_F(taskSymbol) }),
        ActionRecord<UnsetTask>([](auto& r, auto&& f) { KM_F(taskSymbols) }),
        ActionRecord<PickOneOf>([](auto& r, auto&& f) { KM_F(taskSymbols) }),
        ActionRecord<StartStopTimer>([](auto& r, auto&& f) { KM_F(isStartTimer) KM_F(targetSymbol) }),
        ActionRecord<EndQuest>([](auto& r, auto&& f) { KM_F(textId) }),
        ActionRecord<Say>([](auto& r, auto&& f) { KM_F(id) }),
        ActionRecord<Prompt>([](auto& r, auto&& f) { KM_F(id) KM_F(yesTaskSymbol) KM_F(noTaskSymbol) }),
        ActionRecord<PromptMulti>([](auto& r, auto&& f) {
            KM_F(id) KM_F(opt1button) KM_F(opt2button) KM_F(opt3button) KM_F(opt4button) KM_F(opt1TaskSymbol)
            KM_F(opt2TaskSymbol) KM_F(opt3TaskSymbol) KM_F(opt4TaskSymbol)
        }),
        ActionRecord<LogMessage>([](auto& r, auto&& f) { KM_F(messageID) KM_F(stepID) }),
        ActionRecord<RemoveLogMessage>([](auto& r, auto&& f) { KM_F(stepID) }),
        ActionRecord<JournalNote>([](auto& r, auto&& f) { KM_F(id) }),
        ActionRecord<PlaySound>([](auto& r, auto&& f) {
            KM_F(soundName) KM_F(soundIndex) KM_F(interval) KM_F(count) KM_F(unknown) KM_F(lastTimePlayed)
        }),
        ActionRecord<PlayVideo>([](auto& r, auto&& f) { KM_F(videoName) }),
        ActionRecord<GivePc>([](auto& r, auto&& f) { KM_F(itemSymbol) KM_F(textId) KM_F(isNothing) KM_F(silently) }),
        ActionRecord<GetItem>([](auto& r, auto&& f) { KM_F(itemSymbol) KM_F(textId) }),
        ActionRecord<TakeItem>([](auto& r, auto&& f) { KM_F(itemSymbol) KM_F(textId) }),
        ActionRecord<GiveItem>([](auto& r, auto&& f) { KM_F(itemSymbol) KM_F(targetSymbol) }),
        ActionRecord<PayMoney>([](auto& r, auto&& f) {
            KM_F(paidTaskSymbol) KM_F(notTaskSymbol) KM_F(amount) KM_F(goldOnly)
        }),
        ActionRecord<MakePcDiseased>([](auto& r, auto&& f) { KM_F(diseaseType) }),
        ActionRecord<PcAt>([](auto& r, auto&& f) {
            KM_F(placeSymbol) KM_F(taskSymbol) KM_F(textId) KM_F(textShown) KM_F(p2) KM_F(p3)
        }),
        ActionRecord<Weather>([](auto& r, auto&& f) { KM_F(weather) }),
        ActionRecord<WhenPcEntersExits>([](auto& r, auto&& f) {
            KM_F(onEnter) KM_F(sourceExteriorType) KM_F(indexExteriorType) KM_F(currentLocationType)
            KM_F(previousLocationType)
        }),
        ActionRecord<AddAsQuestor>([](auto& r, auto&& f) { KM_F(target) }),
        ActionRecord<DropAsQuestor>([](auto& r, auto&& f) { KM_F(target) }),
        ActionRecord<DestroyNpc>([](auto& r, auto&& f) { KM_F(npcSymbol) }),
        ActionRecord<MuteNpc>([](auto& r, auto&& f) { KM_F(npcSymbol) }),
        ActionRecord<CreateNpc>([](auto& r, auto&& f) { KM_F(npcSymbol) }),
        ActionRecord<CreateNpcAt>([](auto& r, auto&& f) { KM_F(placeSymbol) }),
        ActionRecord<AddFace>([](auto& r, auto&& f) { KM_F(personSymbol) KM_F(foeSymbol) KM_F(sayingID) }),
        ActionRecord<CreateFoe>([](auto& r, auto&& f) {
            KM_F(foeSymbol) KM_F(lastSpawnTime) KM_F(spawnInterval) KM_F(spawnMaxTimes) KM_F(spawnChance)
            KM_F(spawnCounter) KM_F(isSendAction) KM_F(msgMessageID)
        }),
        ActionRecord<CastSpellOnFoe>([](auto& r, auto&& f) { KM_F(spell) KM_F(foeSymbol) }),
        ActionRecord<ChangeFoeInfighting>([](auto& r, auto&& f) { KM_F(npcSymbol) KM_F(isAttackableByAI) }),
        ActionRecord<ChangeFoeTeam>([](auto& r, auto&& f) { KM_F(npcSymbol) KM_F(teamNumber) }),
        ActionRecord<UnrestrainFoe>([](auto& r, auto&& f) { KM_F(foeSymbol) }),
        ActionRecord<StartQuest>([](auto& r, auto&& f) { KM_F(questIndex1) KM_F(questIndex2) KM_F(questName) }),
        ActionRecord<RunQuest>([](auto& r, auto&& f) { KM_F(questName) KM_F(questUId) KM_F(questStarted) KM_F(successSymbol) KM_F(failureSymbol) }),
        ActionRecord<ClearTask>([](auto& r, auto&& f) { KM_F(taskSymbols) }),
        ActionRecord<ChangeReputeWith>([](auto& r, auto&& f) { KM_F(target) KM_F(amount) }),
        ActionRecord<LegalRepute>([](auto& r, auto&& f) { KM_F(amount) }),
        ActionRecord<SetPlayerCrime>([](auto& r, auto&& f) { KM_F(crime) }),
        ActionRecord<SpawnCityGuards>([](auto& r, auto&& f) { KM_F(immediateSpawn) }),
        ActionRecord<Enemies>([](auto& r, auto&& f) { KM_F(clear) }),
        ActionRecord<TeleportPc>([](auto& r, auto&& f) { KM_F(targetPlace) KM_F(targetMarker) }),
        ActionRecord<TrainPc>([](auto& r, auto&& f) { KM_F(skill) }),
        ActionRecord<CurePcDisease>([](auto& r, auto&& f) { KM_F(diseaseType) KM_F(isCureVampirism) KM_F(isCureLycanthropy) }),
        ActionRecord<RevealLocation>([](auto& r, auto&& f) { KM_F(placeSymbol) KM_F(readMap) }),
        ActionRecord<PlaySong>([](auto& r, auto&& f) { KM_F(song) }),
        ActionRecord<WorldUpdate>([](auto& r, auto&& f) { KM_F(type) KM_F(regionIndex) KM_F(locationIndex) KM_F(locationName) KM_F(blockName) KM_F(recordIndex) KM_F(variant) }),
        ActionRecord<MakePermanent>([](auto& r, auto&& f) { KM_F(target) }),
        ActionRecord<RumorMill>([](auto& r, auto&& f) { KM_F(id) }),
        ActionRecord<AddDialog>([](auto& r, auto&& f) { KM_F(placeSymbol) KM_F(npcSymbol) KM_F(itemSymbol) }),
        ActionRecord<DialogLink>([](auto& r, auto&& f) { KM_F(placeSymbol) KM_F(npcSymbol) KM_F(itemSymbol) }),
        ActionRecord<JuggleAction, JuggleAction::MySaveData>([](auto& r, auto&& f) {
            // The record is named through the second template argument here, because it is
            // MySaveData and not the SaveData_v1 that ActionRecord takes by default.
            KM_F(thingName) KM_F(thingsRemaining) KM_F(interval) KM_F(dropPercent)
        }),
        ActionRecord<ClickedNpc>([](auto& r, auto&& f) { KM_F(npcSymbol) KM_F(id) KM_F(goldAmount) KM_F(taskSymbol) }),
        ActionRecord<ClickedFoe>([](auto& r, auto&& f) { KM_F(npcSymbol) KM_F(id) KM_F(goldAmount) KM_F(taskSymbol) }),
        ActionRecord<ClickedItem>([](auto& r, auto&& f) { KM_F(itemSymbol) KM_F(id) }),
        ActionRecord<DailyFrom>([](auto& r, auto&& f) { KM_F(minDailySeconds) KM_F(maxDailySeconds) }),
        ActionRecord<LevelCompleted>([](auto& r, auto&& f) { KM_F(minLevelValue) }),
        ActionRecord<Season>([](auto& r, auto&& f) { KM_F(season) }),
        ActionRecord<Climate>([](auto& r, auto&& f) { KM_F(climate) KM_F(climateBase) }),
        ActionRecord<WhenAttributeLevel>([](auto& r, auto&& f) { KM_F(attribute) KM_F(minAttributeValue) }),
        ActionRecord<WhenSkillLevel>([](auto& r, auto&& f) { KM_F(minSkillValue) KM_F(skill) }),
        ActionRecord<WhenReputeWith>([](auto& r, auto&& f) { KM_F(npcName) KM_F(npcFactionID) KM_F(minRepValue) }),
        ActionRecord<WhenNpcIsAvailable>([](auto& r, auto&& f) { KM_F(npcName) KM_F(npcFactionID) }),
        ActionRecord<WhenTask>([](auto& r, auto&& f) { KM_F(evaluations) }),
        ActionRecord<CastEffectDo>([](auto& r, auto&& f) { KM_F(effectKey) KM_F(taskSymbol) }),
        ActionRecord<CastSpellDo>([](auto& r, auto&& f) { KM_F(spellID) KM_F(classicEffects) KM_F(taskSymbol) }),
        ActionRecord<HaveItem>([](auto& r, auto&& f) { KM_F(targetItem) KM_F(targetTask) }),
        ActionRecord<ItemUsedDo>([](auto& r, auto&& f) { KM_F(itemSymbol) KM_F(taskSymbol) KM_F(textID) }),
        ActionRecord<ReputeExceedsDo>([](auto& r, auto&& f) { KM_F(npcSymbol) KM_F(taskSymbol) KM_F(minReputation) }),
        ActionRecord<PlaceNpc>([](auto& r, auto&& f) { KM_F(npcSymbol) KM_F(placeSymbol) }),
        ActionRecord<PlaceFoe>([](auto& r, auto&& f) { KM_F(foeSymbol) KM_F(placeSymbol) KM_F(marker) }),
        ActionRecord<PlaceItem>([](auto& r, auto&& f) {
            KM_F(itemSymbol) KM_F(placeSymbol) KM_F(marker) KM_F(markerPreference)
        }),
        ActionRecord<HideNpc>([](auto& r, auto&& f) { KM_F(npcSymbol) }),
        ActionRecord<RestoreNpc>([](auto& r, auto&& f) { KM_F(npcSymbol) }),
        ActionRecord<DropFace>([](auto& r, auto&& f) { KM_F(personSymbol) KM_F(foeSymbol) }),
        ActionRecord<KillFoe>([](auto& r, auto&& f) { KM_F(foeSymbol) }),
        ActionRecord<RemoveFoe>([](auto& r, auto&& f) { KM_F(foeSymbol) }),
        ActionRecord<RestrainFoe>([](auto& r, auto&& f) { KM_F(foeSymbol) }),
        ActionRecord<DroppedItemAtPlace>([](auto& r, auto&& f) {
            KM_F(itemSymbol) KM_F(placeSymbol) KM_F(textId) KM_F(textShown)
        }),
        ActionRecord<TotingItemAndClickedNpc>([](auto& r, auto&& f) { KM_F(itemSymbol) KM_F(npcSymbol) KM_F(id) }),
        ActionRecord<InjuredFoe>([](auto& r, auto&& f) { KM_F(foeSymbol) KM_F(textID) }),
        ActionRecord<KilledFoe>([](auto& r, auto&& f) { KM_F(foeSymbol) KM_F(killsRequired) KM_F(sayingID) }),
    };
}

// The one table behind every lookup and registration. It is filled on the first call, whichever
// function makes it, so the built-in types are present before the first registered one and no
// start-up order has to be kept. The reference is mutable because RegisterRecordType changes the
// table through it, and no lock guards it after it has been built.
std::vector<QuestDataJson::RecordType>& RecordTypes()
{
    static std::vector<QuestDataJson::RecordType> types = BuiltInRecordTypes();
    return types;
}

// An action's or resource's own record: "$type" on the list, then its members.
Json WriteSpecific(const std::string& className, const std::any& data)
{
    // The lookup takes the plain class name, without the prefix, since the record in memory holds
    // it that way.
    const QuestDataJson::RecordType* type = QuestDataJson::FindRecordType(className);
    // Unlike the reading side, this is an ordinary runtime_error that nothing on the way out of
    // ToJsonText catches in this code. A quest with an unregistered class stops the whole save
    // with an error and is not quietly left out.
    if (!type)
        throw std::runtime_error("The quest record type " + className + " cannot be saved.");
    return type->write(data);
}

// Reads a class's own data back into a std::any. The className comes from the already checked
// "type" of the surrounding record, and kind only serves the wording of error messages.
std::any ReadSpecific(const Json& json, const std::string& className, const char* kind)
{
    // Null stands for a class without data of its own and gives an empty any, before the check for
    // an object could refuse it.
    if (json.is_null())
        return {};
    // The path is empty because the fault is the value itself and not one of its members.
    // FromJsonText puts at least the quest's position in front of it.
    if (!json.is_object())
        throw JsonRecord::MemberError("", "is not an object.");
    // The "$type" entry may be absent, and the surrounding type then decides alone. When present,
    // it has to be a string equal to the stable name of that type. A task action of one class
    // carrying the data of another is refused here, before its keys could be read into the wrong
    // record.
    const auto it = json.find("$type");
    if (it != json.end() && (!it->is_string() || it->get<std::string>() != StableName(className)))
        throw UnlistedType("The saved quest " + std::string(kind) + " record does not match its type " + className +
                           ".");
    // The class passed the list once already in ReadTyped. It is looked up again here to get at
    // its read function.
    return ListedType(StableName(className), kind).read(json);
}

// A typed record (an action's or a resource's): its class as a stable name,
// its members, then its class's own data under `specificKey`.
template <typename R, typename Visit>
void WriteTyped(Json& json, const R& record, Visit visit, const std::any& specific, const char* specificKey)
{
    // The class name gets its prefix only in the JSON; the record in memory keeps the plain one.
    json["type"] = StableName(record.type);
    WriteMembers(json, record, visit);
    // Comes last and may throw for an unlisted class, in which case json already holds the members
    // written above and has to be discarded.
    json[specificKey] = WriteSpecific(record.type, specific);
}

template <typename R, typename Visit>
void ReadTyped(const Json& json, R& record, Visit visit, std::any& specific, const char* specificKey, const char* kind)
{
    // Read as text first and turned into a class name only after the check below.
    std::string stable;
    JsonRecord::Get(json, "type", stable);
    // The type has to be settled before anything else, because it decides how the data under
    // specificKey is read. The stored value is the table's own className, without the prefix, so
    // that saving the record again adds the prefix just once.
    record.type = ListedType(stable, kind).className;
    ReadMembers(json, record, visit);
    // An absent key leaves specific as it was, which is an empty any in a freshly made record. A
    // key holding null also gives an empty any.
    const auto it = json.find(specificKey);
    if (it != json.end())
        specific = ReadSpecific(*it, record.type, kind);
}

#undef KM_F

// Finds the name of the class an exception pointer holds. A pointer cannot be asked for its type
// directly, so the exception is thrown again and caught by reference, which keeps its dynamic
// type: a stored std::runtime_error gives "std::runtime_error" and not "std::exception".
std::string TypeNameOf(const std::exception_ptr& exception)
{
    // Rethrowing a null pointer is undefined behaviour, so an entry without an exception has to
    // leave here.
    if (!exception)
        return {};
    try
    {
        std::rethrow_exception(exception);
    }
    catch (const std::exception& error)
    {
        int status = 0;
        // The demangled name is allocated with malloc, so it has to be released with free and not
        // with delete.
        std::unique_ptr<char, decltype(&std::free)> name(
            abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), &std::free);
        // A status of 0 means success. Otherwise the mangled name is returned, so there is still
        // something to identify the type by.
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(error).name());
    }
    catch (...)
    {
        // Reached for thrown values not derived from std::exception, such as an int, whose type is
        // not available here.
        return "unknown";
    }
}

} // namespace

// The text in quotes is what stands in the save, so an enumerator can be renamed or renumbered in
// the code as long as its text stays. This holds for the name tables below as well.
std::span<const JsonEnumName<SiteTypes>> JsonEnumNames(SiteTypes)
{
    using T = SiteTypes;
    // The table is static because the span returned only points at it; a local array would be gone
    // after the return. The array size has to match the rows: too many rows do not compile, while
    // too few leave value-initialised rows at the end.
    static constexpr std::array<JsonEnumName<T>, 4> names{
        {{T::None, "None"}, {T::Town, "Town"}, {T::Dungeon, "Dungeon"}, {T::Building, "Building"}}};
    return names;
}

std::span<const JsonEnumName<Task::TaskType>> JsonEnumNames(Task::TaskType)
{
    using T = Task::TaskType;
    // A task type added to the enum also needs a row here and a larger array size, since nothing
    // ties this table to the enum.
    static constexpr std::array<JsonEnumName<T>, 5> names{{{T::Headless, "Headless"},
                                                            {T::Standard, "Standard"},
                                                            {T::PersistUntil, "PersistUntil"},
                                                            {T::Variable, "Variable"},
                                                            {T::GlobalVarLink, "GlobalVarLink"}}};
    return names;
}

std::span<const JsonEnumName<Quest::QuestSmallerDungeonsState>> JsonEnumNames(Quest::QuestSmallerDungeonsState)
{
    using T = Quest::QuestSmallerDungeonsState;
    static constexpr std::array<JsonEnumName<T>, 3> names{
        {{T::NotSet, "NotSet"}, {T::Disabled, "Disabled"}, {T::Enabled, "Enabled"}}};
    return names;
}

std::span<const JsonEnumName<Weather::WeatherType>> JsonEnumNames(Weather::WeatherType)
{
    using T = Weather::WeatherType;
    static constexpr std::array<JsonEnumName<T>, 7> names{{{T::Sunny, "Sunny"},
                                                           {T::Cloudy, "Cloudy"},
                                                           {T::Overcast, "Overcast"},
                                                           {T::Fog, "Fog"},
                                                           {T::Rain, "Rain"},
                                                           {T::Thunder, "Thunder"},
                                                           {T::Snow, "Snow"}}};
    return names;
}

std::span<const JsonEnumName<KMRegion::LocationTypes>> JsonEnumNames(KMRegion::LocationTypes)
{
    using T = KMRegion::LocationTypes;
    static constexpr std::array<JsonEnumName<T>, 16> names{{
        {T::TownCity, "TownCity"},       {T::TownHamlet, "TownHamlet"},     {T::TownVillage, "TownVillage"},
        {T::HomeFarms, "HomeFarms"},     {T::DungeonLabyrinth, "DungeonLabyrinth"},
        {T::ReligionTemple, "ReligionTemple"}, {T::Tavern, "Tavern"},       {T::DungeonKeep, "DungeonKeep"},
        {T::HomeWealthy, "HomeWealthy"}, {T::ReligionCult, "ReligionCult"}, {T::DungeonRuin, "DungeonRuin"},
        {T::HomePoor, "HomePoor"},       {T::Graveyard, "Graveyard"},       {T::Coven, "Coven"},
        {T::HomeYourShips, "HomeYourShips"}, {T::None, "None"},
    }};
    return names;
}

// An empty table is the sign to use numbers. The numeric values of such an enum are then part of
// the save format, so its enumerators must not be renumbered.
std::span<const JsonEnumName<SongFiles>> JsonEnumNames(SongFiles)
{
    // Songs are written by number, as the song player keeps them.
    return {};
}

std::span<const JsonEnumName<Diseases>> JsonEnumNames(Diseases)
{
    using T = Diseases;
    // One row stands for no disease and seventeen for actual ones, which together make the size of
    // 18.
    static constexpr std::array<JsonEnumName<T>, 18> names{{
        {T::None, "None"},           {T::WitchesPox, "WitchesPox"},       {T::Plague, "Plague"},
        {T::YellowFever, "YellowFever"}, {T::StomachRot, "StomachRot"},   {T::Consumption, "Consumption"},
        {T::BrainFever, "BrainFever"}, {T::SwampRot, "SwampRot"},         {T::CalvaronsCurse, "CalvaronsCurse"},
        {T::Cholera, "Cholera"},     {T::Leprosy, "Leprosy"},             {T::WoundRot, "WoundRot"},
        {T::RedDeath, "RedDeath"},   {T::BloodRot, "BloodRot"},           {T::TyphoidFever, "TyphoidFever"},
        {T::Dementia, "Dementia"},   {T::Chrondiasis, "Chrondiasis"},     {T::WizardFever, "WizardFever"},
    }};
    return names;
}

std::span<const JsonEnumName<Place::Scopes>> JsonEnumNames(Place::Scopes)
{
    using T = Place::Scopes;
    static constexpr std::array<JsonEnumName<T>, 4> names{
        {{T::None, "None"}, {T::Fixed, "Fixed"}, {T::Remote, "Remote"}, {T::Local, "Local"}}};
    return names;
}

std::span<const JsonEnumName<MarkerPreference>> JsonEnumNames(MarkerPreference)
{
    using T = MarkerPreference;
    static constexpr std::array<JsonEnumName<T>, 3> names{
        {{T::Default, "Default"}, {T::UseQuestMarker, "UseQuestMarker"}, {T::AnyMarker, "AnyMarker"}}};
    return names;
}

std::span<const JsonEnumName<QuestMarker::MarkerTypes>> JsonEnumNames(QuestMarker::MarkerTypes)
{
    using T = QuestMarker::MarkerTypes;
    static constexpr std::array<JsonEnumName<T>, 3> names{
        {{T::None, "None"}, {T::QuestSpawn, "QuestSpawn"}, {T::QuestItem, "QuestItem"}}};
    return names;
}

std::span<const JsonEnumName<KorvanmereDateTime::Seasons>> JsonEnumNames(KorvanmereDateTime::Seasons)
{
    using T = KorvanmereDateTime::Seasons;
    static constexpr std::array<JsonEnumName<T>, 4> names{
        {{T::Fall, "Fall"}, {T::Spring, "Spring"}, {T::Summer, "Summer"}, {T::Winter, "Winter"}}};
    return names;
}

std::span<const JsonEnumName<MapsFile::Climates>> JsonEnumNames(MapsFile::Climates)
{
    using T = MapsFile::Climates;
    // Some of these texts, such as "Desert" and "Swamp", also occur in the table of base climates.
    // They cannot be mixed up, because the table is picked by the enum's type and not by the text.
    static constexpr std::array<JsonEnumName<T>, 10> names{{
        {T::Ocean, "Ocean"},           {T::Desert, "Desert"},           {T::Desert2, "Desert2"},
        {T::Mountain, "Mountain"},     {T::Rainforest, "Rainforest"},   {T::Swamp, "Swamp"},
        {T::Subtropical, "Subtropical"}, {T::MountainWoods, "MountainWoods"}, {T::Woodlands, "Woodlands"},
        {T::HauntedWoodlands, "HauntedWoodlands"},
    }};
    return names;
}

std::span<const JsonEnumName<KMLocation::ClimateBaseType>> JsonEnumNames(KMLocation::ClimateBaseType)
{
    using T = KMLocation::ClimateBaseType;
    static constexpr std::array<JsonEnumName<T>, 5> names{{{T::None, "None"},
                                                           {T::Desert, "Desert"},
                                                           {T::Mountain, "Mountain"},
                                                           {T::Temperate, "Temperate"},
                                                           {T::Swamp, "Swamp"}}};
    return names;
}

std::span<const JsonEnumName<KMCareer::Stats>> JsonEnumNames(KMCareer::Stats)
{
    using T = KMCareer::Stats;
    // The row for None joins the eight attributes, so the size is 9 and not 8.
    static constexpr std::array<JsonEnumName<T>, 9> names{{{T::None, "None"},
                                                           {T::Strength, "Strength"},
                                                           {T::Intelligence, "Intelligence"},
                                                           {T::Willpower, "Willpower"},
                                                           {T::Agility, "Agility"},
                                                           {T::Endurance, "Endurance"},
                                                           {T::Personality, "Personality"},
                                                           {T::Speed, "Speed"},
                                                           {T::Luck, "Luck"}}};
    return names;
}

std::span<const JsonEnumName<WhenTask::Operator>> JsonEnumNames(WhenTask::Operator)
{
    using T = WhenTask::Operator;
    // The operators are saved by name, so their order in the enum has no effect on saved
    // conditions.
    static constexpr std::array<JsonEnumName<T>, 7> names{{{T::Nothing, "Nothing"},
                                                           {T::When, "When"},
                                                           {T::WhenNot, "WhenNot"},
                                                           {T::And, "And"},
                                                           {T::AndNot, "AndNot"},
                                                           {T::Or, "Or"},
                                                           {T::OrNot, "OrNot"}}};
    return names;
}

// Written by hand and not through a member list, so a new member of Evaluation has to be added
// both here and in the matching ReadJson.
void WriteJson(Json& json, const WhenTask::Evaluation& record)
{
    json["op"] = JsonRecord::ToJson(record.op);
    json["task"] = record.task;
}
void ReadJson(const Json& json, WhenTask::Evaluation& record)
{
    JsonRecord::Get(json, "op", record.op);
    JsonRecord::Get(json, "task", record.task);
}

// From here on, most pairs only tie a record type to its member list. Both halves have to name the
// same list, or the keys would no longer match.
void WriteJson(Json& json, const QuestMarker& record) { WriteMembers(json, record, VisitQuestMarker); }
void ReadJson(const Json& json, QuestMarker& record) { ReadMembers(json, record, VisitQuestMarker); }
void WriteJson(Json& json, const SiteDetails& record) { WriteMembers(json, record, VisitSiteDetails); }
void ReadJson(const Json& json, SiteDetails& record) { ReadMembers(json, record, VisitSiteDetails); }

// This pair also spells its keys out, including their capital letters, so the two functions have
// to be changed together.
void WriteJson(Json& json, const SpellReference& record)
{
    json["ClassicID"] = record.ClassicID;
    json["CustomKey"] = record.CustomKey;
}
void ReadJson(const Json& json, SpellReference& record)
{
    JsonRecord::Get(json, "ClassicID", record.ClassicID);
    JsonRecord::Get(json, "CustomKey", record.CustomKey);
}
void WriteJson(Json& json, const SiteLink& record) { WriteMembers(json, record, VisitSiteLink); }
void ReadJson(const Json& json, SiteLink& record) { ReadMembers(json, record, VisitSiteLink); }
void WriteJson(Json& json, const Quest::LogEntry& record) { WriteMembers(json, record, VisitLogEntry); }
void ReadJson(const Json& json, Quest::LogEntry& record) { ReadMembers(json, record, VisitLogEntry); }
// Races, name banks and NPC contexts are saved as their numbers.
std::span<const JsonEnumName<Races>> JsonEnumNames(Races) { return {}; }
// Without names, the numeric values go into the save, as with songs above.
std::span<const JsonEnumName<NameHelper::BankTypes>> JsonEnumNames(NameHelper::BankTypes) { return {}; }
std::span<const JsonEnumName<StaticNPC::Context>> JsonEnumNames(StaticNPC::Context) { return {}; }
void WriteJson(Json& json, const StaticNPC::NPCData& record) { WriteMembers(json, record, VisitNpcData); }
void ReadJson(const Json& json, StaticNPC::NPCData& record) { ReadMembers(json, record, VisitNpcData); }
void WriteJson(Json& json, const Quest::QuestorData& record) { WriteMembers(json, record, VisitQuestor); }
void ReadJson(const Json& json, Quest::QuestorData& record) { ReadMembers(json, record, VisitQuestor); }
void WriteJson(Json& json, const Message::MessageSaveData_v1& record) { WriteMembers(json, record, VisitMessage); }
void ReadJson(const Json& json, Message::MessageSaveData_v1& record) { ReadMembers(json, record, VisitMessage); }
void WriteJson(Json& json, const Task::TaskSaveData_v1& record) { WriteMembers(json, record, VisitTask); }
void ReadJson(const Json& json, Task::TaskSaveData_v1& record) { ReadMembers(json, record, VisitTask); }
void WriteJson(Json& json, const Quest::QuestSaveData_v1& record) { WriteMembers(json, record, VisitQuest); }
void ReadJson(const Json& json, Quest::QuestSaveData_v1& record) { ReadMembers(json, record, VisitQuest); }

void WriteJson(Json& json, const ActionTemplate::ActionSaveData_v1& record)
{
    // The any is a member of the record but is passed separately, which lets one template serve
    // actions and resources although the member has a different name in each.
    WriteTyped(json, record, VisitActionRecord, record.actionSpecific, "actionSpecific");
}

void ReadJson(const Json& json, ActionTemplate::ActionSaveData_v1& record)
{
    // The last argument only goes into the message when a class is not listed, so that a warning
    // tells an action from a resource.
    ReadTyped(json, record, VisitActionRecord, record.actionSpecific, "actionSpecific", "action");
}

void WriteJson(Json& json, const QuestResource::ResourceSaveData_v1& record)
{
    WriteTyped(json, record, VisitResourceRecord, record.resourceSpecific, "resourceSpecific");
}

void ReadJson(const Json& json, QuestResource::ResourceSaveData_v1& record)
{
    ReadTyped(json, record, VisitResourceRecord, record.resourceSpecific, "resourceSpecific", "resource");
}

// Adds a class to the closed list, or replaces the entry of the same name. Because the built-in
// types are always in the table first, a registration can also take the place of a built-in one.
// Names stay unique, which lets FindRecordType stop at the first match.
void QuestDataJson::RegisterRecordType(RecordType type)
{
    for (RecordType& existing : RecordTypes())
        if (existing.className == type.className)
        {
            // Replacing in place keeps the position, and pointers handed out earlier now see the
            // new entry.
            existing = std::move(type);
            return;
        }
    // Growing the vector may move all entries, so pointers obtained from FindRecordType before
    // this call are no longer valid.
    RecordTypes().push_back(std::move(type));
}

// A linear search for the exact, case-sensitive class name without prefix. Null means "not
// listed", and each caller here decides what that means: an error when saving, a given-up quest
// when loading. The pointer belongs to the table and is good until the next type is appended.
const QuestDataJson::RecordType* QuestDataJson::FindRecordType(const std::string& className)
{
    for (const RecordType& type : RecordTypes())
        if (type.className == className)
            return &type;
    return nullptr;
}

// Returns the names in their saved form, prefix included, built-in types first and registered ones
// after them. The list is built anew on each call, so it shows registrations made in the meantime.
std::vector<std::string> QuestDataJson::AllowedTypeNames()
{
    std::vector<std::string> names;
    for (const RecordType& type : RecordTypes())
        names.push_back(StableName(type.className));
    return names;
}

// Writes the site links and the quests. The unreadable messages collected by FromJsonText are not
// part of VisitMachine and so never reach the text. A class missing from the table makes this
// throw, and no partial text is returned.
std::string QuestDataJson::ToJsonText(const QuestMachine::QuestMachineData_v1& data)
{
    Json json = Json::object();
    WriteMembers(json, data, VisitMachine);
    return JsonText::Write(json, true);
}

QuestMachine::QuestMachineData_v1 QuestDataJson::FromJsonText(const std::string& text)
{
    // Reads quests one at a time so that a class this game does not know spoils only its own
    // quest. Site links are read outside that loop, and an error in them ends the load.
    const Json json = JsonText::Parse(text);
    if (!json.is_object())
        throw JsonError("The quest data is not an object.");
    QuestMachine::QuestMachineData_v1 data;
    JsonRecord::Get(json, "siteLinks", data.siteLinks);
    const auto quests = json.find("quests");
    // A save without quests is valid: an absent or null key returns the site links alone, with
    // both quest lists empty.
    if (quests == json.end() || quests->is_null())
        return data;
    if (!quests->is_array())
        throw JsonRecord::MemberError("quests", "is not an array.");
    for (size_t i = 0; i < quests->size(); ++i)
    {
        const Json& saved = (*quests)[i];
        // Made new for each entry, so nothing from one quest can carry over into the next.
        Quest::QuestSaveData_v1 quest;
        // Stays empty for a quest that was read in full, and otherwise holds the reason it was
        // given up.
        std::string unreadable;
        try
        {
            // Covers the whole quest with its tasks, actions and resources, so an unlisted class
            // at any depth surfaces here.
            JsonRecord::FromJson(saved, quest);
        }
        catch (const UnlistedType& error)
        {
            // Nothing of its record is used but what names it in the warning.
            quest = {};
            // Nothing can be looked up by key in a value that is not an object, so the quest then
            // keeps its default names.
            if (saved.is_object())
            {
                Reader reader{saved};
                // Only members that identify the quest are read again. They do not depend on any
                // class in the table, so the unlisted one cannot get in the way a second time.
                reader("uid", quest.uid);
                reader("questName", quest.questName);
                reader("displayName", quest.displayName);
            }
            // The text names the kind and the refused type, and it is copied here because the
            // exception ends with this handler.
            unreadable = error.what();
        }
        catch (const JsonRecord::MemberError& error)
        {
            // Adds the quest's position to the error. A problem with "uid" in the third quest is
            // reported at "quests[2].uid", and a problem with the quest as a whole, whose path is
            // empty, at "quests[2]" without a trailing dot.
            const std::string at = "quests[" + std::to_string(i) + "]";
            // Thrown onwards and not collected: a value of the wrong shape means damaged data, and
            // then no quests are returned at all.
            throw JsonRecord::MemberError(error.path.empty() ? at : at + "." + error.path, error.problem);
        }
        // Both lists grow together on every pass, for good and given-up quests alike, so
        // unreadable[i] always belongs to quests[i]. Skipping either line would shift all later
        // messages to the wrong quest.
        data.quests.push_back(std::move(quest));
        data.unreadable.push_back(std::move(unreadable));
    }
    return data;
}

std::string QuestDataJson::ExceptionsToJsonText(const std::vector<QuestMachine::StoredException>& exceptions)
{
    // Starts as an array, so that no exceptions at all gives an empty list, which
    // ExceptionsFromJsonText accepts, and not null, which it refuses.
    Json list = Json::array();
    for (const QuestMachine::StoredException& stored : exceptions)
        list.push_back(Json{{"questName", stored.questName},
                            {"exceptionType", TypeNameOf(stored.exception)},
                            {"message", stored.message},
                            {"stackTrace", stored.stackTrace}});
    return JsonText::Write(list, true);
}

// Rebuilds the stored exceptions. It is stricter than the quest reader: one entry that is not an
// object fails the whole list, and the error does not say which one it was.
std::vector<QuestMachine::StoredException> QuestDataJson::ExceptionsFromJsonText(const std::string& text)
{
    const Json json = JsonText::Parse(text);
    if (!json.is_array())
        throw JsonError("The stored quest exceptions are not a list.");
    std::vector<QuestMachine::StoredException> exceptions;
    for (const Json& entry : json)
    {
        if (!entry.is_object())
            throw JsonError("A stored quest exception is not an object.");
        QuestMachine::StoredException stored;
        std::string type;
        JsonRecord::Get(entry, "questName", stored.questName);
        JsonRecord::Get(entry, "exceptionType", type);
        JsonRecord::Get(entry, "message", stored.message);
        JsonRecord::Get(entry, "stackTrace", stored.stackTrace);
        // A class cannot be created from its saved name, so each exception comes back as a
        // std::runtime_error with the stored message. Code that rethrows it can rely on what(),
        // but not on catching the original type. The message has to be read before this line.
        stored.exception = std::make_exception_ptr(std::runtime_error(stored.message));
        exceptions.push_back(std::move(stored));
    }
    return exceptions;
}

} // namespace km
