// The special advantages and disadvantages of a designed class: costs,
// the pairs refused across both lists, magery, the pending second choice,
// the rows, and the class fields the entries write.
#include "DesignerFixture.h"

#include "engine/audio/AudioEventLog.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "windows/character/creation/CreateCharSpecialAdvantageWindow.h"
#include "windows/character/creation/CreationSupport.h"
#include "windows/character/creation/HardStrings.h"
#include "windows/character/creation/StatsRollout.h"
#include "ui/elements/TextBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace km {
namespace {

using Window = CreateCharSpecialAdvantageWindow;
using Entry = Window::SpecialAdvDis;
using Career = KMCareer;

// The lists of chosen entries belong to the designer, not to the windows, so a test can close one
// window, open the other mode and still find the earlier entries counted against its new choices.
// The helpers below go through the real pickers and leave it to the test to check what was
// accepted.
class SpecialAdvantageTest : public fixtures::DesignerFixture
{
protected:
    // The reference is to a window the designer hands out, and it is dereferenced without a null
    // check. Tests call Open again for another look at a mode instead of keeping the old reference
    // past a close.
    Window& Open(bool disadvantages)
    {
        if (disadvantages)
            designer->OpenSpecialDisadvantages();
        else
            designer->OpenSpecialAdvantages();
        Frame();
        Frame();
        return disadvantages ? *designer->DisadvantageWindow() : *designer->AdvantageWindow();
    }

    // Picks the row carrying `key` as a player would; false when the picker
    // is not on top or has no such row.
    bool PickRow(KorvanmereListPickerWindow* picker, const std::string& key)
    {
        // Requiring the picker to be on top, not merely to exist, makes the pick fail when the
        // game refused to open it or covered it with something else.
        if (!picker || Top() != picker)
            return false;
        ListBox& list = picker->ListBox();
        // Rows are matched by the key in their tag, so the displayed wording does not matter. The
        // pointer form of any_cast gives null for a tag of another type, which skips that row
        // instead of throwing.
        for (int32_t i = 0; i < list.Count(); ++i)
            if (const auto* tag = std::any_cast<std::string>(&list.GetItem(i).tag); tag && *tag == key)
            {
                // The selection has to come first, because UseSelectedItem acts on whatever row is
                // selected. The function returns right after the frame, so the list is not read
                // again once the choice has been handled.
                list.SelectIndex(i);
                list.UseSelectedItem();
                Frame();
                return true;
            }
        return false;
    }

    // The add button, the first choice and, when given, the second.
    void Add(Window& window, const std::string& primary, const std::string& secondary = {})
    {
        // An assertion that fails in here leaves only this helper, and the calling test runs on
        // with the failure recorded. Both picks also succeed for an entry that is then refused as
        // a clash or a duplicate, so callers must compare the designer's list themselves. Leave
        // out the second key only for a primary that has no second choice; otherwise the entry
        // stays pending.
        window.OpenPrimaryPicker();
        Frame();
        ASSERT_TRUE(PickRow(window.PrimaryPicker(), primary)) << primary;
        if (!secondary.empty())
            ASSERT_TRUE(PickRow(window.SecondaryPicker(), secondary)) << primary << " " << secondary;
        Frame();
    }

    static std::vector<std::string> Texts(const Window& window)
    {
        // Blank rows are kept as empty strings, so an index into the result is the same as the
        // label's row number.
        std::vector<std::string> texts;
        for (int32_t i = 0; i < Window::maxLabels; ++i)
            texts.push_back(window.Label(i)->Text());
        return texts;
    }
};

TEST_F(SpecialAdvantageTest, EveryOfferedChoiceHasItsCostAndThePricesFollowTheTable)
{
    // Every first and second choice the pickers offer is priced, advantages
    // above zero and disadvantages below.
    for (const bool disadvantages : {false, true})
        for (const char* primary : disadvantages ? Window::DisadvantageStringKeys() : Window::AdvantageStringKeys())
        {
            std::vector<const char*> secondaries = Window::SecondaryStringKeys(primary);
            // A primary without second choices is priced under the empty string, so one blank is
            // put in to make the inner loop run once for it.
            if (secondaries.empty())
                secondaries.push_back("");
            for (const char* secondary : secondaries)
            {
                const int32_t cost = Window::GetAdvDisAdjustment(primary, secondary);
                // Both comparisons are strict because the lookup answers 0 for a pair it does not
                // know. An offered choice with no price therefore fails here in either mode.
                EXPECT_TRUE(disadvantages ? cost < 0 : cost > 0) << primary << " " << secondary << " " << cost;
            }
        }
    // Some primaries have a price for each second choice, as bonusToHit does with 3 for vorai and
    // 6 for undead, while resistance costs 5 for both fire and shock. The last cases show that a
    // known primary still gives 0 when its second choice is blank or belongs to another primary.
    const struct
    {
        const char *primary, *secondary;
        int32_t cost;
    } cases[] = {
        {"acuteHearing", "", 1},          {"bonusToHit", "vorai", 3},           {"bonusToHit", "undead", 6},
        {"resistance", "toFire", 5},      {"resistance", "toShock", 5},         {"phobia", "animals", -4},
        {"expertiseIn", "axe", 2},        {"forbiddenShieldTypes", "buckler", -1},
        {"increasedMagery", "intInSpellPoints", 2}, {"increasedMagery", "intInSpellPoints175", 6},
        {"increasedMagery", "intInSpellPoints3", 10}, {"regenerateHealth", "whileImmersed", 2},
        {"spellAbsorption", "inDarkness", 12}, {"rapidHealing", "inLight", 2},
        {"forbiddenMaterial", "steel", -10}, {"forbiddenMaterial", "elven", -9}, {"forbiddenMaterial", "voraic", -2},
        {"lightPoweredMagery", "unableToUseMagicInDarkness", -14}, {"damage", "fromHolyPlaces", -6},
        {"inabilityToRegen", "", -14},    {"forbiddenArmorType", "plate", -5},  {"criticalWeakness", "toMagic", -14},
        // Not in the table.
        {"bonusToHit", "", 0},            {"rapidHealing", "whileImmersed", 0}, {"flying", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Window::GetAdvDisAdjustment(c.primary, c.secondary), c.cost) << c.primary << " " << c.secondary;
}

TEST_F(SpecialAdvantageTest, TheKeysAreSeventyOneAndEachHasItsText)
{
    // The set folds duplicates, so the count below is of distinct keys and not of the array's
    // length.
    std::set<std::string> keys(HardStrings::allKeys.begin(), HardStrings::allKeys.end());
    EXPECT_EQ(keys.size(), 71u);
    for (const std::string& key : keys)
    {
        const std::string text = CreationSupport::InternalText(key);
        EXPECT_FALSE(text.empty()) << key;
        // A lookup that merely handed back its key would pass the check for empty text, so that
        // result is ruled out separately.
        EXPECT_NE(text, key) << key;
    }
    std::vector<const char*> offered = Window::AdvantageStringKeys();
    offered.insert(offered.end(), Window::DisadvantageStringKeys().begin(), Window::DisadvantageStringKeys().end());
    // The loop walks a temporary copy because push_back may reallocate the vector and invalidate
    // its iterators. The copy also keeps the newly added second choices from being treated as
    // primaries.
    for (const char* primary : std::vector<const char*>(offered))
        for (const char* secondary : Window::SecondaryStringKeys(primary))
            offered.push_back(secondary);
    // This direction names any offered key that is absent from the key table. The comparison of
    // whole sets after it adds the other direction, a key in the table that no picker offers.
    // Building the sets from std::string compares the characters and not the pointers.
    for (const char* key : offered)
        EXPECT_EQ(keys.count(key), 1u) << key;
    EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), keys) << "every key is offered somewhere";
}

TEST_F(SpecialAdvantageTest, TheAddButtonOffersTheElevenChoicesOfEachMode)
{
    // Indexed by the mode flag: false is 0 for advantages, true is 1 for disadvantages.
    const char* firstTexts[2] = {"Acute Hearing", "Critical Weakness"};
    for (const bool disadvantages : {false, true})
    {
        Window& window = Open(disadvantages);
        ASSERT_TRUE(window.IsSetup());
        EXPECT_EQ(window.AdvantagePanel()->Size(), Vector2(165, 200));
        // The add button lies on the overlay in advantages mode, on the window otherwise.
        EXPECT_EQ(window.OverlayPanel() != nullptr, !disadvantages);
        if (!disadvantages)
            EXPECT_EQ(window.OverlayPanel()->Size(), Vector2(160, 30));
        // The same point reaches the add button in both modes, although the button has a different
        // parent in each.
        ClickNative(100.0f, 10.0f);
        ASSERT_EQ(Top(), window.PrimaryPicker()) << disadvantages;
        const ListBox& list = window.PrimaryPicker()->ListBox();
        // This must stop the test on a mismatch, since the lines below read eleven rows by index.
        ASSERT_EQ(list.Count(), 11);
        EXPECT_EQ(list.GetItem(0).textLabel->Text(), firstTexts[disadvantages]);
        const auto& keys = disadvantages ? Window::DisadvantageStringKeys() : Window::AdvantageStringKeys();
        for (int32_t i = 0; i < 11; ++i)
            EXPECT_EQ(std::any_cast<std::string>(list.GetItem(i).tag), keys[static_cast<size_t>(i)]);
        // The picker goes first and the window after it, so that the designer is on top again
        // before the next mode opens.
        window.PrimaryPicker()->CancelWindow();
        Frame();
        window.CloseWindow();
        Frame();
        EXPECT_EQ(Top(), designer.get());
    }
}

TEST_F(SpecialAdvantageTest, ContradictingPairsAreRefusedAcrossBothListsAndDifferentSecondariesPass)
{
    // Of these five attempts the third clashes with immunity to fire and the fourth repeats the
    // first. The other three stay, in the order they were added, for 10 + 5 + 6 = 21.
    Window& advantages = Open(false);
    Add(advantages, "immunity", "toFire");
    Add(advantages, "resistance", "toFrost");
    Add(advantages, "resistance", "toFire");
    Add(advantages, "immunity", "toFire");
    Add(advantages, "bonusToHit", "undead");
    const Window::List expected = {{"immunity", "toFire", 10}, {"resistance", "toFrost", 5}, {"bonusToHit", "undead", 6}};
    EXPECT_EQ(designer->Advantages(), expected) << "a pair and a duplicate refused, nothing pending left";
    EXPECT_EQ(designer->AdvantageAdjust(), 21);
    advantages.CloseWindow();
    Frame();

    // The first three attempts are refused because of entries in the advantages list: immunity to
    // fire, resistance to frost and the bonus against undead. Only animals at -4 and shock at -5
    // remain, which makes -9.
    Window& disadvantages = Open(true);
    Add(disadvantages, "lowTolerance", "toFire");
    Add(disadvantages, "criticalWeakness", "toFrost");
    Add(disadvantages, "phobia", "undead");
    Add(disadvantages, "phobia", "animals");
    Add(disadvantages, "lowTolerance", "toShock");
    EXPECT_EQ(designer->Disadvantages(), (Window::List{{"phobia", "animals", -4}, {"lowTolerance", "toShock", -5}}));
    EXPECT_EQ(designer->DisadvantageAdjust(), -9);
    // The difficulty is the sum of both lists, 21 - 9 = 12, and the dagger's height follows from
    // it.
    EXPECT_EQ(designer->DifficultyPoints(), 12);
    EXPECT_EQ(designer->DaggerPanel()->Position().y, 103.0f);

    // Expertise and forbidden weaponry clash only on the same weapon.
    Add(disadvantages, "forbiddenWeaponry", "axe");
    disadvantages.CloseWindow();
    Frame();
    Window& again = Open(false);
    Add(again, "expertiseIn", "axe");
    Add(again, "expertiseIn", "longBlade");
    EXPECT_EQ(designer->Advantages().back(), (Entry{"expertiseIn", "longBlade", 2}));
    // The three entries kept from the first window and longBlade make four; the axe was turned
    // away by the forbidden axe in the other list.
    EXPECT_EQ(designer->Advantages().size(), 4u);
    EXPECT_EQ(Texts(again)[0], "Immunity") << "a new window shows the kept list";
}

TEST_F(SpecialAdvantageTest, TheListSumsMoveTheDagger)
{
    const struct
    {
        bool disadvantages;
        std::vector<std::pair<const char*, const char*>> entries;
        int32_t sum;
    } cases[] = {
        {false, {{"acuteHearing", ""}, {"immunity", "toMagic"}}, 11},
        {true, {{"forbiddenMaterial", "steel"}, {"forbiddenMaterial", "elven"}}, -19},
    };
    // The cases build on each other: the first list is still in the designer while the second is
    // filled. Each sum covers one list only, 1 + 10 and -10 - 9.
    for (const auto& c : cases)
    {
        Window& window = Open(c.disadvantages);
        for (const auto& [primary, secondary] : c.entries)
            Add(window, primary, secondary);
        EXPECT_EQ(c.disadvantages ? designer->DisadvantageAdjust() : designer->AdvantageAdjust(), c.sum);
        window.CloseWindow();
        Frame();
    }
    // Both lists count here, 11 - 19 = -8, so this also shows that the points can fall below zero.
    EXPECT_EQ(designer->DifficultyPoints(), -8);
    EXPECT_EQ(designer->DaggerPanel()->Position(), Vector2(220, CreateCharCustomClass::DaggerY(-8)));
}

TEST_F(SpecialAdvantageTest, MageryIsTakenOnceAndItsRemovalRestoresHalfSpellPoints)
{
    Window& window = Open(false);
    Add(window, "increasedMagery", "intInSpellPoints2");
    // The second attempt is made by hand because Add would wait for a second picker, and none
    // opens for a repeated magery entry.
    window.OpenPrimaryPicker();
    Frame();
    ASSERT_TRUE(PickRow(window.PrimaryPicker(), "increasedMagery"));
    EXPECT_EQ(Top(), &window) << "no second-choice picker for a second magery entry";
    ASSERT_EQ(designer->Advantages().size(), 1u);
    EXPECT_EQ(designer->AdvantageAdjust(), 8);

    // This is a reference to the designer's own class record, so the checks after the removal see
    // the change without fetching it again.
    Career& career = designer->CreatedClass();
    // The choice alone is not relied on to reach the class fields; this call writes the window's
    // list into them. Both the enum and its float value have to agree.
    window.ParseCareerData();
    EXPECT_EQ(career.SpellPointMultiplier, Career::SpellPointMultipliers::Times_2_00);
    EXPECT_EQ(career.SpellPointMultiplierValue, 2.0f);
    // A click on either row of the entry removes it.
    window.ClickLabel(1);
    EXPECT_TRUE(designer->Advantages().empty());
    // No second ParseCareerData call comes before this, so the removal itself has put the
    // multiplier back. That matters because parsing does not clear what an earlier entry wrote.
    EXPECT_EQ(career.SpellPointMultiplier, Career::SpellPointMultipliers::Times_0_50);
    EXPECT_EQ(career.SpellPointMultiplierValue, 0.5f);
    EXPECT_EQ(designer->AdvantageAdjust(), 0);
    // A tag of -1 marks a row that belongs to no entry, which is why the click on it below has
    // nothing to remove.
    EXPECT_EQ(window.LabelTag(0), -1);
    window.ClickLabel(0);
    EXPECT_TRUE(designer->Advantages().empty()) << "an empty row does nothing";
    // Darkness-powered magery, once, in the disadvantages window.
    window.CloseWindow();
    Frame();
    Window& disadvantages = Open(true);
    Add(disadvantages, "darknessPoweredMagery", "unableToUseMagicInDaylight");
    // Calling the handler directly leaves the picker out of it. The count stays at one, so the
    // repeat was not even added as a pending entry.
    disadvantages.PickPrimary("darknessPoweredMagery");
    EXPECT_EQ(designer->Disadvantages().size(), 1u);
}

TEST_F(SpecialAdvantageTest, APendingEntryWaitsForItsSecondAndACancelTakesItBack)
{
    Window& window = Open(true);
    Add(window, "forbiddenMaterial", "iron");
    window.OpenPrimaryPicker();
    Frame();
    ASSERT_TRUE(PickRow(window.PrimaryPicker(), "forbiddenMaterial"));
    ASSERT_EQ(Top(), window.SecondaryPicker());
    EXPECT_EQ(window.SecondaryPicker()->ListBox().Count(), 10);
    EXPECT_EQ(window.SecondaryPicker()->ListBox().GetItem(0).textLabel->Text(), "Adamantium");
    // The pending entry is already in the designer's list with a blank second key and a cost of 0.
    // That is why the size is two while the sum is still the -1 of iron alone.
    ASSERT_EQ(designer->Disadvantages().size(), 2u);
    EXPECT_EQ(designer->Disadvantages().back(), (Entry{"forbiddenMaterial", "", 0}));
    EXPECT_EQ(Texts(window)[2], "") << "the rows wait for the second choice";
    EXPECT_EQ(designer->DisadvantageAdjust(), -1);

    // Cancelling the second picker has to remove the half-made entry, or a blank one would stay in
    // the list and later be taken for a real choice.
    window.SecondaryPicker()->CancelWindow();
    Frame();
    EXPECT_EQ(Top(), &window);
    EXPECT_EQ(designer->Disadvantages(), (Window::List{{"forbiddenMaterial", "iron", -1}}));
    // The same primary with another secondary is not blocked by itself.
    Add(window, "forbiddenMaterial", "silver");
    EXPECT_EQ(designer->Disadvantages().back(), (Entry{"forbiddenMaterial", "silver", -6}));
    // A refused second choice takes the pending entry away too.
    Add(window, "forbiddenMaterial", "iron");
    EXPECT_EQ(designer->Disadvantages().size(), 2u);
    // Iron at -1 and silver at -6 remain; the repeated iron added nothing.
    EXPECT_EQ(designer->DisadvantageAdjust(), -7);
}

TEST_F(SpecialAdvantageTest, RowsPairAnEntryWithItsSecondAndSevenEntriesFillTheFourteen)
{
    Window& window = Open(false);
    Add(window, "acuteHearing");
    Add(window, "immunity", "toFire");
    Add(window, "athleticism");
    const struct
    {
        const char* text;
        float y;
        int32_t tag;
    } rows[] = {{"Acute Hearing", 35, 0}, {"Immunity", 43, 1}, {"to Fire", 49, 1}, {"Athleticism", 57, 2},
                {"", 65, -1},             {"", 73, -1}};
    // An entry's second row lies 6 below its first, and whatever follows starts 8 further down:
    // 35, then 43 and 49, then 57. Both rows of an entry carry the same tag, its index in the
    // list.
    for (int32_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(window.Label(i)->Text(), rows[i].text) << i;
        EXPECT_EQ(window.Label(i)->Position(), Vector2(8, rows[i].y)) << i;
        EXPECT_EQ(window.LabelTag(i), rows[i].tag) << i;
    }
    // Removing the first entry (a click on its row) lays the rest out from the top.
    ClickNative(12.0f, 37.0f);
    // With the single-row entry gone, Immunity starts at 35, its second row is at 41 and
    // Athleticism at 49. The tags are renumbered too, so Athleticism goes from 2 to 1.
    EXPECT_EQ(window.Label(0)->Text(), "Immunity");
    EXPECT_EQ(window.Label(1)->Position(), Vector2(8, 41));
    EXPECT_EQ(window.Label(2)->Text(), "Athleticism");
    EXPECT_EQ(window.Label(2)->Position(), Vector2(8, 49));
    EXPECT_EQ(window.LabelTag(2), 1);
    // The same row is clicked twice on purpose: once Immunity is removed, Athleticism has moved up
    // into row 0.
    window.ClickLabel(0);
    window.ClickLabel(0);
    ASSERT_TRUE(designer->Advantages().empty());

    const std::pair<const char*, const char*> seven[] = {
        {"bonusToHit", "animals"},   {"expertiseIn", "shortBlade"}, {"immunity", "toPoison"},
        {"increasedMagery", "intInSpellPoints"}, {"rapidHealing", "general"}, {"regenerateHealth", "inLight"},
        {"spellAbsorption", "inLight"}};
    for (const auto& [primary, secondary] : seven)
        Add(window, primary, secondary);
    ASSERT_EQ(designer->Advantages().size(), 7u);
    for (int32_t i = 0; i < Window::maxLabels; ++i)
    {
        EXPECT_FALSE(window.Label(i)->Text().empty()) << i;
        EXPECT_EQ(window.LabelTag(i), i / 2) << i;
        // Each pair takes 6 + 8 = 14 in height. The last row, i = 13, belongs to entry 6 and lies
        // at 35 + 84 + 6 = 125.
        EXPECT_EQ(window.Label(i)->Position().y, 35.0f + 14.0f * static_cast<float>(i / 2) + 6.0f * (i % 2)) << i;
    }
    EXPECT_EQ(Texts(window)[13], "in Light");
    // The refusal comes as early as the add button: with all rows taken the first picker does not
    // open, so no pending entry is made.
    window.OpenPrimaryPicker();
    Frame();
    EXPECT_EQ(Top(), &window) << "an eighth entry is refused";
    EXPECT_EQ(designer->AdvantageAdjust(), 6 + 2 + 10 + 2 + 4 + 6 + 8);
}

TEST_F(SpecialAdvantageTest, EveryEntryWritesItsClassFields)
{
    using Check = std::function<bool(const Career&)>;
    using F = Career::ProficiencyFlags;
    const struct
    {
        const char *primary, *secondary;
        Check check;
    } cases[] = {
        {"acuteHearing", "", [](const Career& c) { return c.AcuteHearing; }},
        {"adrenalineRush", "", [](const Career& c) { return c.AdrenalineRush; }},
        {"athleticism", "", [](const Career& c) { return c.Athleticism; }},
        {"inabilityToRegen", "", [](const Career& c) { return c.NoRegenSpellPoints; }},
        {"bonusToHit", "vorai", [](const Career& c) { return c.VoraiAttackModifier == Career::AttackModifier::Bonus; }},
        {"phobia", "humanoid",
         [](const Career& c) { return c.HumanoidAttackModifier == Career::AttackModifier::Phobia; }},
        {"expertiseIn", "missileWeapon",
         [](const Career& c) {
             // An expert weapon is recorded twice, in the weapon's own field and as a bit in the
             // combined mask, and the two must stay in step. Forbidden weapons follow the same
             // pattern with their own mask.
             return c.MissileWeapons == Career::Proficiency::Expert && c.ExpertProficiencies == F::MissileWeapons;
         }},
        {"forbiddenWeaponry", "bluntWeapon",
         [](const Career& c) {
             return c.BluntWeapons == Career::Proficiency::Forbidden && c.ForbiddenProficiencies == F::BluntWeapons;
         }},
        {"immunity", "toParalysis", [](const Career& c) { return c.Paralysis == Career::Tolerance::Immune; }},
        {"resistance", "toDisease", [](const Career& c) { return c.Disease == Career::Tolerance::Resistant; }},
        {"lowTolerance", "toShock", [](const Career& c) { return c.Shock == Career::Tolerance::LowTolerance; }},
        {"criticalWeakness", "toPoison",
         [](const Career& c) { return c.Poison == Career::Tolerance::CriticalWeakness; }},
        {"increasedMagery", "intInSpellPoints175",
         [](const Career& c) {
             return c.SpellPointMultiplier == Career::SpellPointMultipliers::Times_1_75 &&
                    c.SpellPointMultiplierValue == 1.75f;
         }},
        {"rapidHealing", "inDarkness",
         [](const Career& c) { return c.RapidHealing == Career::RapidHealingFlags::InDarkness; }},
        {"spellAbsorption", "general",
         [](const Career& c) { return c.SpellAbsorption == Career::SpellAbsorptionFlags::Always; }},
        {"regenerateHealth", "whileImmersed",
         [](const Career& c) { return c.Regeneration == Career::RegenerationFlags::InWater; }},
        {"damage", "fromHolyPlaces", [](const Career& c) { return c.DamageFromHolyPlaces && !c.DamageFromSunlight; }},
        {"damage", "fromSunlight", [](const Career& c) { return c.DamageFromSunlight; }},
        {"darknessPoweredMagery", "lowerMagicAbilityDaylight",
         [](const Career& c) { return c.DarknessPoweredMagery == Career::DarknessMageryFlags::ReducedPowerInLight; }},
        {"lightPoweredMagery", "unableToUseMagicInDarkness",
         [](const Career& c) { return c.LightPoweredMagery == Career::LightMageryFlags::UnableToCastInDarkness; }},
        {"forbiddenArmorType", "chain", [](const Career& c) { return c.ForbiddenArmors == Career::ArmorFlags::Chain; }},
        {"forbiddenMaterial", "orcish",
         [](const Career& c) { return c.ForbiddenMaterials == Career::MaterialFlags::Orcish; }},
        {"forbiddenShieldTypes", "kiteShield",
         [](const Career& c) { return c.ForbiddenShields == Career::ShieldFlags::KiteShield; }},
    };
    for (const auto& c : cases)
    {
        Career career;
        // This overload takes the list and the record to fill, so it needs no open window. The
        // cost is given as 0 throughout, since the fields written do not depend on it.
        Window::ParseCareerData({{c.primary, c.secondary, 0}}, career);
        EXPECT_TRUE(c.check(career)) << c.primary << " " << c.secondary;
        // Running the check on an untouched record proves that it can fail, so a field whose
        // default already matched would not count as written.
        EXPECT_FALSE(c.check(Career())) << c.primary << " " << c.secondary;
    }
    // Flags add up and nothing is cleared; an unknown second choice writes nothing.
    Career career;
    // Fire is set beforehand so that a parse which reset the record, or took the unknown immunity
    // for fire, would show up below.
    career.Fire = Career::Tolerance::Resistant;
    Window::ParseCareerData({{"forbiddenMaterial", "iron", 0},
                             {"forbiddenMaterial", "ebony", 0},
                             {"expertiseIn", "axe", 0},
                             {"expertiseIn", "handToHand", 0},
                             {"immunity", "toWater", 0},
                             {"forbiddenShieldTypes", "pavise", 0}},
                            career);
    EXPECT_EQ(career.ForbiddenMaterials, Career::MaterialFlags::Iron | Career::MaterialFlags::Ebony);
    EXPECT_EQ(career.ExpertProficiencies, F::Axes | F::HandToHand);
    EXPECT_EQ(career.Fire, Career::Tolerance::Resistant);
    EXPECT_EQ(career.ForbiddenShields, Career::ShieldFlags::None);
}

TEST_F(SpecialAdvantageTest, TheDesignersExitWritesTheEntriesOfItsLastWindows)
{
    designer->NameTextBox()->SetText("Reaver");
    FillSkills();
    Window& advantages = Open(false);
    Add(advantages, "athleticism");
    Add(advantages, "bonusToHit", "animals");
    advantages.CloseWindow();
    Frame();
    Window& disadvantages = Open(true);
    Add(disadvantages, "forbiddenArmorType", "plate");
    // This window is left by cancelling and the other by closing, so the test covers both ways
    // out.
    disadvantages.CancelWindow();
    Frame();
    Frame();
    ASSERT_EQ(Top(), designer.get());
    // Up to this point the choices exist only in the designer's lists. TryExit is what carries
    // them into the class record.
    EXPECT_FALSE(designer->CreatedClass().Athleticism) << "written only on acceptance";
    designer->TryExit();
    Frame();
    EXPECT_EQ(closes, 1);
    const Career& career = designer->CreatedClass();
    EXPECT_TRUE(career.Athleticism);
    EXPECT_EQ(career.AnimalsAttackModifier, Career::AttackModifier::Bonus);
    EXPECT_EQ(career.ForbiddenArmors, Career::ArmorFlags::Plate) << "the back control keeps the list";
    // Athleticism gives 4, the bonus against animals 6 and forbidden plate -5, so the total is 5.
    EXPECT_EQ(designer->DifficultyPoints(), 4 + 6 - 5);
}

TEST_F(SpecialAdvantageTest, WithoutAnAdvantageWindowTheExitLeavesTheFlagsAtZero)
{
    designer->NameTextBox()->SetText("Plain");
    FillSkills();
    designer->TryExit();
    Frame();
    ASSERT_EQ(closes, 1);
    const Career& c = designer->CreatedClass();
    EXPECT_FALSE(c.AcuteHearing || c.AdrenalineRush || c.Athleticism || c.NoRegenSpellPoints ||
                 c.DamageFromHolyPlaces || c.DamageFromSunlight);
    EXPECT_EQ(c.ForbiddenMaterials, Career::MaterialFlags::None);
    EXPECT_EQ(c.ForbiddenArmors, Career::ArmorFlags::None);
    EXPECT_EQ(c.ExpertProficiencies, Career::ProficiencyFlags::None);
    EXPECT_EQ(c.Fire, Career::Tolerance::Normal);
    EXPECT_EQ(c.UndeadAttackModifier, Career::AttackModifier::Normal);
    EXPECT_EQ(c.Regeneration, Career::RegenerationFlags::None);
    // The multiplier's resting value is one half and not zero, the same value that removing a
    // magery entry restores.
    EXPECT_EQ(c.SpellPointMultiplier, Career::SpellPointMultipliers::Times_0_50);
}

TEST_F(SpecialAdvantageTest, AMissingPictureStopsSetUpInBothModes)
{
    // The picture has to be gone before either window is opened, since set-up is when it is
    // needed. Open still returns a window in both modes, and only IsSetup tells that it is
    // unfinished.
    std::filesystem::remove(Classic() / "CUST02I0.IMG");
    for (const bool disadvantages : {false, true})
    {
        Window& window = Open(disadvantages);
        EXPECT_FALSE(window.IsSetup()) << disadvantages;
    }
}

TEST_F(SpecialAdvantageTest, TheDesignersButtonsClickAndOpenTheirWindows)
{
    // The log is emptied so that the count at the end covers only the clicks made from here on.
    AudioEventLog::Clear();
    ClickNative(280.0f, 108.0f);
    ASSERT_NE(designer->AdvantageWindow(), nullptr);
    EXPECT_EQ(Top(), designer->AdvantageWindow());
    EXPECT_FALSE(designer->AdvantageWindow()->IsDisadvantages());
    ClickNative(20.0f, 185.0f); // the window's exit
    EXPECT_EQ(Top(), designer.get());
    ClickNative(280.0f, 132.0f);
    ASSERT_NE(designer->DisadvantageWindow(), nullptr);
    EXPECT_EQ(Top(), designer->DisadvantageWindow());
    EXPECT_TRUE(designer->DisadvantageWindow()->IsDisadvantages());
    const auto shots = AudioEventLog::Find(AudioEventLog::Kind::PlayOneShot);
    // One sound each for the advantages button, the window's exit and the disadvantages button. A
    // button that played its sound twice, or not at all, would break the count.
    ASSERT_EQ(shots.size(), 3u);
    for (const auto& shot : shots)
        EXPECT_EQ(shot.name, "click");
}

} // namespace
} // namespace km
