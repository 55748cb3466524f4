/*
 * Turns JSON trees into text and text into trees whose "$ref" objects are replaced by copies of
 * the objects carrying the matching "$id". Writing is one recursive walk that appends to a single
 * string. Parsing builds the tree, collects the ids and, if a "$ref" turned up, works on a
 * snapshot: ResolvedExtent measures the result first, and only then does Resolve() copy. Both
 * walks keep a stack of open ids to detect cycles and apply the same depth and value limits, so a
 * change to the rules of one must be made in the other.
 */
#include "engine/json/JsonText.h"

#include "engine/json/JsonTreeBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace km {

namespace {

using Json = JsonText::Json;

// The length of the valid UTF-8 sequence at `i`, or 0 when it is not one.
size_t SequenceLength(const std::string& text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    uint32_t min = 0;
    // The leads 0xC0 and 0xC1 could only start overlong two-byte forms, and those above 0xF4 only
    // codes past U+10FFFF, so they fail here together with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, min = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, min = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, min = 0x10000;
    else
        return 0;
    if (i + length > text.size())
        return 0;
    // Keeps the payload bits of the lead: five, four or three for lengths 2, 3 and 4. For the
    // bytes C3 A9 this gives 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    uint32_t code = lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k)
    {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms, such as E0 80 80, which decodes to 0 and is below 0x800, and the
    // surrogate range, which UTF-8 may not encode.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// The text as a JSON string; a byte that is no valid UTF-8 becomes U+FFFD.
void AppendString(std::string& out, const std::string& text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size();)
    {
        // A run of plain characters goes in at once.
        size_t run = i;
        while (run < text.size())
        {
            const auto plain = static_cast<unsigned char>(text[run]);
            if (plain < 0x20 || plain >= 0x80 || plain == '"' || plain == '\\')
                break;
            ++run;
        }
        if (run > i)
        {
            out.append(text, i, run - i);
            i = run;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80)
        {
            const size_t length = SequenceLength(text, i);
            if (length == 0)
            {
                out += "\xEF\xBF\xBD";
                // Skips just the one bad byte, so the next is judged afresh: E2 82 followed by "A"
                // gives two replacement characters and then the "A".
                ++i;
            }
            else
            {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        switch (c)
        {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20)
            {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            }
            else
                out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
}

void AppendIndent(std::string& out, int level)
{
    out.append(static_cast<size_t>(level) * 4, ' ');
}

// Appends `value` at the current end of `out`. `level` is the nesting of the value itself: its
// members are indented one level more and its closing bracket at `level`. The caller has already
// placed the indent before the opening bracket, so nothing is written ahead of it.
void AppendValue(std::string& out, const Json& value, bool pretty, int level)
{
    switch (value.type())
    {
    case Json::value_t::object:
    {
        if (value.empty())
        {
            out += "{}";
            return;
        }
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            if (!first)
                out += ',';
            first = false;
            if (pretty)
            {
                out += '\n';
                AppendIndent(out, level + 1);
            }
            AppendString(out, it.key());
            out += pretty ? ": " : ":";
            AppendValue(out, it.value(), pretty, level + 1);
        }
        if (pretty)
        {
            out += '\n';
            AppendIndent(out, level);
        }
        out += '}';
        return;
    }
    case Json::value_t::array:
    {
        if (value.empty())
        {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const Json& element : value)
        {
            if (!first)
                out += ',';
            first = false;
            if (pretty)
            {
                out += '\n';
                AppendIndent(out, level + 1);
            }
            AppendValue(out, element, pretty, level + 1);
        }
        if (pretty)
        {
            out += '\n';
            AppendIndent(out, level);
        }
        out += ']';
        return;
    }
    case Json::value_t::string:
        AppendString(out, value.get_ref<const std::string&>());
        return;
    case Json::value_t::number_float:
        out += JsonText::FormatFloat(value.get<double>());
        return;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    {
        // Room enough for 20 characters, the longest a 64-bit integer needs, sign included;
        // to_chars adds no terminator, hence the append up to result.ptr.
        char buffer[24];
        const auto result = value.is_number_unsigned()
                                ? std::to_chars(buffer, buffer + sizeof buffer, value.get<uint64_t>())
                                : std::to_chars(buffer, buffer + sizeof buffer, value.get<int64_t>());
        out.append(buffer, result.ptr);
        return;
    }
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::null:
        out += "null";
        return;
    default:
        out += value.dump();
        return;
    }
}

// The state of one resolution: the objects by id, the ids being copied
// (innermost last) and how many more values the result may hold.
struct Resolution
{
    const std::unordered_map<std::string, const Json*>& ids;
    std::vector<std::string> open;
    size_t budget = JsonText::MaxResolvedValues;
};

// Gives ids and references one text form, so the number 1 and the string "1" name the same object.
std::string IdText(const Json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

// Resolves the references below `value`, which lies `depth` levels deep.
void Resolve(Json& value, Resolution& resolution, int depth)
{
    // Tested before the decrement, so a result of exactly MaxResolvedValues values still passes,
    // as it does in Parse().
    if (resolution.budget == 0)
        throw JsonError(fmt::format("The references of the JSON text make more than {0} values.",
                                    JsonText::MaxResolvedValues));
    --resolution.budget;
    if (!value.is_object() && !value.is_array())
        return;
    if (depth >= JsonText::MaxDepth)
        throw JsonError(fmt::format("The references of the JSON text nest it deeper than {0} levels.",
                                    JsonText::MaxDepth));
    if (value.is_object())
    {
        const auto ref = value.find("$ref");
        // Only an object whose sole member is "$ref" counts as a reference; with other members
        // beside it, it is walked as an ordinary object and keeps its "$ref".
        if (ref != value.end() && value.size() == 1)
        {
            const std::string id = IdText(*ref);
            const auto target = resolution.ids.find(id);
            if (target == resolution.ids.end())
                throw JsonError(fmt::format("The reference \"{0}\" names no object.", id));
            // An id that is still open encloses this place, so copying it would never end: {"$id":
            // "1", "child": {"$ref": "1"}} fails here.
            for (const std::string& open : resolution.open)
                if (open == id)
                    throw JsonError(fmt::format("The reference \"{0}\" contains itself.", id));
            // The copy counts as it is walked; a copy is never larger than
            // the text, so the budget bounds the work as well.
            Json copy = *target->second;
            // Gives back the unit taken for the reference object, because the copy that replaces
            // it is charged for itself in the call below.
            ++resolution.budget;
            resolution.open.push_back(id);
            // Same depth, not one more: the copy takes the place of the reference. References
            // inside the copy are resolved in this call too, while `id` is open.
            Resolve(copy, resolution, depth);
            resolution.open.pop_back();
            value = std::move(copy);
            return;
        }
        const auto own = value.find("$id");
        const bool pushed = own != value.end();
        if (pushed)
            resolution.open.push_back(IdText(*own));
        for (auto& member : value.items())
            Resolve(member.value(), resolution, depth + 1);
        if (pushed)
            resolution.open.pop_back();
    }
    else
    {
        for (Json& element : value)
            Resolve(element, resolution, depth + 1);
    }
}

// The size and depth of a value once its references are resolved, worked
// out without copying anything (each object of an id is measured once), so
// that references that would multiply the text are refused before they do.
class ResolvedExtent
{
public:
    // `values` counts the value and everything below it, capped just past the limit. `depth`
    // counts nested containers: 0 for a number, 1 for an empty array, 2 for an array holding an
    // array of numbers.
    struct Extent
    {
        size_t values = 0;
        int depth = 0;
    };

    explicit ResolvedExtent(const std::unordered_map<std::string, const Json*>& ids) : ids_(ids) {}

    // `pathDepth` is the depth at which the value stands in the result.
    Extent Of(const Json& value, int pathDepth)
    {
        if (!value.is_object() && !value.is_array())
            return {1, 0};
        if (value.is_object())
        {
            const auto ref = value.find("$ref");
            if (ref != value.end() && value.size() == 1)
                return OfReference(IdText(*ref), pathDepth);
        }
        if (pathDepth >= JsonText::MaxDepth)
            throw TooDeep();
        const auto own = value.is_object() ? value.find("$id") : value.end();
        const bool pushed = value.is_object() && own != value.end();
        if (pushed)
            open_.push_back(IdText(*own));
        Extent extent{1, 1};
        for (const Json& element : value)
        {
            const Extent inner = Of(element, pathDepth + 1);
            // Stops at one past the limit: the sum cannot overflow however often references
            // multiply, yet Parse() still sees that the limit was exceeded.
            extent.values = std::min(extent.values + inner.values, JsonText::MaxResolvedValues + 1);
            extent.depth = std::max(extent.depth, inner.depth + 1);
        }
        if (pushed)
            open_.pop_back();
        return extent;
    }

private:
    static JsonError TooDeep()
    {
        return JsonError(
            fmt::format("The references of the JSON text nest it deeper than {0} levels.", JsonText::MaxDepth));
    }

    Extent OfReference(const std::string& id, int pathDepth)
    {
        for (const std::string& open : open_)
            if (open == id)
                throw JsonError(fmt::format("The reference \"{0}\" contains itself.", id));
        const auto target = ids_.find(id);
        if (target == ids_.end())
            throw JsonError(fmt::format("The reference \"{0}\" names no object.", id));
        if (const auto known = measured_.find(id); known != measured_.end())
        {
            // An extent does not depend on where the object stands, but the depth limit does, so
            // each reuse checks it again. An object of depth 2 standing at depth 3 has containers
            // at 3 and 4, and needs MaxDepth to be at least 5.
            if (pathDepth + known->second.depth > JsonText::MaxDepth)
                throw TooDeep();
            return known->second;
        }
        open_.push_back(id);
        const Extent extent = Of(*target->second, pathDepth);
        open_.pop_back();
        // Stored only after the whole object was measured without an error. Later references then
        // cost one lookup, which keeps chains of references that double at each step cheap to
        // measure.
        measured_.emplace(id, extent);
        return extent;
    }

    const std::unordered_map<std::string, const Json*>& ids_;
    std::vector<std::string> open_;
    std::unordered_map<std::string, Extent> measured_;
};

// Maps each id to its object and returns whether a "$ref" member occurs anywhere below. The map
// points into `value`, which must stay alive and unchanged while the map is used. If an id occurs
// twice, the object visited later wins.
bool CollectIds(const Json& value, std::unordered_map<std::string, const Json*>& ids)
{
    bool refs = false;
    if (value.is_object())
    {
        const auto own = value.find("$id");
        if (own != value.end())
            ids[IdText(*own)] = &value;
        if (value.contains("$ref"))
            refs = true;
        // The |= form calls CollectIds() for each member even once `refs` is true; a
        // short-circuiting || would skip the remaining ids.
        for (const auto& member : value.items())
            refs |= CollectIds(member.value(), ids);
    }
    else if (value.is_array())
    {
        for (const Json& element : value)
            refs |= CollectIds(element, ids);
    }
    return refs;
}

} // namespace

std::string JsonText::Write(const Json& value, bool pretty)
{
    std::string out;
    AppendValue(out, value, pretty, 0);
    return out;
}

// Writes the shortest text that reads back as the same number. JSON has no infinity or NaN, so
// those become null.
std::string JsonText::FormatFloat(double value)
{
    if (!std::isfinite(value))
        return "null";
    char buffer[64];
    std::to_chars_result result;
    const float single = static_cast<float>(value);
    // A value that fits a float exactly is written with float digits: 0.1f widened to double comes
    // out as 0.1 and not as 0.10000000149011612.
    if (static_cast<double>(single) == value)
        result = std::to_chars(buffer, buffer + sizeof buffer, single);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Keeps a whole number recognisable as floating point: 3 is written as 3.0, so it does not
    // come back as an integer.
    if (text.find_first_of(".eE") == std::string::npos)
        text += ".0";
    return text;
}

template <class J>
J JsonText::ParseValue(std::string_view text, bool allowExceptions)
{
    J value;
    JsonTreeBuilder<J> builder(value, MaxDepth, allowExceptions);
    // Failure reported by the parser or by the builder gives a discarded value, so a caller that
    // turns exceptions off must test for that and not for null.
    if (!J::sax_parse(text.data(), text.data() + text.size(), &builder) || builder.Failed())
        return J(J::value_t::discarded);
    return value;
}

// The template body is in this source file, so other sources can link only against the types
// instantiated here; a further JSON type needs its own line.
template nlohmann::json JsonText::ParseValue<nlohmann::json>(std::string_view, bool);
template JsonText::Json JsonText::ParseValue<JsonText::Json>(std::string_view, bool);

JsonText::Json JsonText::Parse(std::string_view text)
{
    Json value;
    try
    {
        value = ParseValue<Json>(text);
    }
    catch (const Json::exception& error)
    {
        throw JsonError(fmt::format("The JSON text does not parse: {0}", error.what()));
    }
    std::unordered_map<std::string, const Json*> ids;
    if (CollectIds(value, ids))
    {
        // Copies are taken from a snapshot, so replacing one reference never
        // moves the object another points at.
        const Json snapshot = value;
        // The first pass pointed into `value`, which Resolve() is about to rewrite. The ids are
        // collected again so that they point into the snapshot, which outlives the resolution.
        ids.clear();
        CollectIds(snapshot, ids);
        // Measuring comes before Resolve() so that an oversized result, a cycle or an unknown id
        // is refused before any reference is copied.
        if (ResolvedExtent(ids).Of(snapshot, 0).values > MaxResolvedValues)
            throw JsonError(fmt::format("The references of the JSON text make more than {0} values.", MaxResolvedValues));
        Resolution resolution{ids, {}};
        Resolve(value, resolution, 0);
    }
    return value;
}

// Appends without looking for an equal key, which spares a search per member when a large object
// is built. The caller must know the key is new; a repeated one would be stored twice.
void JsonText::AppendNewMember(Json& object, std::string key, Json value)
{
    // Anything that is not an object, null included, is replaced by an empty object and its old
    // content is lost.
    if (!object.is_object())
        object = Json::object();
    Json::object_t::Container& members = *object.get_ptr<Json::object_t*>();
    members.emplace_back(std::move(key), std::move(value));
}

} // namespace km
