#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Texture2D;

// The spell icon packs one enabled mod contributes: the names its manifest
// lists and how to fetch each pack's atlas (the texture asset of that name)
// and metadata (the text asset of that name plus ".json"); a fetch answers
// none when the mod lacks the asset.
struct ModSpellIconPackSource
{
    std::string modTitle;
    std::vector<std::string> packNames;
    std::function<std::shared_ptr<Texture2D>(const std::string& name)> atlas;
    std::function<std::optional<std::string>(const std::string& name)> metadata;
};

} // namespace km
