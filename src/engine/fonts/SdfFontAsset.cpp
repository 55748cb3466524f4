/*
 * Builds a distance-field font either glyph by glyph from a font file or whole from a saved
 * description with its page pictures. On the dynamic path TryAddCharacter calls Add, which renders
 * the field through face_, gets a place from packer_, writes the texels to the last page and
 * records the glyph; refusals are kept in missing_. On the saved path LoadResource and FromJson
 * both end in FromDescription, which leaves face_ null, so such an asset cannot grow. Glyph
 * rectangles count from the page's bottom while the packer and the written PNG rows count from the
 * top, so Add and EncodePagePng turn the rows over.
 */
#include "engine/fonts/SdfFontAsset.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/fonts/FreeTypeFace.h"
#include "engine/fonts/GlyphAtlasPacker.h"
#include "engine/json/JsonText.h"
#include "engine/render/Image.h"
#include "engine/render/StbImage.h"
#include "engine/render/Texture2D.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace km {

// Wraps the packer in a nested type, so that the header can declare it without including
// GlyphAtlasPacker.h.
struct SdfFontAsset::Packer
{
    GlyphAtlasPacker packer;
};

namespace {

// Free texels between two glyphs' fields, so that filtering never mixes them.
constexpr int32_t GlyphGap = 1;

// A page of white texels whose alpha is the field (empty: 0).
std::unique_ptr<Texture2D> MakePage(int32_t width, int32_t height, std::vector<Color32> pixels = {})
{
    auto page = std::make_unique<Texture2D>(width, height, TextureFormat::RGBA32, false, true);
    if (pixels.empty())
        pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{255, 255, 255, 0});
    page->SetPixels32(std::move(pixels));
    page->SetFilterMode(FilterMode::Bilinear);
    page->SetWrapMode(TextureWrapMode::Clamp);
    return page;
}

// Bad data ends here as std::runtime_error: FromJson lets it out to its caller, LoadResource
// catches and logs it.
[[noreturn]] void Fail(std::string_view name, const std::string& reason)
{
    throw std::runtime_error("Font asset '" + std::string(name) + "': " + reason);
}

nlohmann::json Array(std::initializer_list<float> values) { return nlohmann::json(std::vector<float>(values)); }

// A missing element or a value that is no number throws a JSON exception, which FromDescription
// turns into a Fail with the font's name.
float At(const nlohmann::json& array, size_t i) { return array.at(i).get<float>(); }

} // namespace

// Defined here because the unique_ptr members need the complete FreeTypeFace, Texture2D and Packer
// types to delete them.
SdfFontAsset::~SdfFontAsset() = default;

std::unique_ptr<SdfFontAsset> SdfFontAsset::CreateDynamic(std::vector<uint8_t> fontBytes,
                                                          const SdfFontSettings& settings, std::string& error)
{
    // Checked before the font is opened. TexCoords divides by the atlas size, so zero must not get
    // past this point.
    if (settings.samplingPointSize <= 0 || settings.padding < 0 || settings.atlasWidth <= 0 || settings.atlasHeight <= 0)
    {
        error = "the font settings need a positive size and atlas";
        return nullptr;
    }
    std::unique_ptr<FreeTypeFace> face = FreeTypeFace::Load(std::move(fontBytes), error);
    if (!face)
        return nullptr;
    std::unique_ptr<SdfFontAsset> asset(new SdfFontAsset());
    asset->familyName_ = face->familyName();
    asset->name_ = face->familyName() + (face->styleName().empty() ? "" : " " + face->styleName());
    asset->pointSize_ = static_cast<float>(settings.samplingPointSize);
    asset->padding_ = settings.padding;
    asset->atlasWidth_ = settings.atlasWidth;
    asset->atlasHeight_ = settings.atlasHeight;
    asset->multiAtlas_ = settings.multiAtlas;
    const FaceMetrics metrics = face->Metrics(settings.samplingPointSize);
    asset->ascender_ = metrics.ascender;
    asset->descender_ = metrics.descender;
    asset->lineHeight_ = metrics.lineHeight;
    // Moved last, since the names and metrics above are read through the local pointer. Holding a
    // face is what makes the asset dynamic. No page exists yet; Add opens the first one when a
    // glyph needs room.
    asset->face_ = std::move(face);
    return asset;
}

const SdfGlyph* SdfFontAsset::FindGlyph(char32_t code) const
{
    auto it = glyphs_.find(code);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// Both the rectangle and the result count from the page's bottom left, so no flip is needed: x =
// 1024 on a 4096 wide page gives 0.25.
Rect SdfFontAsset::TexCoords(const SdfGlyph& glyph) const
{
    const auto w = static_cast<float>(atlasWidth_), h = static_cast<float>(atlasHeight_);
    return {glyph.rect.x / w, glyph.rect.y / h, glyph.rect.width / w, glyph.rect.height / h};
}

std::vector<char32_t> SdfFontAsset::CodePoints() const
{
    std::vector<char32_t> codes;
    codes.reserve(glyphs_.size());
    for (const auto& [code, glyph] : glyphs_)
        codes.push_back(code);
    return codes;
}

std::vector<char32_t> SdfFontAsset::MissingCharacters() const { return {missing_.begin(), missing_.end()}; }

Texture2D& SdfFontAsset::NewPage()
{
    pages_.push_back(MakePage(atlasWidth_, atlasHeight_));
    pages_.back()->SetName(name_ + " atlas " + std::to_string(pages_.size() - 1));
    // The new packer replaces the one for the previous page, whose free space is given up: from
    // now on glyphs go to the new page only.
    packer_ = std::make_unique<Packer>(Packer{GlyphAtlasPacker(atlasWidth_, atlasHeight_, GlyphGap)});
    return *pages_.back();
}

// Returns true when the code is in the table afterwards. The glyph is recorded only at the end, so
// a failure leaves no half-made entry; remembering the failure is left to TryAddCharacter.
bool SdfFontAsset::Add(char32_t code)
{
    if (glyphs_.contains(code))
        return true;
    if (!face_ || missing_.contains(code))
        return false;
    SdfBitmap field;
    const auto size = static_cast<int32_t>(pointSize_);
    const std::optional<GlyphMetrics> metrics = face_->RenderSdf(code, size, padding_, field);
    if (!metrics)
        return false;
    SdfGlyph glyph;
    glyph.code = code;
    glyph.offset = {metrics->bearingX, metrics->bearingY};
    glyph.size = {metrics->width, metrics->height};
    glyph.advance = metrics->advance;
    // A glyph with an empty field, such as a space, skips the atlas but still enters the table,
    // because its advance is needed to move the pen.
    if (field.width > 0 && field.height > 0)
    {
        std::optional<PixelRect> place;
        if (packer_)
            place = packer_->packer.Insert(field.width, field.height);
        // Reached with no place either because there is no page yet or because the last one has no
        // room. The first page is opened in both modes, further ones only with multiAtlas_.
        if (!place && (pages_.empty() || multiAtlas_))
        {
            NewPage();
            place = packer_->packer.Insert(field.width, field.height);
        }
        if (!place)
            return false; // larger than a page, or the only page is full
        // The packer describes the last page, so its place is valid there and on no other page.
        glyph.page = pageCount() - 1;
        Texture2D& page = *pages_.back();
        for (int32_t y = 0; y < field.height; ++y)
        {
            // On a 4096 high page, the top row of a field placed at y = 0 lands in texture row
            // 4095.
            const int32_t row = atlasHeight_ - 1 - (place->y + y); // texture rows count from the bottom
            const uint8_t* values = field.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(field.width);
            for (int32_t x = 0; x < field.width; ++x)
                page.SetPixel(place->x + x, row, Color32{255, 255, 255, values[x]});
        }
        // The field's inner pixel box starts at (left + padding, top - padding)
        // from the pen; the metric box sits within it to a fraction of a pixel.
        const float innerLeft = static_cast<float>(field.left + padding_);
        const float innerTop = static_cast<float>(field.top - padding_);
        // With padding 6, field.left = -5 gives innerLeft 1. A bearing of 1.25 then puts the box a
        // quarter texel further in: placed at x = 10, boxLeft is 10 + 6 + 0.25 = 16.25.
        const float boxLeft = static_cast<float>(place->x + padding_) + (metrics->bearingX - innerLeft);
        const float boxTop = static_cast<float>(place->y + padding_) + (innerTop - metrics->bearingY);
        // boxTop counts from the page's top, the stored rectangle from its bottom, so y is the
        // distance up to the box's lower edge: 4096 - (6.5 + 30) = 4059.5 for a 30 high box. The
        // rectangle covers the metric box without the padding, so code that draws the margin has
        // to widen it.
        glyph.rect = {boxLeft, static_cast<float>(atlasHeight_) - (boxTop + metrics->height), metrics->width,
                      metrics->height};
    }
    glyphs_.emplace(code, glyph);
    return true;
}

bool SdfFontAsset::TryAddCharacter(char32_t code)
{
    if (Add(code))
        return true;
    // Add looks in this set first, so a failed code costs no second rendering. On an asset without
    // a face, every code not in the table ends up here.
    missing_.insert(code);
    return false;
}

// Goes on after a failure, so one bad character does not keep the rest out. `missing` is appended
// to, not cleared, and a failing code that occurs twice in `codes` is appended twice.
bool SdfFontAsset::TryAddCharacters(std::span<const char32_t> codes, std::vector<char32_t>& missing)
{
    bool all = true;
    for (char32_t code : codes)
        if (!TryAddCharacter(code))
        {
            missing.push_back(code);
            all = false;
        }
    return all;
}

std::string SdfFontAsset::PageFileName(std::string_view pageStem, int32_t index)
{
    return std::string(pageStem) + (index == 0 ? "" : "-" + std::to_string(index)) + ".png";
}

std::string SdfFontAsset::ToJson(std::string_view pageStem) const
{
    // The ordered variant writes keys in the order they are set here; plain nlohmann::json would
    // sort them by name.
    nlohmann::ordered_json json;
    json["name"] = name_;
    json["familyName"] = familyName_;
    json["pointSize"] = pointSize_;
    json["padding"] = padding_;
    json["baseline"] = baseline_;
    json["ascender"] = ascender_;
    json["descender"] = descender_;
    json["lineHeight"] = lineHeight_;
    json["atlasWidth"] = atlasWidth_;
    json["atlasHeight"] = atlasHeight_;
    nlohmann::ordered_json pages = nlohmann::ordered_json::array();
    for (int32_t i = 0; i < pageCount(); ++i)
        pages.push_back(PageFileName(pageStem, i));
    json["pages"] = pages;
    nlohmann::ordered_json glyphs = nlohmann::ordered_json::array();
    // The map runs in ascending code order, so the list does not depend on the order in which
    // characters were added.
    for (const auto& [code, g] : glyphs_)
    {
        nlohmann::ordered_json entry;
        entry["code"] = static_cast<uint32_t>(code);
        entry["page"] = g.page;
        entry["rect"] = Array({g.rect.x, g.rect.y, g.rect.width, g.rect.height});
        entry["offset"] = Array({g.offset.x, g.offset.y});
        entry["size"] = Array({g.size.x, g.size.y});
        entry["advance"] = g.advance;
        glyphs.push_back(entry);
    }
    json["glyphs"] = glyphs;
    // Indents by one space per level. nlohmann's dump throws if a string, such as the font's name,
    // is not valid UTF-8.
    return json.dump(1);
}

std::vector<uint8_t> SdfFontAsset::EncodePagePng(int32_t index) const
{
    const Texture2D& p = page(index);
    const std::vector<Color32>& pixels = p.GetPixels32();
    std::vector<uint8_t> values(pixels.size());
    const auto w = static_cast<size_t>(p.width()), h = static_cast<size_t>(p.height());
    // PNG rows run from the top and texture rows from the bottom: with h = 4, output row 0 takes
    // texture row 3. Only alpha is written, since the colour of every page texel is white.
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x)
            values[y * w + x] = pixels[(h - 1 - y) * w + x].a;
    return stb::EncodeGreyPng(p.width(), p.height(), values);
}

std::unique_ptr<SdfFontAsset> SdfFontAsset::FromJson(std::string_view text, std::span<const std::vector<uint8_t>> pages)
{
    nlohmann::json json;
    try
    {
        json = JsonText::ParseValue<nlohmann::json>(text);
    }
    catch (const nlohmann::json::exception& e)
    {
        // The text could not be parsed, so there is no font name to report yet.
        Fail("?", std::string("bad description: ") + e.what());
    }
    return FromDescription(json, pages);
}

// Checks and fills in one pass: sizes first, then pages, then glyphs, because pages are compared
// with the atlas size and glyphs with the page count. A failure at any step throws, and the partly
// filled asset is destroyed with its pointer.
std::unique_ptr<SdfFontAsset> SdfFontAsset::FromDescription(const nlohmann::json& json,
                                                            std::span<const std::vector<uint8_t>> pages)
{
    std::unique_ptr<SdfFontAsset> asset(new SdfFontAsset());
    // Declared outside the try block so that the handler below can still name the font.
    std::string name = "?";
    try
    {
        // value() falls back only when the key is absent; a value of the wrong type still throws.
        // Keys read with at() are required.
        name = json.value("name", std::string("?"));
        asset->name_ = name;
        asset->familyName_ = json.value("familyName", std::string());
        asset->pointSize_ = json.at("pointSize").get<float>();
        asset->padding_ = json.value("padding", 0);
        asset->baseline_ = json.value("baseline", 0.0f);
        asset->ascender_ = json.value("ascender", 0.0f);
        asset->descender_ = json.value("descender", 0.0f);
        // A description without a line height gets the point size, so lines still advance.
        asset->lineHeight_ = json.value("lineHeight", asset->pointSize_);
        asset->atlasWidth_ = json.at("atlasWidth").get<int32_t>();
        asset->atlasHeight_ = json.at("atlasHeight").get<int32_t>();
        const size_t pageCount = json.at("pages").size();
        if (asset->pointSize_ <= 0.0f || asset->atlasWidth_ <= 0 || asset->atlasHeight_ <= 0)
            Fail(name, "the point size and atlas size must be positive");
        // Pages are matched to the description by position alone, so a differing count is refused
        // before any is decoded.
        if (pages.size() != pageCount)
            Fail(name, "it names " + std::to_string(pageCount) + " pages, " + std::to_string(pages.size()) + " were given");
        for (size_t i = 0; i < pageCount; ++i)
        {
            std::string error;
            const std::optional<Image> image = Image::Decode(pages[i], error);
            if (!image)
                Fail(name, "page " + std::to_string(i) + " is no picture: " + error);
            // Glyph rectangles are in texels of the stated atlas size, so a page of another size
            // would shift every texture coordinate.
            if (image->width != asset->atlasWidth_ || image->height != asset->atlasHeight_)
                Fail(name, "page " + std::to_string(i) + " is " + std::to_string(image->width) + " x " +
                               std::to_string(image->height) + ", not the atlas size");
            // Grey pages carry the field in every colour channel.
            std::vector<Color32> pixels(image->pixels.size());
            for (size_t p = 0; p < pixels.size(); ++p)
                pixels[p] = Color32{255, 255, 255, image->pixels[p].r};
            auto page = MakePage(asset->atlasWidth_, asset->atlasHeight_, std::move(pixels));
            page->SetName(name + " atlas " + std::to_string(i));
            asset->pages_.push_back(std::move(page));
        }
        for (const nlohmann::json& entry : json.at("glyphs"))
        {
            SdfGlyph g;
            g.code = entry.at("code").get<char32_t>();
            g.page = entry.value("page", 0);
            const nlohmann::json& rect = entry.at("rect");
            g.rect = {At(rect, 0), At(rect, 1), At(rect, 2), At(rect, 3)};
            g.offset = {At(entry.at("offset"), 0), At(entry.at("offset"), 1)};
            g.size = {At(entry.at("size"), 0), At(entry.at("size"), 1)};
            g.advance = entry.at("advance").get<float>();
            // A glyph without area samples no texels, so its page number is not checked.
            const bool drawn = g.rect.width > 0.0f && g.rect.height > 0.0f;
            if (drawn && (g.page < 0 || static_cast<size_t>(g.page) >= pageCount))
                Fail(name, "glyph " + std::to_string(static_cast<uint32_t>(g.code)) + " is on page " +
                               std::to_string(g.page) + " of " + std::to_string(pageCount));
            // If a code occurs twice in the description, the later entry wins.
            asset->glyphs_[g.code] = g;
        }
    }
    catch (const nlohmann::json::exception& e)
    {
        // The errors raised by Fail above are no JSON exceptions, so they pass this handler
        // unchanged and are not wrapped a second time.
        Fail(name, std::string("bad description: ") + e.what());
    }
    return asset;
}

std::unique_ptr<SdfFontAsset> SdfFontAsset::LoadResource(std::string_view resourcePath)
{
    const std::optional<std::string> json = Resources::LoadText(resourcePath);
    // An absent description returns null without a log entry; the failures caught further down are
    // logged.
    if (!json)
        return nullptr;
    const std::string path(resourcePath);
    const size_t slash = path.find_last_of('/');
    // Keeps the slash, so page names can be appended directly: "Fonts/A" gives "Fonts/", and a
    // path without a slash gives an empty folder.
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    try
    {
        std::vector<std::vector<uint8_t>> pages;
        // Parsed here because the page names are needed before the pages can be loaded; the parsed
        // value is then handed on, so the text is not read twice.
        const nlohmann::json description = JsonText::ParseValue<nlohmann::json>(*json);
        for (const nlohmann::json& page : description.at("pages"))
        {
            const std::string pageName = page.get<std::string>();
            // Pages lie beside the description, never elsewhere.
            if (pageName.find('/') != std::string::npos || pageName.find('\\') != std::string::npos ||
                pageName.find("..") != std::string::npos)
                Fail(path, "page name '" + pageName + "' leaves the font's folder");
            std::optional<std::vector<uint8_t>> bytes = Resources::LoadBytes(folder + pageName);
            if (!bytes)
                Fail(path, "page '" + pageName + "' is missing");
            // Pushed in the description's order, which FromDescription relies on to pair pages
            // with their numbers.
            pages.push_back(std::move(*bytes));
        }
        std::unique_ptr<SdfFontAsset> asset = FromDescription(description, pages);
        // "?" is the stand-by name FromDescription uses when the key is absent. The asset is then
        // named after the last part of its path: "Fonts/A" becomes "A".
        if (asset->name_.empty() || asset->name_ == "?")
            asset->name_ = path.substr(folder.size());
        return asset;
    }
    catch (const std::exception& e)
    {
        // Takes JSON errors and those from Fail alike, so callers get null instead of an
        // exception.
        Log::Error(std::string("Cannot load the built-in font ") + path + ": " + e.what());
        return nullptr;
    }
}

} // namespace km
