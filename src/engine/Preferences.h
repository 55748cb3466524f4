#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace km {

// A small key-value store of ints, floats and strings, kept as JSON in
// "preferences.json" in the persistent data folder. It loads on first use;
// Save() writes it atomically (the engine also saves on shutdown). A key
// read as the wrong kind gives the default.
class Preferences
{
public:
    static constexpr const char* FileName = "preferences.json";

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store if it changed since it was loaded or saved; returns
    // false (and logs the error) when the file cannot be written.
    static bool Save();

    // The file the store lives in.
    static std::filesystem::path FilePath();

    // Forgets the store in memory without saving; the next use loads the
    // file again (used between tests and when the persistent folder moves).
    static void Reset();
};

} // namespace km
