/*
 * Resolves service NPCs and holds what mods register. A caller turns an NPC's faction id into a
 * GuildServices value with GetService(), then uses that value to fetch a label, a shortcut button
 * or a custom handler. An NPC with a handler of its own has no standard service, so its faction id
 * travels inside the GuildServices value and serves as the key in the later lookups. Fixed
 * mappings live in a constant table, registrations in one shared Registries object, and merchants
 * in separate maps that guild lookups do not touch.
 */
#include "social/guilds/Services.h"

#include "engine/Log.h"
#include "text/TextManager.h"

#include <array>
#include <fmt/format.h>
#include <map>
#include <utility>

namespace km {

namespace {

using S = GuildServices;
using N = GuildNpcServices;
using Buttons = KorvanmereShortcut::Buttons;

struct Registries
{
    // NPC faction id to an existing standard service; consulted only after the fixed table.
    std::map<int32_t, GuildServices> guildNpcServices;
    // Keyed by a standard service's number (0 to 19) or by an NPC's faction id. Both kinds share
    // this map, so two registrations with the same number collide and the first one stays.
    std::map<int32_t, Services::CustomGuildService> customNpcServices;
    // Names and buttons are written only after the handler with the same id was accepted.
    std::map<int32_t, std::string> customNpcServiceNames;
    std::map<int32_t, Buttons> customNpcServiceButtons;
    std::map<int32_t, Services::CustomMerchantService> customMerchantServices;
    std::map<int32_t, std::string> customMerchantServiceNames;
};

// Built on first use, so a registration made during static initialisation elsewhere still finds
// the maps ready.
Registries& Registry()
{
    static Registries registries;
    return registries;
}

// Built once by the lambda and then constant, which is why Reset() leaves it alone. An id added
// twice would keep the later service.
const std::map<int32_t, GuildServices>& FixedServices()
{
    static const std::map<int32_t, GuildServices> fixed = [] {
        std::map<int32_t, GuildServices> m;
        auto add = [&](N npc, S service) { m[static_cast<int32_t>(npc)] = service; };
        add(N::MG_BuySpells, S::BuySpellsMages);
        add(N::MG_Training, S::Training);
        add(N::MG_Teleportation, S::Teleport);
        add(N::MG_Quests, S::Quests);
        add(N::MG_MakeSpells, S::MakeSpells);
        add(N::MG_BuyMagicItems, S::BuyMagicItems);
        add(N::MG_VoraiSummoning, S::VoraiSummoning);
        add(N::MG_Identify, S::Identify);
        add(N::MG_MakeMagicItems, S::MakeMagicItems);
        add(N::FG_Training, S::Training);
        add(N::FG_Repair, S::Repair);
        add(N::FG_Quests, S::Quests);
        add(N::TG_Training, S::Training);
        add(N::TG_Quests, S::Quests);
        add(N::TG_SellMagicItems, S::SellMagicItems);
        add(N::TG_Spymaster, S::Spymaster);
        add(N::DB_Quests, S::Quests);
        add(N::DB_Training, S::Training);
        add(N::DB_MakePotions, S::MakePotions);
        add(N::DB_BuyPotions, S::BuyPotions);
        add(N::DB_Spymaster, S::Spymaster);
        add(N::DB_BuySoulgems, S::BuySoulgems);
        add(N::T_Quests, S::Quests);
        add(N::T_MakeDonation, S::Donate);
        add(N::T_CureDiseases, S::CureDisease);
        for (N training : {N::TAk_Training, N::TAr_Training, N::TDi_Training, N::TJu_Training, N::TKy_Training,
                           N::TMa_Training, N::TSt_Training, N::TZe_Training})
            add(training, S::Training);
        // TJu and TKy are absent from both potion lists; their own services, magic items and
        // spells, are added further down.
        for (N potions : {N::TAk_BuyPotions, N::TAr_BuyPotions, N::TDi_BuyPotions, N::TMa_BuyPotions,
                          N::TSt_BuyPotions, N::TZe_BuyPotions})
            add(potions, S::BuyPotions);
        for (N making : {N::TAk_MakePotions, N::TAr_MakePotions, N::TDi_MakePotions, N::TMa_MakePotions,
                         N::TSt_MakePotions, N::TZe_MakePotions})
            add(making, S::MakePotions);
        for (N summon : {N::TAk_VoraiSummoning, N::TAr_VoraiSummoning, N::TDi_VoraiSummoning, N::TJu_VoraiSummoning,
                         N::TKy_VoraiSummoning, N::TMa_VoraiSummoning, N::TSt_VoraiSummoning, N::TZe_VoraiSummoning})
            add(summon, S::VoraiSummoning);
        add(N::TAr_BuySoulgems, S::BuySoulgems);
        add(N::TJu_BuyMagicItems, S::BuyMagicItems);
        add(N::TJu_MakeMagicItems, S::MakeMagicItems);
        add(N::TKy_BuySpells, S::BuySpells);
        add(N::TKy_MakeSpells, S::MakeSpells);
        add(N::KO_Smith, S::ReceiveArmor);
        add(N::KO_Quests, S::Quests);
        add(N::KO_Seneschal, S::ReceiveHouse);
        return m;
    }();
    return fixed;
}

// Indexed by the numeric value of GuildServices, as are the two arrays below. All three must
// follow the enum's order, and a new standard service needs an entry in each as well as a change
// to the bound of 20 used in the lookups. Entries 8 and 9 share one label because BuySpells and
// BuySpellsMages read the same to the player.
constexpr std::array<const char*, 20> LabelKeys{
    "serviceTraining",   "serviceQuests",       "serviceRepairs",        "serviceIdentify",
    "serviceDonate",     "serviceCure",         "serviceBuyPotions",     "serviceMakePotions",
    "serviceBuySpells",  "serviceBuySpells",    "serviceMakeSpells",     "serviceBuyMagicItems",
    "serviceMakeMagicItems", "serviceSellMagicItems", "serviceTeleport", "serviceVoraiSummon",
    "serviceSpymaster",  "serviceBuySoulgems",  "serviceReceiveArmor",   "serviceReceiveHouse"};

// The standard services' own names, as the log names them.
constexpr std::array<const char*, 20> ServiceNames{
    "Training",       "Quests",         "Repair",         "Identify",      "Donate",
    "CureDisease",    "BuyPotions",     "MakePotions",    "BuySpells",     "BuySpellsMages",
    "MakeSpells",     "BuyMagicItems",  "MakeMagicItems", "SellMagicItems", "Teleport",
    "VoraiSummoning", "Spymaster",      "BuySoulgems",    "ReceiveArmor",  "ReceiveHouse"};

// Entries 8 and 9 repeat the same button, matching their shared label.
constexpr std::array<Buttons, 20> StandardButtons{
    Buttons::GuildsTraining,      Buttons::GuildsGetQuest,       Buttons::GuildsRepair,
    Buttons::GuildsIdentify,      Buttons::GuildsDonate,         Buttons::GuildsCure,
    Buttons::GuildsBuyPotions,    Buttons::GuildsMakePotions,    Buttons::GuildsBuySpells,
    Buttons::GuildsBuySpells,     Buttons::GuildsMakeSpells,     Buttons::GuildsBuyMagicItems,
    Buttons::GuildsMakeMagicItems, Buttons::GuildsSellMagicItems, Buttons::GuildsTeleport,
    Buttons::GuildsVoraiSummon,   Buttons::GuildsSpymaster,      Buttons::GuildsBuySoulgems,
    Buttons::GuildsReceiveArmor,  Buttons::GuildsReceiveHouse};

} // namespace

std::optional<GuildServices> Services::FixedService(int32_t npcFactionId)
{
    auto found = FixedServices().find(npcFactionId);
    return found != FixedServices().end() ? std::optional<GuildServices>(found->second) : std::nullopt;
}

// True if any of the three sources knows the id. GetService() itself never reports failure, so
// this is the test for whether an NPC offers a service at all.
bool Services::HasGuildService(int32_t npcFactionId)
{
    return FixedService(npcFactionId) || Registry().guildNpcServices.count(npcFactionId) > 0 ||
           Registry().customNpcServices.count(npcFactionId) > 0;
}

// The fixed table wins: registering another service for an NPC it lists does not change the answer
// here.
GuildServices Services::GetService(int32_t npcFactionId)
{
    if (std::optional<GuildServices> fixed = FixedService(npcFactionId))
        return *fixed;
    auto registered = Registry().guildNpcServices.find(npcFactionId);
    if (registered != Registry().guildNpcServices.end())
        return registered->second;
    // Carries the id through unchanged. For an NPC 1234 registered with its own handler the result
    // is the value 1234, which GetCustomGuildService(), GetServiceLabelText() and
    // GetServiceShortcutButton() then find under the same key.
    return static_cast<GuildServices>(npcFactionId);
}

bool Services::RegisterGuildService(int32_t npcFactionId, GuildServices service)
{
    Log::Message(fmt::format("RegisterGuildService: {0}", npcFactionId));
    // emplace leaves an existing entry as it is and reports false, so the first registration
    // holds.
    return Registry().guildNpcServices.emplace(npcFactionId, service).second;
}

// Attaches a handler to the service itself, not to one NPC, by storing it under the service's
// number.
bool Services::RegisterGuildService(GuildServices serviceId, CustomGuildService handler)
{
    const int32_t id = static_cast<int32_t>(serviceId);
    // The range check guards the array index; a value outside 0 to 19 is logged as its number.
    const std::string name = id >= 0 && id < 20 ? ServiceNames[static_cast<size_t>(id)] : std::to_string(id);
    Log::Message(fmt::format("RegisterGuildService: {0}", name));
    return Registry().customNpcServices.emplace(id, std::move(handler)).second;
}

bool Services::RegisterGuildService(int32_t npcFactionId, CustomGuildService handler, const std::string& serviceName,
                                    Buttons button)
{
    Log::Message(fmt::format("RegisterGuildService: {0} with service: {1}", npcFactionId, serviceName));
    // The handler goes in first, and a refusal returns before the name and button are written, so
    // a rejected registration cannot relabel the accepted one.
    if (!Registry().customNpcServices.emplace(npcFactionId, std::move(handler)).second)
        return false;
    Registry().customNpcServiceNames[npcFactionId] = serviceName;
    Registry().customNpcServiceButtons[npcFactionId] = button;
    return true;
}

// Copies the handler out. On false the caller's handler is left untouched.
bool Services::GetCustomGuildService(int32_t serviceId, CustomGuildService& handler)
{
    auto found = Registry().customNpcServices.find(serviceId);
    if (found == Registry().customNpcServices.end())
        return false;
    handler = found->second;
    return true;
}

// A registered name is looked up before the range check, because custom services usually have ids
// beyond the standard 20. Id 1234 with a name returns that name; without one it gives "?".
std::string Services::GetServiceLabelText(GuildServices service)
{
    const int32_t id = static_cast<int32_t>(service);
    auto registered = Registry().customNpcServiceNames.find(id);
    if (registered != Registry().customNpcServiceNames.end())
        return registered->second;
    if (id < 0 || id >= 20 || !TextManager::Instance())
        return "?";
    return TextManager::Instance()->GetLocalizedText(LabelKeys[static_cast<size_t>(id)], TextCollections::Internal,
                                                     false);
}

// Same order as the label lookup: registered button, then the array for 0 to 19, then None.
Services::Buttons Services::GetServiceShortcutButton(GuildServices service)
{
    const int32_t id = static_cast<int32_t>(service);
    auto registered = Registry().customNpcServiceButtons.find(id);
    if (registered != Registry().customNpcServiceButtons.end())
        return registered->second;
    return id >= 0 && id < 20 ? StandardButtons[static_cast<size_t>(id)] : Buttons::None;
}

// Follows the guild version: the label is stored only once the handler is accepted. The same
// faction id may also hold a guild service, as the maps are separate.
bool Services::RegisterMerchantService(int32_t npcFactionId, CustomMerchantService handler,
                                       const std::string& serviceName)
{
    Log::Message(fmt::format("RegisterMerchantService: {0} with service: {1}", npcFactionId, serviceName));
    if (!Registry().customMerchantServices.emplace(npcFactionId, std::move(handler)).second)
        return false;
    Registry().customMerchantServiceNames[npcFactionId] = serviceName;
    return true;
}

bool Services::HasCustomMerchantService(int32_t npcFactionId)
{
    return Registry().customMerchantServices.count(npcFactionId) > 0;
}

// Like GetCustomGuildService(), writes to handler only when an entry exists.
bool Services::GetCustomMerchantService(int32_t npcFactionId, CustomMerchantService& handler)
{
    auto found = Registry().customMerchantServices.find(npcFactionId);
    if (found == Registry().customMerchantServices.end())
        return false;
    handler = found->second;
    return true;
}

std::string Services::GetCustomMerchantServiceLabel(int32_t npcFactionId)
{
    auto found = Registry().customMerchantServiceNames.find(npcFactionId);
    return found != Registry().customMerchantServiceNames.end() ? found->second : "?";
}

// Replaces all six maps at once, so no label or button can outlive its handler. Handlers copied
// out earlier are unaffected.
void Services::Reset()
{
    Registry() = Registries{};
}

} // namespace km
