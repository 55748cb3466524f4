#pragma once

#include <string>
#include <string_view>

namespace km {

// What a file of a mod package holds, told by the end of its name (any
// case): ".png" a texture; ".txt .json .csv .xml .bytes .html .yaml .fnt"
// text; ".wav .ogg" audio; ".mp4" video; ".template.json" a scene-object
// template, ".material.json" a material and ".texarray.json" a texture array
// in our JSON; any other ending plain bytes (".mid" songs, for one).
enum class ModAssetKind
{
    Texture,
    Text,
    Audio,
    Video,
    Template,
    Material,
    TextureArray,
    Bytes,
};

struct ModAssetKinds
{
    // The kind of a file by its name (a path's last part or the path).
    static ModAssetKind Of(std::string_view fileName);
    // The ending that makes the kind ("" for a name without any ending).
    static std::string_view EndingOf(std::string_view fileName);
    // The short name of a file: its name less its kind's ending, lower case
    // ("Sky/Tree.Template.JSON" -> "tree").
    static std::string ShortName(std::string_view path);
    // The last part of a path after '/', lower case.
    static std::string FileName(std::string_view path);
    static std::string_view Name(ModAssetKind kind);
};

} // namespace km
