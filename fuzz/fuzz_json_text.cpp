// Arbitrary bytes as JSON text: the game's readers never fail hard and
// agree with nlohmann's own parser on every text within the nesting limit
// (values, member order, a key named twice); deeper text is refused by
// both readers alike; and what the game writes reads back and writes the
// same.
#include "engine/json/JsonText.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <string_view>

namespace {

using km::JsonText;
using Json = JsonText::Json;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const Json ordered = JsonText::ParseValue<Json>(text, false);
    const nlohmann::json plain = JsonText::ParseValue<nlohmann::json>(text, false);
    if (ordered.is_discarded() != plain.is_discarded())
        __builtin_trap();
    // nlohmann's parser builds without recursing, so it reads any depth;
    // compared only where the game's reader accepted, within the limit.
    const Json reference = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!ordered.is_discarded() && (reference.is_discarded() || !(ordered == reference)))
        __builtin_trap();
    if (ordered.is_discarded() && !reference.is_discarded() && text.size() < JsonText::MaxDepth)
        __builtin_trap(); // shorter text cannot be deeper than the limit

    try
    {
        JsonText::ParseValue<Json>(text);
        if (ordered.is_discarded())
            __builtin_trap();
    }
    catch (const nlohmann::json::exception&)
    {
        if (!ordered.is_discarded())
            __builtin_trap();
    }

    Json resolved;
    try
    {
        resolved = JsonText::Parse(text);
    }
    catch (const km::JsonError&)
    {
        return 0;
    }
    if (ordered.is_discarded())
        __builtin_trap();
    for (const bool pretty : {true, false})
    {
        const std::string written = JsonText::Write(resolved, pretty);
        const std::string again = JsonText::Write(JsonText::Parse(written), pretty);
        if (again != written)
            __builtin_trap();
    }
    return 0;
}
