/*
 * Passes text requests on to another provider, with the same arguments and the unchanged answer.
 * The constructor refuses a null provider, so the forwarding methods use the pointer without
 * testing it. A forwarded call runs wholly inside the wrapped provider: what that provider calls
 * on itself does not come back to a subclass's overrides here. A subclass that changes one lookup
 * must therefore also override the related ones that should show the change.
 */
#include "text/FallbackTextProvider.h"

#include <stdexcept>

namespace km {

FallbackTextProvider::FallbackTextProvider(std::shared_ptr<ITextProvider> fallback) : fallback(std::move(fallback))
{
    // The parameter has the member's name and has already been moved from, so the test needs
    // "this->" to see the stored pointer.
    if (!this->fallback)
        throw std::invalid_argument("FallbackTextProvider needs a provider to fall back to.");
}

std::optional<ITextProvider::Tokens> FallbackTextProvider::GetRSCTokens(int32_t id)
{
    return fallback->GetRSCTokens(id);
}

std::optional<ITextProvider::Tokens> FallbackTextProvider::GetRSCTokens(const std::string& id)
{
    return fallback->GetRSCTokens(id);
}

std::optional<ITextProvider::Tokens> FallbackTextProvider::GetRandomTokens(int32_t id, bool kmRand)
{
    return fallback->GetRandomTokens(id, kmRand);
}

ITextProvider::Tokens FallbackTextProvider::CreateTokens(TextFile::Formatting formatting,
                                                         const std::vector<std::string>& lines)
{
    return fallback->CreateTokens(formatting, lines);
}

// An override of GetRSCTokens in a subclass has no effect on this text, which the wrapped provider
// makes by its own means.
std::string FallbackTextProvider::GetText(int32_t id)
{
    return fallback->GetText(id);
}

std::string FallbackTextProvider::GetRandomText(int32_t id)
{
    return fallback->GetRandomText(id);
}

std::string FallbackTextProvider::GetWeaponMaterialName(WeaponMaterialTypes material)
{
    return fallback->GetWeaponMaterialName(material);
}

std::string FallbackTextProvider::GetArmorMaterialName(ArmorMaterialTypes material)
{
    return fallback->GetArmorMaterialName(material);
}

std::string FallbackTextProvider::GetSkillName(KMCareer::Skills skill)
{
    return fallback->GetSkillName(skill);
}

ITextProvider::Tokens FallbackTextProvider::GetSkillSummary(KMCareer::Skills skill, int32_t startPosition)
{
    return fallback->GetSkillSummary(skill, startPosition);
}

std::string FallbackTextProvider::GetStatName(KMCareer::Stats stat)
{
    return fallback->GetStatName(stat);
}

std::string FallbackTextProvider::GetAbbreviatedStatName(KMCareer::Stats stat)
{
    return fallback->GetAbbreviatedStatName(stat);
}

int32_t FallbackTextProvider::GetStatDescriptionTextID(KMCareer::Stats stat)
{
    return fallback->GetStatDescriptionTextID(stat);
}

std::optional<std::string> FallbackTextProvider::GetCustomEnemyName(int32_t enemyId)
{
    return fallback->GetCustomEnemyName(enemyId);
}

// The wrapped provider writes straight into the caller's string, and its return value is passed on
// as it is.
bool FallbackTextProvider::GetLocalizedString(const std::string& collection, const std::string& id,
                                              std::string& result)
{
    return fallback->GetLocalizedString(collection, id, result);
}

void FallbackTextProvider::EnableLocalizedStringDebug(bool enable)
{
    fallback->EnableLocalizedStringDebug(enable);
}

} // namespace km
