#pragma once

#include "MagicTestEffects.h"

#include "classic_data/tables/KorvanmereSpellReader.h"
#include "engine/Resources.h"
#include "rules/items/ItemHelper.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/tables/SpellsWriter.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/ItemEnchantment.h"
#include "rules/RulesServices.h"
#include "rules/formulas/FormulaProvider.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextServices.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <set>
#include <vector>

namespace km::fixtures {

// The built-in effects over a "SPELLS.STD" whose spells 0 to 99 each heal
// health (spell 4 on its caster only, every other at range), a started
// round clock the test steps a minute at a time, saving throws and chance
// rolls that always let an effect in, and the item payload seam the game
// registers. Surroundings: none unless the test sets them.
class EnchantmentsFixture : public MagicFixture
{
protected:
    static constexpr int32_t casterOnlySpell = 4;

    explicit EnchantmentsFixture(const std::set<int32_t>& missingSpells = {})
    {
        std::vector<SpellRecordData> spells;
        for (int32_t id = 0; id < 100; ++id)
        {
            if (missingSpells.contains(id))
                continue;
            SpellRecordData spell = MakeSpell(id, "Spell " + std::to_string(id), 10, 8);
            spell.rangeType = id == casterOnlySpell ? 0 : 2;
            spell.element = 4;
            spells.push_back(spell);
        }
        WriteFile(folder.Path() / "SPELLS.STD", EncodeSpellsFile(spells));
        KorvanmereSpellReader::SetDataFolderProvider([this] { return folder.Path().string(); });
        for (const auto& [file, name] : {std::pair{"ItemTemplates.json", ItemHelper::itemTemplatesFilename},
                                         std::pair{"MagicItemTemplates.json", ItemHelper::magicItemTemplatesFilename}})
        {
            std::ifstream in(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Resources" / file);
            std::stringstream text;
            text << in.rdbuf();
            Resources::RegisterText(name, text.str());
        }
        broker = MakeBroker();
        broker->StartUp();
        // Some weeks into the game, so that times of last use can lie days back.
        broker->minute = 100000;
        broker->InitMagicRoundTimer();
        FormulaHelper::RegisterOverride(
            std::make_shared<const FormulaProvider>("NoSaves", 1), "SavingThrow",
            [](KMCareer::Elements, KMCareer::EffectFlags, KorvanmereEntity&, int32_t) { return 100; });
        Dice100::SetSource([](int32_t minimum, int32_t) { return minimum; });
        RulesServices::DoItemEnchantmentPayloads = [](KorvanmereEntity& owner, EnchantmentPayloadFlags flags,
                                                      KorvanmereCoreItem& item, ItemCollection* collection,
                                                      int32_t damageIn) {
            EntityEffectManager* manager = EntityEffectManager::Of(*owner.EntityBehaviour());
            return manager
                       ? manager->DoItemEnchantmentPayloads(flags, &item, collection, owner.EntityBehaviour(), damageIn)
                       : damageIn;
        };
        // The spells' names as the game gives them.
        TextServices::GetStandardSpellName = [this](int32_t id) { return broker->GetStandardSpellName(id); };
        ItemEnchantment::SetSurroundingsSource([this] { return place; });
        ItemEnchantment::SetNearbySource([this](ItemEnchantment::NearbyFlags flags, float range) {
            std::vector<PlayerGPS::NearbyObject> found;
            for (const PlayerGPS::NearbyObject& object : nearby)
                if ((static_cast<int32_t>(object.flags) & static_cast<int32_t>(flags)) == static_cast<int32_t>(flags) &&
                    object.distance < range)
                    found.push_back(object);
            return found;
        });
    }
    ~EnchantmentsFixture() override
    {
        ItemEnchantment::SetSurroundingsSource(nullptr);
        ItemEnchantment::SetNearbySource(nullptr);
        KorvanmereSpellReader::SetDataFolderProvider(nullptr);
        RulesServices::Reset();
        TextServices::Reset();
    }

    // An entity of 100 of 1000 health with its own manager.
    EntityEffectManager* MakeEntity(EntityTypes type = EntityTypes::Player)
    {
        KorvanmereEntityBehaviour* behaviour = MakeCaster(1, type);
        KorvanmereEntity& entity = *behaviour->Entity();
        for (int32_t stat = 0; stat < 8; ++stat)
            entity.Stats().SetPermanentStatValue(stat, 50);
        entity.SetMaxHealth(1000);
        entity.SetHealth(100);
        entity.SetMaxMagicka(100);
        entity.SetMagicka(100);
        return behaviour->sceneObject().AddComponent<EntityEffectManager>();
    }

    // An item of a template, of 1000 condition, with classic enchantments,
    // in the owner's pack.
    static ItemPtr Enchanted(KorvanmereEntity& owner, std::vector<KorvanmereEnchantment> enchantments,
                             ItemGroups group = ItemGroups::Weapons, int32_t templateIndex = 113)
    {
        auto item = std::make_shared<KorvanmereCoreItem>(group, ItemHelper::GetGroupIndex(group, templateIndex));
        item->maxCondition = item->currentCondition = 1000;
        item->SetLegacyEnchantments(std::move(enchantments));
        owner.Items().AddItem(item);
        return item;
    }

    // Puts the item on and runs its equip payloads, as the equip table does.
    static void Equip(EntityEffectManager& manager, KorvanmereCoreItem& item, EquipSlots slot = EquipSlots::RightHand)
    {
        item.SetEquipSlot(slot);
        manager.DoItemEnchantmentPayloads(EnchantmentPayloadFlags::Equipped | EnchantmentPayloadFlags::Held, &item,
                                          &manager.Entity()->Items(), nullptr);
    }

    // One game minute passes on the broker's clock: one magic round for every manager.
    void Rounds(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            ++broker->minute;
            broker->UpdateMagicRoundClock();
        }
    }

    // Rounds until the next one is a multiple of four since start up.
    void AlignToFourthRound()
    {
        while (broker->MagicRoundsSinceStartup() % 4 != 0)
            Rounds(1);
    }

    TempDir folder{"km-enchant"};
    SteppedBroker* broker = nullptr;
    ItemEnchantment::Surroundings place;
    std::vector<PlayerGPS::NearbyObject> nearby;
    LogCapture log;
};

} // namespace km::fixtures
