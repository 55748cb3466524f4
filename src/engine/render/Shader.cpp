/*
 * Turns shader source into a Shader by reading its `//!` lines. Parse takes over the text, walks
 * it line by line and hands each declaration to ParseLine, which splits it into words and fills in
 * properties, keywords, queue, tags and render state. A bad declaration throws ShaderError, so
 * Parse returns either a fully read shader or none. The lookups afterwards are plain searches over
 * what was parsed. Finding a shader by name goes to ShaderLibrary, which calls back into Parse for
 * files.
 */
#include "engine/render/Shader.h"

#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShaderPropertyId.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <optional>
#include <sstream>

namespace km {

namespace {

// Splits at blanks, tabs and '\r', so a line with a Windows ending gives the same words. The words
// are views into the line and must be copied before they are stored.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number: "1.5" gives 1.5, "1.5x" gives nothing. from_chars also refuses
// a leading '+', which the queue directive has to allow for.
std::optional<float> Number(std::string_view word)
{
    float value = 0.0f;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

// The position in the table is the result, so with CompareNames "LessEqual" gives 3.
template <size_t N>
std::optional<int32_t> Named(std::string_view word, const std::array<std::string_view, N>& names)
{
    for (size_t i = 0; i < N; ++i)
        if (names[i] == word)
            return static_cast<int32_t>(i);
    return std::nullopt;
}

// These positions end up in the same fields as cast BlendMode, CompareFunction and CullMode
// values, so the order of each table must follow its enum. Sorting or inserting names changes what
// shaders mean.
constexpr std::array<std::string_view, 11> BlendNames = {
    "Zero", "One", "DstColor", "SrcColor", "OneMinusDstColor", "SrcAlpha",
    "OneMinusSrcColor", "DstAlpha", "OneMinusDstAlpha", "SrcAlphaSaturate", "OneMinusSrcAlpha"};
constexpr std::array<std::string_view, 8> CompareNames = {"Never",    "Less",     "Equal",        "LessEqual",
                                                          "Greater",  "NotEqual", "GreaterEqual", "Always"};
constexpr std::array<std::string_view, 3> CullNames = {"Off", "Front", "Back"};
constexpr std::array<std::string_view, 2> SwitchNames = {"Off", "On"};
constexpr std::array<std::string_view, 5> TextureDefaults = {"white", "black", "gray", "bump", "red"};

std::atomic<uint64_t> nextShaderId{0};

} // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) { return ShaderLibrary::Find(name); }

std::shared_ptr<Shader> Shader::Parse(std::string name, std::string source)
{
    // The constructor is private, so make_shared could not reach it.
    std::shared_ptr<Shader> shader(new Shader());
    // Ids start at 1, which keeps them apart from the 0 of an unparsed shader. A source that fails
    // to parse still uses one up.
    shader->id_ = ++nextShaderId;
    shader->name_ = std::move(name);
    shader->source_ = std::move(source);
    // The view is taken after the move, so it points into the shader's own copy of the text.
    std::string_view text = shader->source_;
    int32_t lineNumber = 0;
    while (!text.empty())
    {
        ++lineNumber;
        // Without a final '\n' the find gives npos. Both min calls clamp to the text's size, so
        // the last line is read whole and the loop ends.
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t start = line.find_first_not_of(" \t");
        // Only blanks may stand before the marker: "  //! cull Off" is read, while a marker after
        // code on the same line is ignored.
        if (start != std::string_view::npos && line.substr(start).starts_with("//!"))
            shader->ParseLine(line.substr(start + 3), lineNumber);
    }
    return shader;
}

void Shader::ParseLine(std::string_view line, int32_t lineNumber)
{
    const std::vector<std::string_view> words = Words(line);
    // Always throws, so code after a failed check can rely on the check having passed.
    auto fail = [&](const std::string& what) {
        throw ShaderError("Shader '" + name_ + "' line " + std::to_string(lineNumber) + ": " + what);
    };
    // A bare `//!` is allowed and declares nothing.
    if (words.empty())
        return;
    const std::string_view directive = words[0];
    // A render-state value: a named constant or a property.
    // The constant stays as the fallback when the property has no value.
    auto state = [&](std::string_view word, auto names, const ShaderStateSource& current) {
        // A leading underscore alone marks a property, which need not be declared. After `zwrite
        // Off`, the line `zwrite _ZWrite` stores the property's id and keeps 0 as the constant.
        if (word.starts_with("_"))
            return ShaderStateSource{ShaderPropertyId::Of(word), current.constant};
        std::optional<int32_t> value = Named(word, names);
        if (!value)
            fail(fmt::format("'{}' is neither a property nor a value of {}", word, directive));
        // A constant sets the property id to -1, which drops a property named by an earlier line.
        return ShaderStateSource{-1, *value};
    };
    // Requires an exact count, the directive itself not included: `blend One` has two words where
    // three are needed, so it fails.
    auto arguments = [&](size_t count) {
        if (words.size() != count + 1)
            fail(std::string(directive) + " takes " + std::to_string(count) + " value(s)");
    };

    if (directive == "property")
    {
        if (words.size() < 3)
            fail("property needs a name and a type");
        ShaderProperty property;
        property.name = std::string(words[1]);
        property.id = ShaderPropertyId::Of(property.name);
        const std::string_view type = words[2];
        std::vector<float> numbers;
        for (size_t i = 3; i < words.size(); ++i)
        {
            // What follows a texture type is a texture name, so it must not go through Number.
            if (type == "2D" || type == "2DArray" || type == "3D")
                break;
            std::optional<float> n = Number(words[i]);
            if (!n)
                fail("'" + std::string(words[i]) + "' is not a number");
            numbers.push_back(*n);
        }
        // Has to run before `numbers` is indexed, since the line may hold any count of values.
        auto need = [&](size_t count) {
            if (numbers.size() != count)
                fail(std::string(type) + " property " + property.name + " needs " + std::to_string(count) +
                     " default value(s)");
        };
        if (type == "2D" || type == "2DArray" || type == "3D")
        {
            property.type = ShaderPropertyType::Texture;
            property.textureDimension = type == "2D"        ? TextureDimension::Tex2D
                                        : type == "2DArray" ? TextureDimension::Tex2DArray
                                                            : TextureDimension::Tex3D;
            // The default may be left out, which means white. A second word after the type is an
            // error even when the first one is valid.
            property.defaultTexture = words.size() > 3 ? std::string(words[3]) : "white";
            if (words.size() > 4 || !Named(property.defaultTexture, TextureDefaults))
                fail("texture default must be one of white, black, gray, bump, red");
        }
        else if (type == "Color" || type == "Vector")
        {
            need(4);
            property.type = type == "Color" ? ShaderPropertyType::Color : ShaderPropertyType::Vector;
            if (type == "Color")
                property.defaultValue = Color(numbers[0], numbers[1], numbers[2], numbers[3]);
            else
                property.defaultValue = Vector4(numbers[0], numbers[1], numbers[2], numbers[3]);
        }
        else if (type == "Float")
        {
            need(1);
            property.type = ShaderPropertyType::Float;
            property.defaultValue = numbers[0];
        }
        else if (type == "Int")
        {
            need(1);
            property.type = ShaderPropertyType::Int;
            // The number was read as a float, so a fraction is cut off: 2.9 becomes 2.
            property.defaultValue = static_cast<int32_t>(numbers[0]);
        }
        else if (type == "Matrix")
        {
            need(0);
            property.type = ShaderPropertyType::Matrix;
            property.defaultValue = Matrix4x4::identity();
        }
        else
            fail("unknown property type '" + std::string(type) + "'");
        // Equal names share one id, so comparing ids finds a repeated name, whatever its type.
        if (FindProperty(property.id))
            fail("property " + property.name + " is declared twice");
        properties_.push_back(std::move(property));
    }
    else if (directive == "keywords")
    {
        // A repeated keyword is skipped, so each has one position. Several `keywords` lines add
        // up, and the limit counts distinct keywords over all of them, which keeps positions
        // within 0 to 63.
        for (size_t i = 1; i < words.size(); ++i)
            if (KeywordIndex(words[i]) < 0)
                keywords_.emplace_back(words[i]);
        if (keywords_.size() > 64)
            fail("more than 64 keywords");
    }
    else if (directive == "queue")
    {
        arguments(1);
        std::string_view word = words[1];
        int32_t offset = 0;
        // The search starts at the second character, so the sign of a plain number such as "-5" is
        // not taken for an offset.
        const size_t sign = word.find_first_of("+-", 1);
        if (sign != std::string_view::npos)
        {
            // Skips '+' because Number refuses it, but keeps '-' as part of the number:
            // "Geometry+10" reads "10" and "Geometry-10" reads "-10".
            std::optional<float> n = Number(word.substr(sign + (word[sign] == '+' ? 1 : 0)));
            if (!n)
                fail("bad queue offset in '" + std::string(word) + "'");
            offset = static_cast<int32_t>(*n);
            word = word.substr(0, sign);
        }
        static constexpr std::array<std::pair<std::string_view, int32_t>, 5> queues = {{
            {"Background", RenderQueue::Background},
            {"Geometry", RenderQueue::Geometry},
            {"AlphaTest", RenderQueue::AlphaTest},
            {"Transparent", RenderQueue::Transparent},
            {"Overlay", RenderQueue::Overlay},
        }};
        auto named = std::find_if(queues.begin(), queues.end(), [&](auto& q) { return q.first == word; });
        // An offset goes with a queue name only. "2000" is accepted as a number, but "2000+10"
        // leaves an offset of 10 and fails.
        if (named != queues.end())
            renderQueue_ = named->second + offset;
        else if (std::optional<float> n = Number(word); n && offset == 0)
            renderQueue_ = static_cast<int32_t>(*n);
        else
            fail("unknown queue '" + std::string(words[1]) + "'");
    }
    else if (directive == "tag")
    {
        arguments(2);
        // A tag set twice keeps the later value.
        tags_[std::string(words[1])] = std::string(words[2]);
    }
    else if (directive == "blend")
    {
        // Handled before the count check, which would reject a single word. One and Zero give
        // source * 1 + target * 0, the plain source colour, and any property chosen earlier is
        // dropped.
        if (words.size() == 2 && words[1] == "Off")
        {
            srcBlend_ = {-1, static_cast<int32_t>(BlendMode::One)};
            dstBlend_ = {-1, static_cast<int32_t>(BlendMode::Zero)};
            return;
        }
        arguments(2);
        srcBlend_ = state(words[1], BlendNames, srcBlend_);
        dstBlend_ = state(words[2], BlendNames, dstBlend_);
    }
    else if (directive == "zwrite")
    {
        arguments(1);
        zWrite_ = state(words[1], SwitchNames, zWrite_);
    }
    else if (directive == "ztest")
    {
        arguments(1);
        zTest_ = state(words[1], CompareNames, zTest_);
    }
    else if (directive == "cull")
    {
        arguments(1);
        cull_ = state(words[1], CullNames, cull_);
    }
    else
        fail("unknown declaration '" + std::string(directive) + "'");
}

// The pointer leads into the shader's own list, which stays unchanged once Parse has returned, so
// it is good for as long as the shader lives.
const ShaderProperty* Shader::FindProperty(int32_t propertyId) const
{
    for (const ShaderProperty& p : properties_)
        if (p.id == propertyId)
            return &p;
    return nullptr;
}

// Compares the strings rather than asking ShaderPropertyId::Of, so looking up an unknown name does
// not give it an id.
const ShaderProperty* Shader::FindProperty(std::string_view name) const
{
    for (const ShaderProperty& p : properties_)
        if (p.name == name)
            return &p;
    return nullptr;
}

// Positions follow the order of declaration, so reordering a shader's keywords changes them.
int32_t Shader::KeywordIndex(std::string_view keyword) const
{
    for (size_t i = 0; i < keywords_.size(); ++i)
        if (keywords_[i] == keyword)
            return static_cast<int32_t>(i);
    return -1;
}

std::string Shader::GetTag(std::string_view tag) const
{
    auto it = tags_.find(tag);
    return it == tags_.end() ? std::string() : it->second;
}

} // namespace km
