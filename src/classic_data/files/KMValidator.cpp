/*
 * Judges a folder from one listing of its file names: each kind of data gets a flag, set by
 * counting names that match a pattern or by finding a built-in resource. Where archives are to be
 * read, those whose flag is set are then checked, and a reported problem clears the flag and is
 * recorded. The overall verdict is formed last, so it takes the cleared flags into account.
 */
#include "classic_data/files/KMValidator.h"

#include "classic_data/files/CaseFreeNames.h"
#include "classic_data/files/ClassicArchiveCheck.h"
#include "classic_data/files/Utf8.h"
#include "engine/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace km {

namespace fs = std::filesystem;

namespace {

char32_t UpperAscii(char32_t c) { return c >= U'a' && c <= U'z' ? c - 32 : c; }

// Code points of UTF-8 text (bad bytes become U+FFFD), so that "?" stands
// for one character whatever its encoded length.
std::u32string CodePoints(std::string_view text)
{
    // Decoding first guarantees well-formed sequences, which is why the loop below trusts each
    // lead byte and reads the following bytes without a bounds check.
    const std::string valid = Utf8::Decode(text);
    std::u32string out;
    out.reserve(valid.size());
    for (size_t i = 0; i < valid.size();)
    {
        const auto lead = static_cast<unsigned char>(valid[i]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // The shift leaves the payload bits of the lead byte: for length 3 the mask is 0x0F. The
        // bytes E2 82 AC thus give 0x2, then 0x82, then 0x20AC.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(valid[i + k]) & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

} // namespace

bool KMValidator::FilenameMatchesPattern(std::string_view filename, std::string_view searchPattern)
{
    if (searchPattern.starts_with("*."))
    {
        // The dot stays in the ending, so "*.VID" accepts "a.vid" but not "avid". Bytes suffice
        // here, as no position has to stand for a whole character.
        const std::string_view ending = searchPattern.substr(1);
        if (filename.size() < ending.size())
            return false;
        const std::string_view tail = filename.substr(filename.size() - ending.size());
        for (size_t i = 0; i < ending.size(); ++i)
            if (UpperAscii(static_cast<unsigned char>(tail[i])) != UpperAscii(static_cast<unsigned char>(ending[i])))
                return false;
        return true;
    }

    const std::u32string name = CodePoints(filename);
    const std::u32string pattern = CodePoints(searchPattern);
    if (name.size() != pattern.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (pattern[i] != U'?' && UpperAscii(name[i]) != UpperAscii(pattern[i]))
            return false;
    return true;
}

size_t KMValidator::CountMatches(const std::vector<std::string>& fileNames, std::string_view searchPattern)
{
    return static_cast<size_t>(std::count_if(fileNames.begin(), fileNames.end(), [&](const std::string& name) {
        return FilenameMatchesPattern(name, searchPattern);
    }));
}

void KMValidator::ValidateVessa2Folder(const std::string& path, ValidationResults& results, bool requireVideos,
                                       bool readArchives)
{
    // Starting from fresh results means the early return below leaves every flag false, whatever
    // the caller passed in.
    results = ValidationResults{};
    results.PathTested = path;

    // The error_code overload reports failure instead of throwing, so a path that cannot be
    // examined counts as no folder.
    std::error_code error;
    if (path.empty() || !fs::is_directory(fs::path(path), error))
        return;
    results.FolderValid = true;

    // The same kept listing the readers resolve their file names in.
    const std::vector<std::string> fileNames = CaseFreeNames::FileNames(path);
    auto present = [&](const char* name) { return CountMatches(fileNames, name) > 0 || Resources::Exists(name); };
    // Textures must be in the folder itself; unlike the archives, they have no built-in substitute
    // here.
    results.TexturesValid = CountMatches(fileNames, textureSearchPattern) >= static_cast<size_t>(minTextureCount);
    results.ModelsValid = present(modelsFilename);
    results.BlocksValid = present(blocksFilename);
    results.MapsValid = present(mapsFilename);
    results.SoundsValid = present(soundsFilename);
    results.WoodsValid = present(woodsFilename);
    // Either enough video files lie in the folder or the one test video exists as a resource. That
    // test name is not looked for on its own in the folder.
    results.VideosValid = CountMatches(fileNames, vidSearchPattern) >= static_cast<size_t>(minVidCount) ||
                          Resources::Exists(vidAlternateTestFile);
    if (readArchives)
    {
        // The archives the world is built from. A damaged sound archive
        // is left to the sound reader, which says so once and plays nothing:
        // the game can still be played.
        const std::pair<bool*, const char*> archives[] = {
            {&results.ModelsValid, modelsFilename},
            {&results.BlocksValid, blocksFilename},
            {&results.MapsValid, mapsFilename},
            {&results.WoodsValid, woodsFilename},
        };
        // The pairs hold pointers to the flags, so clearing one through `valid` changes the
        // results directly.
        for (const auto& [valid, name] : archives)
        {
            // An archive already found absent is skipped, so it is not also listed as damaged.
            if (!*valid)
                continue;
            std::string problem = ClassicArchiveCheck::Problem(path, name);
            if (problem.empty())
                continue;
            *valid = false;
            results.DamagedArchives.push_back(DamagedArchive{name, std::move(problem)});
        }
    }

    // Videos are left out of this sum and count only when the caller requires them.
    results.AppearsValid = results.FolderValid && results.TexturesValid && results.ModelsValid &&
                           results.BlocksValid && results.MapsValid && results.SoundsValid && results.WoodsValid;
    if (requireVideos && !results.VideosValid)
        results.AppearsValid = false;
}

std::string KMValidator::DamagedArchive::Describe(const std::string& folder) const
{
    return fmt::format("The classic data folder '{0}' holds a damaged {1}: {2}", folder, FileName, Problem);
}

// The name is compared exactly, letter case included, so pass one of the file name constants. The
// pointer leads into `results` and lasts only as long as its list is unchanged.
const KMValidator::DamagedArchive* KMValidator::FindDamaged(const ValidationResults& results,
                                                          std::string_view fileName)
{
    for (const DamagedArchive& damaged : results.DamagedArchives)
        if (damaged.FileName == fileName)
            return &damaged;
    return nullptr;
}

} // namespace km
