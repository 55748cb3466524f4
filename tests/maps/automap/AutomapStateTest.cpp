/*
 * Checks which remembered places survive pruning and how the automap's memory is written to and
 * read from JSON text. Prune works in place on a container of states keyed by place name, judging
 * them by their last visit time. The file tests build one fully filled state, write it, inspect
 * the JSON, read it back and write it again, so that a lost or reordered member shows as a
 * difference in text. Read answers blank text with an empty container and throws on text of the
 * wrong shape.
 */
#include "maps/automap/Automap.h"
#include "maps/automap/AutomapStateFile.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace km {
namespace {

std::shared_ptr<AutomapDungeonState> Place(uint64_t time)
{
    auto state = std::make_shared<AutomapDungeonState>();
    state->timeInSecondsLastVisited = time;
    return state;
}

// Joins the keys in the container's own order, so the expected strings below list the one-letter
// names alphabetically.
std::string Keys(const AutomapDungeonStates& states)
{
    std::string keys;
    for (const auto& [key, state] : states)
        keys += key;
    return keys;
}

TEST(AutomapStateTest, PruningKeepsTheNewestPlacesAndEveryPlaceAsOldAsTheLastKept)
{
    struct Case
    {
        const char* name;
        int32_t keep;
        std::vector<uint64_t> times; // of places "a", "b", ...
        std::string kept;
    };
    // The limit picks a cut-off time, not an exact count. With limit 3 and times 40, 20, 30, 20
    // the third-newest time is 20, and both places of that time stay, which leaves four. With 40,
    // 10, 30, 20 the cut-off is again 20 and only "b" at 10 goes.
    const Case cases[] = {
        {"limit 3, four distinct times: the oldest goes", 3, {40, 10, 30, 20}, "acd"},
        {"limit 3, two places share the third-newest time", 3, {40, 20, 30, 20}, "abcd"},
        {"limit 3, three places", 3, {1, 2, 3}, "abc"},
        {"limit 1", 1, {5, 9, 7}, "b"},
        {"limit 0 keeps none", 0, {5, 9}, ""},
    };
    for (const Case& c : cases)
    {
        AutomapDungeonStates states;
        for (size_t i = 0; i < c.times.size(); ++i)
            states[std::string(1, static_cast<char>('a' + i))] = Place(c.times[i]);
        Automap::Prune(states, c.keep);
        EXPECT_EQ(Keys(states), c.kept) << c.name;
    }
}

// Fills every member the file holds, with values that expose losses: a time too large for 32 bits,
// blocks with elements of different model counts, a marker id that does not start at 0, and a
// rotation other than identity.
AutomapDungeonStates Sample()
{
    auto state = Place(123456789012ull);
    state->locationName = "KorvanmereDungeon [Region=Korvanmere, Name=Blackfen Barrow]";
    state->entranceDiscovered = true;
    AutomapGeometryBlockState block;
    block.blockName = "KorvanmereBlock [N0000001.RDB]";
    block.blockElements.push_back({{{true, false}, {false, false}}});
    // The two flags of a model are discovered and visitedInThisRun, in that order. This is the one
    // model with the second flag set, which the read-back checks.
    block.blockElements.push_back({{{true, true}}});
    state->blocks.push_back(block);
    state->listUserNoteMarkers = std::make_shared<NoteMarkerList>();
    (*state->listUserNoteMarkers)[2] = std::make_shared<NoteMarker>(NoteMarker{"lever here", Vector3(1.5f, -2, 3.25f)});
    state->dictTeleporterConnections = std::make_shared<TeleporterConnections>();
    auto link = std::make_shared<TeleporterConnection>();
    link->teleporterEntrance = {Vector3(1, 2, 3), Quaternion(0, 0.70710677f, 0, 0.70710677f)};
    link->teleporterExit = {Vector3(-4, 0.2f, 6), Quaternion::identity()};
    (*state->dictTeleporterConnections)[Automap::ConnectionKey(*link)] = link;
    return {{"Korvanmere/Blackfen Barrow", state}};
}

TEST(AutomapStateTest, TheFileHasTheRecordsMembersInOrderAndReadsBackTheSame)
{
    const std::string text = AutomapStateFile::Write(Sample());
    // ordered_json keeps members in file order; the plain json type would sort them by name and
    // the order check below would mean nothing.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    ASSERT_TRUE(json.contains("Korvanmere/Blackfen Barrow"));
    const auto& place = json["Korvanmere/Blackfen Barrow"];
    std::vector<std::string> members;
    for (const auto& [key, value] : place.items())
        members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"locationName", "timeInSecondsLastVisited", "entranceDiscovered",
                                                 "blocks", "listUserNoteMarkers", "dictTeleporterConnections"}));
    EXPECT_EQ(place["timeInSecondsLastVisited"], 123456789012ull);
    EXPECT_EQ(place["blocks"][0]["blockElements"][0]["models"][0]["discovered"], true);
    // Note markers are stored as an array of Key and Value pairs, so the marker's id 2 appears as
    // a Key at array position 0. Teleporter connections are instead an object whose member names
    // are the connection keys.
    EXPECT_EQ(place["listUserNoteMarkers"][0]["Key"], 2);
    EXPECT_EQ(place["listUserNoteMarkers"][0]["Value"]["position"]["z"], 3.25);
    // The key is formatted text, with positions to two decimals and rotations to five, so a change
    // in that formatting changes the names in the file.
    const std::string key = "position: (1.00, 2.00, 3.00), rotation: (0.00000, 0.00000, 0.00000, 1.00000)";
    ASSERT_TRUE(place["dictTeleporterConnections"].contains(key)) << place["dictTeleporterConnections"].dump();
    // JSON numbers are held as double, so the value is narrowed to float before comparing. The
    // 3.25 above is exact in binary and needs no such step.
    EXPECT_EQ(place["dictTeleporterConnections"][key]["teleporterEntrance"]["rotation"]["w"].get<float>(), 0.70710677f);

    const AutomapDungeonStates back = AutomapStateFile::Read(text);
    // Comparing the text covers all written members at once; the checks after it look at the
    // objects themselves.
    EXPECT_EQ(AutomapStateFile::Write(back), text) << "a round trip";
    const AutomapDungeonState& state = *back.at("Korvanmere/Blackfen Barrow");
    ASSERT_EQ(state.blocks.size(), 1u);
    ASSERT_EQ(state.blocks[0].blockElements.size(), 2u);
    EXPECT_TRUE(state.blocks[0].blockElements[1].models[0].visitedInThisRun);
    EXPECT_EQ(state.listUserNoteMarkers->at(2)->note, "lever here");
}

TEST(AutomapStateTest, TextOfAnotherShapeIsRefusedAndEmptyTextIsNoMemory)
{
    EXPECT_TRUE(AutomapStateFile::Read("").empty());
    EXPECT_TRUE(AutomapStateFile::Read(" \n").empty());
    EXPECT_TRUE(AutomapStateFile::Read("{}").empty());
    // The shapes refused are a foreign type tag, an array at the top, a place lacking members,
    // blocks given as an object, and broken syntax.
    const char* refused[] = {
        R"({"$type": "Other", "a": {}})",
        R"([{"locationName": "x"}])",
        R"({"Korvanmere/X": {"locationName": "x"}})",
        R"({"Korvanmere/X": {"locationName": "x", "timeInSecondsLastVisited": 1, "entranceDiscovered": false,
            "blocks": {}}})",
        "{ not json",
    };
    // The parse errors of nlohmann do not derive from std::runtime_error, so for the broken syntax
    // Read has to throw a type of its own choosing, and callers need to catch just one.
    for (const char* text : refused)
        EXPECT_THROW(AutomapStateFile::Read(text), std::runtime_error) << text;
}

} // namespace
} // namespace km
