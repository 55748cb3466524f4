#pragma once

#include "magic/BaseEntityEffect.h"
#include "time/KorvanmereDateTime.h"
#include "world/streaming/PlayerGPS.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace km {

// What the item enchantments share: their fixed properties, their choice
// lists, the wearer and item of a held instance, the round clock and what
// they read of the player's surroundings.
class ItemEnchantment
{
public:
    // Where the player is and what the sky shows, as the enchantments read it.
    struct Surroundings
    {
        bool inSunlight = false;
        bool inHolyPlace = false;
        KorvanmereDateTime::Seasons season = KorvanmereDateTime::Seasons::Winter;
        LunarPhases massar = LunarPhases::None;
        LunarPhases zivevuz = LunarPhases::None;
    };
    using NearbyFlags = PlayerGPS::NearbyObjectFlags;
    using SurroundingsSource = std::function<Surroundings()>;
    // The active nearby objects with every flag, nearer than the range.
    using NearbySource = std::function<std::vector<PlayerGPS::NearbyObject>(NearbyFlags flags, float range)>;

    // The game's surroundings unless a test replaces them (empty: the game's).
    static void SetSurroundingsSource(SurroundingsSource source);
    static void SetNearbySource(NearbySource source);
    static Surroundings CurrentSurroundings();
    static std::vector<PlayerGPS::NearbyObject> Nearby(NearbyFlags flags, float range);
    static bool AnyNearby(NearbyFlags flags, float range) { return !Nearby(flags, range).empty(); }

    // Key, no icon, item maker only, the flags given.
    static void SetProperties(EffectProperties& properties, const std::string& key, ItemMakerFlags makerFlags,
                              EnchantmentPayloadFlags payloadFlags);
    // The localized Internal text of a key.
    static std::string Text(const std::string& key);
    // One choice of an enchantment: version 1, the key's group name as
    // primary name, no parent.
    static EnchantmentSettings Choice(const std::string& key, EnchantmentTypes type, int16_t classicParam,
                                      std::string secondaryName, int32_t cost);
    // One choice per row, the row index as parameter, each named by its text key.
    static std::vector<EnchantmentSettings> TableChoices(const std::string& key, EnchantmentTypes type,
                                                         std::span<const char* const> textKeys,
                                                         std::span<const int16_t> costs);

    // The item a held instance comes from (nullptr when none).
    static KorvanmereCoreItem* HeldItem(const BaseEntityEffect& effect);
    // The entity whose manager holds the instance.
    static KorvanmereEntity* Wearer(const BaseEntityEffect& effect);
    static KorvanmereEntityBehaviour* WearerBehaviour(const BaseEntityEffect& effect);
    static bool WearerIsPlayer(const BaseEntityEffect& effect);
    // The broker's rounds since start up are a multiple of the period.
    static bool EveryNthRound(int32_t period);
    // The catch-up rounds of a fast travel or prison time.
    static bool InSyntheticTime();
    // The current time in classic game minutes.
    static uint32_t ClassicMinuteNow();
    // The item's parameter has a classic value in [0, count).
    static std::optional<int32_t> ClassicParam(const std::optional<EnchantmentParam>& param, int32_t count);
    // An enchantment of that key on the list whose parameter passes the test.
    static bool ListHas(std::span<const EnchantmentSettings> settings, const std::string& key,
                        const std::function<bool(int16_t classicParam)>& test = {});
};

} // namespace km
