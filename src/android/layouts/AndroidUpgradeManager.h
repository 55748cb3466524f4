#pragma once

#include "engine/Connection.h"
#include "engine/scene/Component.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace km {

// Brings state of an older install up to date, one second (real time) after
// the touch controls' first load: an edited built-in "default-layout" of an
// older version lives on as "my-layoutN" and a fresh default takes its
// place; early versions get two key bindings moved to their defaults. Main
// thread only.
class AndroidUpgradeManager : public Component
{
public:
    static constexpr const char* VersionKey = "LastInstalledVersion";
    static constexpr const char* CurrentVersion = "1.1.1.8";
    using Version = std::array<int, 4>;

    // The four numbers of a stored version; none unless exactly four whole numbers.
    static std::optional<Version> ParseVersion(std::string_view text);
    // The version-dependent migrations for the stored version.
    static void UpdateSettings(const Version& stored);
    // Moves "default-layout" into the next free "my-layoutN" and resets it;
    // returns the new name, or empty when nothing was moved.
    static std::string MigrateDefaultLayout();
    static void ResetLastUsedVersion();
    // The whole check as the start routine runs it.
    static void RunMigrations();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StartWaiting();

    Connection loaded_;
    bool waiting_ = false;
};

} // namespace km
