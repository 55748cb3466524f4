#pragma once

#include "engine/fonts/SdfGlyph.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class FreeTypeFace;
class Texture2D;

// How a dynamic font asset renders its glyphs.
struct SdfFontSettings
{
    int32_t samplingPointSize = 45; // pixels per em the fields are rendered at
    int32_t padding = 6;            // texels of distance field around each glyph
    int32_t atlasWidth = 4096;
    int32_t atlasHeight = 4096;
    bool multiAtlas = true; // a full page opens another
};

// A signed-distance-field font: face metrics, a table of glyphs and the atlas
// pages that hold their distance fields (alpha channel, 0.5 on the outline,
// higher inside; colour white). Built-in assets are read from a JSON
// description with PNG pages; a dynamic asset made from a TrueType or
// OpenType file renders glyphs with FreeType when characters are added.
// Main thread only.
class SdfFontAsset
{
public:
    // From font bytes, or nullptr with the reason in `error`.
    static std::unique_ptr<SdfFontAsset> CreateDynamic(std::vector<uint8_t> fontBytes, const SdfFontSettings& settings,
                                                       std::string& error);
    // The built-in asset `resourcePath` ("Fonts/FONT0003-SDF"): the JSON
    // resource of that name and the PNG pages it names beside it. nullptr
    // when there is none; a broken one is logged as an error.
    static std::unique_ptr<SdfFontAsset> LoadResource(std::string_view resourcePath);
    // From a JSON description and its page pictures (PNG or JPEG bytes, in
    // the order the description names them); throws std::runtime_error with
    // the reason for bad data.
    static std::unique_ptr<SdfFontAsset> FromJson(std::string_view json, std::span<const std::vector<uint8_t>> pages);
    ~SdfFontAsset();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& familyName() const { return familyName_; }
    float pointSize() const { return pointSize_; }
    // The pen line (0: the glyphs' offsets are measured from the baseline).
    float baseline() const { return baseline_; }
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }
    int32_t padding() const { return padding_; }
    int32_t atlasWidth() const { return atlasWidth_; }
    int32_t atlasHeight() const { return atlasHeight_; }
    bool isDynamic() const { return face_ != nullptr; }

    int32_t pageCount() const { return static_cast<int32_t>(pages_.size()); }
    Texture2D& page(int32_t index) const { return *pages_.at(static_cast<size_t>(index)); }

    const std::map<char32_t, SdfGlyph>& glyphs() const { return glyphs_; }
    const SdfGlyph* FindGlyph(char32_t code) const;
    // The glyph's box as texture coordinates of its page.
    Rect TexCoords(const SdfGlyph& glyph) const;
    // Code points of the glyph table, ascending.
    std::vector<char32_t> CodePoints() const;

    // Adds the characters not yet in the table (dynamic assets only). Those
    // the font lacks, or that find no room, go into `missing`; true when
    // none did. A code that failed once is not tried again.
    bool TryAddCharacters(std::span<const char32_t> codes, std::vector<char32_t>& missing);
    bool TryAddCharacter(char32_t code);
    // Every code that could not be added, ascending.
    std::vector<char32_t> MissingCharacters() const;

    // The description of the asset for FromJson, its pages named
    // `<pageStem>.png`, `<pageStem>-1.png` and so on.
    std::string ToJson(std::string_view pageStem) const;
    // A page as an 8-bit grey PNG of its distance field.
    std::vector<uint8_t> EncodePagePng(int32_t index) const;
    static std::string PageFileName(std::string_view pageStem, int32_t index);

private:
    SdfFontAsset() = default;
    // FromJson on a description already parsed (LoadResource reads its pages' names first).
    static std::unique_ptr<SdfFontAsset> FromDescription(const nlohmann::json& description,
                                                         std::span<const std::vector<uint8_t>> pages);
    bool Add(char32_t code);
    Texture2D& NewPage();

    std::string name_;
    std::string familyName_;
    float pointSize_ = 0.0f;
    float baseline_ = 0.0f;
    float ascender_ = 0.0f;
    float descender_ = 0.0f;
    float lineHeight_ = 0.0f;
    int32_t padding_ = 0;
    int32_t atlasWidth_ = 0;
    int32_t atlasHeight_ = 0;
    bool multiAtlas_ = false;
    std::vector<std::unique_ptr<Texture2D>> pages_;
    std::map<char32_t, SdfGlyph> glyphs_;
    std::set<char32_t> missing_;

    // Dynamic assets.
    std::unique_ptr<FreeTypeFace> face_;
    struct Packer;
    std::unique_ptr<Packer> packer_; // for the last page
};

} // namespace km
