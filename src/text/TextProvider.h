#pragma once

#include "classic_data/text/TextFile.h"
#include "core/content/ITextProvider.h"

#include <string>

namespace km {

// The working text provider: a record is the localized string of its id in
// the runtime RSC collection (markup turned into tokens), else the record of
// TEXT.RSC in the classic data folder, which is read into memory at the
// first record the store does not answer. Names of skills, attributes and
// materials are localized strings of fixed keys of the internal collection.
class TextProvider : public ITextProvider
{
public:
    std::optional<Tokens> GetRSCTokens(int32_t id) override;
    std::optional<Tokens> GetRSCTokens(const std::string& id) override;
    std::optional<Tokens> GetRandomTokens(int32_t id, bool kmRand) override;
    Tokens CreateTokens(TextFile::Formatting formatting, const std::vector<std::string>& lines) override;
    std::string GetText(int32_t id) override;
    std::string GetRandomText(int32_t id) override;
    bool GetLocalizedString(const std::string& collection, const std::string& id, std::string& result) override;

    std::string GetWeaponMaterialName(WeaponMaterialTypes material) final;
    std::string GetArmorMaterialName(ArmorMaterialTypes material) final;
    std::string GetSkillName(KMCareer::Skills skill) final;
    Tokens GetSkillSummary(KMCareer::Skills skill, int32_t startPosition) final;
    std::string GetStatName(KMCareer::Stats stat) final;
    std::string GetAbbreviatedStatName(KMCareer::Stats stat) final;
    int32_t GetStatDescriptionTextID(KMCareer::Stats stat) final;
    std::optional<std::string> GetCustomEnemyName(int32_t enemyId) final;
    void EnableLocalizedStringDebug(bool enable) final;

    bool LocalizedStringDebug() const { return localizedStringDebug; }

protected:
    // The TEXT.RSC reader; nullptr when the file cannot be loaded from the
    // current data folder (reported once per folder).
    const TextFile* RscFile();

    TextFile rscFile;
    bool localizedStringDebug = false;

private:
    std::string NameOf(const char* key);

    // The data folder whose TEXT.RSC failed to load, so it is not tried again.
    std::string failedRscFolder;
    bool rscFailed = false;
};

} // namespace km
