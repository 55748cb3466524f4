#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace km {

// A small XML file beside a replacement picture that tunes its use: the
// root element (any name) holds one child per key, the child's text being
// the value ("<info><width>320</width></info>"). Numbers are read with a
// decimal point, an optional sign and exponent, white space around them
// allowed; booleans are true or false in any letter case. Main thread only.
class XMLManager
{
public:
    static constexpr std::string_view Extension = ".xml";

    // Loads `path` (".xml" appended when missing). Throws std::runtime_error
    // naming the file when it cannot be read or is no well-formed XML.
    explicit XMLManager(std::filesystem::path path);
    ~XMLManager();
    XMLManager(XMLManager&&) noexcept;
    XMLManager& operator=(XMLManager&&) noexcept;

    // Parses a document from text; throws std::runtime_error naming
    // `origin` when it is no well-formed XML.
    static XMLManager FromText(const std::string& text, const std::string& origin);

    // --- finding files ---
    // Whether the file (with ".xml" added when missing) exists.
    static bool XmlFileExists(std::string path);
    // Appends ".xml" unless the path ends with it (letter case counts).
    static void AddExtensionIfMissing(std::string& path);
    // The sidecar of `name`: the file in `directory`, else a mod's text asset
    // of that file name (last mod first). False, xml empty, when neither
    // exists; a malformed document throws.
    static bool TryReadXml(const std::filesystem::path& directory, std::string name,
                           std::optional<XMLManager>& xml);

    // --- values by key (direct children of the root) ---
    bool HasElement(std::string_view key) const;
    bool TryGetString(std::string_view key, std::string& value) const;
    // `defaultValue` when absent; throws std::invalid_argument when the text is no boolean.
    bool GetBool(std::string_view key, bool defaultValue) const;
    // False when absent (value -1) or no number.
    bool TryGetFloat(std::string_view key, float& value) const;
    // True only when both keys hold numbers (y read only after x succeeded).
    bool TryGetVector2(std::string_view keyX, std::string_view keyY, Vector2& vector) const;
    // Each component from its key where that holds a number, else the base's.
    Vector2 GetVector2(std::string_view keyX, std::string_view keyY, Vector2 baseVector) const;
    Vector3 GetVector3(std::string_view keyX, std::string_view keyY, Vector3 baseVector) const;
    // True when "r", "g", "b" and "a" all hold numbers.
    bool TryGetColor(Color& color) const;
    // True when "r", "g" and "b" hold numbers; alpha from "a" or `defaultAlpha`.
    bool TryGetColor(float defaultAlpha, Color& color) const;
    Color GetColor(Color baseColor) const;
    // The rectangle of element `name` (children "x", "y", "width", "height",
    // each else the base's), scaled by requestedScale / its "scale"
    // attribute; an attribute that is absent, no number or 0 scales by 1.
    Rect GetRect(std::string_view name, Rect baseRect, float requestedScale) const;

    // The number in `text` times `scale`; none for no text or no number.
    static std::optional<float> ParseFloat(const char* text, float scale = 1.0f);

private:
    XMLManager();
    pugi::xml_node Element(std::string_view key) const;

    std::unique_ptr<pugi::xml_document> xml_;
};

} // namespace km
