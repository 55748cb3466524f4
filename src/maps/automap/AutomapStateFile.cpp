/*
 * Turns the automap's remembered places into JSON text and back. Writing walks the places, their
 * blocks, elements and models and builds one ordered JSON object; reading takes the same shape
 * apart through small helpers that throw std::runtime_error when a member is missing or of the
 * wrong kind. Write and Read must agree on the member names, since a required member that Write
 * left out would make saved text unreadable. No state is kept between calls.
 */
#include "maps/automap/AutomapStateFile.h"

#include "engine/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace km {

namespace {

using Json = nlohmann::ordered_json;

// The braces build an object because each inner pair starts with a string; without that the
// library would make an array of arrays.
Json VectorJson(const Vector3& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
Json RotationJson(const Quaternion& q) { return Json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }

// Returns a reference into the given object, so that object must outlive the result. A value that
// is no object at all fails like a missing member, which spares the callers a shape check of their
// own.
const Json& Member(const Json& object, const char* name)
{
    if (!object.is_object() || !object.contains(name))
        throw std::runtime_error(std::string("the automap record has no \"") + name + "\"");
    return object.at(name);
}

// Whole numbers count as numbers too, so 3 and 3.0 both read as 3.0f, while the string "3" throws.
float Number(const Json& object, const char* name)
{
    const Json& value = Member(object, name);
    if (!value.is_number())
        throw std::runtime_error(std::string("\"") + name + "\" is not a number");
    return value.get<float>();
}

Vector3 ReadVector(const Json& v) { return Vector3(Number(v, "x"), Number(v, "y"), Number(v, "z")); }
Quaternion ReadRotation(const Json& q)
{
    return Quaternion(Number(q, "x"), Number(q, "y"), Number(q, "z"), Number(q, "w"));
}

// An empty list passes and makes the caller's loop run zero times; null is not a list and throws.
const Json& Array(const Json& object, const char* name)
{
    const Json& value = Member(object, name);
    if (!value.is_array())
        throw std::runtime_error(std::string("\"") + name + "\" is not a list");
    return value;
}

// What is read straight through Member or Array is required; the notes and teleporter links may be
// missing or null. A get of the wrong kind throws a Json exception instead of std::runtime_error,
// and Read converts it.
AutomapDungeonState ReadState(const Json& s)
{
    AutomapDungeonState state;
    state.locationName = Member(s, "locationName").get<std::string>();
    state.timeInSecondsLastVisited = Member(s, "timeInSecondsLastVisited").get<uint64_t>();
    state.entranceDiscovered = Member(s, "entranceDiscovered").get<bool>();
    for (const Json& b : Array(s, "blocks"))
    {
        AutomapGeometryBlockState block;
        block.blockName = Member(b, "blockName").get<std::string>();
        for (const Json& e : Array(b, "blockElements"))
        {
            AutomapGeometryBlockElementState element;
            for (const Json& m : Array(e, "models"))
                element.models.push_back({Member(m, "discovered").get<bool>(), Member(m, "visitedInThisRun").get<bool>()});
            block.blockElements.push_back(std::move(element));
        }
        state.blocks.push_back(std::move(block));
    }
    // Missing or null leaves the pointer as the new state has it, while an empty list gives an
    // empty map. No object check is needed here, since the Member calls above have already thrown
    // for anything else.
    if (s.contains("listUserNoteMarkers") && !s.at("listUserNoteMarkers").is_null())
    {
        state.listUserNoteMarkers = std::make_shared<NoteMarkerList>();
        for (const Json& entry : Array(s, "listUserNoteMarkers"))
        {
            // If two entries carry the same Key, the later note replaces the earlier one.
            const Json& value = Member(entry, "Value");
            auto note = std::make_shared<NoteMarker>();
            note->note = Member(value, "note").get<std::string>();
            note->position = ReadVector(Member(value, "position"));
            (*state.listUserNoteMarkers)[Member(entry, "Key").get<int32_t>()] = std::move(note);
        }
    }
    if (s.contains("dictTeleporterConnections") && !s.at("dictTeleporterConnections").is_null())
    {
        // The links are an object whose member names are the keys, unlike the notes with their
        // list of pairs, so a list is refused here.
        const Json& links = s.at("dictTeleporterConnections");
        if (!links.is_object())
            throw std::runtime_error("\"dictTeleporterConnections\" is not an object");
        state.dictTeleporterConnections = std::make_shared<TeleporterConnections>();
        for (const auto& [key, value] : links.items())
        {
            auto link = std::make_shared<TeleporterConnection>();
            const Json& entrance = Member(value, "teleporterEntrance");
            const Json& exit = Member(value, "teleporterExit");
            link->teleporterEntrance = {ReadVector(Member(entrance, "position")), ReadRotation(Member(entrance, "rotation"))};
            link->teleporterExit = {ReadVector(Member(exit, "position")), ReadRotation(Member(exit, "rotation"))};
            (*state.dictTeleporterConnections)[key] = std::move(link);
        }
    }
    return state;
}

} // namespace

// Builds the whole tree first and turns it into text at the end. ordered_json keeps members in the
// order they are added, so the order of the braces below is the order in the text.
std::string AutomapStateFile::Write(const AutomapDungeonStates& states)
{
    Json root = Json::object();
    for (const auto& [key, state] : states)
    {
        // A place with a null state is left out, so its key is gone after the text is read back.
        if (!state)
            continue;
        Json blocks = Json::array();
        for (const AutomapGeometryBlockState& block : state->blocks)
        {
            Json elements = Json::array();
            for (const AutomapGeometryBlockElementState& element : block.blockElements)
            {
                Json models = Json::array();
                for (const AutomapGeometryModelState& model : element.models)
                    models.push_back(Json{{"discovered", model.discovered}, {"visitedInThisRun", model.visitedInThisRun}});
                elements.push_back(Json{{"models", std::move(models)}});
            }
            blocks.push_back(Json{{"blockElements", std::move(elements)}, {"blockName", block.blockName}});
        }
        // The list is written even if the state has no note map, so a null map comes back from
        // Read as an empty one. The links below behave the same way, and null notes or links are
        // skipped.
        Json notes = Json::array();
        if (state->listUserNoteMarkers)
            for (const auto& [id, note] : *state->listUserNoteMarkers)
                if (note)
                    notes.push_back(Json{{"Key", id},
                                         {"Value", Json{{"note", note->note}, {"position", VectorJson(note->position)}}}});
        Json links = Json::object();
        if (state->dictTeleporterConnections)
            for (const auto& [linkKey, link] : *state->dictTeleporterConnections)
                if (link)
                    links[linkKey] = Json{
                        {"teleporterEntrance",
                         Json{{"position", VectorJson(link->teleporterEntrance.position)},
                              {"rotation", RotationJson(link->teleporterEntrance.rotation)}}},
                        {"teleporterExit", Json{{"position", VectorJson(link->teleporterExit.position)},
                                                {"rotation", RotationJson(link->teleporterExit.rotation)}}}};
        root[key] = Json{{"locationName", state->locationName},
                         {"timeInSecondsLastVisited", state->timeInSecondsLastVisited},
                         {"entranceDiscovered", state->entranceDiscovered},
                         {"blocks", std::move(blocks)},
                         {"listUserNoteMarkers", std::move(notes)},
                         {"dictTeleporterConnections", std::move(links)}};
    }
    return root.dump(2);
}

// Fills a local map, so a throw halfway through hands the caller nothing half read.
AutomapDungeonStates AutomapStateFile::Read(const std::string& text)
{
    AutomapDungeonStates states;
    // Text of blanks alone counts as empty. It has to return before the parser, for which empty
    // input is an error.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return states;
    Json root;
    try
    {
        root = JsonText::ParseValue<Json>(text);
    }
    catch (const Json::exception& error)
    {
        throw std::runtime_error(std::string("the automap data is not JSON: ") + error.what());
    }
    if (!root.is_object())
        throw std::runtime_error("the automap data is not an object of places");
    // Tested before the loop, which would otherwise take this member for a place and complain
    // about its contents instead.
    if (root.contains("$type"))
        throw std::runtime_error("the automap data names a type of its own");
    // Rewords library exceptions, such as a get<bool> on a string. The std::runtime_error from
    // Member, Number or Array passes through with its own text.
    try
    {
        for (const auto& [key, value] : root.items())
            states[key] = std::make_shared<AutomapDungeonState>(ReadState(value));
    }
    catch (const Json::exception& error)
    {
        throw std::runtime_error(std::string("the automap data has a record of another shape: ") + error.what());
    }
    return states;
}

} // namespace km
