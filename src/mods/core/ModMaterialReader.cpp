/*
 * Turns the JSON text of a mod's material or texture array into an engine object. ReadMaterial and
 * ReadTextureArray each pass a lambda to Parse, which parses the text, insists on an object at the
 * top and puts the kind and name in front of the message of any std::exception thrown on the way.
 * Inside the lambdas, TextureOf looks up textures in the mod and turns a missing one into an
 * exception, so a result is returned only when the whole text was read.
 */
#include "mods/core/ModMaterialReader.h"

#include "engine/json/JsonText.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureArray.h"
#include "mods/core/Mod.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace km {
namespace {

constexpr const char* DefaultShader = "Standard";

// Never returns null: a value that is not a string throws in get(), and a name the mod cannot
// supply throws here.
std::shared_ptr<Texture2D> TextureOf(Mod& mod, const nlohmann::json& value)
{
    const std::string name = value.get<std::string>();
    std::shared_ptr<Texture2D> texture = mod.GetAsset<Texture2D>(name);
    if (!texture)
        throw std::runtime_error(fmt::format("the mod has no texture \"{0}\"", name));
    return texture;
}

// Absent and null members both give the shared empty object, so callers can loop over the result
// without a check. Otherwise the reference points into `json` and is good only as long as that
// lives.
const nlohmann::json& ObjectMember(const nlohmann::json& json, const char* key)
{
    static const nlohmann::json empty = nlohmann::json::object();
    const auto found = json.find(key);
    if (found == json.end() || found->is_null())
        return empty;
    if (!found->is_object())
        throw std::runtime_error(fmt::format("\"{0}\" must be an object", key));
    return *found;
}

template <typename Reader>
auto Parse(const std::string& kind, const std::string& name, const std::string& text, Reader reader)
{
    try
    {
        const nlohmann::json json = JsonText::ParseValue<nlohmann::json>(text);
        if (!json.is_object())
            throw std::runtime_error("the file must hold a JSON object");
        // Called inside the try so that the reader's own errors get the kind and name too. `json`
        // dies on return, so the result must not refer to it.
        return reader(json);
    }
    catch (const std::exception& error)
    {
        throw std::runtime_error(fmt::format("{0} {1} cannot be read: {2}", kind, name, error.what()));
    }
}

} // namespace

std::shared_ptr<Material> ModMaterialReader::ReadMaterial(Mod& mod, const std::string& name, const std::string& text)
{
    return Parse("Material", name, text, [&](const nlohmann::json& json) {
        // value() falls back only when "Shader" is absent; a null or a number there throws.
        const std::string shaderName = json.value("Shader", std::string(DefaultShader));
        std::shared_ptr<Shader> shader = Shader::Find(shaderName);
        // An unknown shader name does not fail the material; it falls back to the default shader.
        if (!shader && shaderName != DefaultShader)
            shader = Shader::Find(DefaultShader);
        auto material = std::make_shared<Material>(std::move(shader));
        material->SetName(name);
        // A null texture leaves its property unset, whereas a null under "Colors" or "Floats"
        // throws in get().
        for (const auto& [property, value] : ObjectMember(json, "Textures").items())
            if (!value.is_null())
                material->Set(property, std::static_pointer_cast<Texture>(TextureOf(mod, value)));
        for (const auto& [property, value] : ObjectMember(json, "Colors").items())
        {
            // [1, 0.5, 0] has three channels and gets alpha 1; [1, 0.5, 0, 0.2] keeps its own 0.2.
            const auto c = value.get<std::vector<float>>();
            if (c.size() != 3 && c.size() != 4)
                throw std::runtime_error(fmt::format("colour \"{0}\" needs three or four channels", property));
            material->Set(property, Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f));
        }
        for (const auto& [property, value] : ObjectMember(json, "Floats").items())
            material->Set(property, value.get<float>());
        if (const auto keywords = json.find("Keywords"); keywords != json.end() && !keywords->is_null())
            for (const nlohmann::json& keyword : *keywords)
                material->SetKeyword(keyword.get<std::string>(), true);
        if (const auto queue = json.find("RenderQueue"); queue != json.end())
            material->SetRenderQueue(queue->get<int32_t>());
        return material;
    });
}

std::shared_ptr<TextureArray> ModMaterialReader::ReadTextureArray(Mod& mod, const std::string& name,
                                                                  const std::string& text)
{
    return Parse("Texture array", name, text, [&](const nlohmann::json& json) {
        const nlohmann::json& slices = json.at("Slices");
        if (!slices.is_array() || slices.empty())
            throw std::runtime_error("\"Slices\" must name at least one texture");
        // Tested before any texture is looked up; exactly MaxSlices layers still pass.
        if (slices.size() > MaxSlices)
            throw std::runtime_error(fmt::format("more than {0} slices", MaxSlices));
        std::shared_ptr<TextureArray> array;
        for (size_t i = 0; i < slices.size(); ++i)
        {
            const std::shared_ptr<Texture2D> slice = TextureOf(mod, slices[i]);
            // The first slice sets the size and format of the whole array, so the array cannot be
            // made before that texture is found.
            if (!array)
                array = std::make_shared<TextureArray>(slice->width(), slice->height(),
                                                       static_cast<int32_t>(slices.size()), slice->format(), false);
            // Slice 0 passes against itself. After a 64 x 64 first slice, a 64 x 32 second one
            // gives "slice 1 is 64 x 32, not 64 x 64", counting from 0. Only the size is compared,
            // not the format.
            if (slice->width() != array->width() || slice->height() != array->height())
                throw std::runtime_error(fmt::format("slice {0} is {1} x {2}, not {3} x {4}", i, slice->width(),
                                                     slice->height(), array->width(), array->height()));
            array->SetPixels32(static_cast<int32_t>(i), slice->GetPixels32());
        }
        array->Upload();
        return array;
    });
}

} // namespace km
