#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace km {

class BaseEntityEffect;

// The effect classes the broker registers at start-up, in a fixed order:
// one factory per class, each making a fully constructed default instance.
// The built-in list is written out in EffectClassList.cpp, where each new
// effect class appends its line; Add appends more (tests, extensions).
class EffectClassList
{
public:
    using Factory = std::function<std::unique_ptr<BaseEntityEffect>()>;

    // The built-in classes, then the added ones.
    static std::vector<Factory> Classes();
    static void Add(Factory factory);
    // Leaves the built-in classes out (tests that register only their own
    // test classes under the built-ins' keys).
    static void SetBuiltInsEnabled(bool enabled);
    static bool AreBuiltInsEnabled();
    // Forgets the added classes and enables the built-ins (used between tests).
    static void Reset();
};

} // namespace km
