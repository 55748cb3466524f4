/*
 * Checks what an item works out from its kind, material and stored fields: sounds, skills, armour
 * values, pictures, weight, stacking, potions, breaking and enchantments. Items mostly come from
 * the fixture's Make, which builds from the template catalogue and can write a material straight
 * into the item. Where the rules call out to magic, recipes or the HUD, a test installs a lambda
 * in RulesServices or GameServices and reads back what it answered or recorded. Those hooks and
 * the formula overrides are shared state, so they must be in place before the item call under
 * test.
 */
#include "rules/ItemsFixture.h"
#include "rules/items/ItemEquipTable.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace km {
namespace {

class ItemPropertiesTest : public fixtures::ItemsFixture
{
protected:
    // The base constructor has already run its resets when this body starts, so the text and the
    // HUD hook set here are not undone by them.
    ItemPropertiesTest()
    {
        // The name formats put the material first and the piece second, which is how gauntlets of
        // material 513 become "Steel Gauntlets". The break test compares whole messages, so it
        // depends on these exact strings, with singular and plural under separate keys.
        WriteEnglish({{"iron", "Iron"},
                      {"longWeaponNameFormatString", "{0} {1}"},
                      {"longArmorNameFormatString", "{0} {1}"},
                      {"steel", "Steel"},
                      {"itemHasBroken", "Your %s has broken."},
                      {"itemHasBrokenPlural", "Your %s have broken."}});
        GameServices::AddHUDText = [this](const std::string& text) { popups.push_back(text); };
    }

    // CustomParam keeps its default, so the entry is stored as a classic power. Filling
    // CustomParam afterwards turns it into a custom one, as the twelve-entry case does with entry
    // 1.
    static EnchantmentSettings Classic(EnchantmentTypes type, int16_t param, const std::string& key = "Effect")
    {
        EnchantmentSettings settings;
        settings.EffectKey = key;
        settings.ClassicType = type;
        settings.ClassicParam = param;
        return settings;
    }

    // HUD messages in order of arrival. The break test compares the full list, so it has to clear
    // this before a new case.
    std::vector<std::string> popups;
};

// Material decides the sound of a cuirass but not of a helm or buckler: at material 0 the cuirass
// sounds like leather and the other two like plate. Chain is 256 itself, while 259 already sounds
// like plate.
TEST_F(ItemPropertiesTest, EquipAndSwingSoundsFollowThePieceAndMaterial)
{
    struct Case
    {
        const char* what;
        ItemPtr item;
        SoundClips equip;
    };
    const std::vector<Case> cases = {
        {"a leather helm", Make(ItemGroups::Armor, Armor::Helm, 0), SoundClips::EquipPlate},
        {"a chain2 cuirass", Make(ItemGroups::Armor, Armor::Cuirass, 259), SoundClips::EquipPlate},
        {"a chain cuirass", Make(ItemGroups::Armor, Armor::Cuirass, 256), SoundClips::EquipChain},
        {"a leather cuirass", Make(ItemGroups::Armor, Armor::Cuirass, 0), SoundClips::EquipLeather},
        {"a leather buckler", Make(ItemGroups::Armor, Armor::Buckler, 0), SoundClips::EquipPlate},
        {"a katana", Make(ItemGroups::Weapons, Weapons::Katana), SoundClips::EquipLongBlade},
        {"a war axe", Make(ItemGroups::Weapons, Weapons::War_Axe), SoundClips::EquipAxe},
        {"an arrow", Make(ItemGroups::Weapons, Weapons::Arrow), SoundClips::None},
        {"a robe", Make(ItemGroups::WomensClothing, WomensClothing::Plain_robes), SoundClips::EquipClothing},
        {"a gem", Make(ItemGroups::Gems, Gems::Amber), SoundClips::EquipJewellery},
        {"a potion", Make(ItemGroups::UselessItems1, UselessItems1::Glass_Bottle), SoundClips::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.item->GetEquipSound(), c.equip) << c.what;
    // A bow's swing sound is the shot. An arrow has neither an equip nor a swing sound, so code
    // that plays these must cope with None.
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Katana)->GetSwingSound(), SoundClips::SwingLowPitch);
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Short_Bow)->GetSwingSound(), SoundClips::ArrowShoot);
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Arrow)->GetSwingSound(), SoundClips::None);
}

TEST_F(ItemPropertiesTest, WeaponsTrainTheirSkillAndMetalsModifyThem)
{
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Wakazashi)->GetWeaponSkillID(), KMCareer::Skills::ShortBlade);
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Dai_Katana)->GetWeaponSkillID(), KMCareer::Skills::LongBlade);
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Battle_Axe)->GetWeaponSkillID(), KMCareer::Skills::Axe);
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Staff)->GetWeaponSkillID(), KMCareer::Skills::BluntWeapon);
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Long_Bow)->GetWeaponSkillID(), KMCareer::Skills::Archery);
    // An arrow trains no skill, which the short form reports as -1.
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Arrow)->GetWeaponSkillIDAsShort(), -1);
    // The modifier follows the material of the same bow: 0 gives a penalty of -1, 6 gives 3, 9
    // gives 6, and 12 falls back to 0.
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Long_Bow, 0)->GetWeaponMaterialModifier(), -1);
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Long_Bow, 6)->GetWeaponMaterialModifier(), 3);
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Long_Bow, 9)->GetWeaponMaterialModifier(), 6);
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Long_Bow, 12)->GetWeaponMaterialModifier(), 0);
    // The base damage is the weapon formula's; a replacement answers instead.
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Mace)->GetBaseDamageMax(), 12);
    // The override answers from here on, so the built-in 12 has to be read first. It is registered
    // by formula name, and the string must match. The mace is template 124, so it returns 124 -
    // 100 = 24, which cannot be mistaken for 12.
    FormulaHelper::RegisterOverride(MakeMod("Damage", 1), "CalculateWeaponMaxDamage",
                                    [](Weapons weapon) { return static_cast<int32_t>(weapon) - 100; });
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Mace)->GetBaseDamageMax(), 24);
    // Steel leaves the template's enchantment points unscaled, so the expected figure is read from
    // the mace's own template.
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Mace, static_cast<int32_t>(WeaponMaterialTypes::Steel))
                  ->GetEnchantmentPower(),
              Catalogue().GetItemTemplate(124).enchantmentPoints);
}

// Body pieces take their value from the material and shields from their shape: 519 makes a cuirass
// worth 17, but a tower shield of the same metal stays at 4.
TEST_F(ItemPropertiesTest, ArmourValuesByMaterialAndShields)
{
    struct Case
    {
        const char* what;
        ItemPtr item;
        int32_t armor;
    };
    // Built directly because the constructor takes the artifact's own index, whereas Make would
    // first convert a template index. The row expects 8 where an ordinary ebony cuirass gives 17,
    // so artifacts do not follow the material table.
    ItemPtr artifact = std::make_shared<KorvanmereCoreItem>(ItemGroups::Artifacts, 18); // Ebony Mail
    // The material numbers have gaps. 300 lies between chain at 256 and iron at 512, and yields 0
    // instead of failing.
    const std::vector<Case> cases = {
        {"leather", Make(ItemGroups::Armor, Armor::Cuirass, 0), 3},
        {"chain", Make(ItemGroups::Armor, Armor::Cuirass, 256), 6},
        {"iron", Make(ItemGroups::Armor, Armor::Cuirass, 512), 7},
        {"silver", Make(ItemGroups::Armor, Armor::Cuirass, 514), 9},
        {"ebony", Make(ItemGroups::Armor, Armor::Cuirass, 519), 17},
        {"voraic", Make(ItemGroups::Armor, Armor::Boots, 521), 21},
        {"an unknown material", Make(ItemGroups::Armor, Armor::Cuirass, 300), 0},
        {"an ebony artifact", artifact, 8},
        {"a tower shield of any metal", Make(ItemGroups::Armor, Armor::Tower_Shield, 519), 4},
        {"a buckler", Make(ItemGroups::Armor, Armor::Buckler, 0), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.item->GetMaterialArmorValue(), c.armor) << c.what;
    using Parts = std::vector<BodyParts>;
    // These compare vectors, so the order of the parts counts as well as which parts are listed.
    // The buckler covers two, the kite shield adds the legs and the tower shield the head too. A
    // piece that is no shield gives an empty list.
    EXPECT_EQ(Make(ItemGroups::Armor, Armor::Kite_Shield)->GetShieldProtectedBodyParts(),
              (Parts{BodyParts::LeftArm, BodyParts::Hands, BodyParts::Legs}));
    EXPECT_EQ(Make(ItemGroups::Armor, Armor::Tower_Shield)->GetShieldProtectedBodyParts(),
              (Parts{BodyParts::Head, BodyParts::LeftArm, BodyParts::Hands, BodyParts::Legs}));
    EXPECT_EQ(Make(ItemGroups::Armor, Armor::Buckler)->GetShieldProtectedBodyParts(),
              (Parts{BodyParts::LeftArm, BodyParts::Hands}));
    EXPECT_TRUE(Make(ItemGroups::Armor, Armor::Helm)->GetShieldProtectedBodyParts().empty());
    // Going from body part to slot and back must return the same part for 0 to 6, which would fail
    // if two parts shared a slot.
    for (int32_t part = 0; part < 7; ++part)
    {
        const auto bodyPart = static_cast<BodyParts>(part);
        EXPECT_EQ(KorvanmereCoreItem::GetBodyPartForEquipSlot(KorvanmereCoreItem::GetEquipSlotForBodyPart(bodyPart)),
                  bodyPart);
    }
    EXPECT_EQ(KorvanmereCoreItem::GetBodyPartForEquipSlot(EquipSlots::Ring0), BodyParts::None);
}

TEST_F(ItemPropertiesTest, KindTestsPicturesAndWeight)
{
    // A plain ring counts as identified because it has nothing to reveal. Gaining an enchantment
    // makes it unidentified until IdentifyItem is called.
    ItemPtr ring = Make(ItemGroups::Jewellery, Jewellery::Ring);
    EXPECT_TRUE(ring->IsIdentified());
    ring->SetLegacyEnchantments(std::vector{KorvanmereEnchantment{EnchantmentTypes::AbsorbsSpells, 0}});
    EXPECT_TRUE(ring->IsEnchanted());
    EXPECT_FALSE(ring->IsIdentified());
    ring->IdentifyItem();
    EXPECT_TRUE(ring->IsIdentified());
    // A list holding one default-built entry does not make the ring enchanted: the entries are
    // judged, not the presence of a list.
    ring->SetLegacyEnchantments(std::vector{KorvanmereEnchantment{}});
    EXPECT_FALSE(ring->IsEnchanted());

    EXPECT_TRUE(Make(ItemGroups::UselessItems2, UselessItems2::Lantern)->IsLightSource());
    EXPECT_TRUE(Make(ItemGroups::ReligiousItems, ReligiousItems::Holy_candle)->IsLightSource());
    EXPECT_FALSE(Make(ItemGroups::UselessItems2, UselessItems2::Oil)->IsLightSource());

    ItemPtr cloak = Make(ItemGroups::WomensClothing, WomensClothing::Formal_cloak);
    // Variant 1 of this cloak is two records past the template's picture, not one, so the variant
    // number cannot simply be added to the record.
    cloak->SetCurrentVariant(1);
    EXPECT_EQ(cloak->InventoryTextureRecord(), Catalogue().GetItemTemplate(192).playerTextureRecord + 2);
    ItemPtr twigs = Make(ItemGroups::PlantIngredients1, PlantIngredients1::Twigs);
    // The two records differ so that the source shows: a plant ingredient uses its world picture
    // in the inventory, giving 77 and ignoring 3.
    twigs->worldTextureRecord = 77;
    twigs->playerTextureRecord = 3;
    EXPECT_EQ(twigs->InventoryTextureRecord(), 77);
    EXPECT_EQ(twigs->InventoryTextureArchive(), twigs->worldTextureArchive);

    ItemPtr letter = Make(ItemGroups::MiscItems, MiscItems::Letter_of_credit);
    // The stored 2.0 proves that the 0 comes from the kind of item and not from the field.
    letter->weightInKg = 2.0f;
    EXPECT_EQ(letter->EffectiveUnitWeightInKg(), 0.0f);
    EXPECT_EQ(Make(ItemGroups::Weapons, Weapons::Dagger)->EffectiveUnitWeightInKg(),
              Catalogue().GetItemTemplate(113).baseWeight);

    ItemPtr robe = Make(ItemGroups::WomensClothing, WomensClothing::Plain_robes);
    // The steps below rely on exactly three variants, numbered 0 to 2, so that 2 wraps to 0 and
    // then goes on to 1.
    ASSERT_EQ(robe->TotalVariants(), 3);
    robe->SetCurrentVariant(2);
    robe->NextVariant();
    EXPECT_EQ(robe->CurrentVariant(), 0);
    robe->NextVariant();
    EXPECT_EQ(robe->CurrentVariant(), 1);
    // NextVariant leaves armour alone. Variant 2 is not a cuirass's last, so staying at 2 is not a
    // failed wrap.
    ItemPtr cuirass = Make(ItemGroups::Armor, Armor::Cuirass);
    cuirass->SetCurrentVariant(2);
    cuirass->NextVariant();
    EXPECT_EQ(cuirass->CurrentVariant(), 2);

    // The percentage is rounded down: 7 of 9 is 77.7 and reads 77. A maximum of 0 reads as 100,
    // which avoids a division by zero.
    KorvanmereCoreItem worn;
    worn.currentCondition = 7;
    worn.maxCondition = 9;
    EXPECT_EQ(worn.ConditionPercentage(), 77);
    worn.maxCondition = 0;
    EXPECT_EQ(worn.ConditionPercentage(), 100);
}

TEST_F(ItemPropertiesTest, APotionTakesAKnownRecipesPriceAndPicture)
{
    // One known recipe, key 42, with price 75 and texture record 13. Other keys give nullopt, the
    // answer for an unknown recipe.
    RulesServices::GetPotionRecipe = [](int32_t key) -> std::optional<RulesServices::PotionRecipe> {
        if (key != 42)
            return std::nullopt;
        return RulesServices::PotionRecipe{75, 13, "", {}};
    };
    ItemPtr potion = Make(ItemGroups::UselessItems1, UselessItems1::Glass_Bottle);
    const int32_t price = potion->value;
    // An unknown key is ignored altogether: the stored key stays 0 and the price is untouched.
    potion->SetPotionRecipeKey(9);
    EXPECT_EQ(potion->PotionRecipeKey(), 0);
    EXPECT_EQ(potion->value, price);
    potion->SetPotionRecipeKey(42);
    EXPECT_EQ(potion->PotionRecipeKey(), 42);
    EXPECT_EQ(potion->value, 75);
    EXPECT_EQ(potion->worldTextureRecord, 13);
    // The written recipe gets the same key but keeps its own picture; taking over the texture
    // record is for the potion itself.
    ItemPtr recipe = Make(ItemGroups::MiscItems, MiscItems::Potion_recipe);
    const int32_t picture = recipe->worldTextureRecord;
    recipe->SetPotionRecipeKey(42);
    EXPECT_EQ(recipe->worldTextureRecord, picture);
}

TEST_F(ItemPropertiesTest, AnItemBreaksAtNoConditionAndLeavesItsOwner)
{
    struct Case
    {
        const char* what;
        bool magicRepairs;
        // Whether the broken piece should still be in the owner's collection.
        bool kept;
    };
    for (const Case& c : std::vector<Case>{{"magic repairs off", false, false}, {"magic repairs on", true, true}})
    {
        SCOPED_TRACE(c.what);
        KorvanmereCore::Settings().SetAllowMagicRepairs(c.magicRepairs);
        popups.clear();
        fixtures::TestEntity owner;
        // A known start of 100, so that the hands' value after the break shows the gauntlets'
        // share was taken back out.
        owner.ArmorValues().fill(100);
        std::vector<EnchantmentPayloadFlags> payloads;
        // Returns the damage unchanged, so the condition falls by exactly the amount passed in,
        // and notes the flags for the check on the last payload.
        RulesServices::DoItemEnchantmentPayloads = [&payloads](KorvanmereEntity&, EnchantmentPayloadFlags flags,
                                                               KorvanmereCoreItem&, ItemCollection*, int32_t damage) {
            payloads.push_back(flags);
            return damage;
        };
        ItemPtr gauntlets = Make(ItemGroups::Armor, Armor::Gauntlets, 513);
        owner.Items().AddItem(gauntlets);
        owner.ItemEquipTable().EquipItem(gauntlets, true, false);
        owner.UpdateEquippedArmorValues(*gauntlets, true);
        gauntlets->currentCondition = 5;

        // 5 - 4 leaves 1, which is still above zero, so nothing breaks and no message appears.
        gauntlets->LowerCondition(4, &owner, &owner.Items());
        EXPECT_EQ(gauntlets->currentCondition, 1);
        EXPECT_TRUE(popups.empty());

        // 1 - 5 would be -4, but the condition stops at 0. Breaking then shows the message,
        // unequips the piece and gives the armour value back, and takes it out of the collection
        // unless magic repairs are allowed. The local pointer keeps the item alive for the checks
        // after its removal.
        gauntlets->LowerCondition(5, &owner, &owner.Items());
        EXPECT_EQ(gauntlets->currentCondition, 0);
        EXPECT_EQ(popups, std::vector<std::string>{"Your Steel Gauntlets have broken."});
        EXPECT_FALSE(owner.ItemEquipTable().IsEquipped(gauntlets.get()));
        EXPECT_EQ(owner.ArmorValues()[static_cast<size_t>(BodyParts::Hands)], 100);
        EXPECT_EQ(owner.Items().Contains(gauntlets.get()), c.kept);
        EXPECT_EQ(payloads.back(), EnchantmentPayloadFlags::Breaks);
    }
    // Broken again, and without an owner only the message.
    popups.clear();
    ItemPtr sword = Make(ItemGroups::Weapons, Weapons::Longsword, 0);
    // Starting at 0 shows that the message does not depend on the condition crossing zero in this
    // call.
    sword->currentCondition = 0;
    sword->LowerCondition(1);
    EXPECT_EQ(popups, std::vector<std::string>{"Your Iron Longsword has broken."});
}

TEST_F(ItemPropertiesTest, EnchantmentsAreCheckedWholeBeforeAnyTakesHold)
{
    std::vector<std::string> enchanted;
    // Joins key, classic parameter and custom parameter, so "Potent:1undead" stands for an entry
    // holding both 1 and "undead".
    RulesServices::RunEnchantedPayload = [&enchanted](const std::string& key, const EnchantmentParam& param,
                                                      KorvanmereCoreItem&) {
        enchanted.push_back(key + ":" + std::to_string(param.ClassicParam) + param.CustomParam);
    };
    ItemPtr ring = Make(ItemGroups::Jewellery, Jewellery::Ring);
    // This power must survive the refused calls below and be gone after the accepted one.
    ring->SetLegacyEnchantments(std::vector{KorvanmereEnchantment{EnchantmentTypes::RegensHealth, 2}});

    struct Case
    {
        const char* what;
        std::vector<EnchantmentSettings> entries;
        const char* message;
    };
    // The faulty entry follows good ones, at index 3 of five here and index 1 of two below. Code
    // that stored entries while still checking would already have changed the ring when it threw.
    std::vector<EnchantmentSettings> badKey(5, Classic(EnchantmentTypes::ExtraSpellPts, 1));
    badKey[3].EffectKey.clear();
    std::vector<EnchantmentSettings> badType(2, Classic(EnchantmentTypes::ExtraSpellPts, 1));
    badType[1].ClassicType = EnchantmentTypes::None;
    const std::vector<Case> cases = {
        {"no entries", {}, "SetEnchantments() enchantments cannot be null or empty."},
        {"an empty key at 3", badKey, "SetEnchantments() effect key is null or empty at index 3"},
        {"a classic entry without a type", badType, "SetEnchantments() not a valid enchantment type at index 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        try
        {
            ring->SetEnchantments(c.entries, nullptr);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_TRUE(enchanted.empty());
        EXPECT_TRUE(ring->ContainsEnchantment(EnchantmentTypes::RegensHealth, 2));
        EXPECT_FALSE(ring->HasCustomEnchantments());
    }

    // Twelve entries: the first ten count; custom ones by their key.
    fixtures::TestEntity owner;
    // The ring has to be worn first, or the last check could not show that enchanting takes it off
    // its owner.
    owner.ItemEquipTable().EquipItem(ring, true, false);
    std::vector<EnchantmentSettings> twelve;
    // The parameter equals the position, which shows where the list is cut: 0 to 9 are kept, 10
    // and 11 dropped.
    for (int16_t i = 0; i < 12; ++i)
        twelve.push_back(Classic(EnchantmentTypes::PotentVs, i, "Potent"));
    // A custom parameter sends entry 1 to the custom list, although its classic type is set. Ten
    // payloads therefore run, but nine classic enchantments are stored.
    twelve[1].CustomParam = "undead";
    ring->SetEnchantments(twelve, &owner);
    EXPECT_EQ(enchanted.size(), 10u);
    EXPECT_EQ(enchanted[1], "Potent:1undead");
    ASSERT_TRUE(ring->LegacyEnchantments());
    EXPECT_EQ(ring->LegacyEnchantments()->size(), 9u);
    EXPECT_TRUE(ring->ContainsEnchantment(EnchantmentTypes::PotentVs, 9));
    EXPECT_FALSE(ring->ContainsEnchantment(EnchantmentTypes::PotentVs, 10));
    // The new set replaces the old one instead of adding to it.
    EXPECT_FALSE(ring->ContainsEnchantment(EnchantmentTypes::RegensHealth, 2));
    EXPECT_TRUE(ring->ContainsEnchantment("Potent", "undead"));
    // Custom parameters are matched with case.
    EXPECT_FALSE(ring->ContainsEnchantment("Potent", "Undead"));
    // SetEnchantments leaves the ring identified, unlike SetLegacyEnchantments, after which it
    // must be identified separately.
    EXPECT_TRUE(ring->IsIdentified());
    EXPECT_FALSE(owner.ItemEquipTable().IsEquipped(ring.get()));
}

TEST_F(ItemPropertiesTest, CombinedSettingsNameClassicPowersAndArtifacts)
{
    // An item without enchantments gives nullopt, not an empty list.
    EXPECT_EQ(Make(ItemGroups::Jewellery, Jewellery::Ring)->GetCombinedEnchantmentSettings(), std::nullopt);
    KorvanmereCoreItem item(ItemGroups::Artifacts, 6);
    // Both lists contain a blank entry, so five inputs must give three settings, classic ones
    // before custom ones and without gaps.
    item.SetLegacyEnchantments(std::vector{KorvanmereEnchantment{EnchantmentTypes::SpecialArtifactEffect, 6},
                                           KorvanmereEnchantment{},
                                           KorvanmereEnchantment{EnchantmentTypes::CastWhenUsed, 20}});
    item.SetCustomEnchantments(std::vector{CustomEnchantment{"Glow", "blue"}, CustomEnchantment{"", "x"}});
    const std::optional<std::vector<EnchantmentSettings>> settings = item.GetCombinedEnchantmentSettings();
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->size(), 3u);
    // A special artifact effect is keyed by the name belonging to its parameter, here 6, while the
    // other classic power uses the name of its type.
    EXPECT_EQ((*settings)[0].EffectKey, "Dorezovov");
    EXPECT_EQ((*settings)[0].ClassicParam, 6);
    EXPECT_EQ((*settings)[1].EffectKey, "CastWhenUsed");
    EXPECT_EQ((*settings)[1].ClassicType, EnchantmentTypes::CastWhenUsed);
    EXPECT_EQ((*settings)[2].EffectKey, "Glow");
    EXPECT_EQ((*settings)[2].ClassicType, EnchantmentTypes::None);
    EXPECT_EQ((*settings)[2].CustomParam, "blue");
}

TEST_F(ItemPropertiesTest, StackingFollowsTheRuleAndAReplacementAddsKinds)
{
    struct Case
    {
        const char* what;
        ItemPtr item;
        bool stacks;
    };
    // A set disappearing time stops gold from stacking. Arrows are the exception and stack even
    // then.
    ItemPtr summoned = Make(ItemGroups::Currency, Currency::Gold_pieces);
    summoned->timeForItemToDisappear = 5;
    ItemPtr summonedArrow = Make(ItemGroups::Weapons, Weapons::Arrow);
    summonedArrow->timeForItemToDisappear = 5;
    const std::vector<Case> cases = {
        {"an ingredient", Make(ItemGroups::MetalIngredients, MetalIngredients::Tin), true},
        {"a potion", Make(ItemGroups::UselessItems1, UselessItems1::Glass_Bottle), true},
        {"a book", Make(ItemGroups::Books, Books::Book2), true},
        {"gold", Make(ItemGroups::Currency, Currency::Gold_pieces), true},
        {"an arrow", Make(ItemGroups::Weapons, Weapons::Arrow), true},
        {"oil", Make(ItemGroups::UselessItems2, UselessItems2::Oil), true},
        {"a torch", Make(ItemGroups::UselessItems2, UselessItems2::Torch), false},
        {"summoned gold", summoned, false},
        {"a summoned arrow", summonedArrow, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.item->IsStackable(), c.stacks) << c.what;
    // A replacement saying no cannot unstack arrows; saying yes stacks daggers.
    FormulaHelper::RegisterOverride(MakeMod("Stacks", 1), "IsItemStackable", [](KorvanmereCoreItem& item) {
        return item.IsOfTemplate(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Dagger));
    });
    EXPECT_TRUE(Make(ItemGroups::Weapons, Weapons::Arrow)->IsStackable());
    EXPECT_TRUE(Make(ItemGroups::Weapons, Weapons::Dagger)->IsStackable());
    EXPECT_FALSE(Make(ItemGroups::Weapons, Weapons::Tanto)->IsStackable());
}

} // namespace
} // namespace km
