/*
 * Keeps two process-wide maps by GUID: the registered providers and the package path each GUID is
 * bound to. The maps are function statics, made on first use, so registering works even during
 * static initialisation. Registering a GUID again replaces its provider but leaves its binding.
 */
#include "mods/core/ModCodeProviders.h"

#include <map>

namespace km {
namespace {

std::map<std::string, std::shared_ptr<IModCodeProvider>>& Providers()
{
    static std::map<std::string, std::shared_ptr<IModCodeProvider>> providers;
    return providers;
}

std::map<std::string, std::string>& Bindings()
{
    static std::map<std::string, std::string> bindings;
    return bindings;
}

} // namespace

void ModCodeProviders::Register(const std::string& guid, std::shared_ptr<IModCodeProvider> provider)
{
    Providers()[guid] = std::move(provider);
}

std::shared_ptr<IModCodeProvider> ModCodeProviders::Find(const std::string& guid)
{
    const auto found = Providers().find(guid);
    return found == Providers().end() ? nullptr : found->second;
}

bool ModCodeProviders::Bind(const std::string& guid, const std::string& packagePath)
{
    // emplace never overwrites, so the first path stays bound and a later call only compares with
    // it.
    const auto [bound, added] = Bindings().emplace(guid, packagePath);
    return added || bound->second == packagePath;
}

void ModCodeProviders::Reset()
{
    Providers().clear();
    Bindings().clear();
}

} // namespace km
