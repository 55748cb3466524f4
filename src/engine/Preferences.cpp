/*
 * Keeps the preferences as one JSON object in memory. The accessors lock the shared state and go
 * through Loaded, which reads the file on first use; changes mark the state dirty and stay in
 * memory until Save writes them out. Reset returns to the unloaded state.
 */
#include "engine/Preferences.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

namespace km {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct PreferenceState
{
    // Recursive so that the owning thread can enter again, as when a log handler reads a
    // preference during the warning that Loaded may cause.
    std::recursive_mutex mutex;
    bool loaded = false;
    bool dirty = false;
    json values = json::object();
};

PreferenceState& State()
{
    static PreferenceState state;
    return state;
}

// Keeps an unreadable file beside the store instead of overwriting it unseen.
void SetAsideUnreadable(const fs::path& path)
{
    std::error_code error;
    const fs::path aside = fs::path(path).concat(".unreadable");
    // Replaces the copy left by an earlier unreadable file.
    fs::copy_file(path, aside, fs::copy_options::overwrite_existing, error);
    Log::Warning("Preferences file \"" + path.string() + "\" is unreadable and was copied to \"" + aside.string() +
                 "\"; starting with empty preferences");
}

// Call with the mutex held: it takes no lock itself, and the reference it returns is to the shared
// state.
PreferenceState& Loaded()
{
    auto& state = State();
    if (state.loaded)
        return state;
    // Set before the file is read, so a missing or unreadable file is not tried again on each
    // access, and a nested call during loading gets the empty store instead of loading again.
    state.loaded = true;
    state.dirty = false;
    state.values = json::object();
    const fs::path path = Preferences::FilePath();
    std::error_code error;
    // A missing file is the normal first run: an empty store and no warning.
    if (!fs::exists(path, error))
        return state;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    json parsed = JsonText::ParseValue<json>(text.str(), false);
    // Valid JSON of another kind, such as an array, is rejected too, since the lookups by key need
    // an object.
    if (parsed.is_discarded() || !parsed.is_object())
    {
        SetAsideUnreadable(path);
        return state;
    }
    state.values = std::move(parsed);
    return state;
}

// The pointer leads into the store, so use it only while the lock is held and before the store
// changes.
const json* Find(PreferenceState& state, std::string_view key)
{
    auto found = state.values.find(key); // no key string made: read every frame
    return found == state.values.end() ? nullptr : &*found;
}

void Set(std::string_view key, json value)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    Loaded().values[std::string(key)] = std::move(value);
    // Must follow Loaded, which clears the flag when it loads; set earlier, the change would never
    // be saved.
    state.dirty = true;
}

} // namespace

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const json* value = Find(Loaded(), key);
    // Kinds are not converted: a stored 3.0 read as an int gives the default.
    return value && value->is_number_integer() ? value->get<int32_t>() : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const json* value = Find(Loaded(), key);
    // Likewise, a 3 written without a decimal point in the file gives the default here.
    return value && value->is_number_float() ? value->get<float>() : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const json* value = Find(Loaded(), key);
    return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int32_t value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value)
{
    // Stored as a JSON float so that it reads back as a float, even when whole.
    Set(key, json(static_cast<double>(value)));
}

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return Find(Loaded(), key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Deleting an unknown key leaves the store unchanged and so causes no write.
    if (Loaded().values.erase(std::string(key)) > 0)
        state.dirty = true;
}

void Preferences::DeleteAll()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Loading first matters even though the values are dropped: otherwise Save would skip the
    // write, and the next read would bring the old values back from the file.
    Loaded().values = json::object();
    state.dirty = true;
}

bool Preferences::Save()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // A store that was never loaded has nothing to write, and that counts as success.
    if (!state.loaded || !state.dirty)
        return true;
    std::string error;
    const std::string text = state.values.dump(2) + "\n";
    if (!AtomicFile::TryWrite(FilePath(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error))
    {
        Log::Error(error);
        return false;
    }
    // Cleared only after a successful write, so the next Save tries again after a failure.
    state.dirty = false;
    return true;
}

// Computed on each call, so if the folder moves without a Reset, Save writes the loaded values to
// the new place.
fs::path Preferences::FilePath() { return Paths::PersistentDataPath() / FileName; }

void Preferences::Reset()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.loaded = false;
    state.dirty = false;
    state.values = json::object();
}

} // namespace km
