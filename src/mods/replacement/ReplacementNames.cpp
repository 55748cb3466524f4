/*
 * Builds the lookup names of replacement pictures and takes a classic texture name apart again.
 * The builders put archive or file name, record and frame first, then add the dye or metal and the
 * map suffix where these differ from the defaults. The parser accepts just the plain frame-0 form,
 * without dye or map. Loose files and mod assets are found by these exact strings, so changing a
 * format or a spelling stops existing replacements from being found.
 */
#include "mods/replacement/ReplacementNames.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

namespace km {

const char* ReplacementNames::MapSuffix(TextureMap textureMap)
{
    switch (textureMap)
    {
    case TextureMap::Normal: return "_Normal";
    case TextureMap::Height: return "_Height";
    case TextureMap::Emission: return "_Emission";
    case TextureMap::MetallicGloss: return "_MetallicGloss";
    case TextureMap::Mask: return "_Mask";
    case TextureMap::Albedo: break;
    }
    return "";
}

const char* ReplacementNames::DyeName(DyeColors dye)
{
    switch (dye)
    {
    case DyeColors::Blue: return "Blue";
    case DyeColors::Grey: return "Grey";
    case DyeColors::Red: return "Red";
    case DyeColors::DarkBrown: return "DarkBrown";
    case DyeColors::Purple: return "Purple";
    case DyeColors::LightBrown: return "LightBrown";
    case DyeColors::White: return "White";
    case DyeColors::Aquamarine: return "Aquamarine";
    case DyeColors::Yellow: return "Yellow";
    case DyeColors::Green: return "Green";
    case DyeColors::Iron: return "Iron";
    case DyeColors::Steel: return "Steel";
    case DyeColors::Chain: return "Chain";
    case DyeColors::Elven: return "Elven";
    case DyeColors::Dwarven: return "Dwarven";
    case DyeColors::Mithril: return "Mithril";
    case DyeColors::Adamantium: return "Adamantium";
    case DyeColors::Ebony: return "Ebony";
    case DyeColors::Orcish: return "Orcish";
    case DyeColors::Voraic: return "Voraic";
    }
    return "";
}

// The metal's number picks the entry, so the order of the table matters: 2 gives "Steel". Numbers
// outside the table give an empty string.
const char* ReplacementNames::MetalName(MetalTypes metalType)
{
    static constexpr const char* names[] = {"None",    "Iron",    "Steel",      "Silver", "Elven", "Dwarven",
                                            "Mithril", "Adamantium", "Ebony", "Orcish", "Voraic"};
    const auto index = static_cast<int32_t>(metalType);
    return index >= 0 && index < static_cast<int32_t>(std::size(names)) ? names[index] : "";
}

std::string ReplacementNames::GetName(int32_t archive, int32_t record, int32_t frame, TextureMap textureMap,
                                      DyeColors dye)
{
    std::string name = fmt::format("{:03}_{}-{}", archive, record, frame);
    // The dye goes before the map suffix: archive 7, record 2, frame 1, Red and Normal give
    // "007_2-1_Red_Normal". Chain stands for the undyed picture and adds nothing.
    if (dye != DyeColors::Chain)
        name += fmt::format("_{}", DyeName(dye));
    return name + MapSuffix(textureMap);
}

std::string ReplacementNames::GetNameCifRci(const std::string& fileName, int32_t record, int32_t frame,
                                            MetalTypes metalType)
{
    // The file name keeps its extension: "X.CIF", record 1, frame 2 and Steel give
    // "X.CIF_1-2_Steel".
    std::string name = fmt::format("{}_{}-{}", fileName, record, frame);
    if (metalType != MetalTypes::None)
        name += fmt::format("_{}", MetalName(metalType));
    return name;
}

std::string ReplacementNames::GetNameTexArray(int32_t archive, TextureMap textureMap)
{
    // Archive 7 with the Normal map gives "007-TexArray_Normal".
    return fmt::format("{:03}-TexArray{}", archive, MapSuffix(textureMap));
}

namespace {

// The number has to fill the whole text: "12" passes, while "1a" fails because parsing stops
// before the end.
bool ParseWhole(std::string_view text, int32_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

bool ReplacementNames::IsKorvanmereTexture(const std::string& name, int32_t& archive, int32_t& record)
{
    // Both outputs are reset first and written again only once both parts have parsed, so a
    // failure cannot leave half a result.
    archive = record = -1;
    const std::string_view view(name);
    // Seven characters is the shortest form, "112_3-0", and this check also keeps the fixed
    // positions read below within the text. A four-digit archive such as "1234_5-0" fails at the
    // underscore.
    if (view.size() < 7 || view[3] != '_' || !view.ends_with("-0"))
        return false;
    int32_t parsedArchive = -1, parsedRecord = -1;
    if (!ParseWhole(view.substr(0, 3), parsedArchive))
        return false;
    const bool oneDigit = view[5] == '-' && ParseWhole(view.substr(4, 1), parsedRecord);
    // In "112_13-0" position 5 holds a digit, so the dash is looked for at 6 and the record is 13.
    // A three-digit record has its dash at neither place and is refused.
    const bool twoDigits = !oneDigit && view.size() >= 8 && view[6] == '-' && ParseWhole(view.substr(4, 2), parsedRecord);
    if (!oneDigit && !twoDigits)
        return false;
    archive = parsedArchive;
    record = parsedRecord;
    return true;
}

} // namespace km
