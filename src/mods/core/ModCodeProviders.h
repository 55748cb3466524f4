#pragma once

#include "mods/core/IModCodeProvider.h"

#include <memory>
#include <string>

namespace km {

// The code of the built-in extensions by their packages' GUIDs. A provider
// binds the first package of its GUID that loads code in a run; another
// package of the same GUID runs no code. Main thread only.
class ModCodeProviders
{
public:
    static void Register(const std::string& guid, std::shared_ptr<IModCodeProvider> provider);
    static std::shared_ptr<IModCodeProvider> Find(const std::string& guid);
    // Binds the provider of `guid` to the package `packagePath`: true when it
    // is the first package of that GUID this run (or the same one again).
    static bool Bind(const std::string& guid, const std::string& packagePath);
    // Forgets the providers and the bindings (between tests).
    static void Reset();
};

} // namespace km
