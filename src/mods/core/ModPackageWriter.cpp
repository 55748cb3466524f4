#include "mods/core/ModPackageWriter.h"

#include "engine/json/JsonText.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace km {
namespace {

// Stands in for a NUL while libzip writes the name; patched in afterwards.
constexpr char NulStandIn = '\x01';

bool EndsWith(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

} // namespace

void ModPackageWriter::Add(std::string name, std::string bytes, bool link)
{
    // Names are not compared here; a duplicate only fails in Write, where libzip refuses to add
    // the second one.
    entries_.push_back({std::move(name), std::move(bytes), link});
}

void ModPackageWriter::Write(const fs::path& path) const
{
    const fs::path temporary = path.string() + ".tmp";
    fs::remove(temporary);
    int error = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create mod package " + temporary.string());
    bool patchNul = false;
    for (const Entry& entry : entries_)
    {
        std::string name = entry.name;
        if (name.find('\0') != std::string::npos)
        {
            std::replace(name.begin(), name.end(), '\0', NulStandIn);
            patchNul = true;
        }
        // The last argument 0 leaves the bytes owned by the entry. libzip neither copies nor frees
        // them and reads them only in zip_close, so `entries_` must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        // ZIP_FL_ENC_RAW stores the name's bytes as given, without interpreting their encoding.
        const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_RAW) : -1;
        if (index < 0)
        {
            // The archive takes over a source only when the add succeeds, so after a failure it
            // must be freed here.
            if (source)
                zip_source_free(source);
            // Copied before zip_discard, because the text belongs to the archive that call frees.
            const std::string message = zip_strerror(archive);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name + " to mod package: " + message);
        }
        // The upper 16 bits of the external attributes hold the Unix mode: S_IFLNK | 0777 is
        // 0xA1FF, stored as 0xA1FF0000.
        if (entry.link)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    // The file is really written here. A failed zip_close leaves the archive allocated, hence the
    // discard.
    if (zip_close(archive) != 0)
    {
        const std::string message = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("cannot write mod package " + temporary.string() + ": " + message);
    }
    if (patchNul)
    {
        // Only the names change: their stand-ins become NULs where they
        // stand in the local headers and the central directory.
        std::string bytes;
        {
            // The inner block closes this stream before the same file is truncated for writing.
            std::ifstream in(temporary, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            bytes = text.str();
        }
        for (const Entry& entry : entries_)
        {
            if (entry.name.find('\0') == std::string::npos)
                continue;
            std::string standIn = entry.name;
            std::replace(standIn.begin(), standIn.end(), '\0', NulStandIn);
            for (size_t at = bytes.find(standIn); at != std::string::npos; at = bytes.find(standIn, at + 1))
                bytes.replace(at, standIn.size(), entry.name);
        }
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The temporary lies in the target's own folder, so this is a rename within one directory that
    // replaces an old package.
    fs::rename(temporary, path);
}

void ModPackageWriter::PackFolder(const fs::path& sourceFolder, const fs::path& outPath)
{
    if (!fs::is_directory(sourceFolder))
        throw std::runtime_error("no folder " + sourceFolder.string());
    // All paths are collected before any file is read, since the manifest has to list every one of
    // them, itself included.
    std::vector<std::string> paths;
    for (const auto& file : fs::recursive_directory_iterator(sourceFolder))
        if (file.is_regular_file())
            paths.push_back(fs::relative(file.path(), sourceFolder).generic_string());
    // Directory iteration has no fixed order; sorting gives the same entry order and "Files" list
    // for the same set of paths.
    std::sort(paths.begin(), paths.end());
    ModPackageWriter writer;
    for (const std::string& relative : paths)
    {
        std::ifstream in(sourceFolder / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string bytes = text.str();
        if (EndsWith(relative, ".kmmod.json"))
        {
            // ordered_json keeps the manifest's members in their written order. Malformed JSON
            // throws here, before anything is written to `outPath`.
            nlohmann::ordered_json manifest = JsonText::ParseValue<nlohmann::ordered_json>(bytes);
            manifest["Files"] = paths;
            bytes = manifest.dump(4);
        }
        writer.Add(relative, std::move(bytes));
    }
    if (outPath.has_parent_path())
        fs::create_directories(outPath.parent_path());
    writer.Write(outPath);
}

} // namespace km
