#include "core/content/ContentServices.h"

#include "core/content/IContentReader.h"

namespace km {

std::function<std::unique_ptr<IContentReader>(const std::string&)> ContentServices::CreateContentReader;
std::function<void(float, float)> ContentServices::PruneMaterialCache;
std::function<void(float, float)> ContentServices::PruneModCaches;
std::function<std::string(std::string_view)> ContentServices::GetLocalizedText;
std::function<std::function<bool()>()> ContentServices::UnloadUnusedAssets;

std::string ContentServices::LocalizedText(std::string_view key)
{
    return GetLocalizedText ? GetLocalizedText(key) : std::string();
}

void ContentServices::Reset()
{
    CreateContentReader = nullptr;
    PruneMaterialCache = nullptr;
    PruneModCaches = nullptr;
    GetLocalizedText = nullptr;
    UnloadUnusedAssets = nullptr;
}

} // namespace km
