/*
 * Keeps the hooks through which the core calls into subsystems above it, and supplies the
 * fallbacks that apply while a text hook is empty. Four hooks have a wrapper that tests them
 * first; the others are bare, and calling an empty std::function throws std::bad_function_call.
 * All of them are process-wide static members without a lock, so assigning one must not overlap
 * with a call from another thread.
 */
#include "core/content/ContentServices.h"

#include "core/content/IContentReader.h"
#include "core/content/ITextProvider.h"
#include "utility/HookLedger.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

std::function<std::unique_ptr<IContentReader>(const std::string&)> ContentServices::CreateContentReader;
std::function<void(float, float)> ContentServices::PruneMaterialCache;
std::function<void(float, float)> ContentServices::PruneModCaches;
std::function<std::string(std::string_view)> ContentServices::GetLocalizedText;
std::function<std::function<bool()>()> ContentServices::UnloadUnusedAssets;
std::function<ContentServices::TextList(std::string_view, bool)> ContentServices::GetLocalizedTextList;
std::function<std::shared_ptr<ITextProvider>()> ContentServices::CreateTextProvider;
std::function<std::string(int32_t)> ContentServices::GetLocalizedRegionName;
std::function<std::string(int32_t, const std::string&)> ContentServices::GetLocalizedLocationName;

std::string ContentServices::LocalizedText(std::string_view key)
{
    return GetLocalizedText ? GetLocalizedText(key) : std::string();
}

ContentServices::TextList ContentServices::LocalizedTextList(std::string_view key, bool exception)
{
    // A registered hook decides alone what a missing list does; the throw and the nullptr below
    // apply only while no hook is set.
    if (GetLocalizedTextList)
        return GetLocalizedTextList(key, exception);
    if (exception)
        throw std::runtime_error(fmt::format("{0} array text not found", key));
    return nullptr;
}

std::string ContentServices::LocalizedRegionName(int32_t regionIndex, const std::string& classicName)
{
    // The region hook gets the index alone, so classicName plays no part once a hook is set. The
    // location hook is also handed the classic name as its fallback.
    return GetLocalizedRegionName ? GetLocalizedRegionName(regionIndex) : classicName;
}

std::string ContentServices::LocalizedLocationName(int32_t mapId, const std::string& classicName)
{
    return GetLocalizedLocationName ? GetLocalizedLocationName(mapId, classicName) : classicName;
}

void ContentServices::Reset()
{
    // Assigning nullptr also destroys whatever the hook had captured. A new hook needs its own
    // line here, or it would stay registered after a reset.
    CreateContentReader = nullptr;
    PruneMaterialCache = nullptr;
    PruneModCaches = nullptr;
    GetLocalizedText = nullptr;
    UnloadUnusedAssets = nullptr;
    GetLocalizedTextList = nullptr;
    CreateTextProvider = nullptr;
    GetLocalizedRegionName = nullptr;
    GetLocalizedLocationName = nullptr;
}

void ContentServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("CreateContentReader", CreateContentReader);
    ledger.Add("PruneMaterialCache", PruneMaterialCache);
    ledger.Add("PruneModCaches", PruneModCaches);
    ledger.Add("GetLocalizedText", GetLocalizedText);
    ledger.Add("GetLocalizedTextList", GetLocalizedTextList);
    ledger.Add("GetLocalizedRegionName", GetLocalizedRegionName);
    ledger.Add("GetLocalizedLocationName", GetLocalizedLocationName);
    ledger.Add("CreateTextProvider", CreateTextProvider);
    ledger.Add("UnloadUnusedAssets", UnloadUnusedAssets);
}

} // namespace km
