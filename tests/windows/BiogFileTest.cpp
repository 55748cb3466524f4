// The biography questionnaire file: its grammar, the effects it collects and
// applies, the reputation sums, the backstory with its macros, and the class
// affinity of a custom class.
#include "fixtures/LogCapture.h"
#include "fixtures/text/TextRscWriter.h"
#include "rules/player/CharacterDocument.h"
#include "rules/player/PlayerFixture.h"
#include "windows/character/creation/BiogFile.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace km {
namespace {

// Twelve questions; question 1 is given as `first`, the others have one answer each.
std::string FileText(const std::string& header, const std::string& first, int next = 2)
{
    // Joins the header, the given question text and one generated question for each number from
    // `next` to 12, because a file with fewer than twelve is rejected. When `first` already holds
    // questions 1 and 2, `next` must be 3, or question 2 would appear twice. The blank line after
    // each generated effect closes that question.
    std::string text = header + first;
    for (int q = next; q <= 12; ++q)
        text += fmt::format("{0}. Question {0}\na. Yes.\nr0 1\n\n", q);
    return text;
}

class BiogFileTest : public fixtures::PlayerFixture
{
protected:
    // Class index 2 decides the fallback backstory record, 4116 + 2, and the race template
    // supplies the home province for the macros.
    BiogFileTest()
    {
        document.classIndex = 2;
        document.raceTemplate = CharacterDocument::GetRaceTemplate(Races::Zizaru);
    }

    // Parses text from memory. The name given here opens no file; it is what the error messages
    // quote.
    BiogFile Parse(const std::string& text) { return BiogFile(document, text, "BIOG02T0.TXT"); }

    // A parsed file goes on reading this document, as the name macro test shows by changing the
    // race after parsing. The document therefore has to live as long as the file does.
    CharacterDocument document;
};

TEST_F(BiogFileTest, ReadsQuestionsAnswersAndEffectsByTheLineRules)
{
    // Mixes the irregular forms the reader accepts: carriage returns, indented lines, a question
    // of two lines, and answers ended by another letter, by a one-character line or by the next
    // question. Questions 1 and 2 are both given by hand, so the generator starts at 3.
    const BiogFile file = Parse(FileText("#4321\r\n\r\n",
                                         "1. Where were you\r\n"
                                         "   born and raised?  \r\n"
                                         "a. On a farm. Near the river.\r\n"
                                         "  #4400  \r\n"
                                         "GP +10\r\n"
                                         "b. In town.\r\n"
                                         "r1 5\r\n"
                                         "x\r\n"
                                         "2. Second question\r\n"
                                         "a. Only answer.\r\n"
                                         "12 3\r\n",
                                         3));
    EXPECT_EQ(file.BackstoryId(), 4321);
    const BiogFile::Question& q1 = file.Questions()[0];
    EXPECT_EQ(q1.text[0], "Where were you");
    EXPECT_EQ(q1.text[1], "born and raised?");
    ASSERT_EQ(q1.answers.size(), 2u);
    EXPECT_EQ(q1.answers[0].text, "On a farm") << "a second period ends the answer text";
    EXPECT_EQ(q1.answers[0].effects, (std::vector<std::string>{"#4400", "GP +10"}));
    EXPECT_EQ(q1.answers[1].effects, std::vector<std::string>{"r1 5"}) << "a one-character line ends the effects";
    const BiogFile::Question& q2 = file.Questions()[1];
    EXPECT_EQ(q2.text[0], "Second question");
    EXPECT_EQ(q2.text[1], "") << "an answer line right after the question leaves one text line";
    EXPECT_EQ(q2.answers[0].effects, std::vector<std::string>{"12 3"});
    // The last question comes from the generator. Finding it in its place shows that the reader
    // was still in step after the irregular ones.
    EXPECT_EQ(file.Questions()[11].text[0], "Question 12");
}

TEST_F(BiogFileTest, ABadOrMissingBackstoryIdFallsBackToTheClassRecord)
{
    fixtures::LogCapture log;
    EXPECT_EQ(Parse(FileText("#abc\n", "1. Q\na. A.\nr0 1\n")).BackstoryId(), 4116 + 2);
    EXPECT_TRUE(log.Contains(LogType::Error, "BIOG02T0.TXT: Invalid string id 'abc'"));
    // With no "#" line at all the first line is already question 1. It must be read as such, and
    // the id again comes from the class.
    EXPECT_EQ(Parse(FileText("", "1. Q\na. A.\nr0 1\n")).BackstoryId(), 4118);
}

TEST_F(BiogFileTest, AFileEndingBeforeTheTwelfthQuestionNamesFileAndLine)
{
    std::string text = "1. Q\na. A.\nr0 1\n\n2. Q\na. A.\n";
    try
    {
        Parse(text);
        FAIL() << "two questions are not enough";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("BIOG02T0.TXT"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("line 6"), std::string::npos) << e.what();
    }
    // The one-argument constructor finds its file through the document, and there is none for this
    // index. The braces matter inside the macro: with parentheses the statement would declare a
    // new variable called `document` instead of building a file from the existing one.
    document.biographyIndex = 7;
    EXPECT_THROW(BiogFile{document}, std::runtime_error) << "no such file";
}

TEST_F(BiogFileTest, EffectsCollectWithTheirQuestionAndSumBySocialGroup)
{
    fixtures::LogCapture log;
    BiogFile file = Parse(FileText("", "1. Q\na. A.\nr0 1\n"));
    // A text command is stored with its question index added, "#1234" at 3 as "#1234 3", since the
    // backstory needs to know which question it belongs to. The other kinds are stored as they
    // are. Index 12 lies past the twelve questions 0 to 11, so that line is logged and dropped.
    file.AddEffect("#1234", 3);
    file.AddEffect("r1 5", 0);
    file.AddEffect("r1 -5", 1);
    file.AddEffect("r2 +7", 1);
    file.AddEffect("rf41 20", 1);
    file.AddEffect("r7 5", 1);
    file.AddEffect("?99", 12);
    EXPECT_EQ(file.AnswerEffects(), (std::vector<std::string>{"#1234 3", "r1 5", "r1 -5", "r2 +7", "rf41 20", "r7 5"}));
    // The sums exist after this call. Group 1 gets 5 - 5 = 0 and group 2 gets 7. The "rf41" line
    // stays in the list but adds to no social group, and group 7 is outside the five and is
    // logged.
    file.DigestRepChanges();
    EXPECT_EQ(file.ChangedReputations(), (std::array<int16_t, 5>{0, 0, 7, 0, 0}));
    EXPECT_TRUE(log.Contains(LogType::Error, "social group 7"));
    EXPECT_TRUE(log.Contains(LogType::Error, "question index 12"));
}

TEST_F(BiogFileTest, SkillEffectsSumBySkillNumber)
{
    // Lines for the same skill add up, so skill 3 ends at 5 - 2 = 3. A line of another kind adds
    // nothing, and "7 x" has no readable amount, which leaves skill 7 at 0.
    const std::vector<std::string> effects = {"3 5", "3 -2", "34 1", "35 4", "GP +5", "7 x"};
    const auto sums = BiogFile::GetSkillEffects(&effects);
    ASSERT_TRUE(sums);
    EXPECT_EQ((*sums)[3], 3);
    EXPECT_EQ((*sums)[34], 1);
    EXPECT_EQ((*sums)[7], 0);
    // No list at all gives no result, which a caller can tell apart from sums that are all zero.
    EXPECT_FALSE(BiogFile::GetSkillEffects(nullptr));
}

TEST_F(BiogFileTest, AppliesEachEffectKindToThePlayer)
{
    fixtures::LogCapture log;
    // Starting values are set or read before the effects run, so that the checks below measure the
    // change. The effects are applied in list order, which matters for the gold: 50 after the
    // first line, then 0.
    player->SetGoldPieces(30);
    const int16_t skill = player->Skills().GetPermanentSkillValue(5);
    const int32_t items = player->Items().Count();
    BiogFile::ApplyEffects(std::vector<std::string>{"5 4", "GP +20", "GP - 100", "GP 40", "r3 -6", "RP 5", "FT 2",
                                                    "RR 1", "RD 3", "MR 4", "TH 6", "#4400 1", "AE 1", "XX 1",
                                                    "40 2", "IT 2 11 0", "IT 3 19 0", "r5 1", "GP x"},
                           *player);
    EXPECT_EQ(player->Skills().GetPermanentSkillValue(5), skill + 4);
    EXPECT_EQ(player->GoldPieces(), 0) << "30 + 20 - 100 stops at 0; an unsigned amount changes nothing";
    EXPECT_EQ(player->SGroupReputations()[3], -6);
    EXPECT_EQ(player->biographyResistPoisonMod, 5);
    EXPECT_EQ(player->biographyFatigueMod, 2);
    EXPECT_EQ(player->biographyReactionMod, 1);
    EXPECT_EQ(player->biographyResistDiseaseMod, 3);
    EXPECT_EQ(player->biographyResistMagicMod, 4);
    EXPECT_EQ(player->biographyAvoidHitMod, 6);
    EXPECT_EQ(player->Items().Count(), items) << "kinds outside the lists give no item";
    // A line that cannot be applied is logged and skipped, and the lines around it still take
    // effect. One list can therefore hold good and bad lines together.
    for (const char* message : {"Detected biography text command.", "AE - command unimplemented.",
                                "Invalid command - XX 1", "skill 40", "armour kind 11", "weapon kind 19",
                                "social group 5", "GP - invalid argument."})
        EXPECT_TRUE(log.Contains(message)) << message;
}

TEST_F(BiogFileTest, ItemEffectsMakeArmourOfTheMatchingMaterialAndWeapons)
{
    const int32_t items = player->Items().Count();
    BiogFile::ApplyEffects(std::vector<std::string>{"IT 2 0 9", "IT 3 7 1", "IT 7 0 0"}, *player);
    // Stops the test if an item is missing, because the lookups below rely on the three new items
    // standing at the end in the order of the effects.
    ASSERT_EQ(player->Items().Count(), items + 3);
    const ItemPtr cuirass = player->Items().GetItemAt(items);
    EXPECT_EQ(cuirass->ItemGroup(), ItemGroups::Armor);
    // The armour material is the weapon material plus 512, so 9 gives 521, and 0 gives the 512
    // checked below. A material without an armour counterpart gives -1.
    EXPECT_EQ(cuirass->NativeMaterialValue(), 521) << "Voraic armour";
    EXPECT_EQ(player->Items().GetItemAt(items + 1)->ItemGroup(), ItemGroups::Weapons);
    EXPECT_EQ(player->Items().GetItemAt(items + 2)->ItemGroup(), ItemGroups::Books);
    EXPECT_EQ(BiogFile::WeaponToArmorMaterialType(12), -1);
    EXPECT_EQ(BiogFile::WeaponToArmorMaterialType(0), 512);
}

TEST_F(BiogFileTest, TheBackstoryFillsTheQuestionMacrosAndTheSums)
{
    fixtures::TextRscWriter text;
    // In the expected story each 0x00 and each 0xFC ends a line, so the pair of 0xFC leaves one
    // empty line before "End".
    text.Record(4321, {'F', 'r', 'o', 'm', ' ', '%', 'h', 'p', 'n', '.', 0x00, '%', 'q', '1', ' ', '%', 'q', '1', 'a',
                       ' ', '%', 'q', '1', 'b', 0x00, 'M', 'e', 'r', 'c', 'h', 'a', 'n', 't', 's', ' ', '%', 'r', '2',
                       0xFC, 0xFC, 'E', 'n', 'd', 0xFE});
    for (uint16_t id : {4400, 4401, 4402, 4403})
        text.TextRecord(id, "line" + std::to_string(id));
    fixtures::WriteFile(Data() / "classic" / "VESSA2" / "TEXT.RSC", text.Build());
    BiogFile file = Parse(FileText("#4321\n", "1. Q\na. A.\nr0 1\n"));
    // All three marks, "#", "!" and "?", name a text record. For question 0 the first three fill
    // %q1, %q1a and %q1b in the order added. The two reputation lines cancel out, so %r2 reads as
    // unchanged.
    for (const char* line : {"#4400", "!4401", "?4402", "#4403", "r1 5", "r1 -5"})
        file.AddEffect(line, 0);
    file.AddEffect("#bad", 1);
    // The reputation macros draw on these sums, so they are worked out before the story is
    // generated.
    file.DigestRepChanges();
    const std::vector<std::string> story = file.GenerateBackstory();
    const std::string province = TextManager::Instance()->GetLocalizedText("highRock", TextCollections::Internal, false);
    const std::string unchanged =
        TextManager::Instance()->GetLocalizedText("unchanged", TextCollections::Internal, false);
    EXPECT_EQ(story, (std::vector<std::string>{"From " + province + ".", "line4400 line4401 line4402",
                                               "Merchants " + unchanged, "", "End"}));
    EXPECT_EQ(file.QTokens(0), (std::vector<int32_t>{4400, 4401, 4402, 4403})) << "a fourth is kept, unused";
}

TEST_F(BiogFileTest, NameMacrosRepeatWithinOneFile)
{
    BiogFile file = Parse(FileText("", "1. Q\na. A.\nr0 1\n"));
    MacroDataSource* source = file.GetMacroDataSource();
    // The names are drawn at random but remembered, so a story that uses a name twice speaks of
    // the same person. Each check therefore compares two calls, and the third name is also looked
    // up in the list of possible ones.
    EXPECT_EQ(source->Name(), source->Name());
    EXPECT_EQ(source->FemaleName(), source->FemaleName());
    const std::vector<std::string> imperials = {"Pellinor", "Cephren", "Uthran", "Cassivan", "Voralen", "Tarrovus"};
    EXPECT_NE(std::find(imperials.begin(), imperials.end(), *source->ImperialName()), imperials.end());
    EXPECT_EQ(source->ImperialName(), source->ImperialName());
    // Changing the document after parsing is enough to change the answer. A race without a home
    // province gives no value, not an empty name.
    document.raceTemplate.ID = 9;
    EXPECT_FALSE(source->HomeProvinceName());
}

TEST(BiogFileAffinity, TheFirstClassSharingMostSkillsWins)
{
    // Fills all twelve skill slots by repeating the given skills, so {1, 2} becomes 1, 2, 1, 2 and
    // so on. The list must not be empty, as its size is the divisor in the slot index.
    auto career = [](std::initializer_list<int> skills) {
        KMCareer c;
        KMCareer::Skills* slots[12] = {&c.PrimarySkill1, &c.PrimarySkill2, &c.PrimarySkill3, &c.MajorSkill1,
                                       &c.MajorSkill2,   &c.MajorSkill3,   &c.MinorSkill1,   &c.MinorSkill2,
                                       &c.MinorSkill3,   &c.MinorSkill4,   &c.MinorSkill5,   &c.MinorSkill6};
        auto it = skills.begin();
        for (int i = 0; i < 12; ++i)
            *slots[i] = static_cast<KMCareer::Skills>(*(it + (i % skills.size())));
        return c;
    };
    const KMCareer custom = career({1, 2, 3, 4});
    // Classes 1 and 3 are identical and so must tie. The lower index has to win, which a
    // comparison with "at least as many" would get wrong.
    EXPECT_EQ(BiogFile::GetClassAffinityIndex(custom, {career({9}), career({1, 2}), career({3, 4, 9}), career({1, 2})}),
              1);
    // With no skill shared by either class the result is index 0, so a caller gets a usable class
    // in this case too.
    EXPECT_EQ(BiogFile::GetClassAffinityIndex(custom, {career({9}), career({10})}), 0);
}

} // namespace
} // namespace km
