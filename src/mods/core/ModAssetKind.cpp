/*
 * Sorts package files into kinds by comparing the lower-cased last part of their path with a table
 * of endings, where the first match wins. Of gives the kind and EndingOf the matching piece of the
 * name, which ShortName then cuts off. Both walk the same table in the same order, so the ending
 * removed is the one that decided the kind.
 */
#include "mods/core/ModAssetKind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace km {
namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can have.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool EndsWith(std::string_view text, std::string_view ending)
{
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// Longer endings first, so ".template.json" is not read as ".json".
constexpr std::array<std::pair<std::string_view, ModAssetKind>, 15> Endings{{
    {".template.json", ModAssetKind::Template},
    {".material.json", ModAssetKind::Material},
    {".texarray.json", ModAssetKind::TextureArray},
    {".png", ModAssetKind::Texture},
    {".txt", ModAssetKind::Text},
    {".json", ModAssetKind::Text},
    {".csv", ModAssetKind::Text},
    {".xml", ModAssetKind::Text},
    {".bytes", ModAssetKind::Text},
    {".html", ModAssetKind::Text},
    {".yaml", ModAssetKind::Text},
    {".fnt", ModAssetKind::Text},
    {".wav", ModAssetKind::Audio},
    {".ogg", ModAssetKind::Audio},
    {".mp4", ModAssetKind::Video},
}};

std::string_view LastPart(std::string_view path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

ModAssetKind ModAssetKinds::Of(std::string_view fileName)
{
    const std::string lower = Lower(LastPart(fileName));
    // An empty ending would match any name, hence the check. "template.json" has no dot before
    // "template", so it misses ".template.json" and is text through ".json".
    for (const auto& [ending, kind] : Endings)
        if (!ending.empty() && EndsWith(lower, ending))
            return kind;
    return ModAssetKind::Bytes;
}

// The result is a view into the caller's text with its letter case kept, so that text must outlive
// it. "Sky/Tree.Template.JSON" gives ".Template.JSON".
std::string_view ModAssetKinds::EndingOf(std::string_view fileName)
{
    const std::string_view name = LastPart(fileName);
    const std::string lower = Lower(name);
    for (const auto& [ending, kind] : Endings)
        if (!ending.empty() && EndsWith(lower, ending))
            return name.substr(name.size() - ending.size());
    // Without a table match the ending starts at the last dot: "song.mid" gives ".mid", and
    // ".hidden" is all ending, which leaves an empty short name.
    const size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::string ModAssetKinds::ShortName(std::string_view path)
{
    const std::string_view name = LastPart(path);
    return Lower(name.substr(0, name.size() - EndingOf(name).size()));
}

std::string ModAssetKinds::FileName(std::string_view path) { return Lower(LastPart(path)); }

std::string_view ModAssetKinds::Name(ModAssetKind kind)
{
    switch (kind)
    {
    case ModAssetKind::Texture: return "texture";
    case ModAssetKind::Text: return "text";
    case ModAssetKind::Audio: return "audio";
    case ModAssetKind::Video: return "video";
    case ModAssetKind::Template: return "template";
    case ModAssetKind::Material: return "material";
    case ModAssetKind::TextureArray: return "texture array";
    case ModAssetKind::Bytes: return "bytes";
    }
    // Reached by a value outside the named kinds.
    return "bytes";
}

} // namespace km
