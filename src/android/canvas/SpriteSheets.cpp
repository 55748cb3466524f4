/*
 * Decodes built-in pictures into textures and cuts sheets into named sprites. LoadAll reads a
 * sheet on its first request and keeps it in one static map, while LoadSingle decodes its picture
 * on each call. The sprites of a sheet share one texture and keep it alive even after Reset.
 */
#include "android/canvas/SpriteSheets.h"

#include "engine/Resources.h"
#include "engine/json/JsonText.h"
#include "engine/render/Image.h"

#include <map>
#include <stdexcept>

namespace km {

namespace {

// std::less<> lets find take a string_view without building a string.
std::map<std::string, std::vector<CanvasSprite>, std::less<>>& Sheets()
{
    static std::map<std::string, std::vector<CanvasSprite>, std::less<>> sheets;
    return sheets;
}

std::shared_ptr<Texture2D> LoadTexture(std::string_view name)
{
    const std::string resource = std::string(name) + ".png";
    const auto bytes = Resources::LoadBytes(resource);
    if (!bytes)
        throw std::runtime_error("no built-in picture " + resource);
    std::string error;
    auto image = Image::Decode(*bytes, error);
    if (!image)
        throw std::runtime_error(resource + ": " + error);
    return std::make_shared<Texture2D>(image->width, image->height, std::move(image->pixels));
}

} // namespace

// The returned span points into the map. Adding other sheets does not move it, but Reset makes it
// dangle.
std::span<const CanvasSprite> SpriteSheets::LoadAll(std::string_view sheetName)
{
    auto& sheets = Sheets();
    if (const auto found = sheets.find(sheetName); found != sheets.end())
        return found->second;
    const auto text = Resources::LoadText(std::string(sheetName) + ".json");
    if (!text)
        throw std::runtime_error("no built-in sheet " + std::string(sheetName));
    const auto texture = LoadTexture(sheetName);
    std::vector<CanvasSprite> sprites;
    try
    {
        const auto json = JsonText::Parse(*text);
        for (const auto& [spriteName, r] : json.at("sprites").items())
        {
            // In a texture 256 pixels high, y 10 with height 20 becomes 256 - 10 - 20 = 226 from
            // the bottom.
            const float x = r.at("x").get<float>(), y = r.at("y").get<float>();
            const float w = r.at("width").get<float>(), h = r.at("height").get<float>();
            // Rows from the top in the file; textures count them from the bottom.
            sprites.push_back({spriteName, texture, Rect(x, static_cast<float>(texture->height()) - y - h, w, h)});
        }
    }
    catch (const nlohmann::json::exception& e)
    {
        throw std::runtime_error("damaged sheet " + std::string(sheetName) + ": " + e.what());
    }
    // Reached only when the whole sheet has parsed, so a failed load keeps nothing and a later
    // call tries again.
    return sheets.emplace(std::string(sheetName), std::move(sprites)).first->second;
}

CanvasSprite SpriteSheets::LoadSingle(std::string_view imageName)
{
    auto texture = LoadTexture(imageName);
    const Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return {std::string(imageName), std::move(texture), rect};
}

void SpriteSheets::Reset() { Sheets().clear(); }

} // namespace km
