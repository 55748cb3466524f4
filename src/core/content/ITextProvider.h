#pragma once

#include "classic_data/tables/ArmorMaterialTypes.h"
#include "classic_data/tables/KMCareer.h"
#include "classic_data/tables/WeaponMaterialTypes.h"
#include "classic_data/text/TextFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace km {

// Where the game's texts come from: classic text records as tokens (the
// localized string first, then TEXT.RSC), the names of skills, attributes
// and materials, and the localized-string look-up through which every
// string table is read. The content root holds the current provider; a
// replacement provider re-sources every text of the game.
class ITextProvider
{
public:
    using Tokens = std::vector<TextFile::Token>;

    virtual ~ITextProvider() = default;

    // The record as tokens; none when no source has it.
    virtual std::optional<Tokens> GetRSCTokens(int32_t id) = 0;
    // The localized string of a key of the RSC collection as tokens; none when absent.
    virtual std::optional<Tokens> GetRSCTokens(const std::string& id) = 0;
    // One subrecord of the record, chosen at random (the classic generator
    // when `kmRand`); none when the record is absent.
    virtual std::optional<Tokens> GetRandomTokens(int32_t id, bool kmRand) = 0;
    // Each line as a Text token followed by `formatting`, then EndOfRecord.
    virtual Tokens CreateTokens(TextFile::Formatting formatting, const std::vector<std::string>& lines) = 0;
    // The text of the record's first token; empty when there is none.
    virtual std::string GetText(int32_t id) = 0;
    // The text of one Text token of the record, chosen at random; empty when there is none.
    virtual std::string GetRandomText(int32_t id) = 0;
    virtual std::string GetWeaponMaterialName(WeaponMaterialTypes material) = 0;
    virtual std::string GetArmorMaterialName(ArmorMaterialTypes material) = 0;
    virtual std::string GetSkillName(KMCareer::Skills skill) = 0;
    // One character-sheet line: name, live value and governing attribute.
    virtual Tokens GetSkillSummary(KMCareer::Skills skill, int32_t startPosition) = 0;
    virtual std::string GetStatName(KMCareer::Stats stat) = 0;
    virtual std::string GetAbbreviatedStatName(KMCareer::Stats stat) = 0;
    // The record id of the attribute's description; -1 for no attribute.
    virtual int32_t GetStatDescriptionTextID(KMCareer::Stats stat) = 0;
    // The name of an enemy that a mod adds; none for the built-in ones.
    virtual std::optional<std::string> GetCustomEnemyName(int32_t enemyId) = 0;
    // The text of key `id` in string table `collection` of the selected
    // locale; false (and `result` empty) when there is none.
    virtual bool GetLocalizedString(const std::string& collection, const std::string& id, std::string& result) = 0;
    virtual void EnableLocalizedStringDebug(bool enable) = 0;
};

} // namespace km
