/*
 * Holds the table that tells, for each C++ asset type, which file kinds it can be made from, how
 * to build it from a file's bytes and how to copy it. Find hands out an entry by type, and
 * TypeOfKind gives the default type for a kind. Objects travel as shared_ptr<void>, so a function
 * of an entry must be given an object of that entry's own type. Audio and video go through a file
 * in the mod's cache folder, and scene objects stay owned by the scene.
 */
#include "mods/core/ModAssetLoaders.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/StbImage.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureArray.h"
#include "engine/scene/SceneObject.h"
#include "mods/core/Mod.h"
#include "mods/core/ModMaterialReader.h"
#include "mods/core/ModTemplateReader.h"
#include "mods/core/ReplacementPictureLimit.h"
#include "mods/core/TextAsset.h"
#include "mods/core/VideoAsset.h"

#include <fstream>
#include <map>
#include <span>
#include <stdexcept>

namespace km {
namespace {

// The cast from void is unchecked: T must be the type the object was created as, and the pointer
// must not be null. How deep the copy goes is up to T's copy constructor.
template <typename T>
std::shared_ptr<void> CopyOf(const std::shared_ptr<void>& object)
{
    return std::make_shared<T>(*std::static_pointer_cast<T>(object));
}

// The file's name less its kind's ending, letter case kept.
std::string NameOf(const AssetPackage::Entry& entry)
{
    const size_t slash = entry.path.rfind('/');
    std::string name = slash == std::string::npos ? entry.path : entry.path.substr(slash + 1);
    // EndingOf returns a view into name, so its size is taken before resize shortens the string.
    // "Sky/Tree.Material.json" becomes "Tree".
    name.resize(name.size() - ModAssetKinds::EndingOf(name).size());
    return name;
}

// Writes a file of the package into the mod's cache folder (players and
// streams read files) and returns its path.
std::filesystem::path WriteToCache(Mod& mod, const AssetPackage::Entry& entry, const std::string& bytes)
{
    const std::filesystem::path folder = mod.TemporaryCacheDirectory();
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / entry.fileName;
    // The bytes go to a neighbouring file first, so a write that throws leaves an earlier file at
    // the final path as it was.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The inner block ends the stream's life, because the file has to be closed before it is
        // renamed; Windows can refuse to rename an open one.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + temporary.string());
    }
    // Replaces a file left at this path by an earlier load.
    std::filesystem::rename(temporary, path);
    return path;
}

// Each entry lists, in order, the accepted kinds, the loading function, the copying function and
// the lifetime function, which is empty except for scene objects. The map keeps one entry per
// type, and emplace ignores a second one for the same type.
std::map<std::type_index, ModAssetLoader> MakeLoaders()
{
    std::map<std::type_index, ModAssetLoader> loaders;
    // Materials and texture arrays are JSON, so they can be asked for as text too; templates are
    // not in this list.
    loaders.emplace(typeid(TextAsset),
                    ModAssetLoader{{ModAssetKind::Text, ModAssetKind::Bytes, ModAssetKind::Material,
                                    ModAssetKind::TextureArray},
                                   [](Mod&, const AssetPackage::Entry& entry, std::string bytes) {
                                       return std::make_shared<TextAsset>(TextAsset{entry.fileName, std::move(bytes)});
                                   },
                                   &CopyOf<TextAsset>, {}});
    loaders.emplace(typeid(Texture2D),
                    ModAssetLoader{{ModAssetKind::Texture},
                                   [](Mod&, const AssetPackage::Entry& entry, std::string bytes) -> std::shared_ptr<void> {
                                       // Starts as one pixel because LoadImage fills an existing
                                       // texture.
                                       auto texture = std::make_shared<Texture2D>(1, 1);
                                       std::string error;
                                       const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
                                       // The span only views bytes, which live until this function
                                       // returns, so the picture data is not copied here.
                                       const std::span<const uint8_t> image(data, bytes.size());
                                       // Refused from its header, before it is decoded.
                                       int width = 0, height = 0, channels = 0;
                                       // A small file can unpack to a huge picture: 20000 by 20000
                                       // pixels at four bytes each take 1.6 GB. When the header
                                       // cannot be read, the size check is skipped and LoadImage
                                       // decides.
                                       if (stb::ImageInfo(image, width, height, channels))
                                           if (const std::string problem =
                                                   ReplacementPictureLimit::Problem(width, height);
                                               !problem.empty())
                                               throw std::runtime_error(entry.path + ": " + problem);
                                       if (!texture->LoadImage(image, &error))
                                           throw std::runtime_error(entry.path + ": " + error);
                                       return texture;
                                   },
                                   &CopyOf<Texture2D>, {}});
    loaders.emplace(typeid(Material),
                    ModAssetLoader{{ModAssetKind::Material},
                                   [](Mod& mod, const AssetPackage::Entry& entry, std::string bytes) {
                                       return ModMaterialReader::ReadMaterial(mod, NameOf(entry), bytes);
                                   },
                                   &CopyOf<Material>, {}});
    loaders.emplace(typeid(TextureArray),
                    ModAssetLoader{{ModAssetKind::TextureArray},
                                   [](Mod& mod, const AssetPackage::Entry& entry, std::string bytes) {
                                       return ModMaterialReader::ReadTextureArray(mod, NameOf(entry), bytes);
                                   },
                                   &CopyOf<TextureArray>, {}});
    loaders.emplace(typeid(AudioClip),
                    ModAssetLoader{{ModAssetKind::Audio},
                                   [](Mod& mod, const AssetPackage::Entry& entry, std::string bytes) -> std::shared_ptr<void> {
                                       // The clip gets a path instead of the bytes, so the file in
                                       // the cache folder has to stay while the clip streams from
                                       // it.
                                       return AudioClip::Stream(entry.shortName, WriteToCache(mod, entry, bytes));
                                   },
                                   // A clip's samples never change: the copy is the clip.
                                   [](const std::shared_ptr<void>& clip) { return clip; }, {}});
    loaders.emplace(typeid(VideoAsset),
                    ModAssetLoader{{ModAssetKind::Video},
                                   [](Mod& mod, const AssetPackage::Entry& entry, std::string bytes) {
                                       // The asset carries the path of the written file, so a copy
                                       // made by CopyOf refers to the same file.
                                       return std::make_shared<VideoAsset>(
                                           VideoAsset{entry.fileName, WriteToCache(mod, entry, bytes)});
                                   },
                                   &CopyOf<VideoAsset>, {}});
    loaders.emplace(typeid(SceneObject),
                    ModAssetLoader{{ModAssetKind::Template},
                                   [](Mod& mod, const AssetPackage::Entry& entry, std::string bytes) -> std::shared_ptr<void> {
                                       // The empty deleter means that dropping the last pointer
                                       // destroys nothing, and also that holding one does not keep
                                       // the object alive.
                                       SceneObject* object = ModTemplateReader::Read(mod, entry.shortName, bytes);
                                       // The scene owns the object; the cache only points at it.
                                       return std::shared_ptr<SceneObject>(object, [](SceneObject*) {});
                                   },
                                   [](const std::shared_ptr<void>& object) -> std::shared_ptr<void> {
                                       // The cast is valid because the pointer was stored as a
                                       // SceneObject. The copy is switched on whatever the
                                       // template's own state, and it belongs to the scene as
                                       // well, so releasing the returned pointer does not remove
                                       // it.
                                       SceneObject* copy = static_cast<SceneObject*>(object.get())->Clone();
                                       copy->SetActive(true);
                                       return std::shared_ptr<SceneObject>(copy, [](SceneObject*) {});
                                   },
                                   [](const std::shared_ptr<void>& object) {
                                       // The pointer cannot tell when the scene destroys the
                                       // object; LoadedAsset::Exists reads this lifetime to find
                                       // out.
                                       return static_cast<SceneObject*>(object.get())->Lifetime();
                                   }});
    return loaders;
}

} // namespace

// Matches the exact type, so a class derived from a listed one gives nullptr. The table is built
// on the first call and not changed afterwards, so the returned pointer stays valid until the
// program ends.
const ModAssetLoader* ModAssetLoaders::Find(std::type_index type)
{
    static const std::map<std::type_index, ModAssetLoader> loaders = MakeLoaders();
    const auto found = loaders.find(type);
    return found == loaders.end() ? nullptr : &found->second;
}

// Must agree with MakeLoaders: the type returned for a kind has to list that kind in its entry.
// Text and Bytes share the default, so "song.mid" is loaded as a TextAsset holding its raw bytes.
std::type_index ModAssetLoaders::TypeOfKind(ModAssetKind kind)
{
    switch (kind)
    {
    case ModAssetKind::Texture: return typeid(Texture2D);
    case ModAssetKind::Audio: return typeid(AudioClip);
    case ModAssetKind::Video: return typeid(VideoAsset);
    case ModAssetKind::Template: return typeid(SceneObject);
    case ModAssetKind::Material: return typeid(Material);
    case ModAssetKind::TextureArray: return typeid(TextureArray);
    default: return typeid(TextAsset);
    }
}

} // namespace km
