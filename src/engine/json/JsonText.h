#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace km {

// Raised for JSON text that does not parse or does not fit the record read
// from it; the message names the member where the fault is.
class JsonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The text form of every record the game stores. Written text is
// pretty-printed with four spaces per level, single line feeds and no final
// line end; an empty object or array is "{}" or "[]". Floating-point numbers
// are written as the shortest text that reads back as the same single-
// precision value when they hold one (0.1, 1.0), else as the shortest double
// text, with ".0" added when the text holds no ".", "e" or "E".
// Main thread or any thread: no shared state.
//
// Every JSON text the game reads goes through one of the two readers below
// (a test keeps nlohmann's own parser out of the rest of the code). They
// refuse text that nests arrays and objects deeper than `MaxDepth`, so the
// walks over what was read (copies, records, writing), which recurse once
// per level, stay far from the end of the stack; and they add the members
// of an object in linear time, where nlohmann's ordered object looks for
// each new key among all the ones before it.
class JsonText
{
public:
    using Json = nlohmann::ordered_json;

    // The deepest nesting of arrays and objects a text may hold ("[[1]]" is
    // 2 deep); the records the game stores need a few dozen levels at most.
    static constexpr int MaxDepth = 512;
    // The most values that resolving references may produce (a text whose
    // references copy objects into one another doubles with every level).
    static constexpr size_t MaxResolvedValues = size_t{1} << 21;

    static std::string Write(const Json& value, bool pretty = true);
    // The number as written (no quotes).
    static std::string FormatFloat(double value);

    // Parses the text and replaces each object {"$ref": "n"} with a copy of
    // the object that carries "$id" "n". Throws JsonError for text that does
    // not parse (cut or malformed, or deeper than MaxDepth), for a reference
    // to no object, for a reference that contains itself and for references
    // that would make the value deeper than MaxDepth or larger than
    // MaxResolvedValues.
    static Json Parse(std::string_view text);

    // Reads the text as nlohmann's own parser does (no references
    // resolved; a member named twice keeps the last value) into `J`, Json or
    // nlohmann::json, refusing text deeper than MaxDepth. Text that does not
    // parse throws what nlohmann's parser throws (json::parse_error; for a
    // number beyond any double, json::out_of_range), or, with
    // `allowExceptions` false, gives a discarded value (`is_discarded()`).
    template <class J = Json>
    static J ParseValue(std::string_view text, bool allowExceptions = true);

    // Adds the member at the end of the object without looking for its key
    // among the others, for keys known to be new (those of a map): building
    // an object of n members so takes linear time.
    static void AppendNewMember(Json& object, std::string key, Json value);
};

} // namespace km
