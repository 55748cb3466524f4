/*
 * Holds the function hooks through which the windows reach other libraries, as static members
 * shared by the whole program. An empty function means that nothing is registered, so it has to be
 * tested before a call, as CurrentLocalMilliseconds does. A new hook needs a definition here and a
 * line in both ListHooks and Reset.
 */
#include "windows/WindowsServices.h"

#include "utility/HookLedger.h"

#include <chrono>

namespace km {

std::function<int32_t()> WindowsServices::LocalTimeMilliseconds;
std::function<std::vector<std::string>()> WindowsServices::LiveSettingsMods;
std::function<void(const std::string& title)> WindowsServices::OpenModSettings;
std::function<void()> WindowsServices::TickQuests;
std::function<std::vector<ModSpellIconPackSource>()> WindowsServices::ModSpellIconPacks;

int32_t WindowsServices::CurrentLocalMilliseconds()
{
    if (LocalTimeMilliseconds)
        return LocalTimeMilliseconds();
    // Time zones shift whole minutes, so the local millisecond part is the UTC one.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The remainder keeps only the part below one second: a count of 5123 gives 123.
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
}

void WindowsServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("LocalTimeMilliseconds", LocalTimeMilliseconds);
    ledger.Add("LiveSettingsMods", LiveSettingsMods);
    ledger.Add("OpenModSettings", OpenModSettings);
    ledger.Add("TickQuests", TickQuests);
    ledger.Add("ModSpellIconPacks", ModSpellIconPacks);
}

void WindowsServices::Reset()
{
    LocalTimeMilliseconds = nullptr;
    LiveSettingsMods = nullptr;
    OpenModSettings = nullptr;
    TickQuests = nullptr;
    ModSpellIconPacks = nullptr;
}

} // namespace km
