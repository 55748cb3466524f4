// bake-sdf-font: writes a distance-field font asset (a JSON description and
// one PNG atlas page) from a TrueType or OpenType file, for the game's
// built-in "Fonts/<name>" resources.
//
//   bake-sdf-font --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
//                 --name FONT0003-SDF --out assets/Resources/Fonts
#include "engine/AtomicFile.h"
#include "engine/Unicode.h"
#include "engine/fonts/FreeTypeFace.h"
#include "engine/fonts/SdfFontAsset.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Printable ASCII, Latin-1, Latin Extended-A and common punctuation.
std::vector<char32_t> DefaultCharacters()
{
    std::vector<char32_t> codes;
    // The gap from 127 to 159 holds only control codes, so it is skipped. The list comes to 95 +
    // 224 + 9 = 328 codes.
    for (char32_t c = 32; c <= 126; ++c)
        codes.push_back(c);
    for (char32_t c = 160; c <= 383; ++c)
        codes.push_back(c);
    for (char32_t c : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2026', U'\u20AC'})
        codes.push_back(c);
    return codes;
}

// A file that cannot be opened gives the same empty vector as an empty file, because the stream
// iterators meet at once; Bake relies on this to report an unreadable font.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns the process exit code: 0 once both files are written, 1 after printing a reason to
// stderr. The face is used to choose and order the characters and estimate the page; the asset is
// then built from the same bytes.
int Bake(const std::string& fontPath, const std::string& name, const std::string& outFolder, int32_t size,
         int32_t padding, const std::string& charactersFile)
{
    const std::vector<uint8_t> bytes = ReadFile(fontPath);
    if (bytes.empty())
    {
        std::fprintf(stderr, "bake-sdf-font: cannot read %s\n", fontPath.c_str());
        return 1;
    }
    std::vector<char32_t> codes = DefaultCharacters();
    if (!charactersFile.empty())
    {
        const std::vector<uint8_t> text = ReadFile(charactersFile);
        const std::u32string decoded =
            km::Unicode::CodePoints(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        codes.assign(decoded.begin(), decoded.end());
        // Drops line breaks, tabs and other control codes, so the characters may be spread over
        // several lines.
        std::erase_if(codes, [](char32_t c) { return c < 32; });
        codes.push_back(U'?'); // stands in for what a font lacks
    }
    std::string error;
    std::unique_ptr<km::FreeTypeFace> face = km::FreeTypeFace::Load(bytes, error);
    if (!face)
    {
        std::fprintf(stderr, "bake-sdf-font: %s: %s\n", fontPath.c_str(), error.c_str());
        return 1;
    }
    // Tallest first packs the shelves tightly; what the face lacks is left out.
    std::erase_if(codes, [&](char32_t c) { return c != U' ' && !face->HasCharacter(c); });
    // unique removes only neighbouring duplicates, so the codes must be sorted first. Code order
    // also settles ties in the stable sort below, which keeps the packing order repeatable.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    // A character without metrics counts as height 0 and goes to the end.
    std::stable_sort(codes.begin(), codes.end(), [&](char32_t a, char32_t b) {
        const auto ma = face->Metrics(a, size), mb = face->Metrics(b, size);
        return (ma ? ma->height : 0.0f) > (mb ? mb->height : 0.0f);
    });

    // The smallest square page, a power of two, that holds every glyph,
    // tried from the first one whose area the fields could fill.
    double area = 0.0;
    // Each glyph takes its padding on both sides plus 2 texels: at padding 6, a 20 x 30 glyph
    // counts as 34 x 44 = 1496.
    for (char32_t c : codes)
        if (const auto m = face->Metrics(c, size))
            area += (m->width + 2.0 * padding + 2.0) * (m->height + 2.0 * padding + 2.0);
    int32_t first = 128;
    // An area of 300000 passes over 512 (262144) and starts at 1024. The start never exceeds 4096,
    // so at least one page is tried.
    while (first < 4096 && static_cast<double>(first) * first < area)
        first *= 2;
    for (int32_t atlas = first; atlas <= 4096; atlas *= 2)
    {
        km::SdfFontSettings settings;
        // Must be the size the metrics above were taken at, or the height order and area estimate
        // would not match the glyphs.
        settings.samplingPointSize = size;
        settings.padding = padding;
        settings.atlasWidth = settings.atlasHeight = atlas;
        settings.multiAtlas = false;
        // Each attempt starts from a new asset, so nothing placed on a smaller page carries over.
        std::unique_ptr<km::SdfFontAsset> asset = km::SdfFontAsset::CreateDynamic(bytes, settings, error);
        if (!asset)
        {
            std::fprintf(stderr, "bake-sdf-font: %s: %s\n", fontPath.c_str(), error.c_str());
            return 1;
        }
        std::vector<char32_t> missing;
        // Failure is taken to mean the page is too small, and the next size is tried.
        if (!asset->TryAddCharacters(codes, missing))
            continue;
        asset->SetName(name);
        const std::filesystem::path folder(outFolder);
        try
        {
            // The page goes first: if writing it throws, no JSON is written that describes it.
            km::AtomicFile::Write(folder / km::SdfFontAsset::PageFileName(name, 0), asset->EncodePagePng(0));
            km::AtomicFile::Write(folder / (name + ".json"), asset->ToJson(name));
        }
        catch (const std::exception& e)
        {
            std::fprintf(stderr, "bake-sdf-font: %s\n", e.what());
            return 1;
        }
        std::printf("bake-sdf-font: %s: %zu glyphs of %s on a %d x %d page\n", name.c_str(), asset->glyphs().size(),
                    asset->familyName().c_str(), atlas, atlas);
        return 0;
    }
    std::fprintf(stderr, "bake-sdf-font: the glyphs of %s do not fit a 4096 x 4096 page\n", fontPath.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Writes a distance-field font asset (JSON and PNG) from a TrueType or OpenType font"};
    std::string font, name, out, characters;
    int32_t size = 45, padding = 6;
    app.add_option("--font", font, "TrueType or OpenType file")->required();
    app.add_option("--name", name, "Asset name, also the stem of its files")->required();
    app.add_option("--out", out, "Folder to write into")->required();
    app.add_option("--size", size, "Pixels per em of the distance fields")->check(CLI::Range(8, 256));
    app.add_option("--padding", padding, "Texels of distance field around each glyph")->check(CLI::Range(1, 32));
    app.add_option("--characters", characters, "UTF-8 file of the characters to bake (default: Latin)");
    // On a parse error or --help this macro returns from main, so Bake runs only with the required
    // options present and the numbers in range.
    CLI11_PARSE(app, argc, argv);
    return Bake(font, name, out, size, padding, characters);
}
