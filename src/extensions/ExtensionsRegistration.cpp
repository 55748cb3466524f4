/*
 * Puts three built-in extensions into ModCodeProviders, each under its own GUID and behind a
 * provider that hands out its Start function. The people package also publishes a component type,
 * described by a factory and a JSON field reader. RegisterWithGame builds the providers and then
 * connects the archaeologists' interface and the locator device; ResetStatics makes those two
 * connections again after clearing the mods' statics.
 */
#include "extensions/ExtensionsRegistration.h"

#include "engine/scene/SceneObject.h"
#include "extensions/animated_people/AnimatedPeopleBillboard.h"
#include "extensions/archaeologists/ArchaeologistsMod.h"
#include "extensions/archaeologists/ArchaeologistsUI.h"
#include "extensions/archaeologists/LocatorDevice.h"
#include "extensions/travel/TravelOptionsMod.h"
#include "mods/core/ModCodeProviders.h"
#include "social/guilds/GuildManager.h"

#include <map>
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
        // Other states get an empty list, so this provider offers init for Start alone.
        if (state != StateManager::StateTypes::Start)
            return {};
        return {{"Init", 0, init}};
    }
    std::optional<CompiledType> GetCompiledType(const std::string& fullName) const override
    {
        // An unknown name gives nullopt; a known one gives a copy, so the caller cannot alter the
        // stored type.
        const auto found = types.find(fullName);
        return found == types.end() ? std::nullopt : std::optional<CompiledType>(found->second);
    }
    // Answers a component type of the extension by its full name.
    void AddType(CompiledType type) { types[type.fullName] = std::move(type); }

private:
    std::function<void(const InitParams&)> init;
    std::map<std::string, CompiledType> types;
};

// The people package's sprite component, restored from its imported data.
CompiledType AnimatedPeopleBillboardType()
{
    CompiledType type;
    type.fullName = AnimatedPeopleBillboard::FullName;
    type.addTo = [](SceneObject& object) -> Component* { return object.AddComponent<AnimatedPeopleBillboard>(); };
    // A field that is missing or not an integer leaves the component's value as it was. The cast
    // holds only for a component made by addTo above.
    type.readFields = [](Component& component, const nlohmann::json& fields) {
        auto& billboard = static_cast<AnimatedPeopleBillboard&>(component);
        if (const auto archive = fields.find("Archive"); archive != fields.end() && archive->is_number_integer())
            billboard.Archive = archive->get<int32_t>();
        if (const auto record = fields.find("Record"); record != fields.end() && record->is_number_integer())
            billboard.Record = record->get<int32_t>();
    };
    return type;
}

} // namespace

void ExtensionsRegistration::RegisterWithGame()
{
    ModCodeProviders::Register(TravelOptionsGUID,
                               std::make_shared<StartEntryProvider>(&TravelOptionsMod::Init));
    ModCodeProviders::Register(ArchaeologistsGUID, std::make_shared<StartEntryProvider>(&ArchaeologistsMod::Init));
    auto people = std::make_shared<StartEntryProvider>(&AnimatedPeopleBillboard::Init);
    // Added before Register, so the provider is complete once others can reach it.
    people->AddType(AnimatedPeopleBillboardType());
    ModCodeProviders::Register(AnimatedPeopleGUID, people);
    ArchaeologistsUI::UseGameInterface();
    LocatorDevice::UseGame();
}

void ExtensionsRegistration::ResetStatics()
{
    // Clears state only; the providers registered at start-up are not touched here.
    TravelOptionsMod::ResetStatics();
    ArchaeologistsMod::ResetStatics();
    AnimatedPeopleBillboard::ResetStatics();
    ArchaeologistsUI::UseGameInterface();
    LocatorDevice::UseGame();
    GuildManager::ResetCustomGuilds();
}

} // namespace km
