/*
 * Tests that the quest machine's state survives being written as JSON and read back, and that site
 * links follow the quests that own them. The usual path is GetSaveData, ToJsonText, sometimes an
 * edit of the parsed text, then FromJsonText, ClearState and RestoreSaveData, after which quests
 * are looked up again by UID. Malformed text throws while it is being read, but an unlisted action
 * type costs only the quest that holds it. Quests start from short scripts, and places are
 * attached by hand where site links need them.
 */
#include "QuestFixture.h"

#include "engine/json/JsonText.h"
#include "quests/QuestDataJson.h"
#include "quests/SiteDetails.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using fixtures::QuestFixture;
using testing::ElementsAre;
using Json = JsonText::Json;

// A quest place that stands at a given site.
class TestPlace : public QuestResource, public IQuestSite
{
public:
    TestPlace(Quest* quest, const std::string& symbolText, SiteDetails details) : QuestResource(quest), site(details)
    {
        symbol = Symbol(symbolText);
    }
    // Returns the place's own details by reference, so a change made through it stays with the
    // place.
    SiteDetails& GetSiteDetails() override { return site; }
    // Nothing is kept here, since these places serve only the site link test, which does not save.
    std::any GetSaveData() override { return {}; }
    void RestoreSaveData(const std::any&) override {}
    std::string TypeName() const override { return "TestPlace"; }

    SiteDetails site;
};

// The names are the same for every site, so lookups in the tests can tell sites apart only by
// type, map, building key and index.
SiteDetails Site(SiteTypes type, int32_t mapId, int32_t buildingKey, int32_t index = 0)
{
    SiteDetails site;
    site.siteType = type;
    site.mapId = mapId;
    site.buildingKey = buildingKey;
    site.magicNumberIndex = index;
    site.buildingName = "The Quiet Lamp";
    site.regionName = "Korvanmere";
    site.locationName = "Harrowgate";
    return site;
}

// Lists the keys in the order the object holds them. The field order checks depend on Json keeping
// the order of the text and not sorting its keys.
std::vector<std::string> Keys(const Json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Every built action in one quest, as a script writes them.
const std::vector<std::string> everyAction = {
    "start task _a_",
    "unset _a_  _b_",
    "pick one of _a_ _b_",
    "start timer _clock_",
    "end quest saying 1011",
    "say 1011",
    "prompt 1011 yes _a_ no _b_",
    "promptmulti 1011 3 _a_ 4 _b_ 14 _c_",
    "log 1011 step 2",
    "remove log step 2",
    "journal note 1011",
    "play sound bell every 2 minutes 3 times",
    "play video 11",
    "give pc _a_ notify 1011",
    "get item _a_ saying 1011",
    "take _a_ from pc saying 1011",
    "give item _a_ to _b_",
    "pay 10 gold do _a_ otherwise do _b_",
    "make pc ill with marsh_ague",
    "pc at any tavern set _a_ saying 1011",
    "weather rain",
    "when pc exits anyTown",
    "add _a_ as questor",
    "drop _a_ as questor",
    "destroy npc _a_",
    "mute npc _a_",
    "create npc _a_",
    "create npc at _b_",
    "add foe _a_ face saying 1011",
    "send _a_ every 5 minutes with 50% success msg 1011",
    "cast light spell on _a_",
    "change foe _a_ infighting true",
    "change foe _a_ team Undead",
    "unrestrain foe _a_",
    "place npc _a_ at _b_ marker 2",
    "place foe _a_ at _b_ marker 2",
    "place item _a_ at _b_ questmarker 0",
    "hide npc _a_",
    "restore npc _a_",
    "drop _a_ face",
    "kill foe _a_",
    "remove foe _a_",
    "restrain foe _a_",
    "dropped _a_ at _b_ saying 1011",
    "toting _a_ and _b_ clicked saying 1011",
    "injured _a_ saying 1011",
    "killed 2 _a_ saying 1011",
};

class QuestSaveTest : public QuestFixture
{
protected:
    Quest& Running(const std::string& name, const std::vector<std::string>& qbn = everyAction)
    {
        std::vector<std::string> lines = qbn;
        // The given lines come first, ahead of any task header, so their actions land in the
        // quest's first task, which the tests read as tasks[0]. The tasks _a_, _b_ and _c_ follow,
        // each after a blank line, so that symbols used in the actions name real tasks.
        for (const char* task : {"", "_a_ task:", "", "_b_ task:", "", "_c_ task:"})
            lines.emplace_back(task);
        return Start(name, lines);
    }
    static void Place(Quest& quest, const std::string& symbol, const SiteDetails& site)
    {
        quest.AddResource(std::make_shared<TestPlace>(&quest, symbol, site));
    }
};

TEST_F(QuestSaveTest, EveryActionRecordGoesThroughJsonInFieldOrder)
{
    Quest& quest = Running("A");
    const std::string text = QuestDataJson::ToJsonText(machine->GetSaveData());
    const Json json = JsonText::Parse(text);
    EXPECT_THAT(Keys(json), ElementsAre("siteLinks", "quests"));
    const Json& saved = json["quests"][0];
    EXPECT_THAT(Keys(saved), ElementsAre("uid", "questComplete", "questSuccess", "questName", "displayName",
                                         "factionId", "questStartTime", "questTombstoned", "questTombstoneTime",
                                         "smallerDungeonsState", "compiledByVersion", "activeLogMessages", "messages",
                                         "resources", "questors", "tasks", "oneTimeDisplayedMessages"));
    const Json& actions = saved["tasks"][0]["actions"];
    // Every script line must have become exactly one action, or the indexes below would pair an
    // action with the wrong row.
    ASSERT_EQ(actions.size(), everyAction.size());
    EXPECT_THAT(Keys(actions[0]), ElementsAre("type", "isComplete", "isTriggerCondition",
                                              "isAlwaysOnTriggerCondition", "debugSource", "actionSpecific"));
    // Row i lists the fields of everyAction[i], so the two lists must change together. The loop
    // below ends with this table, so a new script line needs its row to be checked. Inserting a
    // line early also shifts the fixed indexes 1, 7 and 29 used further down.
    const std::vector<std::vector<std::string>> fields = {
        {"taskSymbol"},
        {"taskSymbols"},
        {"taskSymbols"},
        {"isStartTimer", "targetSymbol"},
        {"textId"},
        {"id"},
        {"id", "yesTaskSymbol", "noTaskSymbol"},
        {"id", "opt1button", "opt2button", "opt3button", "opt4button", "opt1TaskSymbol", "opt2TaskSymbol",
         "opt3TaskSymbol", "opt4TaskSymbol"},
        {"messageID", "stepID"},
        {"stepID"},
        {"id"},
        {"soundName", "soundIndex", "interval", "count", "unknown", "lastTimePlayed"},
        {"videoName"},
        {"itemSymbol", "textId", "isNothing", "silently"},
        {"itemSymbol", "textId"},
        {"itemSymbol", "textId"},
        {"itemSymbol", "targetSymbol"},
        {"paidTaskSymbol", "notTaskSymbol", "amount", "goldOnly"},
        {"diseaseType"},
        {"placeSymbol", "taskSymbol", "textId", "textShown", "p2", "p3"},
        {"weather"},
        {"onEnter", "sourceExteriorType", "indexExteriorType", "currentLocationType", "previousLocationType"},
        {"target"},
        {"target"},
        {"npcSymbol"},
        {"npcSymbol"},
        {"npcSymbol"},
        {"placeSymbol"},
        {"personSymbol", "foeSymbol", "sayingID"},
        {"foeSymbol", "lastSpawnTime", "spawnInterval", "spawnMaxTimes", "spawnChance", "spawnCounter",
         "isSendAction", "msgMessageID"},
        {"spell", "foeSymbol"},
        {"npcSymbol", "isAttackableByAI"},
        {"npcSymbol", "teamNumber"},
        {"foeSymbol"},
        {"npcSymbol", "placeSymbol"},
        {"foeSymbol", "placeSymbol", "marker"},
        {"itemSymbol", "placeSymbol", "marker", "markerPreference"},
        {"npcSymbol"},
        {"npcSymbol"},
        {"personSymbol", "foeSymbol"},
        {"foeSymbol"},
        {"foeSymbol"},
        {"foeSymbol"},
        {"itemSymbol", "placeSymbol", "textId", "textShown"},
        {"itemSymbol", "npcSymbol", "id"},
        {"foeSymbol", "textID"},
        {"foeSymbol", "killsRequired", "sayingID"},
    };
    for (size_t i = 0; i < fields.size(); ++i)
    {
        const Json& specific = actions[i]["actionSpecific"];
        // The type marker comes first in every record, ahead of the action's own fields.
        std::vector<std::string> wanted = {"$type"};
        wanted.insert(wanted.end(), fields[i].begin(), fields[i].end());
        EXPECT_EQ(Keys(specific), wanted) << everyAction[i];
        // The type name is stored twice, on the action and inside its specific record, and the two
        // must agree.
        EXPECT_EQ(specific["$type"], actions[i]["type"]) << everyAction[i];
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        EXPECT_EQ(actions[i]["type"].get<std::string>().rfind("Korvanmere.Quests.", 0), 0u) << everyAction[i];
    }
    EXPECT_EQ(actions[1]["actionSpecific"]["taskSymbols"][1]["original"], "") << "the blank between two blanks";
    // The script gives three options out of four. The unused one is written as null and not left
    // out, so the record keeps the same fields whatever the number of options.
    EXPECT_TRUE(actions[7]["actionSpecific"]["opt4TaskSymbol"].is_null());

    // Read back into a cleared machine, the quest writes the same text again.
    const uint64_t uid = quest.UID();
    machine->ClearState();
    machine->RestoreSaveData(QuestDataJson::FromJsonText(text));
    ASSERT_NE(machine->GetQuest(uid), nullptr);
    // Except that a spawn never tried starts its clock at the restore.
    Json again = JsonText::Parse(QuestDataJson::ToJsonText(machine->GetSaveData()));
    // Index 29 is the line that sends _a_ every 5 minutes. Its type is checked next, so that a
    // shifted list fails there and not in a confusing comparison.
    Json& spawn = again["quests"][0]["tasks"][0]["actions"][29]["actionSpecific"];
    ASSERT_EQ(spawn["$type"], "Korvanmere.Quests.CreateFoe");
    EXPECT_EQ(spawn["lastSpawnTime"].get<uint64_t>(), core->WorldTime().Now().ToSeconds());
    // Put back to the value first saved, so that the comparison below can cover the whole text
    // with this one field set aside.
    spawn["lastSpawnTime"] = 0;
    EXPECT_EQ(again, json);
}

TEST_F(QuestSaveTest, AQuestWithAnUnlistedRecordTypeIsDroppedAndItsLinksGoWithAWarningEach)
{
    Quest& kept = Running("A", {"say 1011"});
    Quest& lost = Running("B", {"say 1011"});
    const uint64_t keptUID = kept.UID();
    const uint64_t lostUID = lost.UID();
    // The dropped quest owns two links and the kept quest one. Both have a link to the same
    // building under the same symbol, so clearing stale links must go by quest UID and not by
    // site.
    machine->AddSiteLink({lostUID, Symbol("_inn_"), SiteTypes::Building, 5, 7, 0});
    machine->AddSiteLink({keptUID, Symbol("_inn_"), SiteTypes::Building, 5, 7, 0});
    machine->AddSiteLink({lostUID, Symbol("_crypt_"), SiteTypes::Dungeon, 5, 0, 0});
    Json json = JsonText::Parse(QuestDataJson::ToJsonText(machine->GetSaveData()));
    // Both copies of the type name are changed, so the record agrees with itself and is merely
    // unlisted.
    json["quests"][1]["tasks"][0]["actions"][0]["type"] = "Korvanmere.Quests.SummonDragon";
    json["quests"][1]["tasks"][0]["actions"][0]["actionSpecific"]["$type"] = "Korvanmere.Quests.SummonDragon";

    // Reading still succeeds, because the unlisted name is well-formed JSON. It does not stop the
    // other quest from loading.
    QuestMachine::QuestMachineData_v1 data = QuestDataJson::FromJsonText(JsonText::Write(json));
    machine->ClearState();
    machine->RestoreSaveData(data);
    EXPECT_NE(machine->GetQuest(keptUID), nullptr);
    EXPECT_EQ(machine->GetQuest(lostUID), nullptr);
    EXPECT_EQ(log.Count("Failed to load quest data for ' [B]' with UID " + std::to_string(lostUID)), 1);
    EXPECT_EQ(log.Count("Korvanmere.Quests.SummonDragon"), 1);
    // One warning for each link of the lost quest. The next check pins down one of them by symbol
    // and UID.
    EXPECT_EQ(log.Count("Removing stale SiteLink"), 2);
    EXPECT_EQ(log.Count("Removing stale SiteLink _crypt_. Quest UID " + std::to_string(lostUID) + " not present."), 1);
    ASSERT_EQ(machine->AllSiteLinks().size(), 1u);
    EXPECT_EQ(machine->AllSiteLinks()[0].questUID, keptUID);
}

TEST_F(QuestSaveTest, TheNextQuestAfterARestoreTakesANewUid)
{
    Running("A", {"say 1011"});
    const std::string text = QuestDataJson::ToJsonText(machine->GetSaveData());
    const uint64_t saved = machine->GetAllQuests()[0];
    machine->ClearState();
    // Puts the UID counter back to its start, as in a newly started program. The restore must then
    // move it past the saved UIDs, or quest B could take the UID that quest A already holds.
    KorvanmereCore::SetCurrentUID(KorvanmereCore::startingUID);
    machine->RestoreSaveData(QuestDataJson::FromJsonText(text));
    EXPECT_GT(Running("B", {"say 1011"}).UID(), saved);
}

TEST_F(QuestSaveTest, TextThatDoesNotReadThrowsBeforeAnythingChanges)
{
    // The texts fail in different ways: unfinished JSON, an array at the top, a number where a
    // list belongs, a UID that is not a number, and an unlisted site type name.
    for (const char* text : {"{", "[]", R"({"quests": 5})", R"({"quests": [{"uid": "x"}]})",
                             R"({"siteLinks": [{"siteType": "Castle"}]})"})
        EXPECT_THROW(QuestDataJson::FromJsonText(text), JsonError) << text;
    // Missing members are allowed and leave their lists empty, unlike members of the wrong kind.
    const auto empty = QuestDataJson::FromJsonText("{}");
    EXPECT_TRUE(empty.quests.empty());
}

TEST_F(QuestSaveTest, StoredExceptionsGoThroughTheirFile)
{
    QuestMachine::StoredException stored;
    stored.questName = "A";
    // A live exception cannot be stored as text, so the file keeps the name of its type. That name
    // has to come from the object held by the pointer, since no other field gives it.
    stored.exception = std::make_exception_ptr(std::invalid_argument("bad"));
    stored.message = "bad";
    const std::string text = QuestDataJson::ExceptionsToJsonText({stored});
    EXPECT_THAT(Keys(JsonText::Parse(text)[0]), ElementsAre("questName", "exceptionType", "message", "stackTrace"));
    EXPECT_EQ(JsonText::Parse(text)[0]["exceptionType"], "std::invalid_argument");
    const auto back = QuestDataJson::ExceptionsFromJsonText(text);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].questName, "A");
    EXPECT_EQ(back[0].message, "bad");
    EXPECT_TRUE(back[0].stackTrace.empty());
    // The exceptions file is a list at the top level, so even an empty object is refused.
    EXPECT_THROW(QuestDataJson::ExceptionsFromJsonText("{}"), JsonError);
}

TEST_F(QuestSaveTest, SiteLinksAreFoundBySiteAndGoWithTheirQuest)
{
    Quest& first = Running("A", {"say 1011"});
    Quest& second = Running("B", {"say 1011"});
    // The two buildings differ only in key, 7 and 9. The dungeon has key 0 and is told apart by
    // its index, 7.
    Place(first, "_inn_", Site(SiteTypes::Building, 5, 7));
    Place(first, "_hall_", Site(SiteTypes::Building, 5, 9));
    Place(first, "_crypt_", Site(SiteTypes::Dungeon, 5, 0, 7));
    Place(second, "_inn_", Site(SiteTypes::Building, 5, 7));
    for (const char* place : {"_inn_", "_hall_", "_crypt_"})
        QuestMachine::CreateSiteLink(first, Symbol(place));
    EXPECT_TRUE(log.Contains("Created Building SiteLink to The Quiet Lamp in Korvanmere/Harrowgate"));
    EXPECT_TRUE(log.Contains("Created Dungeon SiteLink to Korvanmere/Harrowgate, index 7"));

    // The arguments are type, map, building key and index. A building key of 0 matches both keys
    // here, while 9 narrows the search to the hall.
    EXPECT_EQ(machine->GetSiteLinks(SiteTypes::Building, 5, 0, 0).size(), 2u) << "every building of the location";
    EXPECT_EQ(machine->GetSiteLinks(SiteTypes::Building, 5, 9, 0).size(), 1u);
    EXPECT_EQ(machine->GetSiteLinks(SiteTypes::Dungeon, 5, 0, 7).size(), 1u);
    // The index has to match for a dungeon, so asking for 3 does not find the link with index 7.
    EXPECT_TRUE(machine->GetSiteLinks(SiteTypes::Dungeon, 5, 0, 3).empty());
    EXPECT_TRUE(machine->GetSiteLinks(SiteTypes::Building, 6, 0, 0).empty());
    // Original() keeps the underscores as the script writes them.
    EXPECT_EQ(machine->GetSiteLinks(SiteTypes::Building, 5, 9, 0)[0].placeSymbol.Original(), "_hall_");

    // Another quest's link to the same building is not this quest's link.
    EXPECT_TRUE(QuestMachine::HasSiteLink(first, Symbol("_inn_")));
    EXPECT_FALSE(QuestMachine::HasSiteLink(second, Symbol("_inn_")));
    // An unknown place is an error and not simply a missing link, so callers cannot treat a wrong
    // symbol as false.
    EXPECT_THROW(QuestMachine::HasSiteLink(second, Symbol("_nowhere_")), std::runtime_error);
    EXPECT_THROW(QuestMachine::CreateSiteLink(second, Symbol("_nowhere_")), std::runtime_error);
    QuestMachine::CreateSiteLink(second, Symbol("_inn_"));
    EXPECT_EQ(machine->GetSiteLinks(SiteTypes::Building, 5, 7, 0).size(), 2u);

    // Three places of the first quest and one of the second. The shared inn counts twice because
    // each quest has its own place there.
    EXPECT_EQ(machine->GetAllActiveQuestSites().size(), 4u);
    // Retiring a quest removes its links at once, and its places no longer count as active sites.
    // The second quest's link to the same inn has to stay.
    machine->TombstoneQuest(first);
    EXPECT_EQ(machine->SiteLinkCount(), 1) << "the three links of the retired quest are gone";
    EXPECT_EQ(machine->GetAllActiveQuestSites().size(), 1u);
}

TEST_F(QuestSaveTest, OutdoorsThereIsNoQuestMarker)
{
    QuestMarker marker;
    // Both outputs start with values that are not their defaults, because the call must clear them
    // even when it returns false. A caller that ignores the result then sees an empty marker at
    // the zero position and not leftovers.
    marker.markerID = 9;
    marker.targetResources = {"x"};
    Vector3 origin(1.0f, 2.0f, 3.0f);
    EXPECT_FALSE(machine->GetCurrentLocationQuestMarker(marker, origin));
    EXPECT_EQ(marker.markerID, 0u);
    EXPECT_TRUE(marker.targetResources.empty());
    EXPECT_EQ(origin, Vector3::zero());
}

} // namespace
} // namespace km
