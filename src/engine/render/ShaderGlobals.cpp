/*
 * Holds the program-wide shader values and keywords in one shared state. Values sit in a vector
 * indexed by property id, so a lookup is a single index; keywords stay sorted for binary search.
 * Changes raise a version number that callers can compare to notice them.
 */
#include "engine/render/ShaderGlobals.h"

#include "engine/render/ShaderPropertyId.h"

#include <algorithm>

namespace km {

namespace {

struct GlobalState
{
    std::vector<ShaderValue> values; // by property id
    std::vector<std::string> keywords; // sorted
    uint32_t version = 1;
};

GlobalState& State()
{
    static GlobalState state;
    return state;
}

} // namespace

void ShaderGlobals::Set(std::string_view name, ShaderValue value) { Set(ShaderPropertyId::Of(name), std::move(value)); }

// Negative ids are ignored. The version rises even when the new value equals the old one.
void ShaderGlobals::Set(int32_t propertyId, ShaderValue value)
{
    auto& state = State();
    if (propertyId < 0)
        return;
    // Ids skipped over by the growth hold monostate, which Find reports as not set. Growing also
    // moves the values, so a pointer from an earlier Find must not be kept across a Set.
    if (state.values.size() <= static_cast<size_t>(propertyId))
        state.values.resize(static_cast<size_t>(propertyId) + 1);
    state.values[static_cast<size_t>(propertyId)] = std::move(value);
    ++state.version;
}

const ShaderValue* ShaderGlobals::Find(int32_t propertyId)
{
    auto& values = State().values;
    if (propertyId < 0 || static_cast<size_t>(propertyId) >= values.size() ||
        std::holds_alternative<std::monostate>(values[static_cast<size_t>(propertyId)]))
        return nullptr;
    return &values[static_cast<size_t>(propertyId)];
}

// An unset value goes through the same conversion as an empty one, so a missing matrix reads as
// identity and a missing texture as null.
template <typename T>
T ShaderGlobals::Get(std::string_view name)
{
    const ShaderValue* value = Find(ShaderPropertyId::Of(name));
    return value ? ShaderValueAs<T>(*value) : ShaderValueAs<T>(ShaderValue{});
}

// The template's body is in this source file, so other files can link only against the types
// listed here. A new type needs its own line.
template float ShaderGlobals::Get<float>(std::string_view);
template int32_t ShaderGlobals::Get<int32_t>(std::string_view);
template Color ShaderGlobals::Get<Color>(std::string_view);
template Vector4 ShaderGlobals::Get<Vector4>(std::string_view);
template Matrix4x4 ShaderGlobals::Get<Matrix4x4>(std::string_view);
template Texture* ShaderGlobals::Get<Texture*>(std::string_view);
template std::shared_ptr<Texture> ShaderGlobals::Get<std::shared_ptr<Texture>>(std::string_view);

void ShaderGlobals::SetKeyword(std::string_view keyword, bool enabled)
{
    auto& keywords = State().keywords;
    // Gives both the answer to whether the keyword is there and the place that keeps the list
    // sorted.
    auto it = std::lower_bound(keywords.begin(), keywords.end(), keyword);
    const bool present = it != keywords.end() && *it == keyword;
    if (enabled && !present)
        keywords.insert(it, std::string(keyword));
    else if (!enabled && present)
        keywords.erase(it);
    else
        return;
    ++State().version;
}

bool ShaderGlobals::IsKeywordEnabled(std::string_view keyword)
{
    const auto& keywords = State().keywords;
    return std::binary_search(keywords.begin(), keywords.end(), keyword);
}

const std::vector<std::string>& ShaderGlobals::keywords() { return State().keywords; }
uint32_t ShaderGlobals::version() { return State().version; }

void ShaderGlobals::Reset()
{
    // Assigning a fresh state puts the version back to 1, which a caller might have seen before.
    // Carrying it over makes 7 become 8, so the reset shows as a change.
    const uint32_t version = State().version;
    State() = GlobalState{};
    State().version = version + 1;
}

} // namespace km
