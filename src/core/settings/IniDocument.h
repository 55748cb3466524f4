#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// The error raised for a text that is no valid settings document.
class IniParseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An INI text kept with its order and comments, so that a read and a write
// give back the user's file with only the changed values different.
// Section and key names compare case-sensitively.
class IniDocument
{
public:
    struct Key
    {
        std::string name;
        std::string value;
        std::vector<std::string> comments; // the comment lines before the key
    };

    struct Section
    {
        std::string name;
        std::vector<std::string> leadingComments;
        std::vector<Key> keys;
        std::vector<std::string> trailingComments;

        const Key* FindKey(std::string_view keyName) const;
        Key* FindKey(std::string_view keyName);
        // Sets the value, appending the key at the end when it is not there.
        void SetValue(std::string_view keyName, std::string_view value);
        void RemoveKey(std::string_view keyName);
    };

    // Parses UTF-8 text (a leading byte-order mark is skipped). Throws
    // IniParseError naming the line for any line that is not a comment, a
    // section or a key, for an empty section name and for a key or section
    // that stands twice.
    static IniDocument Parse(std::string_view text);

    // The text form: LF line ends, "key = value" lines, no byte-order mark.
    std::string ToText() const;

    const std::vector<Key>& GlobalKeys() const { return globalKeys_; }
    const std::vector<Section>& Sections() const { return sections_; }

    const Section* FindSection(std::string_view name) const;
    Section* FindSection(std::string_view name);
    // Appends an empty section (no comments) and returns it.
    Section& AddSection(std::string name);
    void RemoveSection(std::string_view name);

    // The value text of a key, or nullptr when the section or key is missing.
    const std::string* Value(std::string_view section, std::string_view key) const;

private:
    std::vector<Key> globalKeys_;
    std::vector<Section> sections_;
    std::vector<std::string> finalComments_; // comments after everything, with no section to hold them
};

} // namespace km
