#pragma once

#include "engine/scene/Component.h"


namespace km {

// Registers the console's built-in commands on its first frame: QUIT, HELP
// and LOAD, then the command set that each library handed in at start-up,
// and logs how many commands it registered.
class DefaultCommands : public Component
{
public:
    using CommandSet = void (*)();

    // Shown by the debug overlays ("tdbg").
    static bool showDebugStrings;

    // A library's registration hands in the Register of its console commands;
    // a set handed in again is kept once.
    static void AddCommandSet(CommandSet registerCommands);
    // Registers everything now; the number of commands registered.
    static size_t RegisterAll();
    // Forgets the handed-in sets (used between tests).
    static void ResetCommandSets();

    std::unique_ptr<Component> Clone() const override { return std::make_unique<DefaultCommands>(*this); }

protected:
    void Start() override;
};

} // namespace km
