#pragma once

#include "mods/core/AssetPackage.h"
#include "mods/core/LoadedAsset.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace km {

class Mod;

// How each asset type is made from a package's file: the kinds of file it
// reads, the reading, the copy a caller gets with `clone`, and the object's
// lifetime where other code may destroy it (templates). The types: TextAsset
// (text and bytes files), Texture2D (".png"), AudioClip (".wav .ogg", written
// to the mod's cache folder and streamed from there), VideoAsset (".mp4",
// the same), SceneObject (templates, ".template.json"), Material
// (".material.json") and TextureArray (".texarray.json").
struct ModAssetLoader
{
    std::vector<ModAssetKind> kinds;
    // Throws or returns nullptr when the file is not such an asset.
    std::function<std::shared_ptr<void>(Mod& mod, const AssetPackage::Entry& entry, std::string bytes)> load;
    std::function<std::shared_ptr<void>(const std::shared_ptr<void>& object)> clone;
    std::function<std::shared_ptr<const ObjectLifetime>(const std::shared_ptr<void>& object)> lifetime;
};

struct ModAssetLoaders
{
    static const ModAssetLoader* Find(std::type_index type);
    // The type an untyped load of a file of that kind makes.
    static std::type_index TypeOfKind(ModAssetKind kind);
};

} // namespace km
