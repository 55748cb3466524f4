/*
 * Tests a package by going through the steps of listing it: open the archive, find the manifest,
 * check its size, read it, parse it and look for a title. The first step that fails decides the
 * message, and an empty string means that all of them passed.
 */
#include "mods/core/ModPackageCheck.h"

#include "classic_data/files/TextCase.h"
#include "mods/core/AssetPackage.h"
#include "mods/core/ModInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace km {
namespace {

// The reader's message without its "[json.exception.parse_error.101] " tag.
std::string Plain(const std::string& message)
{
    // "[json.exception.parse_error.101] parse error" becomes "parse error". A message with no
    // closing "] " is returned whole.
    if (message.starts_with("[json.exception."))
        if (const size_t end = message.find("] "); end != std::string::npos)
            return message.substr(end + 2);
    return message;
}

} // namespace

std::string ModPackageCheck::Problem(const std::string& path)
{
    std::string error;
    const std::unique_ptr<AssetPackage> package = AssetPackage::Open(path, error);
    if (!package)
        return error.empty() ? std::string("it is not a mod package") : error;
    const std::vector<AssetPackage::Entry>& entries = package->Entries();
    // The first matching entry in package order is the one tested; later manifests are not looked
    // at.
    const auto manifest = std::find_if(entries.begin(), entries.end(), [](const AssetPackage::Entry& entry) {
        return TextCase::EndsWithIgnoreCase(entry.path, ".kmmod.json");
    });
    if (manifest == entries.end())
        return "it holds no mod manifest (a \".kmmod.json\" file)";
    try
    {
        // Goes by the size the entry lists, so that a manifest over the limit is turned down
        // before its contents are read.
        ModInfo::CheckManifestSize(manifest->size);
        const std::optional<std::string> text = package->Read(*manifest, error);
        if (!text)
            return fmt::format("its manifest {0} cannot be read: {1}", manifest->path, error);
        const ModInfo info = ModInfo::Parse(*text);
        if (!info.ModTitle || info.ModTitle->empty())
            return fmt::format("its manifest {0} gives the mod no \"ModTitle\"", manifest->path);
    }
    catch (const ModInfo::LimitExceeded& failure)
    {
        // Caught ahead of std::exception so that the limit's message directly follows the path,
        // without being called an invalid manifest.
        return fmt::format("its manifest {0} {1}", manifest->path, failure.what());
    }
    catch (const std::exception& failure)
    {
        return fmt::format("its manifest {0} is not a valid manifest: {1}", manifest->path, Plain(failure.what()));
    }
    return {};
}

} // namespace km
