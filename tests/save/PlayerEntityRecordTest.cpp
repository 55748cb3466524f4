/*
 * Saves a player entity as a record, turns it into JSON text and restores it into a second entity
 * that has just been given its defaults. One helper fills the first entity with values unlike the
 * defaults, so that a member lost on the way shows up as a difference. The later tests edit the
 * JSON between writing and reading, by dropping members or putting in values out of range, and
 * check what the restore falls back on, what it reports as missing and what it logs.
 */
#include "fixtures/LogCapture.h"
#include "rules/player/CharacterDocument.h"
#include "rules/player/PlayerFixture.h"
#include "save/SaveLoadManager.h"
#include "save/components/PlayerEntityRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace km {
namespace {

using Json = JsonText::Json;
using Skills = KMCareer::Skills;

// The player entity's record built, written, read back and given to a new
// player entity with its defaults, as a load from the title does.
class PlayerEntityRecordTest : public fixtures::PlayerFixture
{
protected:
    // The base fixture's player is the one that is saved. This second entity starts from the
    // defaults, so whatever it has beyond them after a restore came out of the record.
    PlayerEntityRecordTest()
    {
        fresh = std::make_shared<fixtures::TestPlayer>();
        fresh->SetEntityDefaults();
    }

    // Also the way two entities are compared: equal texts mean equal records.
    static std::string Text(PlayerEntity& entity) { return SaveLoadManager::Serialize(PlayerEntityRecord::Build(entity)); }

    // The record's text through the reader, given to the fresh entity.
    std::vector<std::string> RestoreText(const std::string& text)
    {
        // Returns the names of the members the record lacked, in the order the restore reports
        // them; an empty list means a complete record.
        return PlayerEntityRecord::Restore(*fresh, SaveLoadManager::Deserialize<PlayerEntityData_v1>(text));
    }

    // A Vardan woman of a class of her own, with something in every part of the record.
    void MakeRichCharacter()
    {
        // This setting is not part of the fixture's player, so the tests that call this helper
        // switch it off again at their end.
        KorvanmereCore::Settings().SetPlayerTorchFromItems(true);
        PlayerEntity& p = *player;
        p.SetGender(Genders::Female);
        p.SetBirthRaceTemplate(CharacterDocument::GetRaceTemplate(Races::Vardan));
        p.SetFaceIndex(4);
        p.SetReflexes(PlayerReflexes::VeryLow);
        // A copy is changed and handed back with SetCareer below; until then the player still has
        // the old career.
        KMCareer career = p.Career();
        career.Name = "Duelist";
        career.HitPointsPerLevel = 13;
        career.AdvancementMultiplier = 1.3f;
        career.PrimarySkill1 = Skills::LongBlade;
        career.MinorSkill6 = Skills::CriticalStrike;
        career.Fire = KMCareer::Tolerance::Resistant;
        career.ForbiddenMaterials = KMCareer::MaterialFlags::Iron | KMCareer::MaterialFlags::Ebony;
        // The multiplier is held twice, as an enum value and as a number, and the two are set to
        // agree.
        career.SpellPointMultiplier = KMCareer::SpellPointMultipliers::Times_1_75;
        career.SpellPointMultiplierValue = 1.75f;
        career.Athleticism = true;
        p.SetCareer(career);
        p.SetName("Ryn Talvas");
        p.SetLevel(7);
        p.Stats().Strength = 82;
        p.Stats().Luck = 31;
        p.Skills().SetPermanentSkillValue(Skills::LongBlade, 44);
        p.Skills().SetPermanentSkillValue(Skills::Mercantile, 9);
        p.Resistances().Frost = 15;
        p.SetMaxHealth(71);
        // Kept below the maximum of 71, as a restore that simply refilled the health would
        // otherwise look right.
        p.SetHealth(40, true);
        p.SetFatigue(3000, true);
        p.SetMagicka(22, true);
        p.SkillUses()[3] = 17;
        p.SetSkillsRecentlyRaised({5, 1u << 3});
        p.SetTimeOfLastSkillIncreaseCheck(999'000);
        p.SetTimeOfLastSkillTraining(998'000);
        p.SetStartingLevelUpSkillSum(40);
        p.RestoreCurrentLevelUpSkillSum(52);
        const ItemPtr sword = Make(ItemGroups::Weapons, Weapons::Longsword, 2);
        const ItemPtr cuirass = Make(ItemGroups::Armor, Armor::Cuirass, 1);
        const ItemPtr lantern = Make(ItemGroups::UselessItems2, UselessItems2::Lantern);
        // The items go into the collection before two of them are worn and one is lit. The record
        // names the light source by its UID, so the lantern has to be among the saved items to be
        // found again.
        for (const ItemPtr& item : {sword, cuirass, lantern})
            p.Items().AddItem(item);
        p.ItemEquipTable().EquipItem(sword, true, false);
        p.ItemEquipTable().EquipItem(cuirass, true, false);
        // The cuirass is entered in the armour values once here. The restore has to arrive at the
        // same values, neither leaving it out nor adding it a second time.
        p.UpdateEquippedArmorValues(*cuirass, true);
        p.SetLightSource(lantern);
        p.WagonItems().AddItem(Make(ItemGroups::UselessItems2, UselessItems2::Torch));
        p.SetGoldPieces(1234);
        // The reset comes first, because it sets the variables to false and would wipe out number
        // 5.
        p.GlobalVars().Reset();
        p.GlobalVars().SetGlobalVar(5, true);
        p.SetMinMetalToHit(WeaponMaterialTypes::Silver);
        p.biographyAvoidHitMod = 3;
        p.biographyReactionMod = -2;
        p.SetTimeForThievesGuildLetter(1'000'500);
        p.SetThievesGuildRequirementTally(60);
        p.SetTimeToBecomeVampireOrWerebeast(1'002'000);
        p.SetLastTimePlayerAteOrDrankAtTavern(999'900);
        p.RegionData()[17].PriceAdjustment = 1300;
        p.RegionData()[17].LegalRep = -20;
        p.RegionData()[17].Values[19] = 7;
        p.RegionData()[17].Flags[19] = true;
        p.RegionData()[17].Flags2[9] = true;
        // The last number is the end of the rental in seconds: 86'400'000 is 1000 days of 86'400
        // seconds.
        p.RentedRooms().push_back(RoomRental_v1{"The Copper Kettle", 1200036, 65540, 2, 86'400'000});
        EffectBundleSettings spell;
        spell.Name = "Ember";
        spell.Icon = {"KorvanmereSigils", 3};
        spell.Effects.push_back(EffectEntry{"Damage-Health", {}, std::nullopt});
        p.AddSpell(spell);
        // The same settings go in again under another name, so the two spells differ in nothing
        // else and a mix-up of their order would show.
        spell.Name = "Far Step";
        p.AddSpell(spell);
        p.SetCrimeCommitted(Crimes::Theft);
        p.SGroupReputations()[2] = 11;
        p.SGroupReputations()[10] = -4;
        p.PreviousVampireClan = VampireClans::Khulvar;
        p.VoraiSummonDay = 300;
        p.VoraiSummonIndex = 2;
        PlayerPositionData_v1 anchor;
        anchor.position = Vector3(10.0f, 2.0f, -3.5f);
        anchor.worldContext = WorldContext::Exterior;
        p.AnchorPosition = anchor;
    }

    std::shared_ptr<fixtures::TestPlayer> fresh;
};

TEST_F(PlayerEntityRecordTest, AWholeRecordGivesANewPlayerTheCharacterThatWasSaved)
{
    MakeRichCharacter();
    const std::string saved = Text(*player);
    EXPECT_TRUE(RestoreText(saved).empty()) << "nothing missing";
    // The spellbook goes back through the save component; everything else is here.
    std::vector<EffectBundleSettings> spells = PlayerEntityRecord::Build(*player).spellbook.value();
    fresh->DeserializeSpellbook(&spells);
    EXPECT_EQ(Text(*fresh), saved);

    EXPECT_EQ(fresh->BirthRaceTemplate().ID, static_cast<int32_t>(Races::Vardan));
    EXPECT_EQ(fresh->Career().Name, "Duelist");
    EXPECT_EQ(fresh->Career().AdvancementMultiplier, 1.3f);
    // The maximum is worked out and not merely copied, so it is right only once the attributes are
    // back.
    EXPECT_EQ(fresh->MaxFatigue(), player->MaxFatigue()) << "from the restored attributes";
    EXPECT_EQ(fresh->MaxEncumbrance(), player->MaxEncumbrance());
    EXPECT_EQ(fresh->ArmorValues(), player->ArmorValues()) << "the worn cuirass counted once";
    ASSERT_NE(fresh->LightSource(), nullptr);
    EXPECT_EQ(fresh->LightSource()->UID(), player->LightSource()->UID()) << "the carried lantern";
    EXPECT_EQ(fresh->LastGameMinutes(), StartMinute) << "the load's minute is not caught up";
    EXPECT_EQ(fresh->SpellbookCount(), 2);
    KorvanmereCore::Settings().SetPlayerTorchFromItems(false);
}

// A missing member does not stop the load: what is there is restored, and the rest keeps or gets
// defaults.
TEST_F(PlayerEntityRecordTest, ARecordWrittenBeforeTheCharacterWasSavedLoadsWithDefaultsAndNamesWhatItLacked)
{
    MakeRichCharacter();
    Json old = JsonText::Parse(Text(*player));
    // Ten members are taken out, but eight are reported below: a record without minMetalToHit or
    // previousVampireClan is not counted as lacking something.
    for (const char* member : {"raceTemplate", "careerTemplate", "stats", "skills", "resistances", "globalVars",
                               "minMetalToHit", "regionData", "spellbook", "previousVampireClan"})
        old.erase(member);
    // Earlier saves wrote these two empty.
    old["rentedRooms"] = Json::array();
    old["lightSourceUID"] = 0;
    // Set to something other than the default, so that the 0 checked below proves the resistances
    // were reset and not just left alone.
    fresh->Resistances().Fire = 33;
    fresh->RegionData()[17].PriceAdjustment = 4000;

    EXPECT_EQ(RestoreText(JsonText::Write(old)),
              (std::vector<std::string>{"raceTemplate", "careerTemplate", "stats", "skills", "resistances",
                                        "globalVars", "regionData", "spellbook"}));
    EXPECT_EQ(fresh->Name(), "Ryn Talvas");
    EXPECT_EQ(fresh->Level(), 7);
    EXPECT_EQ(fresh->GoldPieces(), 1234);
    EXPECT_EQ(fresh->Items().Count(), 3);
    EXPECT_EQ(fresh->WagonItems().Count(), 1);
    EXPECT_EQ(fresh->Career().Name, "Mage") << "the reset's career stays";
    EXPECT_EQ(fresh->Resistances().Fire, 0) << "default resistances";
    EXPECT_EQ(fresh->GlobalVars().SerializeGlobalVars().size(), 64u) << "the variables reset";
    EXPECT_FALSE(fresh->GlobalVars().GetGlobalVar(5));
    for (const RegionDataRecord& region : fresh->RegionData())
    {
        EXPECT_GE(region.PriceAdjustment, 250) << "regions made afresh";
        EXPECT_LE(region.PriceAdjustment, 4000);
    }
    // The saved region 17 had a price of 1300 and a reputation of -20, and none of that may come
    // back from a record without regions.
    EXPECT_NE(fresh->RegionData()[17], player->RegionData()[17]);
    EXPECT_TRUE(fresh->RentedRooms().empty());
    // A UID of 0 stands for no light source, even though the lantern itself was restored with the
    // items.
    EXPECT_EQ(fresh->LightSource(), nullptr);
    KorvanmereCore::Settings().SetPlayerTorchFromItems(false);
}

// The first record decides for the whole list: if its values are missing or null, or the number of
// records is wrong, the saved regions are dropped together. A gap in a later record does not have
// that effect.
TEST_F(PlayerEntityRecordTest, RegionsWhoseFirstRecordLacksItsValuesAreMadeAfresh)
{
    // Prices no fresh region has (750 to 1250 at the start).
    for (RegionDataRecord& region : player->RegionData())
        region.PriceAdjustment = 4000;
    const Json written = JsonText::Parse(Text(*player));
    struct Case
    {
        const char* what;
        std::function<void(Json&)> change;
        bool kept;
    };
    // There are 62 regions, so erasing index 61 takes away the last one and leaves a list that is
    // one too short.
    const std::vector<Case> cases = {
        {"as written", [](Json&) {}, true},
        {"a later record without its values", [](Json& j) { j["regionData"][3].erase("Values"); }, true},
        {"the first record without its values", [](Json& j) { j["regionData"][0].erase("Values"); }, false},
        {"the first record's values none", [](Json& j) { j["regionData"][0]["Values"] = nullptr; }, false},
        {"no records", [](Json& j) { j["regionData"] = Json::array(); }, false},
        {"61 records", [](Json& j) { j["regionData"].erase(61); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Json json = written;
        c.change(json);
        // The fresh entity is shared by the cases. Without this blanking, the 4000 restored by the
        // first case would still be there when a later one is meant to drop it.
        for (RegionDataRecord& region : fresh->RegionData())
            region = RegionDataRecord{};
        RestoreText(JsonText::Write(json));
        EXPECT_EQ(fresh->RegionData()[17].PriceAdjustment == 4000, c.kept);
        EXPECT_NE(fresh->RegionData()[40].PriceAdjustment, 0) << "every region has a price";
    }
}

// Each case spoils one member of an otherwise good record. The restore moves the value to the
// nearest end of its range and goes on, naming the member and the value it found in the log.
TEST_F(PlayerEntityRecordTest, AValueOutsideTheRulesRangeIsHeldToItWithOneLogLine)
{
    struct Case
    {
        const char* member;
        Json value;
        std::string logged;
        std::function<int32_t(PlayerEntity&)> read;
        int32_t held;
        int32_t lines = 1;
    };
    player->SetMaxHealth(71);
    player->SetHealth(40, true);
    const auto health = [](PlayerEntity& e) { return e.CurrentHealth(); };
    // A maximum of -100 becomes 1, and the saved health of 40 is then above it and is held to 1 as
    // well, which makes two log lines. A health of 100000 against the whole maximum of 71 needs
    // one correction and gives one line.
    const std::vector<Case> cases = {
        {"/goldPieces", -5, "goldPieces -5", [](PlayerEntity& e) { return e.GoldPieces(); }, 0},
        {"/maxHealth", -100, "maxHealth -100", [](PlayerEntity& e) { return e.RawMaxHealth(); }, 1, 2},
        // The health held within the mended maximum, and within a whole one.
        {"/maxHealth", -100, "currentHealth 40 is above its maxHealth 1", health, 1, 2},
        {"/currentHealth", 100000, "currentHealth 100000 is above its maxHealth 71", health, 71},
        {"/level", std::numeric_limits<int32_t>::max(), "level 2147483647",
         [](PlayerEntity& e) { return e.Level(); }, 255},
        {"/level", 0, "level 0", [](PlayerEntity& e) { return e.Level(); }, 1},
        {"/stats/Strength", 500, "stats.Strength 500", [](PlayerEntity& e) { return e.Stats().Strength; }, 100},
        {"/skills/Archery", -3, "skills.Archery -3",
         [](PlayerEntity& e) { return int32_t{e.Skills().GetPermanentSkillValue(Skills::Archery)}; }, 0},
        {"/skillUses/2", 30000, "skillUses[2] 30000", [](PlayerEntity& e) { return int32_t{e.SkillUses()[2]}; },
         20000},
    };
    const Json written = JsonText::Parse(Text(*player));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.member);
        Json json = written;
        // The member is given as a JSON pointer, which reaches nested values and array elements
        // alike: /skillUses/2 is the third entry of that array.
        json[Json::json_pointer(c.member)] = c.value;
        // Made anew for each case, so that lines logged by the cases before are not counted.
        fixtures::LogCapture log;
        RestoreText(JsonText::Write(json));
        EXPECT_EQ(c.read(*fresh), c.held);
        EXPECT_EQ(log.Count("The saved character's "), c.lines);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

} // namespace
} // namespace km
