/*
 * Checks the dependencies mods declare and reorders the mod list so that a mod comes after what it
 * depends on. CheckModDependencies finds the other mod by file name, compares priorities and
 * versions, and adds translated messages to the caller's list. AutoSortMods feeds the same lookup
 * to TopologicalSort, then either replaces `mods` and renumbers the priorities, or leaves both
 * untouched and returns the names on a circle. Peer dependencies never affect order in either
 * method, though their presence and version are still checked.
 */
#include "engine/Log.h"
#include "mods/core/ModManager.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace km {
namespace {

// The pattern is looked up at run time, so its placeholders may not fit the arguments. In that
// case the unformatted text is returned instead of letting the exception out.
std::string Text(const std::string& key, const std::vector<std::string>& arguments)
{
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& argument : arguments)
        store.push_back(argument);
    try
    {
        return fmt::vformat(ModManager::GetText(key), store);
    }
    catch (const fmt::format_error&)
    {
        return ModManager::GetText(key);
    }
}

// Empty parts are kept, so "1..2" gives "1", "" and "2", and "1." ends with an empty part that
// ReadPart then rejects. The result has at least one part, even for empty text.
std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dot; (dot = text.find('.', start)) != std::string::npos; start = dot + 1)
        parts.push_back(text.substr(start, dot - start));
    parts.push_back(text.substr(start));
    return parts;
}

// A part read as a 32-bit integer with optional blanks around and a sign.
std::optional<int32_t> ReadPart(const std::string& part)
{
    size_t start = part.find_first_not_of(" \t");
    size_t end = part.find_last_not_of(" \t");
    // Catches the empty part as well as one made only of blanks, before `start` is used as a
    // position.
    if (start == std::string::npos)
        return std::nullopt;
    std::string text = part.substr(start, end - start + 1);
    // std::from_chars accepts a leading minus but not a plus.
    if (text.front() == '+')
        text.erase(0, 1);
    int32_t value = 0;
    const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use: "2b" yields 2 without an error, and
    // only the end position shows the leftover. Numbers too large for 32 bits come back as an
    // error.
    if (error != std::errc() || at != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// The name a mod goes by in messages: its title, else its file name.
std::string NameOf(const Mod& mod) { return mod.Title().empty() ? mod.FileName() : mod.Title(); }

// Depth-first post-order over `source` (every mod after the mods it depends
// on), each mod and each dependency visited once, without recursion. A
// dependency that leads back to a mod still being visited is a circle: the
// mods on it, from that mod on, are returned in `cycle` and the result is
// empty.
std::vector<Mod*> TopologicalSort(const std::vector<Mod*>& source,
                                  const std::function<std::vector<Mod*>(Mod*)>& dependencies,
                                  std::vector<Mod*>& cycle)
{
    // A mod absent from `marks` has not been reached yet, which is the third state.
    enum class Mark { Visiting, Done };
    std::unordered_map<Mod*, Mark> marks;
    std::vector<Mod*> sorted;
    sorted.reserve(source.size());
    struct Frame
    {
        Mod* mod;
        std::vector<Mod*> next;
        // Position of the next dependency to look at, so that a frame resumes where it stopped
        // once the frames above it are gone.
        size_t index = 0;
    };
    for (Mod* root : source)
    {
        // Already placed as a dependency of an earlier root.
        if (marks.contains(root))
            continue;
        std::vector<Frame> path;
        marks.emplace(root, Mark::Visiting);
        path.push_back({root, dependencies(root)});
        while (!path.empty())
        {
            Frame& top = path.back();
            if (top.index == top.next.size())
            {
                marks[top.mod] = Mark::Done;
                sorted.push_back(top.mod);
                path.pop_back();
                continue;
            }
            // The index moves on before the push below, because push_back may reallocate `path`
            // and leave `top` dangling.
            Mod* dependency = top.next[top.index++];
            const auto mark = marks.find(dependency);
            if (mark == marks.end())
            {
                marks.emplace(dependency, Mark::Visiting);
                path.push_back({dependency, dependencies(dependency)});
            }
            else if (mark->second == Mark::Visiting)
            {
                // The path holds the chain of mods being visited. With A, B, C on it and C
                // depending on B, the circle is B, C; A merely leads to it and is left out. A mod
                // that depends on itself gives a circle of one.
                auto from = std::find_if(path.begin(), path.end(),
                                         [dependency](const Frame& frame) { return frame.mod == dependency; });
                for (; from != path.end(); ++from)
                    cycle.push_back(from->mod);
                return {};
            }
        }
    }
    return sorted;
}

} // namespace

// Tells whether `first` <= `second`, comparing parts as numbers: "1.9" is lower than "1.10". No
// value means that one of them is empty, has more than three parts or has an unreadable part.
std::optional<bool> ModManager::IsVersionLowerOrEqual(const std::string& first, const std::string& second)
{
    if (first.empty() || second.empty())
        return std::nullopt;
    const std::vector<std::string> a = Split(first);
    const std::vector<std::string> b = Split(second);
    if (a.size() > 3 || b.size() > 3)
        return std::nullopt;
    // Every part must read as a number, even past the first difference:
    // "1.2-beta" against "2" is unreadable, not lower.
    std::vector<int32_t> x, y;
    for (const std::string& part : a)
        if (auto value = ReadPart(part))
            x.push_back(*value);
        else
            return std::nullopt;
    for (const std::string& part : b)
        if (auto value = ReadPart(part))
            y.push_back(*value);
        else
            return std::nullopt;
    // Missing parts count as zero, so "1.2" equals "1.2.0".
    x.resize(3, 0);
    y.resize(3, 0);
    for (size_t i = 0; i < 3; ++i)
    {
        if (y[i] < x[i])
            return false;
        if (x[i] < y[i])
            return true;
    }
    return true;
}

// Messages are appended and `hasSortIssues` is only ever set to true, so the caller must
// initialise the flag and can pass the same pair for several mods.
void ModManager::CheckModDependencies(const Mod& mod, std::vector<std::string>& errorMessages,
                                      bool& hasSortIssues) const
{
    if (!mod.modInfo.Dependencies)
        return;
    for (const ModDependency& dependency : *mod.modInfo.Dependencies)
    {
        const Mod* other = GetModFromName(dependency.Name);
        // An optional dependency may be missing or disabled without a message, but once it is
        // enabled its order and version are checked like those of a required one.
        if (other && other->Enabled)
        {
            // Equal priorities pass. A mod at 2 whose dependency sits at 5 is reported.
            if (!dependency.IsPeer && mod.LoadPriority() < other->LoadPriority())
            {
                errorMessages.push_back(Text("dependencyWithIncorrectPosition", {other->Title()}));
                hasSortIssues = true;
            }
            if (!dependency.Version)
                continue;
            if (!other->modInfo.ModVersion)
            {
                errorMessages.push_back(
                    Text("dependencyWithIncompatibleVersion", {other->Title(), "<undefined>", *dependency.Version}));
                continue;
            }
            const std::string& installed = *other->modInfo.ModVersion;
            // The installed version is cut at its first '-', so "1.4.0-beta" counts as 1.4.0. The
            // required version is not cut.
            const std::optional<bool> satisfied =
                IsVersionLowerOrEqual(*dependency.Version, installed.substr(0, installed.find('-')));
            // True for a version that is too low and also for one that could not be compared.
            if (satisfied != true)
                errorMessages.push_back(
                    Text("dependencyWithIncompatibleVersion", {other->Title(), installed, *dependency.Version}));
        }
        else if (!dependency.IsOptional)
            errorMessages.push_back(Text(other ? "dependencyNotEnabled" : "dependencyIsMissing", {dependency.Name}));
    }
}

// Returns an empty list on success, else the names on the circle. Disabled mods are sorted too.
// Roots are taken in the current order, so with A, B, C where A depends on C the result is C, A,
// B.
std::vector<std::string> ModManager::AutoSortMods()
{
    const auto dependencies = [this](Mod* mod) {
        std::vector<Mod*> list;
        if (mod->modInfo.Dependencies)
            for (const ModDependency& dependency : *mod->modInfo.Dependencies)
                if (!dependency.IsPeer)
                    if (Mod* other = GetModFromName(dependency.Name))
                        list.push_back(other);
        return list;
    };
    std::vector<Mod*> source;
    // The sort works on plain pointers; this map leads back to the shared owners needed to rebuild
    // `mods`.
    std::unordered_map<Mod*, std::shared_ptr<Mod>> held;
    source.reserve(mods.size());
    for (const std::shared_ptr<Mod>& mod : mods)
    {
        source.push_back(mod.get());
        held.emplace(mod.get(), mod);
    }
    std::vector<Mod*> cycle;
    const std::vector<Mod*> sorted = TopologicalSort(source, dependencies, cycle);
    if (!cycle.empty())
    {
        std::vector<std::string> names;
        for (const Mod* mod : cycle)
            names.push_back(NameOf(*mod));
        // Repeating the first name closes the circle, as in "A -> B -> A".
        Log::Error(fmt::format("Failed to auto sort mods: Cyclic dependency found ({0} -> {1})",
                               fmt::join(names, " -> "), names.front()));
        return names;
    }
    std::vector<std::shared_ptr<Mod>> reordered;
    reordered.reserve(sorted.size());
    for (Mod* mod : sorted)
        reordered.push_back(held.at(mod));
    mods = std::move(reordered);
    // Priorities follow the new positions from 0 up, so that a later SortMods agrees with this
    // order.
    for (size_t i = 0; i < mods.size(); ++i)
        mods[i]->SetLoadPriority(static_cast<int32_t>(i));
    return {};
}

} // namespace km
