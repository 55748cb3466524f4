/*
 * Keeps a process-wide map from struct name to a pair of callbacks, and builds a fresh ledger
 * object whenever the hooks are asked for. For each struct the map's lister is called with that
 * ledger and reports its hooks back through Add. Compare touches none of this state: it works only
 * on the hooks and text it is given, so AllHooks usually supplies its first argument. Registration
 * has to come first, since a struct not in the map is simply absent from the results.
 */
#include "utility/HookLedger.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>

namespace km {

namespace {

struct Listed
{
    HookLedger::Lister lister = nullptr;
    HookLedger::Resetter reset = nullptr;
};

// Built on the first call, so Register works even from another file's static initialiser, whatever
// the order of start-up.
std::map<std::string, Listed>& Listers()
{
    static std::map<std::string, Listed> listers;
    return listers;
}

std::string Trim(const std::string& text)
{
    // "\r" counts as blank, so text with Windows line ends compares like any other.
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    const size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

} // namespace

void HookLedger::Register(const char* structName, Lister lister, Resetter reset)
{
    Listers()[structName] = Listed{lister, reset};
}

std::vector<HookLedger::Hook> HookLedger::AllHooks()
{
    HookLedger ledger;
    for (const auto& [name, listed] : Listers())
    {
        // Add stamps this name on every hook it stores, so it must be set before the lister runs.
        ledger.structName_ = name;
        listed.lister(ledger);
    }
    std::vector<Hook> hooks = std::move(ledger.hooks_);
    std::stable_sort(hooks.begin(), hooks.end(), [](const Hook& a, const Hook& b) {
        return std::tie(a.structName, a.name) < std::tie(b.structName, b.name);
    });
    return hooks;
}

void HookLedger::ResetAll()
{
    // Each reset is called without a test, so Register needs a real function for it.
    for (const auto& entry : Listers())
        entry.second.reset();
}

std::vector<std::string> HookLedger::StructNames()
{
    std::vector<std::string> names;
    for (const auto& entry : Listers())
        names.push_back(entry.first);
    return names;
}

std::vector<std::string> HookLedger::Compare(const std::vector<Hook>& hooks, const std::string& ledgerText,
                                             const std::set<std::string>& builtLibraries)
{
    std::vector<std::string> problems;
    std::map<std::string, bool> known; // full name -> registered
    for (const Hook& hook : hooks)
        known[hook.FullName()] = hook.registered;

    std::set<std::string> listed;
    std::istringstream lines(ledgerText);
    std::string line;
    int32_t number = 0;
    while (std::getline(lines, line))
    {
        // Skipped lines are counted too, so the number in a message matches the line in the text.
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const size_t gap = line.find_first_of(" \t");
        const std::string name = line.substr(0, gap);
        const std::string subsystem = gap == std::string::npos ? std::string() : Trim(line.substr(gap));
        const std::string where = "line " + std::to_string(number) + ": ";
        if (subsystem.empty())
            problems.push_back(where + name + " names no subsystem that fills it");
        // For "A::B  audio waits on mixer" the subsystem is "audio waits on mixer" and the library
        // "audio"; the gap after it shows that a note follows. A bare "audio" has no gap and is a
        // problem if that library is built.
        const size_t noteGap = subsystem.find_first_of(" \t");
        const std::string library = subsystem.substr(0, noteGap);
        if (builtLibraries.contains(library) && noteGap == std::string::npos)
            problems.push_back(where + name + " waits for " + library +
                               ", which is built: name the issue that fills it or the reason it stays open");
        // A repeated name stops here, so the checks against the game's hooks report it once.
        if (!listed.insert(name).second)
        {
            problems.push_back(where + name + " is listed twice");
            continue;
        }
        const auto found = known.find(name);
        if (found == known.end())
            problems.push_back(where + name + " is not a hook of the game");
        else if (found->second)
            problems.push_back(where + name + " is listed as unregistered but the game registers it");
    }
    for (const Hook& hook : hooks)
        if (!hook.registered && !listed.contains(hook.FullName()))
            problems.push_back(hook.FullName() + " is unregistered but missing from the ledger");
    return problems;
}

} // namespace km
