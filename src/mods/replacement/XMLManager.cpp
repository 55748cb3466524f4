/*
 * Loads a small XML document with pugixml and answers typed look-ups on the direct children of its
 * root. A document comes from a file, from text, or through TryReadXml, which tries the directory
 * before the mods. The look-ups all start in Element, and numbers pass through ParseFloat, so
 * white space, signs and malformed text are treated alike everywhere. The TryGet methods report a
 * missing value by returning false, while the Get methods fall back to a value supplied by the
 * caller.
 */
#include "mods/replacement/XMLManager.h"

#include "mods/core/ModManager.h"
#include "mods/core/TextAsset.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <system_error>

namespace km {

XMLManager::XMLManager() : xml_(std::make_unique<pugi::xml_document>()) {}

XMLManager::XMLManager(std::filesystem::path path) : XMLManager()
{
    // Delegating to the default constructor has already allocated xml_, so load_file has a
    // document to fill.
    std::string text = path.string();
    AddExtensionIfMissing(text);
    const pugi::xml_parse_result result = xml_->load_file(text.c_str());
    if (!result)
        throw std::runtime_error("Failed to read XML file " + text + ": " + result.description());
}

// The destructor and moves are defined here because unique_ptr needs the complete
// pugi::xml_document to delete it, and the header only declares that type. A moved-from manager
// holds a null xml_ and must not be queried, as Element dereferences it.
XMLManager::~XMLManager() = default;
XMLManager::XMLManager(XMLManager&&) noexcept = default;
XMLManager& XMLManager::operator=(XMLManager&&) noexcept = default;

XMLManager XMLManager::FromText(const std::string& text, const std::string& origin)
{
    XMLManager manager;
    const pugi::xml_parse_result result = manager.xml_->load_buffer(text.data(), text.size());
    if (!result)
        throw std::runtime_error("Failed to read XML of " + origin + ": " + result.description());
    return manager;
}

// ------------------------------------------------------------------ files

void XMLManager::AddExtensionIfMissing(std::string& path)
{
    if (!path.ends_with(Extension))
        path += Extension;
}

bool XMLManager::XmlFileExists(std::string path)
{
    AddExtensionIfMissing(path);
    // With an error_code, a path that can't be examined counts as not existing instead of
    // throwing. A directory whose name ends in ".xml" doesn't count either.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool XMLManager::TryReadXml(const std::filesystem::path& directory, std::string name, std::optional<XMLManager>& xml)
{
    // Emptied first, so that returning false or throwing never leaves the caller with an earlier
    // document.
    xml.reset();
    AddExtensionIfMissing(name);
    const std::filesystem::path path = directory / name;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
    {
        // A malformed file throws here, so a file in the directory hides the mods' asset even when
        // it can't be parsed.
        xml.emplace(XMLManager(path));
        return true;
    }
    if (ModManager* manager = ModManager::Instance())
    {
        std::shared_ptr<TextAsset> asset;
        if (manager->TryGetAsset<TextAsset>(name, false, asset))
        {
            xml.emplace(FromText(asset->text(), name));
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------------ values

pugi::xml_node XMLManager::Element(std::string_view key) const
{
    // Names are compared exactly, letter case included, and the first match wins when a key is
    // repeated. Comments and text between the elements are skipped by the type test. The result is
    // a null node when nothing matches or the document has no root.
    const pugi::xml_node root = xml_->document_element();
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && key == child.name())
            return child;
    return {};
}

bool XMLManager::HasElement(std::string_view key) const { return static_cast<bool>(Element(key)); }

bool XMLManager::TryGetString(std::string_view key, std::string& value) const
{
    value.clear();
    const pugi::xml_node element = Element(key);
    if (!element)
        return false;
    // An element without text gives an empty string and still returns true, which tells it apart
    // from an absent key.
    value = element.text().get();
    return true;
}

bool XMLManager::GetBool(std::string_view key, bool defaultValue) const
{
    std::string text;
    if (!TryGetString(key, text))
        return defaultValue;
    // Taking unsigned char matters: std::isspace is undefined for negative values, which a plain
    // char can have for bytes above 127.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() turns the reverse iterator into the position just after the last character kept, so "
    // True " ends up as "true". Text of white space alone is already empty here, and then throws
    // below like other unrecognized text.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    throw std::invalid_argument("String '" + text + "' of XML key " + std::string(key) +
                                " was not recognized as a valid Boolean.");
}

std::optional<float> XMLManager::ParseFloat(const char* text, float scale)
{
    if (!text)
        return std::nullopt;
    std::string_view view(text);
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!view.empty() && isSpace(view.front()))
        view.remove_prefix(1);
    while (!view.empty() && isSpace(view.back()))
        view.remove_suffix(1);
    // from_chars takes a leading '-' but no '+'.
    if (view.size() > 1 && view.front() == '+' && view[1] != '-')
        view.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // The whole view must be consumed, so "12px" gives none, as do empty text and a number out of
    // float's range such as "1e99". "+-5" keeps its '+' above and is therefore refused here.
    if (view.empty() || error != std::errc() || end != view.data() + view.size())
        return std::nullopt;
    return value * scale;
}

bool XMLManager::TryGetFloat(std::string_view key, float& value) const
{
    // Set before the look-up, so text that is no number also leaves -1, not the caller's earlier
    // value.
    value = -1.0f;
    const pugi::xml_node element = Element(key);
    if (!element)
        return false;
    const std::optional<float> parsed = ParseFloat(element.text().get());
    if (!parsed)
        return false;
    value = *parsed;
    return true;
}

bool XMLManager::TryGetVector2(std::string_view keyX, std::string_view keyY, Vector2& vector) const
{
    float x = 0.0f, y = 0.0f;
    // Reading into locals keeps the caller's vector unchanged when either key fails, since
    // TryGetFloat overwrites its output even then.
    if (!TryGetFloat(keyX, x) || !TryGetFloat(keyY, y))
        return false;
    vector = Vector2(x, y);
    return true;
}

Vector2 XMLManager::GetVector2(std::string_view keyX, std::string_view keyY, Vector2 baseVector) const
{
    float value = 0.0f;
    // value is copied only on success, so the -1 of a failed read never reaches the result.
    if (TryGetFloat(keyX, value))
        baseVector.x = value;
    if (TryGetFloat(keyY, value))
        baseVector.y = value;
    return baseVector;
}

Vector3 XMLManager::GetVector3(std::string_view keyX, std::string_view keyY, Vector3 baseVector) const
{
    // No key exists for z, so the base's z is passed through.
    const Vector2 xy = GetVector2(keyX, keyY, Vector2(baseVector.x, baseVector.y));
    return Vector3(xy.x, xy.y, baseVector.z);
}

bool XMLManager::TryGetColor(Color& color) const
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    if (!TryGetFloat("r", r) || !TryGetFloat("g", g) || !TryGetFloat("b", b) || !TryGetFloat("a", a))
        return false;
    color = Color(r, g, b, a);
    return true;
}

bool XMLManager::TryGetColor(float defaultAlpha, Color& color) const
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    if (!TryGetFloat("r", r) || !TryGetFloat("g", g) || !TryGetFloat("b", b))
        return false;
    // A failed read leaves -1 in a, hence the choice of defaultAlpha instead of using a directly.
    color = Color(r, g, b, TryGetFloat("a", a) ? a : defaultAlpha);
    return true;
}

Color XMLManager::GetColor(Color baseColor) const
{
    float value = 0.0f;
    if (TryGetFloat("r", value))
        baseColor.r = value;
    if (TryGetFloat("g", value))
        baseColor.g = value;
    if (TryGetFloat("b", value))
        baseColor.b = value;
    if (TryGetFloat("a", value))
        baseColor.a = value;
    return baseColor;
}

Rect XMLManager::GetRect(std::string_view name, Rect baseRect, float requestedScale) const
{
    const pugi::xml_node element = Element(name);
    if (!element)
        return baseRect;
    // The factor converts from the scale the file was written for to the requested one: with
    // scale="2" and a requestedScale of 4 it is 2, so an x of 10 becomes 20. Excluding 0 avoids a
    // division by zero.
    float factor = 1.0f;
    if (const std::optional<float> scale = ParseFloat(element.attribute("scale").as_string(nullptr));
        scale && *scale != 0.0f)
        factor = requestedScale / *scale;
    // Only numbers from the file are multiplied by the factor; a fallback from baseRect is
    // returned as it is.
    const auto child = [&](const char* key, float fallback) {
        const pugi::xml_node node = element.child(key);
        const std::optional<float> value = node ? ParseFloat(node.text().get(), factor) : std::nullopt;
        return value.value_or(fallback);
    };
    return Rect(child("x", baseRect.x), child("y", baseRect.y), child("width", baseRect.width),
                child("height", baseRect.height));
}

} // namespace km
