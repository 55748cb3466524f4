/*
 * Loads a classic bitmap font and, where there is one, its signed distance field (SDF) version,
 * and draws and measures text with either. LoadFont fills the glyph table and the atlas, then lets
 * LoadSDFFontAsset choose between the built-in asset and a replacement font file. Drawing and
 * measuring ask IsSDFCapable which version to use. With a replacement font, HasSDFGlyph adds
 * characters as they are first asked for, so even measuring a text can change the glyph tables.
 */
#include "ui/fonts/KorvanmereFont.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/Unicode.h"
#include "engine/fonts/SdfFontAsset.h"
#include "engine/gui/Gui.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "scene/readers/ImageProcessing.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"

#include <fmt/format.h>

#include <set>
#include <stdexcept>

namespace km {

namespace {

// The size of the code decides the number of bytes: the first byte's high bits tell the length,
// and the following bytes carry six bits each. U+00E9 becomes C3 A9, and U+20AC becomes E2 82 AC.
std::string Utf8(char32_t code)
{
    std::string out;
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// "a[97] b[98] ": each code as its character and its number.
std::string ListCodes(const std::vector<char32_t>& codes)
{
    std::string text;
    for (char32_t code : codes)
        text += fmt::format("{0}[{1}] ", Utf8(code), static_cast<uint32_t>(code));
    return text;
}

// No value means the file could not be read; an empty text gives an empty vector instead, which
// callers must test for themselves.
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path)
{
    const std::optional<std::string> text = FileText::Read(path);
    if (!text)
        return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

// The classic byte of a code point: ASCII stays, anything else is '?'.
int32_t AsciiByte(char32_t code) { return code < 128 ? static_cast<int32_t>(code) : KorvanmereFont::ErrorCode; }

} // namespace

std::string KorvanmereFont::FontFileStem(FontName font)
{
    // The enum's number becomes the last digit: value 3 gives "FONT0003".
    return fmt::format("FONT000{0}", static_cast<int32_t>(font));
}

std::filesystem::path KorvanmereFont::FontsFolder() { return KorvanmereUI::FontsFolder(); }

KorvanmereFont::KorvanmereFont(FontName fontName) : KorvanmereFont(FontsFolder(), fontName) {}

// The given folder supplies the .FNT file; replacement fonts and character lists are looked for in
// FontsFolder().
KorvanmereFont::KorvanmereFont(const std::filesystem::path& fontFolder, FontName fontName)
    : font(fontName), folder(fontFolder)
{
    LoadFont();
}

KorvanmereFont::~KorvanmereFont() = default;

void KorvanmereFont::LoadFont()
{
    const std::string fileName = FontFileStem(font) + ".FNT";
    // Thrown before the glyph table is cleared, so the table keeps its entries when a reload fails
    // here. In a constructor the exception means that no font object comes to be.
    if (!fntFile.Load((folder / fileName).string(), FileUsage::UseMemory, true))
        throw std::runtime_error("KorvanmereFont failed to load font " + fileName);

    glyphs.clear();
    const int32_t fixedWidth = fntFile.FixedWidth();
    const int32_t fixedHeight = fntFile.FixedHeight();
    // The space is built by hand, one unit narrower than the fixed width and never below 0: a
    // fixed width of 8 gives 7. DrawText relies on this entry, as it falls back to it for codes
    // without a glyph.
    GlyphInfo space;
    space.width = std::max(0, fixedWidth - 1);
    space.colors.assign(static_cast<size_t>(space.width) * static_cast<size_t>(fixedHeight), backgroundColor);
    glyphs[SpaceCode] = std::move(space);
    for (int32_t i = 0; i < FntFile::MaxGlyphCount; ++i)
    {
        GlyphInfo glyph;
        glyph.width = fntFile.GetGlyphWidth(i);
        glyph.colors = ImageProcessing::GetProportionalGlyphColors(fntFile, i, backgroundColor, textColor, true);
        // Glyph i of the file is stored under asciiStart + i. The drawing code takes the same
        // offset off again to index atlasRects, so the two must change together.
        glyphs[asciiStart + i] = std::move(glyph);
    }
    glyphHeight = fixedHeight;

    // White ink on a clear ground, whatever the ink of the glyph colours:
    // the draw's tint gives the colour.
    ImageProcessing::CreateFontAtlas(fntFile, Color::clear(), Color::white(), atlasTexture, atlasRects);
    atlasTexture->SetFilterMode(filterMode);
    atlasTexture->SetName(fileName + " atlas");

    // The result is not needed: a font without a built-in SDF asset is still usable through its
    // bitmap glyphs.
    LoadSDFFontAsset(fmt::format("Fonts/{0}-SDF", FontFileStem(font)));
}

// The text colour is baked into the glyph colours, so a new one needs the whole load again. That
// also drops changes made through AddGlyph and RemoveGlyph, and throws as LoadFont does.
bool KorvanmereFont::ReloadFont(const Color& newTextColor)
{
    textColor = newTextColor;
    LoadFont();
    return true;
}

// ---------------------------------------------------------------- SDF

bool KorvanmereFont::LoadSDFFontAsset(const std::string& resourcePath)
{
    // The built-in asset is needed even when a replacement is used, since its code points are the
    // characters first asked of the replacement. Without it no replacement is looked for.
    std::unique_ptr<SdfFontAsset> builtIn = SdfFontAsset::LoadResource(resourcePath);
    if (!builtIn)
        return false;

    // "Fonts/FONT0003-SDF" becomes "FONT0003-SDF", so a replacement is called "FONT0003-SDF.ttf"
    // or ".otf".
    const size_t slash = resourcePath.find_last_of('/');
    const std::string name = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);

    // A replacement font file: the enabled mods' first (OpenType, then
    // TrueType), then the Fonts folder's (TrueType, then OpenType).
    struct Source
    {
        std::string file;
        bool fromMods;
    };
    const Source sources[] = {
        {name + ".otf", true}, {name + ".ttf", true}, {name + ".ttf", false}, {name + ".otf", false}};
    std::unique_ptr<SdfFontAsset> replacement;
    std::string replacementFile;
    const auto read = [](const Source& source) -> std::optional<std::vector<uint8_t>> {
        if (!source.fromMods)
            return ReadBytes(FontsFolder() / source.file);
        std::vector<uint8_t> bytes;
        // The import hook may be unset, in which case the mod entries count as not found.
        if (UIServices::TryImportFont && UIServices::TryImportFont(source.file, bytes))
            return bytes;
        return std::nullopt;
    };
    for (const Source& source : sources)
    {
        std::optional<std::vector<uint8_t>> bytes = read(source);
        if (!bytes)
            continue;
        SdfFontSettings settings; // 45 points, a 6-texel margin, 4096 x 4096 pages, more pages when full
        std::string error;
        // A file that is found but unusable is logged, and the search goes on with the next
        // source. The first usable one ends it.
        replacement = SdfFontAsset::CreateDynamic(std::move(*bytes), settings, error);
        if (replacement)
        {
            replacementFile = source.file;
            break;
        }
        Log::Error(fmt::format("KorvanmereFont: cannot use the font file {0} of {1}: {2}", source.file,
                               source.fromMods ? std::string("a mod") : "'" + FontsFolder().string() + "'", error));
    }

    // The list belongs to the asset used before; a new font may well have those characters.
    missingCharacters.clear();
    runtimeFontAsset = false;
    if (replacement)
    {
        const std::vector<char32_t> defaults = builtIn->CodePoints();
        std::vector<char32_t> missing;
        replacement->TryAddCharacters(defaults, missing);
        // Remembered so that HasSDFGlyph does not try the same character again each time a text
        // uses it.
        for (char32_t code : missing)
            missingCharacters[static_cast<int32_t>(code)] = static_cast<int32_t>(code);
        if (!missing.empty())
            Log::Message(fmt::format("Some default characters could not be found in font {0}: '{1}': ",
                                     replacementFile, replacement->familyName()) +
                         ListCodes(missing));

        // The characters the user asks for besides, read as code points.
        if (const std::optional<std::vector<uint8_t>> list = ReadBytes(FontsFolder() / (name + ".txt"));
            list && !list->empty())
        {
            std::set<char32_t> wanted;
            for (char32_t code : Unicode::CodePoints(std::string_view(reinterpret_cast<const char*>(list->data()), list->size())))
                if (code < 9 || code > 13)
                    wanted.insert(code);
            const std::vector<char32_t> requested(wanted.begin(), wanted.end());
            std::vector<char32_t> notFound;
            replacement->TryAddCharacters(requested, notFound);
            for (char32_t code : notFound)
                missingCharacters[static_cast<int32_t>(code)] = static_cast<int32_t>(code);
            if (!notFound.empty())
                Log::Warning(fmt::format("Some requested characters could not be found in font {0}: '{1}': ",
                                         replacementFile, replacement->familyName()) +
                             ListCodes(notFound));
        }
        UseSDFFontAsset(std::move(replacement));
        // Must come after UseSDFFontAsset, which turns the flag off. Without it HasSDFGlyph would
        // not add characters on demand.
        runtimeFontAsset = true;
    }
    else
    {
        UseSDFFontAsset(std::move(builtIn));
    }
    return true;
}

// Copies one glyph's metrics and texture rectangle into sdfFontInfo, which must already hold a
// value. A code without a glyph in the asset is passed over.
void KorvanmereFont::AddSDFGlyph(const SdfFontAsset& asset, int32_t code)
{
    const SdfGlyph* glyph = asset.FindGlyph(static_cast<char32_t>(code));
    if (!glyph)
        return;
    SDFGlyphInfo info;
    info.code = code;
    info.rect = asset.TexCoords(*glyph);
    info.offset = glyph->offset;
    info.size = glyph->size;
    info.advance = glyph->advance;
    info.page = glyph->page;
    sdfFontInfo->glyphs[code] = info;
}

void KorvanmereFont::UseSDFFontAsset(std::unique_ptr<SdfFontAsset> newAsset)
{
    // Checked before anything is changed, so the present asset stays in use when null is given.
    if (!newAsset)
        throw std::invalid_argument("KorvanmereFont " + FontFileStem(font) + " was given no SDF asset.");
    sdfAsset = std::move(newAsset);
    runtimeFontAsset = false;
    const SdfFontAsset& asset = *sdfAsset;
    // Built afresh with the asset: atlasTexture points at a page the asset hands out, so
    // information from the old asset must not outlive it.
    sdfFontInfo = SDFFontInfo{};
    sdfFontInfo->pointSize = asset.pointSize();
    sdfFontInfo->baseline = asset.baseline();
    sdfFontInfo->atlasTexture = asset.pageCount() > 0 ? &asset.page(0) : nullptr;
    for (char32_t code : asset.CodePoints())
        AddSDFGlyph(asset, static_cast<int32_t>(code));
}

bool KorvanmereFont::IsSDFCapable() const
{
    // The setting is asked at each call, so switching it changes the drawing of fonts already
    // loaded.
    return sdfFontInfo.has_value() && KorvanmereCore::Settings().SDFFontRendering();
}

const KorvanmereFont::SDFFontInfo& KorvanmereFont::SDFInfo() const
{
    // Independent of the setting: the information can be read while SDF drawing is switched off.
    if (!sdfFontInfo)
        throw std::logic_error("KorvanmereFont " + FontFileStem(font) + " has no SDF version.");
    return *sdfFontInfo;
}

// More than a test: an unknown character is added to a replacement font here. The first question
// about it fills the asset and the glyph table, and the next one is answered from the table. A
// built-in asset is left as it is.
bool KorvanmereFont::HasSDFGlyph(int32_t code)
{
    if (!IsSDFCapable())
        return false;
    if (sdfFontInfo->glyphs.contains(code))
        return true;
    if (!runtimeFontAsset || !sdfAsset || missingCharacters.contains(code))
        return false;
    if (!sdfAsset->TryAddCharacter(static_cast<char32_t>(code)))
    {
        // A failed attempt is recorded, so it is made once per loaded font and not in every frame.
        missingCharacters[code] = code;
        return false;
    }
    AddSDFGlyph(*sdfAsset, code);
    return sdfFontInfo->glyphs.contains(code);
}

const KorvanmereFont::SDFGlyphInfo& KorvanmereFont::GetSDFGlyph(int32_t code)
{
    // Also throws while SDF drawing is off, because HasSDFGlyph then answers false for any code.
    if (!HasSDFGlyph(code))
        throw std::out_of_range(invalidCode + std::to_string(code));
    return sdfFontInfo->glyphs.at(code);
}

std::optional<std::vector<int32_t>> KorvanmereFont::GetUnicodes() const
{
    // No value means that there is no SDF version, which differs from an empty list of codes.
    if (!sdfFontInfo)
        return std::nullopt;
    std::vector<int32_t> codes;
    codes.reserve(sdfFontInfo->glyphs.size());
    for (const auto& [code, glyph] : sdfFontInfo->glyphs)
        codes.push_back(code);
    return codes;
}

const Texture2D& KorvanmereFont::SDFPage(const SDFGlyphInfo& glyph) const
{
    // A page number outside the asset's pages falls back to page 0.
    return sdfAsset->page(glyph.page < sdfAsset->pageCount() ? glyph.page : 0);
}

// ------------------------------------------------------------- glyphs

float KorvanmereFont::GlyphSpacing() const { return IsSDFCapable() ? sdfGlyphSpacing : classicGlyphSpacing; }

const KorvanmereFont::GlyphInfo& KorvanmereFont::GetGlyph(int32_t code) const
{
    const auto it = glyphs.find(code);
    // Strict, unlike DrawText, which puts a space in place of a code without a glyph.
    if (it == glyphs.end())
        throw std::out_of_range(invalidCode + std::to_string(code));
    return it->second;
}

void KorvanmereFont::AddGlyph(int32_t code, GlyphInfo glyph) { glyphs[code] = std::move(glyph); }

void KorvanmereFont::RemoveGlyph(int32_t code)
{
    // Removing a code that is not there is an error and not a silent no-op.
    if (glyphs.erase(code) == 0)
        throw std::out_of_range(invalidCode + std::to_string(code));
}

const Material* KorvanmereFont::GetMaterial() const
{
    // Null when there is no UI root; the drawing methods then draw the texture without a material.
    const KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return nullptr;
    return IsSDFCapable() ? root->SDFFontMaterial().get() : root->PixelFontMaterial().get();
}

// ------------------------------------------------------------ drawing

void KorvanmereFont::DrawClassicGlyph(uint8_t code, const Rect& target, const Color& color, Vector2 shadowPosition,
                                      const Color& shadowColor)
{
    const int32_t index = static_cast<int32_t>(code) - asciiStart;
    // The atlas begins at asciiStart, so lower codes and those past its last rectangle draw
    // nothing.
    if (index < 0 || index >= static_cast<int32_t>(atlasRects.size()))
        return;
    const Material* material = GetMaterial();
    const auto draw = [&](const Rect& rect, const Color& tint) {
        if (material)
            Gui::DrawTexture(rect, atlasTexture.get(), atlasRects[static_cast<size_t>(index)], tint, *material);
        else
            Gui::DrawTextureWithTexCoords(rect, *atlasTexture, atlasRects[static_cast<size_t>(index)], true, tint);
    };
    // The shadow goes first so that the glyph lies over it. A zero offset or a clear colour would
    // show nothing, so that draw is saved.
    if (shadowPosition != Vector2(0.0f, 0.0f) && shadowColor != Color::clear())
        draw(Rect(target.x + shadowPosition.x, target.y + shadowPosition.y, target.width, target.height), shadowColor);
    draw(target, color);
}

void KorvanmereFont::DrawText(std::string_view text, Vector2 position, Vector2 scale, const Color& color)
{
    if (!fntFile.IsLoaded())
        throw std::runtime_error("KorvanmereFont: DrawText() font not loaded.");
    if (IsSDFCapable())
        return DrawSDFText(text, position, scale, color, nullptr, Vector2());

    atlasTexture->SetFilterMode(filterMode);
    const Material* material = GetMaterial();
    float x = position.x;
    size_t i = 0;
    char32_t code = 0;
    while (Unicode::NextCodePoint(text, i, code))
    {
        // The bitmap font knows ASCII codes, so one character such as U+00E9 is drawn as a single
        // '?' and not as one sign per UTF-8 byte.
        int32_t b = AsciiByte(code);
        const auto it = glyphs.find(b);
        // Treated as a space from here on, so the text after it still moves along.
        if (it == glyphs.end())
            b = SpaceCode;
        const GlyphInfo& glyph = it == glyphs.end() ? glyphs.at(SpaceCode) : it->second;
        const float w = scale.x * static_cast<float>(glyph.width);
        // A space has nothing to draw and moves the pen by its scaled width.
        if (b == SpaceCode)
        {
            x += w;
            continue;
        }
        const int32_t index = b - asciiStart;
        if (index >= 0 && index < static_cast<int32_t>(atlasRects.size()))
        {
            const Rect target(x, position.y, w, scale.y * static_cast<float>(glyphHeight));
            const Rect& uv = atlasRects[static_cast<size_t>(index)];
            if (material)
                Gui::DrawTexture(target, atlasTexture.get(), uv, color, *material);
            else
                Gui::DrawTextureWithTexCoords(target, *atlasTexture, uv, true, color);
        }
        x += w + scale.x * classicGlyphSpacing;
    }
}

void KorvanmereFont::DrawText(std::string_view text, Vector2 position, Vector2 scale, const Color& color,
                              const Color& shadowColor, Vector2 shadowPosition)
{
    if (!fntFile.IsLoaded())
        throw std::runtime_error("KorvanmereFont: DrawText() font not loaded.");
    if (IsSDFCapable())
        return DrawSDFText(text, position, scale, color, &shadowColor, shadowPosition);
    // The whole text is drawn twice, the shadow first, so no letter's shadow can cover a
    // neighbouring letter.
    DrawText(text, position + shadowPosition, scale, shadowColor);
    DrawText(text, position, scale, color);
}

float KorvanmereFont::DrawSDFGlyph(const SDFGlyphInfo& glyph, Vector2 p, Vector2 s, const Color& color)
{
    const float r = GetSDFGlyphScalingRatio(s.y);
    if (glyph.code == SpaceCode)
        return r * glyph.advance;
    // The glyph hangs from the line's lower edge, raised by two scaled units and shifted by the
    // baseline. With y 100, scale 2, glyph height 10, baseline 0 and a scaled offset of 12, the
    // top is 100 - 4 + 20 - 12 = 104.
    const Rect target(p.x + r * glyph.offset.x,
                      p.y - 2.0f * s.y + s.y * static_cast<float>(glyphHeight) + sdfFontInfo->baseline - r * glyph.offset.y,
                      r * glyph.size.x, r * glyph.size.y);
    const Texture2D& page = SDFPage(glyph);
    if (const Material* material = GetMaterial())
        Gui::DrawTexture(target, &page, glyph.rect, color, *material);
    else
        Gui::DrawTextureWithTexCoords(target, page, glyph.rect, true, color);
    return GlyphSpacing() + glyph.advance * r / s.x;
}

float KorvanmereFont::DrawSDFGlyph(int32_t code, Vector2 position, Vector2 scale, const Color& color)
{
    return DrawSDFGlyph(GetSDFGlyph(code), position, scale, color);
}

float KorvanmereFont::DrawSDFGlyph(int32_t code, Vector2 position, Vector2 scale, const Color& color,
                                   Vector2 shadowPosition, const Color& shadowColor)
{
    const SDFGlyphInfo& glyph = GetSDFGlyph(code);
    // The shadow's offset is multiplied by sdfShadowPositionScale here, so callers pass the same
    // offset as for the bitmap font.
    if (shadowPosition != Vector2(0.0f, 0.0f) && shadowColor != Color::clear())
        DrawSDFGlyph(glyph, position + shadowPosition * sdfShadowPositionScale, scale, shadowColor);
    return DrawSDFGlyph(glyph, position, scale, color);
}

void KorvanmereFont::DrawSDFText(std::string_view text, Vector2 position, Vector2 scale, const Color& color,
                                 const Color* shadowColor, Vector2 shadowPosition)
{
    const float r = GetSDFGlyphScalingRatio(scale.y);
    Vector2 pen = position;
    size_t i = 0;
    char32_t code = 0;
    while (Unicode::NextCodePoint(text, i, code))
    {
        int32_t c = static_cast<int32_t>(code);
        // A character the font lacks is shown as ErrorCode. If that is missing too, the character
        // is left out and the pen stays where it is.
        if (!HasSDFGlyph(c))
        {
            c = ErrorCode;
            if (!HasSDFGlyph(c))
                continue;
        }
        // Looked up after HasSDFGlyph, which may just have added the entry; at() would throw
        // without that call.
        const SDFGlyphInfo& glyph = sdfFontInfo->glyphs.at(c);
        if (shadowColor)
            DrawSDFGlyph(c, pen, scale, color, shadowPosition, *shadowColor);
        else
            DrawSDFGlyph(glyph, pen, scale, color);
        // The pen moves in target pixels: the spacing is scaled by scale.x, while the advance,
        // given in the asset's units, is scaled by r.
        pen.x += scale.x * GlyphSpacing() + glyph.advance * r;
    }
}

// ----------------------------------------------------------- measuring

float KorvanmereFont::GetSDFGlyphScalingRatio(float localYScale) const
{
    // Converts the asset's units to pixels. A glyph height of 9, a point size of 45 and a scale of
    // 2 give 9 / 45 * 2 = 0.4. Without an asset, or with a point size of 0, the ratio is 0 and
    // nothing is divided.
    const float pointSize = sdfFontInfo ? sdfFontInfo->pointSize : 0.0f;
    return pointSize == 0.0f ? 0.0f : static_cast<float>(glyphHeight) / pointSize * localYScale;
}

float KorvanmereFont::GetGlyphWidth(const SDFGlyphInfo& glyph, Vector2 scale, float spacing) const
{
    // Dividing by scale.x gives the width in unscaled units, as for bitmap glyphs. An advance of
    // 20 at ratio 0.4 is 8 pixels, or 4 units at a scale of 2, plus the spacing. The scale's x
    // must not be 0.
    return glyph.advance * GetSDFGlyphScalingRatio(scale.y) / scale.x + spacing;
}

float KorvanmereFont::GetGlyphWidth(int32_t code, Vector2 scale, float spacing)
{
    // Both versions throw for a code without a glyph, so CalculateTextWidth settles on a
    // substitute before it calls this.
    if (IsSDFCapable())
        return GetGlyphWidth(GetSDFGlyph(code), scale, spacing);
    return static_cast<float>(GetGlyph(code).width) + spacing;
}

float KorvanmereFont::CalculateTextWidth(std::string_view text, Vector2 scale, int32_t start, int32_t length)
{
    if (text.empty())
        return 0.0f;
    // Start and length count code points and not bytes, so a character of several bytes is one
    // step.
    const std::u32string codes = Unicode::CodePoints(text);
    const int32_t count = static_cast<int32_t>(codes.size());
    // A start outside the text is moved to its nearest end, and a negative length means the rest
    // of the text. In "abcdef", start 2 and length 3 measure "cde"; length 10 stops at the end.
    start = std::clamp(start, 0, count);
    if (length < 0)
        length = count - start;
    const int32_t end = std::min(count, start + length);
    const bool sdf = IsSDFCapable();
    const float spacing = GlyphSpacing();
    float width = 0.0f;
    for (int32_t i = start; i < end; ++i)
    {
        if (sdf)
        {
            int32_t code = static_cast<int32_t>(codes[static_cast<size_t>(i)]);
            // The same substitute as in DrawSDFText, and the same skip when the font lacks that
            // too.
            if (!HasSDFGlyph(code))
            {
                code = ErrorCode;
                if (!HasSDFGlyph(code))
                    continue;
            }
            width += GetGlyphWidth(code, scale, spacing);
        }
        else
        {
            const int32_t b = AsciiByte(codes[static_cast<size_t>(i)]);
            width += GetGlyphWidth(HasGlyph(b) ? b : ErrorCode, scale, spacing);
        }
    }
    // Spacing is counted after the last glyph as well: three bitmap glyphs 4 wide with a spacing
    // of 1 measure 15.
    return width;
}

} // namespace km
