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
class JsonText
{
public:
    using Json = nlohmann::ordered_json;

    static std::string Write(const Json& value, bool pretty = true);
    // The number as written (no quotes).
    static std::string FormatFloat(double value);

    // Parses the text and replaces each object {"$ref": "n"} with a copy of
    // the object that carries "$id" "n". Throws JsonError for text that does
    // not parse (cut or malformed), for a reference to no object and for a
    // reference that contains itself.
    static Json Parse(std::string_view text);
};

} // namespace km
