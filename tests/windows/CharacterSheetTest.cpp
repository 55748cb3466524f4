/*
 * Checks the character sheet against the fixture's player: its labels, levelling up, its dialogs,
 * the closing key and the list of class specials. Most tests push the window with Open, call its
 * button handlers directly and read the resulting message box through BoxText. That helper looks
 * at the top window, so a box is popped before the next one is read. Formula overrides and the
 * paper doll renderer are shared between tests, so the fixture resets them.
 */
#include "CreationFixture.h"

#include "core/content/ITextProvider.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "rules/items/ItemBuilder.h"
#include "rules/races/RaceTemplate.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "windows/character/creation/CreationSupport.h"
#include "windows/character/creation/StatsRollout.h"
#include "windows/character/inventory/PaperDoll.h"
#include "windows/character/sheet/ClassAdvantages.h"
#include "windows/character/sheet/KorvanmereCharacterSheetWindow.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace km::fixtures {
namespace {

using Window = KorvanmereCharacterSheetWindow;

// Expected texts are looked up by key, so the tests don't depend on the wording.
std::string Word(const char* key) { return CreationSupport::InternalText(key); }
std::string Pair(const char* a, const char* b) { return Word(a) + " " + Word(b); }

// The sheet's picture and a few classic texts, over the creation windows'
// UI root; the sheet shows the fixture's Mage, "Aldric".
class CharacterSheetTest : public CreationFixture
{
protected:
    CharacterSheetTest()
    {
        // The renderer is shared, so it is reset here as well as in the destructor: a test neither
        // inherits one nor leaves one behind.
        PaperDoll::ResetSharedRenderer();
        WritePicture(Window::nativeImgName, 320, 200, 18);
        TextRscWriter text;
        text.TextRecord(Window::noAffiliationsMsgId, "No guild.");
        // One record for each of the eight attributes, numbered by attribute index.
        for (uint16_t i = 0; i < 8; ++i)
            text.TextRecord(i, "Attribute " + std::to_string(i));
        WriteText(text);
        player->SetName("Aldric of Harrowgate");
        player->SetGoldPieces(120);
        window = std::make_shared<Window>(&ui->UserInterfaceManager());
    }
    ~CharacterSheetTest() override
    {
        // Overrides registered by a test are static state; without this, a fixed bonus pool would
        // carry over into later tests.
        FormulaHelper::Reset();
        PaperDoll::ResetSharedRenderer();
    }

    // Joins the labels with no separator, so a text of several lines comes out run together. Gives
    // an empty string when no message box is on top.
    std::string BoxText() const
    {
        std::string text;
        if (const auto box = TopBox())
            for (const auto& label : box->Label()->TextLabels())
                text += label->Text();
        return text;
    }
    void Open() { Push(window); }

    std::shared_ptr<Window> window;
};

TEST_F(CharacterSheetTest, TheLabelsShowTheCharacterAndColourChangedAttributes)
{
    player->Stats().SetPermanentStatValue(KMCareer::Stats::Strength, 60);
    player->Stats().SetPermanentStatValue(KMCareer::Stats::Speed, 40);
    // Indexed by attribute: Strength (0) shows 60 - 10 = 50 in the drained colour and Speed (6)
    // shows 40 + 5 = 45 in the increased one. The sign of the modifier picks the colour, not the
    // size of the value.
    const std::array<int32_t, 8> mods{-10, 0, 0, 0, 0, 0, 5, 0};
    const std::array<int32_t, 8> maxMods{};
    player->Stats().AssignMods(mods, maxMods);
    Open();
    ASSERT_TRUE(window->IsSetup());
    EXPECT_EQ(window->NameLabel()->Text(), "Aldric of Harrowgate");
    EXPECT_EQ(window->RaceLabel()->Text(), player->GetLiveRaceTemplate().Name);
    EXPECT_EQ(window->ClassLabel()->Text(), player->Career().Name);
    EXPECT_EQ(window->LevelLabel()->Text(), std::to_string(player->Level()));
    EXPECT_EQ(window->GoldLabel()->Text(), "120");
    // Fatigue is stored in units of 1/64 and divided for display, unlike health.
    EXPECT_EQ(window->FatigueLabel()->Text(),
              fmt::format("{0}/{1}", player->CurrentFatigue() / 64, player->MaxFatigue() / 64));
    EXPECT_EQ(window->HealthLabel()->Text(), fmt::format("{0}/{1}", player->CurrentHealth(), player->MaxHealth()));
    EXPECT_EQ(window->EncumbranceLabel()->Text(), fmt::format("0/{0}", player->MaxEncumbrance()));
    EXPECT_EQ(window->StatLabel(0)->Text(), "50");
    EXPECT_EQ(window->StatLabel(0)->TextColor(), KorvanmereUI::KorvanmereCoreStatDrainedTextColor);
    EXPECT_EQ(window->StatLabel(6)->Text(), "45");
    EXPECT_EQ(window->StatLabel(6)->TextColor(), KorvanmereUI::KorvanmereCoreStatIncreasedTextColor);
    EXPECT_EQ(window->StatLabel(1)->TextColor(), KorvanmereUI::KorvanmereDefaultTextColor);
    EXPECT_EQ(window->CharacterPortrait()->Position(), Vector2(200, 8));

    // Coming back from another window reads the values again.
    player->SetGoldPieces(7);
    window->OnReturn();
    EXPECT_EQ(window->GoldLabel()->Text(), "7");
}

TEST_F(CharacterSheetTest, ALevelUpRaisesTheLevelOnceAndKeepsTheSheetOpenUntilThePointsAreSpent)
{
    // The inputs of one level-up and what it should give. The artifact kind leaves level and
    // health alone and hands out 30 points, a number that doesn't come from the overrides below.
    struct Case
    {
        bool artifact;
        bool allMax;
        int32_t levelGain;
        int32_t healthGain;
        int32_t pool;
    };
    // Pins both formulas, so the ordinary gains are exactly 5 points and 8 health.
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Levels", 1), "BonusPool", []() -> int32_t { return 5; });
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Levels", 1), "CalculateHitPointsPerLevelUp",
                                    [](PlayerEntity&) -> int32_t { return 8; });
    const Case cases[] = {{false, false, 1, 8, 5}, {true, false, 0, 0, 30}, {false, true, 1, 8, 5}};
    for (const Case& c : cases)
    {
        // Read again for each case, because the player keeps the level and health gained in the
        // earlier ones.
        const int32_t level = player->Level();
        const int32_t health = player->RawMaxHealth();
        for (int32_t i = 0; i < 8; ++i)
            player->Stats().SetPermanentStatValue(i, c.allMax ? 100 : 50);
        // Both flags must be set before Open, since showing the sheet is what carries out the
        // level-up and clears the ready flag.
        player->SetReadyToLevelUp(true);
        player->SetOrdhelLevelUp(c.artifact);
        Open();
        ASSERT_TRUE(window->Leveling());
        EXPECT_EQ(player->Level(), level + c.levelGain) << c.artifact;
        EXPECT_EQ(player->RawMaxHealth(), health + c.healthGain);
        EXPECT_EQ(window->Rollout()->BonusPool(), c.pool);
        EXPECT_EQ(window->StatLabel(0)->Text(), "") << "the rollout shows the values";
        EXPECT_FALSE(player->ReadyToLevelUp());

        if (c.allMax)
        {
            // With every attribute at 100 the five points can't be placed, so levelling may end
            // with the pool still full.
            EXPECT_TRUE(window->CheckIfDoneLeveling()) << "nowhere to put the points";
        }
        else
        {
            // With points left, cancelling raises a reminder box and the sheet stays. The box is
            // popped before the points are spent.
            window->CancelWindow();
            EXPECT_EQ(BoxText(), Word("mustDistributeBonusPoints"));
            ui->UserInterfaceManager().PopWindow();
            EXPECT_TRUE(window->Leveling());
            // All points go to the selected attribute, which is index 0 at the start: 50 + 5 = 55,
            // or 50 + 30 = 80 for the artifact, both below the 100 used as the maximum.
            for (int32_t i = 0; i < c.pool; ++i)
                window->Rollout()->RaiseSelected();
            EXPECT_TRUE(window->CheckIfDoneLeveling());
            EXPECT_EQ(player->Stats().GetPermanentStatValue(0), 50 + c.pool) << "the points reach the player";
        }
        EXPECT_FALSE(window->Leveling());
        EXPECT_NE(window->StatLabel(0)->Text(), "");
        // The same window object is opened again for the next case, so it has to leave the stack
        // first.
        ui->UserInterfaceManager().PopWindow();
    }
}

TEST_F(CharacterSheetTest, LevelProgressIsTheFractionOfTheSkillSumQuotient)
{
    Open();
    // Only the gap between the current and the starting sum matters. A gap of 2 shows 0 percent
    // and a gap of 0 shows 86, so the figure wraps round at a whole step and doesn't simply grow
    // with the skills.
    for (const auto& [difference, percent] : {std::pair{2, 0}, std::pair{0, 86}})
    {
        // Takes no value and must run first, as the starting sum is set relative to the result.
        player->SetCurrentLevelUpSkillSum();
        player->SetStartingLevelUpSkillSum(player->CurrentLevelUpSkillSum() - difference);
        window->LevelButton_OnClick();
        EXPECT_EQ(BoxText(), fmt::format(fmt::runtime(Word("levelProgress")), percent)) << difference;
        ui->UserInterfaceManager().PopWindow();
    }
}

TEST_F(CharacterSheetTest, RenamingToNothingKeepsTheName)
{
    Open();
    for (const auto& [typed, name] : {std::pair{"", "Aldric of Harrowgate"}, std::pair{"Brann", "Brann"}})
    {
        window->NameButton_OnClick();
        auto box = std::dynamic_pointer_cast<KorvanmereInputMessageBox>(ui->UserInterfaceManager().TopWindowPtr());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->TextBox().Text(), player->Name());
        // Hands the typed text straight to the accept handler in place of key presses. An empty
        // entry leaves both the player's name and the label as they were.
        box->textBox_OnAcceptUserInputHandler(&box->TextBox(), typed);
        EXPECT_EQ(player->Name(), name);
        EXPECT_EQ(window->NameLabel()->Text(), name);
        // Pops only if something still lies over the sheet; an unconditional pop could remove the
        // sheet itself before the second round.
        if (TopBox() || Top() != window.get())
            ui->UserInterfaceManager().PopWindow();
    }
}

TEST_F(CharacterSheetTest, SkillListsRunInOneOrTwoColumnsWithTheHandToHandLine)
{
    Open();
    using S = KMCareer::Skills;
    player->Skills().SetPermanentSkillValue(S::HandToHand, 40);
    window->ShowSkillsDialog({S::Swimming, S::HandToHand, S::Jumping}, true);
    const auto box = TopBox();
    ASSERT_NE(box, nullptr);
    std::string text = BoxText();
    // At skill 40 the line should give a damage range of 5 to 9. The pattern is looked up at run
    // time, so fmt can't check it while compiling and needs fmt::runtime.
    const std::string hth = fmt::format(fmt::runtime(Word("hthDamageFormatString")),
                                        KorvanmereCore::Instance()->TextProvider()->GetSkillName(S::HandToHand), 5, 9);
    EXPECT_NE(text.find(hth), std::string::npos) << text;
    ui->UserInterfaceManager().PopWindow();
    window->ShowSkillsDialog({S::Swimming, S::Jumping}, false);
    EXPECT_EQ(BoxText().find(Word("hthDamageFormatString").substr(0, 4)), std::string::npos);
    ui->UserInterfaceManager().PopWindow();
}

TEST_F(CharacterSheetTest, HistoryOpensOnlyAfterTheSpecialsBoxClosesAndNoGuildShowsRecord19)
{
    Open();
    // The button first shows the specials box. The message that opens the history is posted when
    // that box closes, so it must not be waiting yet.
    window->HistoryButton_OnClick();
    ASSERT_NE(TopBox(), nullptr);
    EXPECT_NE(ui->UserInterfaceManager().PeekMessage(), "kmuiOpenPlayerHistoryWindow");
    TopBox()->CloseWindow();
    EXPECT_EQ(ui->UserInterfaceManager().PeekMessage(), "kmuiOpenPlayerHistoryWindow");

    // The player belongs to no guild, so the box shows the record that the fixture wrote under
    // noAffiliationsMsgId.
    window->ShowAffiliationsDialog();
    EXPECT_EQ(BoxText(), "No guild.");
}

TEST_F(CharacterSheetTest, TheSheetKeyClosesOnlyAfterAPressSeenWhileOpen)
{
    Open();
    const auto key = static_cast<KeyCode>(input->GetBinding(InputManager::Actions::CharacterSheet));
    ASSERT_NE(key, KeyCode::None);
    // A release with no press before it, as when the key that opened the sheet is let go. It must
    // not close the sheet, even after two frames.
    Input::ReportKey(key, false);
    Frame();
    Frame();
    EXPECT_EQ(Top(), window.get());
    Press(key);
    Frame();
    EXPECT_NE(Top(), window.get());
}

TEST_F(CharacterSheetTest, SpecialsListCareerThenRaceWithoutRepeats)
{
    KMCareer career;
    // This multiplier adds no line, so a career and a race with nothing else set give an empty
    // list.
    career.SpellPointMultiplier = KMCareer::SpellPointMultipliers::Times_0_50;
    RaceTemplate race;
    EXPECT_TRUE(ClassSpecials(career, race).empty());

    career.Fire = KMCareer::Tolerance::Resistant;
    career.Poison = KMCareer::Tolerance::Immune;
    career.ForbiddenMaterials = static_cast<KMCareer::MaterialFlags>(512 | 2);
    career.SpellPointMultiplier = KMCareer::SpellPointMultipliers::Times_3_00;
    career.AcuteHearing = true;
    career.Regeneration = static_cast<KMCareer::RegenerationFlags>(4 | 1);
    // The race sets two resistance flags and two ability flags, but each pair adds one line, since
    // the career has already given the other. Repeats are judged by the finished line: resistance
    // to poison is still listed beside the career's immunity to it.
    race.ResistanceFlags = static_cast<KMCareer::EffectFlags>(8 | 4);
    race.SpecialAbilities = static_cast<KMCareer::SpecialAbilityFlags>(1 | 2);
    const std::vector<std::string> expected{
        Pair("immunity", "toPoison"),
        Pair("resistance", "toFire"),
        Pair("forbiddenMaterial", "steel"),
        Pair("forbiddenMaterial", "voraic"),
        Pair("increasedMagery", "intInSpellPoints3"),
        Word("acuteHearing"),
        Pair("regenerateHealth", "inLight"),
        Pair("regenerateHealth", "whileImmersed"),
        Pair("resistance", "toPoison"),
        Word("athleticism"),
    };
    // Compares whole vectors, so the order counts too: immunity comes before resistance even
    // though Fire was set before Poison, and the race's lines come last.
    EXPECT_EQ(ClassSpecials(career, race), expected);

    // A multiplier without a word gives no line.
    career = KMCareer();
    career.SpellPointMultiplier = static_cast<KMCareer::SpellPointMultipliers>(6);
    EXPECT_TRUE(ClassSpecials(career, RaceTemplate()).empty());
}

} // namespace
} // namespace km::fixtures
