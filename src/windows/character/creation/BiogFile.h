#pragma once

#include "classic_data/tables/KMCareer.h"
#include "text/macros/IMacroContextProvider.h"
#include "text/macros/MacroDataSource.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

struct CharacterDocument;
class PlayerEntity;

// One biography questionnaire: twelve questions with lettered answers, each
// answer carrying effect lines. The file collects the effects of the
// answers given, sums their social-group reputation changes, builds the
// character's backstory from the text records the answers name, and answers
// the backstory macros as a macro context. Its static operations apply the
// effect lines to the player when the game starts, turn them into skill
// bonuses and find the classic class closest to a custom class.
//
// File text (lines; "short" is shorter than 2 characters): short lines
// before a question are skipped; before the first question a "#" line names
// the backstory record (default 4116 + class number). A question line is the
// text after its first "."; the next line is a second text line unless its
// first "." is at position 1 or 2. Answer lines have their first "." at
// position 1 after a letter; the answer text runs to the second ".". Each
// following line is an effect of that answer until the next answer line or
// a line of at most one character. Exactly twelve questions are read; a
// file that ends before the twelfth throws std::runtime_error naming the
// file and line. Main thread only.
class BiogFile : public IMacroContextProvider
{
public:
    static constexpr int32_t questionCount = 12;
    static constexpr int32_t socialGroupCount = 5;
    static constexpr int32_t defaultBackstoriesStart = 4116;
    static constexpr const char* biogSourceFolderName = "BIOGs";
    static constexpr int32_t skillCount = 35;
    static constexpr int32_t armorKindCount = 11;
    static constexpr int32_t weaponKindCount = 19;

    struct Answer
    {
        std::string text;
        std::vector<std::string> effects;
    };

    struct Question
    {
        static constexpr int32_t lines = 2;
        std::array<std::string, lines> text;
        std::vector<Answer> answers;
    };

    // The backstory macros: the file's reputation sums, home province,
    // names and the texts its answers chose; every other macro is the base
    // source's.
    class BiogFileMacroDataSource : public MacroDataSource
    {
    public:
        explicit BiogFileMacroDataSource(BiogFile& parent) : parent(parent) {}

        std::optional<std::string> CommonersRep() override { return parent.RepText(0); }
        std::optional<std::string> MerchantsRep() override { return parent.RepText(1); }
        std::optional<std::string> ScholarsRep() override { return parent.RepText(2); }
        std::optional<std::string> NobilityRep() override { return parent.RepText(3); }
        std::optional<std::string> UnderworldRep() override { return parent.RepText(4); }
        std::optional<std::string> HomeProvinceName() override;
        std::optional<std::string> GeographicalFeature() override;
        std::optional<std::string> Name() override;
        std::optional<std::string> FemaleName() override;
        std::optional<std::string> MaleName() override;
        std::optional<std::string> ImperialName() override;
        std::optional<std::string> Q1() override { return parent.QuestionText(0, 0); }
        std::optional<std::string> Q2() override { return parent.QuestionText(1, 0); }
        std::optional<std::string> Q3() override { return parent.QuestionText(2, 0); }
        std::optional<std::string> Q4() override { return parent.QuestionText(3, 0); }
        std::optional<std::string> Q5() override { return parent.QuestionText(4, 0); }
        std::optional<std::string> Q6() override { return parent.QuestionText(5, 0); }
        std::optional<std::string> Q7() override { return parent.QuestionText(6, 0); }
        std::optional<std::string> Q8() override { return parent.QuestionText(7, 0); }
        std::optional<std::string> Q9() override { return parent.QuestionText(8, 0); }
        std::optional<std::string> Q10() override { return parent.QuestionText(9, 0); }
        std::optional<std::string> Q11() override { return parent.QuestionText(10, 0); }
        std::optional<std::string> Q12() override { return parent.QuestionText(11, 0); }
        std::optional<std::string> Q1a() override { return parent.QuestionText(0, 1); }
        std::optional<std::string> Q2a() override { return parent.QuestionText(1, 1); }
        std::optional<std::string> Q3a() override { return parent.QuestionText(2, 1); }
        std::optional<std::string> Q4a() override { return parent.QuestionText(3, 1); }
        std::optional<std::string> Q5a() override { return parent.QuestionText(4, 1); }
        std::optional<std::string> Q6a() override { return parent.QuestionText(5, 1); }
        std::optional<std::string> Q7a() override { return parent.QuestionText(6, 1); }
        std::optional<std::string> Q8a() override { return parent.QuestionText(7, 1); }
        std::optional<std::string> Q9a() override { return parent.QuestionText(8, 1); }
        std::optional<std::string> Q10a() override { return parent.QuestionText(9, 1); }
        std::optional<std::string> Q11a() override { return parent.QuestionText(10, 1); }
        std::optional<std::string> Q12a() override { return parent.QuestionText(11, 1); }
        std::optional<std::string> Q1b() override { return parent.QuestionText(0, 2); }
        std::optional<std::string> Q2b() override { return parent.QuestionText(1, 2); }
        std::optional<std::string> Q3b() override { return parent.QuestionText(2, 2); }
        std::optional<std::string> Q4b() override { return parent.QuestionText(3, 2); }
        std::optional<std::string> Q5b() override { return parent.QuestionText(4, 2); }
        std::optional<std::string> Q6b() override { return parent.QuestionText(5, 2); }
        std::optional<std::string> Q7b() override { return parent.QuestionText(6, 2); }
        std::optional<std::string> Q8b() override { return parent.QuestionText(7, 2); }
        std::optional<std::string> Q9b() override { return parent.QuestionText(8, 2); }
        std::optional<std::string> Q10b() override { return parent.QuestionText(9, 2); }
        std::optional<std::string> Q11b() override { return parent.QuestionText(10, 2); }
        std::optional<std::string> Q12b() override { return parent.QuestionText(11, 2); }

    private:
        BiogFile& parent;
    };

    // Reads "BIOG{class:D2}T{variant}.TXT" of the biography folder for the
    // document (its classIndex and biographyIndex); throws
    // std::runtime_error naming the file when it cannot be read.
    explicit BiogFile(CharacterDocument& document);
    // Parses `text` as the file `fileName` for the document.
    BiogFile(CharacterDocument& document, const std::string& text, std::string fileName);
    ~BiogFile() override;

    // The read-only assets folder joined with "BIOGs".
    static std::filesystem::path BIOGSourceFolder();
    // "BIOG{0:D2}T{1}.TXT".
    static std::string FileName(int32_t classIndex, int32_t biographyIndex);

    const std::array<Question, questionCount>& Questions() const { return questions; }
    const std::vector<std::string>& AnswerEffects() const { return answerEffects; }
    int32_t BackstoryId() const { return backstoryId; }
    const std::array<int16_t, socialGroupCount>& ChangedReputations() const { return changedReputations; }
    // The backstory records chosen for question index 0..11 (Q1Tokens to Q12Tokens).
    const std::vector<int32_t>& QTokens(int32_t questionIndex) const { return qTokens.at(questionIndex); }
    void SetQTokens(int32_t questionIndex, std::vector<int32_t> value) { qTokens.at(questionIndex) = std::move(value); }
    const std::string& FileName() const { return fileName; }
    CharacterDocument& Document() const { return characterDocument; }

    // Appends one effect line; a "#", "!" or "?" line gets a blank and the
    // question index appended. A question index outside 0..11 is logged and
    // the line skipped.
    void AddEffect(const std::string& effect, int32_t questionIndex);
    // Sums the social-group lines ("r0".."r4") into ChangedReputations.
    void DigestRepChanges();
    // The backstory lines: fills the question token lists from the text
    // lines, then lays out the backstory record with this file as macro context.
    std::vector<std::string> GenerateBackstory();

    MacroDataSource* GetMacroDataSource() override;

    // --- applying effects (static) ---
    // Applies each line in order; nothing for none.
    static void ApplyEffects(const std::vector<std::string>* effects, PlayerEntity& player);
    static void ApplyEffects(const std::vector<std::string>& effects, PlayerEntity& player)
    {
        ApplyEffects(&effects, player);
    }
    // Applies one line; a line that does not parse is logged and changes nothing.
    static void ApplyPlayerEffect(PlayerEntity& player, const std::string& effect);
    // The summed skill adjustments by skill number; none for none.
    static std::optional<std::array<int32_t, skillCount>> GetSkillEffects(const std::vector<std::string>* effects);
    // Weapon materials 0..9 to armour materials 512..521; -1 otherwise.
    static int32_t WeaponToArmorMaterialType(int32_t weaponMaterial);
    // The position of the first class whose twelve skills share most with
    // the custom career's; 0 when none shares one.
    static int32_t GetClassAffinityIndex(const KMCareer& custom, const std::vector<KMCareer>& classes);

private:
    void Parse(const std::string& text);
    std::optional<std::string> RepText(int32_t group) const;
    std::optional<std::string> QuestionText(int32_t questionIndex, size_t entry) const;
    // The seed of the file's name macros, fixed for the object's life.
    uint32_t NameSeed() const;

    std::string questionsStr;
    std::array<Question, questionCount> questions;
    std::array<int16_t, socialGroupCount> changedReputations{};
    std::vector<std::string> answerEffects;
    CharacterDocument& characterDocument;
    int32_t backstoryId = 0;
    std::array<std::vector<int32_t>, questionCount> qTokens;
    std::string fileName;
    std::unique_ptr<BiogFileMacroDataSource> macroDataSource;
};

} // namespace km
