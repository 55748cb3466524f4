#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace km {

// The ledger of service hooks: every `*Services` struct of the game lists
// its hooks here (the seams through which a lower library asks a higher one),
// so that the game can say which of them nothing has registered yet, that is,
// what it still stands in for. The game registers each struct's lister
// once, before its first frame.
class HookLedger
{
public:
    struct Hook
    {
        std::string structName;
        std::string name;
        bool registered = false;

        // "Struct::Hook".
        std::string FullName() const { return structName + "::" + name; }
    };

    using Lister = void (*)(HookLedger& ledger);
    using Resetter = void (*)();

    // Registers a struct's lister and its reset (again: replaces them).
    static void Register(const char* structName, Lister lister, Resetter reset);

    // Every hook of every registered struct, sorted by struct, then hook.
    static std::vector<Hook> AllHooks();
    // The names of the registered structs, sorted.
    static std::vector<std::string> StructNames();

    // Compares the hooks that nothing has registered with a ledger file's
    // text: one line per hook, "Struct::Hook  subsystem" (blank lines and
    // lines starting with '#' are skipped). Returns one problem per line:
    // a hook unregistered but missing from the file, a hook listed but
    // registered, a hook listed that does not exist, a line without a
    // subsystem, a hook listed twice. A line whose subsystem is one of
    // `builtLibraries` must also say, after the subsystem, the issue that
    // fills the hook or the reason it stays open: a built library's hook
    // left open silently is a problem too. Empty when they agree.
    static std::vector<std::string> Compare(const std::vector<Hook>& hooks, const std::string& ledgerText,
                                            const std::set<std::string>& builtLibraries = {});

    // Resets every registered struct: its hooks unregistered, its events
    // cleared (used between tests that build the whole game).
    static void ResetAll();

    // Called by a lister for each hook.
    template <typename Signature>
    void Add(const char* name, const std::function<Signature>& hook)
    {
        hooks_.push_back(Hook{structName_, name, static_cast<bool>(hook)});
    }

private:
    std::string structName_;
    std::vector<Hook> hooks_;
};

} // namespace km
