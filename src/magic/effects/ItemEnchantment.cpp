/*
 * Supplies the helpers that item enchantments build on. Some fill in properties and the choices of
 * an enchantment, some find the item and wearer behind a held effect, and others read the round
 * clock and the player's surroundings. Surroundings and nearby objects come from the game unless a
 * replacement source is set. When a game object is absent, the queries fall back to a plain
 * default such as null, false or an empty list.
 */
#include "magic/effects/ItemEnchantment.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "magic/LiveEffectBundle.h"
#include "magic/effects/AfflictionSupport.h"
#include "magic/effects/VitalEffect.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "time/WorldTime.h"

namespace km {

namespace {

// The static inside the function is built at the first call, so a source can be set at any time
// without depending on start-up order. It is shared by the whole program and stays until it is
// replaced.
ItemEnchantment::SurroundingsSource& SurroundingsOverride()
{
    static ItemEnchantment::SurroundingsSource source;
    return source;
}

ItemEnchantment::NearbySource& NearbyOverride()
{
    static ItemEnchantment::NearbySource source;
    return source;
}

GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

const EntityEffectBroker* Broker() { return SceneObject::FindObjectOfType<EntityEffectBroker>(true); }

} // namespace

void ItemEnchantment::SetSurroundingsSource(SurroundingsSource source) { SurroundingsOverride() = std::move(source); }

void ItemEnchantment::SetNearbySource(NearbySource source) { NearbyOverride() = std::move(source); }

ItemEnchantment::Surroundings ItemEnchantment::CurrentSurroundings()
{
    // A replacement answers for everything; its result is not mixed with the game's. An empty
    // function tests false and falls through.
    if (const SurroundingsSource& source = SurroundingsOverride())
        return source();
    Surroundings place;
    GameManager* game = Game();
    if (const PlayerEnterExit* enterExit = game ? game->PlayerEnterExit() : nullptr)
    {
        place.inSunlight = enterExit->IsPlayerInSunlight();
        place.inHolyPlace = enterExit->IsPlayerInHolyPlace();
    }
    // Place and sky are filled in separately: without a core the season stays Winter and both
    // moons None, even if the sunlight and holy place values were read.
    if (KorvanmereCore* core = KorvanmereCore::Instance())
    {
        KorvanmereDateTime& now = core->WorldTime().Now();
        place.season = now.SeasonValue();
        place.massar = now.MassarLunarPhase();
        place.zivevuz = now.ZivevuzLunarPhase();
    }
    return place;
}

std::vector<PlayerGPS::NearbyObject> ItemEnchantment::Nearby(NearbyFlags flags, float range)
{
    if (const NearbySource& source = NearbyOverride())
        return source(flags, range);
    GameManager* game = Game();
    const PlayerGPS* gps = game ? game->PlayerGPS() : nullptr;
    if (!gps)
        return {};
    // A search without a result becomes an empty list, so callers see no difference between that
    // and nothing in range.
    return gps->GetNearbyObjects(flags, range, true).value_or(std::vector<PlayerGPS::NearbyObject>{});
}

// Sets these five fields and leaves the others as they are, so an effect can add its own before or
// after the call.
void ItemEnchantment::SetProperties(EffectProperties& properties, const std::string& key, ItemMakerFlags makerFlags,
                                    EnchantmentPayloadFlags payloadFlags)
{
    properties.Key = key;
    properties.ShowSpellIcon = false;
    properties.AllowedCraftingStations = MagicCraftingStations::ItemMaker;
    properties.ItemMakerFlags = makerFlags;
    properties.EnchantmentPayloadFlags = payloadFlags;
}

std::string ItemEnchantment::Text(const std::string& key) { return LocalizedText(key.c_str()); }

EnchantmentSettings ItemEnchantment::Choice(const std::string& key, EnchantmentTypes type, int16_t classicParam,
                                            std::string secondaryName, int32_t cost)
{
    EnchantmentSettings choice;
    choice.Version = 1;
    choice.EffectKey = key;
    choice.ClassicType = type;
    choice.ClassicParam = classicParam;
    // The enchantment's key is used as a text key too, so the Internal texts need an entry under
    // the same name.
    choice.PrimaryDisplayName = Text(key);
    choice.SecondaryDisplayName = std::move(secondaryName);
    choice.EnchantCost = cost;
    choice.ParentEnchantment = 0;
    return choice;
}

std::vector<EnchantmentSettings> ItemEnchantment::TableChoices(const std::string& key, EnchantmentTypes type,
                                                               std::span<const char* const> textKeys,
                                                               std::span<const int16_t> costs)
{
    std::vector<EnchantmentSettings> choices;
    choices.reserve(textKeys.size());
    // Stops at the end of the shorter list: five names with three costs give three choices, with
    // parameters 0, 1 and 2. Reordering the rows changes the parameter each choice stands for.
    for (size_t i = 0; i < textKeys.size() && i < costs.size(); ++i)
        choices.push_back(Choice(key, type, static_cast<int16_t>(i), Text(textKeys[i]), costs[i]));
    return choices;
}

// An effect with no parent bundle has no item, so callers must be ready for nullptr.
KorvanmereCoreItem* ItemEnchantment::HeldItem(const BaseEntityEffect& effect)
{
    return effect.ParentBundle() ? effect.ParentBundle()->fromEquippedItem : nullptr;
}

KorvanmereEntityBehaviour* ItemEnchantment::WearerBehaviour(const BaseEntityEffect& effect)
{
    return effect.Manager() ? effect.Manager()->EntityBehaviour() : nullptr;
}

KorvanmereEntity* ItemEnchantment::Wearer(const BaseEntityEffect& effect)
{
    return effect.Manager() ? effect.Manager()->Entity() : nullptr;
}

bool ItemEnchantment::WearerIsPlayer(const BaseEntityEffect& effect)
{
    return effect.Manager() && effect.Manager()->IsPlayerEntity();
}

bool ItemEnchantment::EveryNthRound(int32_t period)
{
    const EntityEffectBroker* broker = Broker();
    // The count belongs to the broker, not to an item, so enchantments with the same period act in
    // the same round. With a period of 4, rounds 0, 4 and 8 match and round 5 does not. The period
    // is tested before the modulo to avoid dividing by zero.
    return broker && period > 0 && broker->MagicRoundsSinceStartup() % period == 0;
}

bool ItemEnchantment::InSyntheticTime()
{
    const EntityEffectBroker* broker = Broker();
    return broker && broker->SyntheticTimeIncrease();
}

uint32_t ItemEnchantment::ClassicMinuteNow() { return AfflictionSupport::ClassicMinuteNow(); }

std::optional<int32_t> ItemEnchantment::ClassicParam(const std::optional<EnchantmentParam>& param, int32_t count)
{
    // With a count of 5, the values 0 to 4 pass, while -1 and 5 give nullopt, so the result can
    // index a table of that many rows.
    if (!param || param->ClassicParam < 0 || param->ClassicParam >= count)
        return std::nullopt;
    return param->ClassicParam;
}

bool ItemEnchantment::ListHas(std::span<const EnchantmentSettings> settings, const std::string& key,
                              const std::function<bool(int16_t classicParam)>& test)
{
    for (const EnchantmentSettings& setting : settings)
        if (setting.EffectKey == key && (!test || test(setting.ClassicParam)))
            return true;
    return false;
}

} // namespace km
