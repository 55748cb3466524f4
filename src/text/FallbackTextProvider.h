/*
 * Lets text providers be stacked: a subclass answers some requests itself and leaves the others to
 * the provider it holds. As the held provider may be of this kind too, several layers can be
 * chained, the outermost being asked first.
 */
#pragma once

#include "core/content/ITextProvider.h"

#include <memory>

namespace km {

// Base of replacement text providers: forwards every operation to the
// wrapped provider, so a subclass overrides only what it changes.
class FallbackTextProvider : public ITextProvider
{
public:
    explicit FallbackTextProvider(std::shared_ptr<ITextProvider> fallback);

    const std::shared_ptr<ITextProvider>& FallbackProvider() const { return fallback; }

    std::optional<Tokens> GetRSCTokens(int32_t id) override;
    // Overriding just one of the two GetRSCTokens overloads hides the other when called through
    // the subclass's type, unless a using declaration brings it back.
    std::optional<Tokens> GetRSCTokens(const std::string& id) override;
    std::optional<Tokens> GetRandomTokens(int32_t id, bool kmRand) override;
    Tokens CreateTokens(TextFile::Formatting formatting, const std::vector<std::string>& lines) override;
    std::string GetText(int32_t id) override;
    std::string GetRandomText(int32_t id) override;
    std::string GetWeaponMaterialName(WeaponMaterialTypes material) override;
    std::string GetArmorMaterialName(ArmorMaterialTypes material) override;
    std::string GetSkillName(KMCareer::Skills skill) override;
    Tokens GetSkillSummary(KMCareer::Skills skill, int32_t startPosition) override;
    std::string GetStatName(KMCareer::Stats stat) override;
    std::string GetAbbreviatedStatName(KMCareer::Stats stat) override;
    int32_t GetStatDescriptionTextID(KMCareer::Stats stat) override;
    std::optional<std::string> GetCustomEnemyName(int32_t enemyId) override;
    bool GetLocalizedString(const std::string& collection, const std::string& id, std::string& result) override;
    void EnableLocalizedStringDebug(bool enable) override;

protected:
    // Shared ownership keeps the wrapped provider alive as long as this object. Subclasses may
    // call it directly, but must not leave it null.
    std::shared_ptr<ITextProvider> fallback;
};

} // namespace km
