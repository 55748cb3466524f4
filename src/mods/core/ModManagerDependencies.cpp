#include "engine/Log.h"
#include "mods/core/ModManager.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <charconv>
#include <set>
#include <stdexcept>

namespace km {
namespace {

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
    if (start == std::string::npos)
        return std::nullopt;
    std::string text = part.substr(start, end - start + 1);
    if (text.front() == '+')
        text.erase(0, 1);
    int32_t value = 0;
    const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || at != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

void Visit(Mod* item, std::set<Mod*>& visited, std::vector<Mod*>& sorted,
           const std::function<std::vector<Mod*>(Mod*)>& dependencies)
{
    if (visited.contains(item))
    {
        if (std::find(sorted.begin(), sorted.end(), item) == sorted.end())
            throw std::runtime_error("Cyclic dependency found");
        return;
    }
    visited.insert(item);
    for (Mod* dependency : dependencies(item))
        Visit(dependency, visited, sorted, dependencies);
    sorted.push_back(item);
}

} // namespace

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

void ModManager::CheckModDependencies(const Mod& mod, std::vector<std::string>& errorMessages,
                                      bool& hasSortIssues) const
{
    if (!mod.modInfo.Dependencies)
        return;
    for (const ModDependency& dependency : *mod.modInfo.Dependencies)
    {
        const Mod* other = GetModFromName(dependency.Name);
        if (other && other->Enabled)
        {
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
            const std::optional<bool> satisfied =
                IsVersionLowerOrEqual(*dependency.Version, installed.substr(0, installed.find('-')));
            if (satisfied != true)
                errorMessages.push_back(
                    Text("dependencyWithIncompatibleVersion", {other->Title(), installed, *dependency.Version}));
        }
        else if (!dependency.IsOptional)
            errorMessages.push_back(Text(other ? "dependencyNotEnabled" : "dependencyIsMissing", {dependency.Name}));
    }
}

void ModManager::AutoSortMods()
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
    try
    {
        std::set<Mod*> visited;
        std::vector<Mod*> sorted;
        for (const std::shared_ptr<Mod>& mod : mods)
            Visit(mod.get(), visited, sorted, dependencies);
        std::vector<std::shared_ptr<Mod>> reordered;
        for (Mod* mod : sorted)
            for (const std::shared_ptr<Mod>& held : mods)
                if (held.get() == mod)
                    reordered.push_back(held);
        mods = std::move(reordered);
        for (size_t i = 0; i < mods.size(); ++i)
            mods[i]->SetLoadPriority(static_cast<int32_t>(i));
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Failed to auto sort mods: {0}", error.what()));
    }
}

} // namespace km
