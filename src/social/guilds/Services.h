#pragma once

#include "social/guilds/GuildNpcServices.h"
#include "social/guilds/GuildServices.h"
#include "ui/root/KorvanmereShortcut.h"

#include <functional>
#include <optional>
#include <string>

namespace km {

class IUserInterfaceWindow;

// Turns a service NPC's faction id into its guild service, labels and
// shortcuts of the services, and the services mods add: NPC ids mapped to a
// standard service, NPCs with a handler of their own, handlers replacing a
// standard service, and merchants with a service of their own. Every
// registration logs first and refuses a second one of the same key.
// Main thread only.
class Services
{
public:
    using CustomGuildService = std::function<void(IUserInterfaceWindow* window)>;
    using CustomMerchantService = std::function<void(IUserInterfaceWindow* window)>;
    using Buttons = KorvanmereShortcut::Buttons;

    static bool HasGuildService(int32_t npcFactionId);
    // The fixed mapping, else a registered standard service, else the id itself.
    static GuildServices GetService(int32_t npcFactionId);
    static bool RegisterGuildService(int32_t npcFactionId, GuildServices service);
    static bool RegisterGuildService(GuildServices serviceId, CustomGuildService handler);
    static bool RegisterGuildService(int32_t npcFactionId, CustomGuildService handler, const std::string& serviceName,
                                     Buttons button);
    static bool GetCustomGuildService(int32_t serviceId, CustomGuildService& handler);
    // The registered label, else the service's text, else "?".
    static std::string GetServiceLabelText(GuildServices service);
    // The registered button, else the standard one, else None.
    static Buttons GetServiceShortcutButton(GuildServices service);

    static bool RegisterMerchantService(int32_t npcFactionId, CustomMerchantService handler,
                                        const std::string& serviceName);
    static bool HasCustomMerchantService(int32_t npcFactionId);
    static bool GetCustomMerchantService(int32_t npcFactionId, CustomMerchantService& handler);
    static std::string GetCustomMerchantServiceLabel(int32_t npcFactionId);

    // The standard service of a classic service NPC; none for other ids.
    static std::optional<GuildServices> FixedService(int32_t npcFactionId);

    // Forgets every registration (used between tests).
    static void Reset();
};

} // namespace km
