#pragma once

#include "magic/BaseEntityEffect.h"
#include "magic/EntityEffectBroker.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace km {

// The three enchantments that put a classic spell into an item: cast when
// the item is used, kept on the wearer while it is held, cast on whatever a
// weapon strikes. Each offers its casting table's spells and the broker's
// custom offers of its usage; none is ever cast as a spell itself.
class CastingEnchantment : public BaseEntityEffect
{
public:
    static constexpr int32_t durabilityLossOnUse = 10;
    static constexpr int32_t durabilityLossOnStrike = 10;

    std::string GroupName() const override;
    // Throws when a table row names a spell the broker does not know.
    std::vector<EnchantmentSettings> GetEnchantmentSettings() override;

protected:
    struct Row
    {
        int16_t spellID;
        int16_t cost;
    };
    virtual std::span<const Row> Table() const = 0;
    virtual EnchantmentTypes Type() const = 0;
    virtual EntityEffectBroker::CustomSpellBundleOfferUsage OfferUsage() const = 0;
    void SetCastingProperties(ItemMakerFlags makerFlags, EnchantmentPayloadFlags payloadFlags);

    // The classic spell of the parameter as bundle settings of the type;
    // none for a missing parameter, a custom parameter, an unknown spell or
    // a failed conversion. `record` receives the spell record when found.
    static std::optional<EffectBundleSettings> ClassicSpell(const std::optional<km::EnchantmentParam>& param,
                                                            BundleTypes type, SpellRecordData* record = nullptr,
                                                            bool* recordFound = nullptr);
};

class CastWhenUsed : public EntityEffect<CastWhenUsed, CastingEnchantment>
{
public:
    static constexpr const char* EffectKey = "CastWhenUsed";
    static const std::array<Row, 36> classicSpells;
    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(EnchantmentPayloadFlags context,
                                                                     const std::optional<km::EnchantmentParam>& param,
                                                                     KorvanmereEntityBehaviour* sourceEntity,
                                                                     KorvanmereEntityBehaviour* targetEntity,
                                                                     KorvanmereCoreItem* sourceItem,
                                                                     int32_t sourceDamage) override;

protected:
    void SetProperties() override;
    std::span<const Row> Table() const override { return classicSpells; }
    EnchantmentTypes Type() const override { return EnchantmentTypes::CastWhenUsed; }
    EntityEffectBroker::CustomSpellBundleOfferUsage OfferUsage() const override
    {
        return EntityEffectBroker::CustomSpellBundleOfferUsage::CastWhenUsedEnchantment;
    }
};

class CastWhenStrikes : public EntityEffect<CastWhenStrikes, CastingEnchantment>
{
public:
    static constexpr const char* EffectKey = "CastWhenStrikes";
    static const std::array<Row, 12> classicSpells;
    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(EnchantmentPayloadFlags context,
                                                                     const std::optional<km::EnchantmentParam>& param,
                                                                     KorvanmereEntityBehaviour* sourceEntity,
                                                                     KorvanmereEntityBehaviour* targetEntity,
                                                                     KorvanmereCoreItem* sourceItem,
                                                                     int32_t sourceDamage) override;

protected:
    void SetProperties() override;
    std::span<const Row> Table() const override { return classicSpells; }
    EnchantmentTypes Type() const override { return EnchantmentTypes::CastWhenStrikes; }
    EntityEffectBroker::CustomSpellBundleOfferUsage OfferUsage() const override
    {
        return EntityEffectBroker::CustomSpellBundleOfferUsage::CastWhenStrikesEnchantment;
    }
};

// The held spell lives on the wearer while the item stays equipped: the
// first cast costs the item the spell's casting cost in condition, recasts
// (after a sleep or a time jump) are free, and the item wears by 1 every 4
// magic rounds (every 60 while the player rests), never in catch-up rounds.
class CastWhenHeld : public EntityEffect<CastWhenHeld, CastingEnchantment>
{
public:
    static constexpr const char* EffectKey = "CastWhenHeld";
    static constexpr int32_t normalMagicItemDegradeRate = 4;
    static constexpr int32_t restingMagicItemDegradeRate = 60;
    static const std::array<Row, 25> classicSpells;
    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(EnchantmentPayloadFlags context,
                                                                     const std::optional<km::EnchantmentParam>& param,
                                                                     KorvanmereEntityBehaviour* sourceEntity,
                                                                     KorvanmereEntityBehaviour* targetEntity,
                                                                     KorvanmereCoreItem* sourceItem,
                                                                     int32_t sourceDamage) override;
    virtual void ApplyDurabilityLoss(KorvanmereCoreItem* item, KorvanmereEntityBehaviour* entity);
    virtual void InstantiateSpellBundle(const km::EnchantmentParam& param, KorvanmereEntityBehaviour* sourceEntity,
                                        KorvanmereCoreItem* sourceItem, EntityEffectManager* casterManager,
                                        bool recast);

protected:
    void SetProperties() override;
    std::span<const Row> Table() const override { return classicSpells; }
    EnchantmentTypes Type() const override { return EnchantmentTypes::CastWhenHeld; }
    EntityEffectBroker::CustomSpellBundleOfferUsage OfferUsage() const override
    {
        return EntityEffectBroker::CustomSpellBundleOfferUsage::CastWhenHeldEnchantment;
    }
};

} // namespace km
