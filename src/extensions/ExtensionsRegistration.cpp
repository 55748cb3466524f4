#include "extensions/ExtensionsRegistration.h"

#include "extensions/travel/TravelOptionsMod.h"
#include "mods/core/ModCodeProviders.h"
#include "social/guilds/GuildManager.h"

#include <memory>

namespace km {
namespace {

// The code of a built-in extension: one Start entry point, priority 0.
class StartEntryProvider : public IModCodeProvider
{
public:
    explicit StartEntryProvider(std::function<void(const InitParams&)> init) : init(std::move(init)) {}

    std::vector<ModEntryPoint> EntryPoints(StateManager::StateTypes state) const override
    {
        if (state != StateManager::StateTypes::Start)
            return {};
        return {{"Init", 0, init}};
    }
    std::optional<CompiledType> GetCompiledType(const std::string&) const override { return std::nullopt; }

private:
    std::function<void(const InitParams&)> init;
};

} // namespace

void ExtensionsRegistration::RegisterWithGame()
{
    ModCodeProviders::Register(TravelOptionsGUID,
                               std::make_shared<StartEntryProvider>(&TravelOptionsMod::Init));
}

void ExtensionsRegistration::ResetStatics()
{
    TravelOptionsMod::ResetStatics();
    GuildManager::ResetCustomGuilds();
}

} // namespace km
