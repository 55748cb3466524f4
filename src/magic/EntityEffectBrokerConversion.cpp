// The classic spell conversions of the effect broker: standard spell
// records into spell bundle settings.
#include "magic/EntityEffectBroker.h"

#include "engine/Log.h"
#include "text/TextManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

// The classic spell whose first effect the classic table gives as cure
// paralyzation, where free action is meant.
constexpr int32_t freeActionSpellIndex = 10;
// These two values must both match before the record is changed, so a spell with index 10 whose
// first effect is anything else is converted as it stands.
constexpr int32_t cureEffectType = 3, cureParalyzationSubType = 2;
constexpr int32_t freeActionEffectType = 26;

} // namespace

// Returns false in two different states. With every slot empty the output is a default bundle;
// with filled slots but no matching template it still carries the name, icon, target and element,
// just no effects. A rangeType or element outside 0 to 4 throws from the index helpers. The record
// is taken by non-const reference because the free action correction is written into it.
bool EntityEffectBroker::ClassicSpellRecordDataToEffectBundleSettings(SpellRecordData& spellRecordData,
                                                                      BundleTypes bundleType,
                                                                      EffectBundleSettings& effectBundleSettingsOut) const
{
    // Cleared before anything can fail, so after an early return or an exception the caller holds
    // an empty bundle and not leftovers from an earlier conversion.
    effectBundleSettingsOut = EffectBundleSettings{};
    const bool anyEffect = std::any_of(spellRecordData.effects.begin(), spellRecordData.effects.end(),
                                       [](const EffectRecordData& effect) { return effect.type != -1; });
    // A classic record always has its three slots; one with every slot empty has no effects.
    if (!anyEffect)
        return false;

    // Built in a local and moved out at the end, so a throw from the index conversions below never
    // leaves a half-filled bundle in the output.
    EffectBundleSettings settings;
    settings.Version = CurrentSpellVersion;
    settings.BundleType = bundleType;
    settings.TargetType = ClassicTargetIndexToTargetType(spellRecordData.rangeType);
    settings.ElementType = ClassicElementIndexToElementType(spellRecordData.element);
    settings.Name = TextManager::Instance()->GetLocalizedSpellName(spellRecordData.index);
    // A spell without localized text keeps the name stored in its record.
    if (settings.Name.empty())
        settings.Name = spellRecordData.spellName;
    settings.IconIndex = spellRecordData.icon;
    settings.Icon = SpellIcon{{}, spellRecordData.icon};
    settings.StandardSpellIndex = spellRecordData.index;

    for (size_t i = 0; i < spellRecordData.effects.size(); ++i)
    {
        EffectRecordData& effect = spellRecordData.effects[i];
        if (effect.type == -1)
            continue;
        // Only the first slot is corrected. The change stays in the caller's record, so a second
        // conversion finds type 26, skips this branch and gives the same result.
        if (i == 0 && spellRecordData.index == freeActionSpellIndex && effect.type == cureEffectType &&
            effect.subType == cureParalyzationSubType)
        {
            effect.type = freeActionEffectType;
            // A negative subtype is looked up as 255, so the corrected effect is searched for as
            // type 26, subtype 255.
            effect.subType = -1;
        }
        EffectEntry entry;
        // An effect without a template is dropped and the rest move up: three filled slots with
        // the middle one unknown give two entries, so an entry's position need not equal its slot.
        if (ClassicEffectRecordToEffectEntry(effect, entry))
            settings.Effects.push_back(std::move(entry));
    }
    effectBundleSettingsOut = std::move(settings);
    return !effectBundleSettingsOut.Effects.empty();
}

bool EntityEffectBroker::ClassicEffectRecordToEffectEntry(const EffectRecordData& effectRecordData,
                                                          EffectEntry& effectEntryOut) const
{
    const BaseEntityEffect* effectTemplate = GetEffectTemplateFromClassicEffectRecordData(effectRecordData);
    if (!effectTemplate)
    {
        effectEntryOut = EffectEntry{};
        return false;
    }
    const EffectProperties& properties = effectTemplate->Properties();
    // The entry names its template by key, and the template's support flags decide which of the
    // record's numbers are carried over.
    effectEntryOut = EffectEntry{properties.Key,
                                 ClassicEffectRecordToEffectSettings(effectRecordData, properties.SupportDuration,
                                                                     properties.SupportChance,
                                                                     properties.SupportMagnitude),
                                 std::nullopt};
    return true;
}

EffectSettings EntityEffectBroker::ClassicEffectRecordToEffectSettings(const EffectRecordData& effectRecordData,
                                                                       bool supportDuration, bool supportChance,
                                                                       bool supportMagnitude)
{
    // Each setter takes the settings so far and returns them with one group filled in, so an
    // unsupported group keeps its default whatever the record says. A durationPerLevel of 0 is
    // passed on as 1, while 5 stays 5.
    EffectSettings settings = BaseEntityEffect::DefaultEffectSettings();
    // Per-level values are at least 1, so converted spells never divide by 0.
    if (supportDuration)
        settings = BaseEntityEffect::SetEffectDuration(settings, effectRecordData.durationBase,
                                                       effectRecordData.durationMod,
                                                       std::max(effectRecordData.durationPerLevel, 1));
    if (supportChance)
        settings = BaseEntityEffect::SetEffectChance(settings, effectRecordData.chanceBase, effectRecordData.chanceMod,
                                                     std::max(effectRecordData.chancePerLevel, 1));
    if (supportMagnitude)
        settings = BaseEntityEffect::SetEffectMagnitude(
            settings, effectRecordData.magnitudeBaseLow, effectRecordData.magnitudeBaseHigh,
            effectRecordData.magnitudeLevelBase, effectRecordData.magnitudeLevelHigh,
            std::max(effectRecordData.magnitudePerLevel, 1));
    return settings;
}

TargetTypes EntityEffectBroker::ClassicTargetIndexToTargetType(int32_t targetIndex)
{
    if (targetIndex < 0 || targetIndex > 4)
        throw std::runtime_error("ClassicTargetIndexToTargetType() encountered an unknown target index.");
    // Index 0 gives 1, the value of TargetFlags_Self, and index 4 gives 16. The range check keeps
    // the result within the five bits of TargetFlags_All.
    return static_cast<TargetTypes>(1 << targetIndex);
}

ElementTypes EntityEffectBroker::ClassicElementIndexToElementType(int32_t elementIndex)
{
    if (elementIndex < 0 || elementIndex > 4)
        throw std::runtime_error("ClassicElementIndexToElementType() encountered an unknown element index.");
    // Index 4 gives 16, which equals ElementFlags_MagicOnly.
    return static_cast<ElementTypes>(1 << elementIndex);
}

BaseEntityEffect* EntityEffectBroker::GetEffectTemplateFromClassicEffectRecordData(
    const EffectRecordData& effectRecordData) const
{
    // An empty slot is normal in a classic record, so it returns before the lookup and logs no
    // warning.
    if (effectRecordData.type == -1)
        return nullptr;
    // The key is made from two bytes, so a missing subtype needs a byte value of its own. The
    // warning below therefore prints 255 where the record holds -1.
    const int32_t subType = effectRecordData.subType < 0 ? 255 : effectRecordData.subType;
    const int32_t classicKey = BaseEntityEffect::MakeClassicKey(static_cast<uint8_t>(effectRecordData.type),
                                                                static_cast<uint8_t>(subType));
    BaseEntityEffect* effectTemplate = GetEffectTemplate(classicKey);
    if (!effectTemplate)
        Log::Warning(fmt::format("Could not find effect template for type={0} subType={1}", effectRecordData.type,
                                 subType));
    return effectTemplate;
}

bool EntityEffectBroker::AllEffectsImplemented(const SpellRecordData& spellRecordData) const
{
    // The search stops at the first effect with a template. Filled slots tried before it without
    // success each log a warning, and a spell with only empty slots gives false.
    return std::any_of(spellRecordData.effects.begin(), spellRecordData.effects.end(),
                       [this](const EffectRecordData& effect) {
                           return effect.type != -1 && GetEffectTemplateFromClassicEffectRecordData(effect);
                       });
}

} // namespace km
