// Arbitrary bytes as a mod's manifest (its ".kmmod.json"): it reads, or is
// refused as not a manifest or as beyond the limits, never more; and what
// reads holds no more than the limits allow and writes out as a manifest
// that reads back the same.
#include "mods/core/ModInfo.h"

#include "fixtures/FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace km;

bool Within(const std::optional<std::string>& text, size_t limit) { return !text || text->size() <= limit; }

bool Within(const std::optional<std::vector<std::string>>& names, size_t count, size_t length)
{
    if (!names)
        return true;
    if (names->size() > count)
        return false;
    for (const std::string& name : *names)
        if (name.size() > length)
            return false;
    return true;
}

bool WithinLimits(const ModInfo& info)
{
    if (!Within(info.ModTitle, ModInfo::maxNameLength) || !Within(info.ModVersion, ModInfo::maxNameLength) ||
        !Within(info.ModAuthor, ModInfo::maxNameLength) || !Within(info.ContactInfo, ModInfo::maxNameLength) ||
        !Within(info.KMCore_Version, ModInfo::maxNameLength) ||
        !Within(info.ModDescription, ModInfo::maxDescriptionLength) || info.GUID.size() > ModInfo::maxNameLength ||
        !Within(info.Files, ModInfo::maxFiles, ModInfo::maxPathLength))
        return false;
    if (info.Contributes)
        for (const auto* list : {&info.Contributes->BooksMapping, &info.Contributes->QuestLists,
                                 &info.Contributes->LooseQuestsList, &info.Contributes->SpellIcons})
            if (!Within(*list, ModInfo::maxContributions, ModInfo::maxNameLength))
                return false;
    if (info.Dependencies)
    {
        if (info.Dependencies->size() > ModInfo::maxDependencies)
            return false;
        for (const ModDependency& dependency : *info.Dependencies)
            if (dependency.Name.size() > ModInfo::maxNameLength || !Within(dependency.Version, ModInfo::maxNameLength))
                return false;
    }
    return true;
}

bool SameManifest(const ModInfo& a, const ModInfo& b)
{
    return a.ModTitle == b.ModTitle && a.ModVersion == b.ModVersion && a.ModAuthor == b.ModAuthor &&
           a.ContactInfo == b.ContactInfo && a.KMCore_Version == b.KMCore_Version &&
           a.ModDescription == b.ModDescription && a.GUID == b.GUID && a.Files == b.Files &&
           a.Contributes == b.Contributes && a.Dependencies == b.Dependencies;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fixtures::QuietFuzzOutput();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<ModInfo> info;
    try
    {
        info = ModInfo::Parse(text);
    }
    catch (const ModInfo::LimitExceeded&)
    {
        return 0;
    }
    catch (const nlohmann::json::exception&)
    {
        return 0;
    }
    if (!WithinLimits(*info))
        std::abort();
    // What the mod tools would write of it reads back the same.
    const ModInfo again = ModInfo::Parse(info->ToJson().dump());
    if (!SameManifest(*info, again))
        std::abort();
    return 0;
}
