/*
 * Turns markup text into formatting tokens and tokens back into markup, and also loads per-locale
 * text files and replaces characters by a table. Reading walks the input once, gathers plain
 * characters in a run and flushes that run before each tag, so tokens keep the order of the text.
 * AddToken first compares fixed tags, then hands tags with values to a parser chosen by prefix,
 * and keeps what it cannot read as visible text. Writing collects one subrecord at a time and
 * closes the last one with an end tag. The functions share no state but the compiled patterns.
 */
#include "text/KorvanmereStringTableImporter.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "text/TextParsing.h"
#include "text/TextRegex.h"
#include "text/tables/Table.h"

#include <fmt/format.h>

#include <exception>

namespace km {

using Formatting = TextFile::Formatting;

namespace {

// Tag patterns, searched anywhere in the tag; compiled once.
const TextRegex& PositionPattern()
{
    static const TextRegex pattern(R"(pos:x=(?<x>\d+),y=(?<y>\d+))");
    return pattern;
}

const TextRegex& FontPattern()
{
    static const TextRegex pattern(R"(font=(?<x>\d+))");
    return pattern;
}

const TextRegex& ColorPattern()
{
    // Exactly six digits are captured, and they stay text in the token rather than becoming a
    // number.
    static const TextRegex pattern(R"(color=(?<x>[0-9a-f]{6}))");
    return pattern;
}

const TextRegex& ScalePattern()
{
    // The sign and the whole part are optional, so "2", "1.5" and "-.5" all match. A match is kept
    // as text.
    static const TextRegex pattern(R"(scale=(?<x>[+-]?([0-9]*[.])?[0-9]+))");
    return pattern;
}

const TextRegex& ImagePattern()
{
    static const TextRegex pattern(R"(\[\/image=(?<x>.*)\])");
    return pattern;
}

void AddText(std::string& run, KorvanmereStringTableImporter::Tokens& tokens)
{
    // Two tags in a row leave no run between them, and no empty text token is made for it.
    if (run.empty())
        return;
    tokens.emplace_back(Formatting::Text, std::move(run), 0, 0);
    // A moved-from string has unspecified content, so it is cleared before the caller gathers the
    // next run.
    run.clear();
}

// A tag whose group "x" (and "y") are the token's numbers. Numbers too large
// for 32 bits make the tag plain text.
bool MatchNumbers(const TextRegex& pattern, std::string_view tag, Formatting formatting, bool withY,
                  TextFile::Token& token)
{
    int32_t x = 0, y = 0;
    // The token is assigned only after every number has been read, so a failed match leaves the
    // caller's token as it was.
    if (!pattern.Search(tag) || !TextParsing::TryParseInt32(pattern.Group(tag, "x"), x) ||
        (withY && !TextParsing::TryParseInt32(pattern.Group(tag, "y"), y)))
        return false;
    token = TextFile::Token(formatting, std::string(), x, y);
    return true;
}

// A tag whose group "x" is the token's text.
bool MatchText(const TextRegex& pattern, std::string_view tag, Formatting formatting, TextFile::Token& token)
{
    if (!pattern.Search(tag))
        return false;
    token = TextFile::Token(formatting, std::string(pattern.Group(tag, "x")), 0, 0);
    return true;
}

void TrimStart(std::string& text)
{
    // For text made only of spaces the search gives npos, and the erase then removes everything.
    text.erase(0, text.find_first_not_of(' '));
}

} // namespace

// Example: "Hi[/center]Bye" becomes a Text token "Hi", a JustifyCenter token and a Text token
// "Bye".
std::optional<KorvanmereStringTableImporter::Tokens> KorvanmereStringTableImporter::ConvertStringToRSCTokens(
    std::string_view input)
{
    if (input.empty())
        return std::nullopt;
    Tokens tokens;
    std::string run;
    for (size_t i = 0; i < input.size(); ++i)
    {
        const char c = input[i];
        // Raw line feeds only make the markup easier to read, as ConvertRSCTokensToString adds
        // them after some tags. A real line break comes from "[/newline]".
        if (c == '\n')
            continue;
        size_t tagEnd = 0;
        if (PeekMarkup(input, i, tagEnd))
        {
            // The gathered text stands before this tag, so it has to be stored first.
            AddText(run, tokens);
            AddToken(input.substr(i, tagEnd - i + 1), tokens);
            // This is the index of the closing bracket; the loop's increment then steps past it.
            i = tagEnd;
            continue;
        }
        run.push_back(c);
    }
    AddText(run, tokens);
    return tokens;
}

bool KorvanmereStringTableImporter::PeekMarkup(std::string_view input, size_t position, size_t& tagEnd)
{
    // The length is tested before the next character is read, so a "[" at the very end counts as
    // plain text.
    if (input[position] != '[' || position + 1 >= input.size() || input[position + 1] != '/')
        return false;
    // A tag that is never closed is no tag: its characters go into the run one by one.
    tagEnd = input.find(']', position + 2);
    return tagEnd != std::string_view::npos;
}

void KorvanmereStringTableImporter::AddToken(std::string_view tag, Tokens& tokens)
{
    if (tag == "[/left]")
    {
        tokens.emplace_back(Formatting::JustifyLeft);
        return;
    }
    if (tag == "[/center]")
    {
        tokens.emplace_back(Formatting::JustifyCenter);
        return;
    }
    if (tag == "[/newline]")
    {
        tokens.emplace_back(Formatting::NewLine);
        return;
    }

    TextFile::Token token;
    bool parsed = false;
    // Tells a tag that belongs to a value parser from one with no known prefix. When a parser
    // refuses its tag, as with "[/font=big]", the fixed names below are skipped and the tag is
    // stored as text.
    bool patterned = true;
    if (tag.starts_with("[/pos"))
        parsed = ParsePositionMarkup(tag, token);
    else if (tag.starts_with("[/font"))
        parsed = ParseFontMarkup(tag, token);
    else if (tag.starts_with("[/color"))
        parsed = ParseColorMarkup(tag, token);
    else if (tag.starts_with("[/scale"))
        parsed = ParseScaleMarkup(tag, token);
    else if (tag.starts_with("[/image"))
        parsed = ParseImageMarkup(tag, token);
    else
        patterned = false;
    if (parsed)
    {
        tokens.push_back(std::move(token));
        return;
    }

    if (!patterned)
    {
        if (tag == "[/record]")
        {
            tokens.emplace_back(Formatting::SubrecordSeparator);
            return;
        }
        if (tag == "[/input]")
        {
            tokens.emplace_back(Formatting::InputCursorPositioner);
            return;
        }
        if (tag == "[/end]")
        {
            tokens.emplace_back(Formatting::EndOfRecord);
            return;
        }
    }
    // An unknown tag, or one whose values do not read, is shown as it is.
    tokens.emplace_back(Formatting::Text, std::string(tag), 0, 0);
}

bool KorvanmereStringTableImporter::ParsePositionMarkup(std::string_view tag, TextFile::Token& token)
{
    return MatchNumbers(PositionPattern(), tag, Formatting::PositionPrefix, true, token);
}

bool KorvanmereStringTableImporter::ParseFontMarkup(std::string_view tag, TextFile::Token& token)
{
    return MatchNumbers(FontPattern(), tag, Formatting::FontPrefix, false, token);
}

bool KorvanmereStringTableImporter::ParseColorMarkup(std::string_view tag, TextFile::Token& token)
{
    return MatchText(ColorPattern(), tag, Formatting::Color, token);
}

bool KorvanmereStringTableImporter::ParseScaleMarkup(std::string_view tag, TextFile::Token& token)
{
    return MatchText(ScalePattern(), tag, Formatting::Scale, token);
}

bool KorvanmereStringTableImporter::ParseImageMarkup(std::string_view tag, TextFile::Token& token)
{
    return MatchText(ImagePattern(), tag, Formatting::Image, token);
}

// Example: Text "A", SubrecordSeparator, Text " B" gives "A[/record]", a line feed and "B[/end]".
std::string KorvanmereStringTableImporter::ConvertRSCTokensToString(int32_t id, const Tokens& tokens)
{
    std::string markup;
    std::string subrecord;
    bool trimNext = false;
    for (const TextFile::Token& token : tokens)
    {
        switch (token.formatting)
        {
        case Formatting::NewLine:
            subrecord += "[/newline]\n";
            // The next text starts a new line, so its leading spaces go. The flag outlasts tokens
            // such as a position and is used up by the first Text token.
            trimNext = true;
            break;
        case Formatting::JustifyLeft:
            subrecord += "[/left]\n";
            trimNext = true;
            break;
        case Formatting::JustifyCenter:
            subrecord += "[/center]\n";
            trimNext = true;
            break;
        case Formatting::InputCursorPositioner:
            subrecord += "[/input]";
            break;
        case Formatting::PositionPrefix:
            subrecord += fmt::format("[/pos:x={0},y={1}]", token.x, token.y);
            break;
        case Formatting::SubrecordSeparator:
            // The finished subrecord moves to the result, and the buffer starts anew for the
            // following one.
            markup += subrecord;
            markup += "[/record]\n";
            subrecord.clear();
            trimNext = true;
            break;
        case Formatting::Text:
        {
            std::string text = token.text;
            if (trimNext)
            {
                if (!ExcludeFromStartTrim(id))
                    TrimStart(text);
                // Cleared even for a record that is exempt from trimming, so the flag concerns one
                // text only.
                trimNext = false;
            }
            subrecord += text;
            break;
        }
        default:
            break;
        }
    }
    // Only pending content gets an end tag; tokens that finish with a separator end in "[/record]"
    // and a line feed.
    if (!subrecord.empty())
        return markup + subrecord + "[/end]";
    return markup;
}

bool KorvanmereStringTableImporter::ExcludeFromStartTrim(int32_t id)
{
    // The texts of this record are laid out with leading spaces.
    return id == 9000;
}

std::string KorvanmereStringTableImporter::MakeTextRSCKey(int32_t id)
{
    return std::to_string(id);
}

std::unique_ptr<TextFile> KorvanmereStringTableImporter::LoadCustomLocaleTextRSC(const std::string& code)
{
    if (code == "en")
        return nullptr;
    const std::string name = fmt::format("TEXT_{0}.RSC", code);
    std::optional<std::vector<uint8_t>> bytes = Resources::LoadBytes(name);
    if (!bytes)
        return nullptr;
    auto file = std::make_unique<TextFile>();
    // Reading may throw on bad data. That is logged and treated like a missing file, so the caller
    // sees a null pointer either way.
    try
    {
        if (!file->Load(std::move(*bytes), name))
            return nullptr;
    }
    catch (const std::exception& e)
    {
        Log::Error(fmt::format("The built-in {0} could not be read: {1}", name, e.what()));
        return nullptr;
    }
    return file->IsLoaded() ? std::move(file) : nullptr;
}

std::string KorvanmereStringTableImporter::RemapCharacters(const std::string& locale, std::string input,
                                                           const Table& charMappingTable)
{
    // Each row works on the result of the rows before it: with a to b followed by b to c, an "a"
    // ends up as "c".
    for (int32_t i = 0; i < charMappingTable.RowCount(); ++i)
    {
        const std::vector<std::string> row = charMappingTable.GetRow(i);
        // A row without all four values, or with nothing to replace, does nothing.
        if (row.size() < 4 || row[1] != locale || row[2].empty())
            continue;
        const std::string& from = row[2];
        const std::string& to = row[3];
        std::string result;
        size_t start = 0;
        for (size_t found = input.find(from); found != std::string::npos; found = input.find(from, start))
        {
            result.append(input, start, found - start);
            result += to;
            // The search goes on after the replaced part in the old text, so inserted text is not
            // searched again. Replacing "a" by "aa" in "aba" gives "aabaa" and ends.
            start = found + from.size();
        }
        result.append(input, start);
        input = std::move(result);
    }
    return input;
}

} // namespace km
