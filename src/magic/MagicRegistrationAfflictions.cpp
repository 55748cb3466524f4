// The afflictions' part of magic's registration: diseases and poisons from
// bites and weapons, item payloads on their occasions, and the player's
// health status.
#include "magic/MagicRegistration.h"

#include "core/game/GameManager.h"
#include "magic/EntityEffectBroker.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/DiseaseEffect.h"
#include "magic/effects/PoisonEffect.h"
#include "rules/RulesServices.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/CombatServices.h"
#include "rules/player/PlayerEntity.h"
#include "ui/root/UIServices.h"

namespace km {

namespace {

// Fills hooks in CombatServices, RulesServices and UIServices with lambdas that pass diseases,
// poisons, bite spells and item payloads to an entity's EntityEffectManager, and that read the
// player's diseases and poisons back for his status. Each lambda looks the manager up when it is
// called, so nothing is bound at registration. Without a manager a call does nothing or gives a
// neutral answer: the damage unchanged, an empty list or false. RegisterAfflictions installs three
// groups that write different hooks, so their order doesn't matter.
void RegisterInfections()
{
    CombatServices::AssignDisease = [](KorvanmereEntity& target, Diseases disease) {
        if (EntityEffectManager* manager = EntityEffectManager::Of(target))
            manager->AssignBundle(manager->CreateDisease(disease), AssignBundleFlags::BypassSavingThrows);
    };
    CombatServices::AssignPoison = [](KorvanmereEntity& target, Poisons poison) {
        if (EntityEffectManager* manager = EntityEffectManager::Of(target))
            manager->AssignBundle(manager->CreatePoison(poison), AssignBundleFlags::BypassSavingThrows);
    };
    // A spider's or scorpion's bite readies the classic paralysis spell on
    // the attacker, free of spell points; it casts it as any ready spell.
    CombatServices::ReadyClassicSpell = [](KorvanmereEntity& caster, int32_t classicSpellId) {
        EntityEffectManager* manager = EntityEffectManager::Of(caster);
        EntityEffectBroker* broker = MagicRegistration::Broker();
        // The broker is looked up through Broker(), which may give nullptr. The record is then
        // null too, so the !record test below also covers a missing broker and must stay ahead of
        // the broker call in that condition.
        SpellRecordData* record = broker ? broker->StandardSpellRecord(classicSpellId) : nullptr;
        EffectBundleSettings settings;
        if (!manager || !record ||
            !broker->ClassicSpellRecordDataToEffectBundleSettings(*record, BundleTypes::Spell, settings))
            return;
        // The true waives the spell point cost, where CreatureServices::ReadySpell passes false.
        // The settings are moved into the bundle and must not be read after this line.
        manager->SetReadySpell(EntityEffectBundle(std::move(settings), caster.EntityBehaviour()), true);
    };
    // A classic save's disease comes back as a live one, keeping its days
    // left (a permanent disease has none) and its incubation.
    RulesServices::ImportClassicDisease = [](PlayerEntity& player, Diseases disease, int32_t daysOfSymptomsLeft,
                                             bool incubationOver) {
        EntityEffectManager* manager = EntityEffectManager::Of(player);
        if (!manager)
            return;
        // The disease has to be assigned before the search below, which finds it again among the
        // live bundles by its classic type.
        manager->AssignBundle(manager->CreateDisease(disease), AssignBundleFlags::BypassSavingThrows);
        // Nothing ends the walk early, so every live effect of this disease takes the saved
        // values.
        for (LiveEffectBundle* bundle : manager->DiseaseBundles())
            for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
                if (auto* live = dynamic_cast<DiseaseEffect*>(effect.get());
                    live && live->ClassicDiseaseType() == disease)
                {
                    live->SetIncubationOver(incubationOver);
                    // Only a positive count is written. With 5 days left a passing disease is set
                    // to 5; with 0 it keeps the count it was created with, and a permanent one is
                    // never given a count.
                    if (!live->IsDiseasePermanent() && daysOfSymptomsLeft > 0)
                        live->SetDaysOfSymptomsLeft(daysOfSymptomsLeft);
                }
    };
}

void RegisterItemPayloads()
{
    // The result is the damage after the payloads have run. An owner without a manager gets his
    // number back, so 12 in gives 12 out and callers can use the result without a check.
    RulesServices::DoItemEnchantmentPayloads = [](KorvanmereEntity& owner, EnchantmentPayloadFlags flags,
                                                  KorvanmereCoreItem& item, ItemCollection* sourceCollection,
                                                  int32_t damageIn) {
        EntityEffectManager* manager = EntityEffectManager::Of(owner);
        // The owner's own behaviour goes in as the fourth argument; DoStrikePayloads passes the
        // struck entity there instead.
        return manager ? manager->DoItemEnchantmentPayloads(flags, &item, sourceCollection, owner.EntityBehaviour(),
                                                            damageIn)
                       : damageIn;
    };
    RulesServices::DoStrikePayloads = [](KorvanmereEntity& attacker, KorvanmereCoreItem& weapon,
                                         KorvanmereEntity& target, int32_t damageIn) {
        // The attacker's manager runs the payload, since the weapon comes with his item
        // collection; the target needs no manager of its own.
        EntityEffectManager* manager = EntityEffectManager::Of(attacker);
        return manager ? manager->DoItemEnchantmentPayloads(EnchantmentPayloadFlags::Strikes, &weapon,
                                                            &attacker.Items(), target.EntityBehaviour(), damageIn)
                       : damageIn;
    };
}

void RegisterHealthStatus()
{
    UIServices::ContractedDiseaseMessages = [] {
        std::vector<std::vector<TextFile::Token>> messages;
        const EntityEffectManager* manager = EntityEffectManager::OfPlayer();
        if (!manager)
            return messages;
        // A disease still incubating adds no message, so the player isn't told of it yet. An empty
        // list therefore means either no disease or only hidden ones.
        for (LiveEffectBundle* bundle : manager->DiseaseBundles())
            for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
                if (const auto* disease = dynamic_cast<const DiseaseEffect*>(effect.get());
                    disease && disease->IncubationOver())
                    messages.push_back(disease->ContractedMessageTokens());
        return messages;
    };
    UIServices::HasActivePoison = [] {
        const EntityEffectManager* manager = EntityEffectManager::OfPlayer();
        if (!manager)
            return false;
        // The first poison in a state other than Waiting settles the answer. Poisons that are all
        // still Waiting give false, just as having none does.
        for (LiveEffectBundle* bundle : manager->PoisonBundles())
            for (const std::unique_ptr<BaseEntityEffect>& effect : bundle->liveEffects)
                if (const auto* poison = dynamic_cast<const PoisonEffect*>(effect.get());
                    poison && poison->CurrentState() != PoisonEffect::PoisonStates::Waiting)
                    return true;
        return false;
    };
}

} // namespace

void MagicRegistration::RegisterAfflictions()
{
    RegisterInfections();
    RegisterItemPayloads();
    RegisterHealthStatus();
}

} // namespace km
