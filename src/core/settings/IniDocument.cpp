/*
 * Turns INI text into ordered lists of global keys, sections and comments, and those lists back
 * into text. Parse walks the text line by line and holds comment lines until the next key or
 * section takes them; what is left at the end goes to the last section, or to the document when it
 * has no section. ToText writes the lists in their order but with its own spacing. Lookups scan
 * the vectors, and the pointers they return last only until that vector gains or loses an element.
 */
#include "core/settings/IniDocument.h"

#include "core/settings/SettingsText.h"

#include <algorithm>
#include <cstring>
#include <fmt/format.h>

namespace km {

namespace {

std::string_view Trim(std::string_view text) { return SettingsText::Trim(text); }

bool IsSectionNameChar(char c)
{
    // Letters and digits whatever the current locale says; bytes of UTF-8
    // sequences count as letters.
    if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '\t' || c == '\v' || c == '\f')
        return true;
    // strchr also finds the terminating zero of its string, so the test for '\0' keeps a zero byte
    // out of section names.
    return std::strchr("_{}#+;*%()=?&$,:/.-\\~", c) != nullptr && c != '\0';
}

// A "[name]" line; false for a bracketed line holding other characters.
bool ParseSectionLine(std::string_view line, std::string_view& name)
{
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return false;
    const std::string_view inner = line.substr(1, line.size() - 2);
    // all_of holds for an empty range, so "[]" passes here with an empty name, which lets Parse
    // report it as an empty section name.
    if (!std::all_of(inner.begin(), inner.end(), IsSectionNameChar))
        return false;
    name = Trim(inner);
    return true;
}

void WriteComments(std::string& out, const std::vector<std::string>& comments)
{
    for (const auto& comment : comments)
        out.append(";").append(comment).push_back('\n');
}

void WriteKeys(std::string& out, const std::vector<IniDocument::Key>& keys)
{
    for (const auto& key : keys)
    {
        // Parse drops blank lines, so this one is made anew at each write and does not pile up.
        if (!key.comments.empty())
        {
            out.push_back('\n');
            WriteComments(out, key.comments);
        }
        out.append(key.name).append(" = ").append(key.value).push_back('\n');
    }
}

// Keys deduces as const or not, so one search serves both kinds of lookup, for keys and for
// sections alike; it needs only a name member.
template <typename Keys>
auto FindIn(Keys& keys, std::string_view name)
{
    return std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.name == name; });
}

} // namespace

const IniDocument::Key* IniDocument::Section::FindKey(std::string_view keyName) const
{
    auto found = FindIn(keys, keyName);
    return found == keys.end() ? nullptr : &*found;
}

IniDocument::Key* IniDocument::Section::FindKey(std::string_view keyName)
{
    auto found = FindIn(keys, keyName);
    return found == keys.end() ? nullptr : &*found;
}

void IniDocument::Section::SetValue(std::string_view keyName, std::string_view value)
{
    // An existing key keeps its place and its comments; only the value changes.
    if (Key* key = FindKey(keyName))
        key->value = std::string(value);
    else
        keys.push_back({std::string(keyName), std::string(value), {}});
}

void IniDocument::Section::RemoveKey(std::string_view keyName)
{
    if (auto found = FindIn(keys, keyName); found != keys.end())
        keys.erase(found);
}

IniDocument IniDocument::Parse(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    IniDocument document;
    std::vector<std::string> pendingComments;
    Section* current = nullptr;
    size_t lineNumber = 0;
    while (!text.empty())
    {
        const size_t end = text.find('\n');
        const std::string_view rawLine = text.substr(0, end);
        // The last line may lack its '\n'; the whole rest is then consumed, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;

        const std::string_view line = Trim(rawLine);
        if (line.empty())
            continue;
        if (line.front() == ';')
        {
            // Only the ';' is cut, so "; note" is held as " note" and WriteComments gives back ";
            // note".
            pendingComments.emplace_back(line.substr(1));
            continue;
        }
        std::string_view sectionName;
        if (ParseSectionLine(line, sectionName))
        {
            if (sectionName.empty())
                throw IniParseError(fmt::format("Empty section name on line {0}", lineNumber));
            if (document.FindSection(sectionName))
                throw IniParseError(fmt::format("Section '{0}' stands twice (line {1})", sectionName, lineNumber));
            // Adding a section may move the others in memory; current is replaced at the same
            // moment, so it does not dangle.
            current = &document.AddSection(std::string(sectionName));
            current->leadingComments = std::move(pendingComments);
            // A moved-from vector has no specified content, so it is emptied before it collects
            // again.
            pendingComments.clear();
            continue;
        }
        // Only the first '=' splits: "a = b = c" gives the key "a" and the value "b = c".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            throw IniParseError(fmt::format("Unrecognised line {0}: '{1}'", lineNumber, line));
        Key key{std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1))),
                std::move(pendingComments)};
        pendingComments.clear();
        // Keys before the first section are global. The check for duplicates covers this one list,
        // so two sections may use the same key name.
        auto& keys = current ? current->keys : document.globalKeys_;
        if (FindIn(keys, key.name) != keys.end())
            throw IniParseError(fmt::format("Key '{0}' stands twice (line {1})", key.name, lineNumber));
        keys.push_back(std::move(key));
    }
    if (current)
        current->trailingComments = std::move(pendingComments);
    else
        document.finalComments_ = std::move(pendingComments);
    return document;
}

std::string IniDocument::ToText() const
{
    std::string out;
    WriteKeys(out, globalKeys_);
    for (const auto& section : sections_)
    {
        if (!out.empty())
            out.push_back('\n');
        WriteComments(out, section.leadingComments);
        out.append("[").append(section.name).append("]\n");
        WriteKeys(out, section.keys);
        WriteComments(out, section.trailingComments);
    }
    WriteComments(out, finalComments_);
    return out;
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const
{
    auto found = FindIn(sections_, name);
    return found == sections_.end() ? nullptr : &*found;
}

IniDocument::Section* IniDocument::FindSection(std::string_view name)
{
    auto found = FindIn(sections_, name);
    return found == sections_.end() ? nullptr : &*found;
}

IniDocument::Section& IniDocument::AddSection(std::string name)
{
    sections_.push_back(Section{std::move(name), {}, {}, {}});
    return sections_.back();
}

void IniDocument::RemoveSection(std::string_view name)
{
    if (auto found = FindIn(sections_, name); found != sections_.end())
        sections_.erase(found);
}

const std::string* IniDocument::Value(std::string_view section, std::string_view key) const
{
    const Section* s = FindSection(section);
    if (!s)
        return nullptr;
    const Key* k = s->FindKey(key);
    return k ? &k->value : nullptr;
}

} // namespace km
