/*
 * Loads a book into the object's fields from a localized text or, failing that, from the classic
 * book data. A localized book comes from a mod's text asset or the books folder and consists of
 * keyword lines followed by free content, which ReadLines takes apart and SaveLocalizedBook
 * writes. A classic book is read page by page, and its tokens are turned into the same markup, so
 * users of the fields see one form. The functions that take a book name turn down empty names and
 * names with path parts before they look anything up.
 */
#include "text/LocalizedBook.h"

#include "classic_data/text/BookFile.h"
#include "classic_data/world/WorldText.h"
#include "core/content/KorvanmereCore.h"
#include "engine/AtomicFile.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "text/TextServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>

namespace km {

namespace {

using Formatting = TextFile::Formatting;

// True when the line starts with the keyword, in any letter case.
bool StartsWithKeyword(std::string_view line, std::string_view keyword)
{
    // The comparison below reads as many characters from the line as the keyword has, so a shorter
    // line must be turned away first.
    if (line.size() < keyword.size())
        return false;
    return std::equal(keyword.begin(), keyword.end(), line.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// "True" or "False" in any case; false for anything else.
bool ParseBool(std::string_view text, bool& value)
{
    // The length test turns the prefix match into a whole match: "TRUE" is accepted and "trueish"
    // is not.
    if (StartsWithKeyword(text, "true") && text.size() == 4)
        value = true;
    else if (StartsWithKeyword(text, "false") && text.size() == 5)
        value = false;
    else
        return false;
    return true;
}

bool ParseInt(std::string_view text, int32_t& value)
{
    // std::from_chars does not accept a leading plus sign, so it is taken off here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The number must fill the whole text and fit 32 bits. For "12x" the result is false and the
    // caller's value stays untouched.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

// The lines of a text split at line feeds; with `trimReturns` a carriage
// return before the feed goes too and a final line break ends the last line.
std::vector<std::string> SplitLines(std::string_view text, bool fileLines)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (true)
    {
        const size_t feed = text.find('\n', start);
        std::string_view line = text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
        if (feed == std::string_view::npos)
        {
            // For "a" and a line feed, file lines give just "a", while the other mode gives "a"
            // and an empty last line.
            if (!fileLines || !line.empty())
                lines.emplace_back(line);
            break;
        }
        if (fileLines && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = feed + 1;
    }
    return lines;
}

std::filesystem::path BooksFolder()
{
    return Paths::AssetsPath() / LocalizedBook::textFolderName / LocalizedBook::booksFolderName;
}

// The text of a mod's asset of that name when it holds more than white space.
std::optional<std::string> ModBookText(const std::string& name)
{
    std::optional<std::string> text = TextServices::ModTextAsset(name);
    if (!text || WorldText::Trim(*text).empty())
        return std::nullopt;
    return text;
}

std::string_view FormattingName(Formatting formatting)
{
    switch (formatting)
    {
    case Formatting::Text: return "Text";
    case Formatting::TextHighlight: return "TextHighlight";
    case Formatting::TextQuestion: return "TextQuestion";
    case Formatting::TextAnswer: return "TextAnswer";
    case Formatting::NewLine: return "NewLine";
    case Formatting::SameLineOffset: return "SameLineOffset";
    case Formatting::PullPreceeding: return "PullPreceeding";
    case Formatting::FirstCharacter: return "FirstCharacter";
    case Formatting::LastCharacter: return "LastCharacter";
    case Formatting::EndOfPage: return "EndOfPage";
    case Formatting::InputCursorPositioner: return "InputCursorPositioner";
    case Formatting::FontPrefix: return "FontPrefix";
    case Formatting::PositionPrefix: return "PositionPrefix";
    case Formatting::JustifyLeft: return "JustifyLeft";
    case Formatting::JustifyCenter: return "JustifyCenter";
    case Formatting::EndOfRecord: return "EndOfRecord";
    case Formatting::SubrecordSeparator: return "SubrecordSeparator";
    case Formatting::Color: return "Color";
    case Formatting::Scale: return "Scale";
    case Formatting::Image: return "Image";
    case Formatting::Nothing: return "Nothing";
    }
    // Reached only by a value that is none of the named enumerators.
    return "Unknown";
}

} // namespace

// Works on the stem, so any extension is replaced by the book extension. A name that already
// carries the suffix comes back unchanged, so calling this twice does no harm.
std::string LocalizedBook::LocalizedFilename(const std::string& filename)
{
    const std::filesystem::path path(filename);
    const std::string stem = path.stem().string();
    if (stem.ends_with(localizedFilenameSuffix))
        return filename;
    return stem + localizedFilenameSuffix + fileExtension;
}

bool LocalizedBook::IsSafeBookName(const std::string& filename)
{
    const std::filesystem::path path(filename);
    // The backslash is tested by itself because not every platform treats it as a path separator.
    // Two dots are refused anywhere, so "a..b" fails as well.
    const bool safe = filename.find('/') == std::string::npos && filename.find('\\') == std::string::npos &&
                      filename.find("..") == std::string::npos && !path.has_root_path();
    if (!safe)
        Log::Warning(fmt::format("Book name '{0}' is not a bare file name; no book is opened.", filename));
    return safe;
}

bool LocalizedBook::OpenBookFile(const std::string& filename)
{
    // The classic data is tried only when no localized book was opened.
    return OpenLocalizedBookFile(filename) || OpenClassicBookFile(filename);
}

bool LocalizedBook::OpenLocalizedBookFile(const std::string& filename)
{
    // The empty name is tested first and so fails without a warning in the log.
    if (filename.empty() || !IsSafeBookName(filename))
        return false;
    const std::string name = LocalizedFilename(filename);
    std::vector<std::string> lines;
    // A mod's text wins over the file in the books folder, which is then not read at all.
    if (const std::optional<std::string> modText = ModBookText(name))
        lines = SplitLines(*modText, false);
    else
    {
        const std::optional<std::string> text = FileText::Read(BooksFolder() / name);
        if (!text)
            return false;
        lines = SplitLines(*text, true);
    }
    // An empty file has no lines and counts as no book, so the classic one can still be tried.
    if (lines.empty())
        return false;
    ReadLines(lines);
    return true;
}

void LocalizedBook::ReadLines(const std::vector<std::string>& lines)
{
    // Only the content is reset here. A header field keeps its value when its line is absent, or
    // when a number or flag does not parse.
    Content.clear();
    bool inContent = false;
    for (const std::string& line : lines)
    {
        // Once the content has begun, lines are taken untrimmed, even those that start like a
        // header line.
        if (inContent)
        {
            Content += line;
            // Each content line gets a line feed, the last one too: the lines "a" and "b" give
            // "a", feed, "b", feed.
            Content += '\n';
            continue;
        }
        const std::string_view trimmed = WorldText::Trim(line);
        const auto value = [&](const char* keyword) { return WorldText::Trim(trimmed.substr(std::string_view(keyword).size())); };
        // Switches modes for the following lines; whatever stands after the keyword on this line
        // is not kept.
        if (StartsWithKeyword(trimmed, contentKeyword))
            inContent = true;
        else if (StartsWithKeyword(trimmed, titleKeyword))
            Title = std::string(value(titleKeyword));
        else if (StartsWithKeyword(trimmed, authorKeyword))
            Author = std::string(value(authorKeyword));
        else if (StartsWithKeyword(trimmed, isNaughtyKeyword))
            ParseBool(value(isNaughtyKeyword), IsNaughty);
        else if (StartsWithKeyword(trimmed, priceKeyword))
            ParseInt(value(priceKeyword), Price);
        else if (StartsWithKeyword(trimmed, isUniqueKeyword))
            ParseBool(value(isUniqueKeyword), IsUnique);
        else if (StartsWithKeyword(trimmed, whenVarSetKeyword))
            WhenVarSet = std::string(value(whenVarSetKeyword));
    }
}

bool LocalizedBook::OpenClassicBookFile(const std::string& filename)
{
    if (filename.empty() || !IsSafeBookName(filename))
        return false;
    BookFile book;
    bool opened = false;
    // The import hook may be unset, so it is tested before the call. The classic file is tried
    // when the hook has no bytes or they do not open as a book.
    if (TextServices::TryImportReplacementBook)
        if (std::optional<std::vector<uint8_t>> bytes = TextServices::TryImportReplacementBook(filename))
            opened = book.OpenBook(std::move(*bytes), filename);
    // The book path comes from the core object, so this source is passed over while no instance
    // exists.
    if (!opened && KorvanmereCore::HasInstance())
        opened = book.OpenBook(KorvanmereCore::Instance()->Vessa2Path(), filename, FileUsage::UseMemory, true);
    if (!opened)
        return false;
    // A damaged page fails the whole book, which then opens nothing.
    std::string content;
    try
    {
        for (int32_t page = 0; page < book.PageCount(); ++page)
            ConvertTokensToString(book.GetPageTokens(page), content);
    }
    catch (const std::exception& error)
    {
        Log::Warning(fmt::format("Book '{0}' could not be read: {1}", filename, error.what()));
        return false;
    }
    // The fields are assigned only after every page has been converted into the local string, so a
    // failed read leaves the previous book whole.
    Title = book.Title();
    Author = book.Author();
    IsNaughty = book.IsNaughty();
    Price = book.Price();
    // These two are not taken from the classic book. They are reset so that values of a localized
    // book opened earlier do not remain.
    IsUnique = false;
    WhenVarSet.clear();
    Content = std::move(content);
    return true;
}

// Looks for the localized form only, in the mods and then the books folder; a book found just in
// the classic data gives false.
bool LocalizedBook::Exists(const std::string& filename)
{
    if (filename.empty() || !IsSafeBookName(filename))
        return false;
    const std::string name = LocalizedFilename(filename);
    if (ModBookText(name))
        return true;
    std::error_code error;
    // With the error code argument, a path that cannot be examined gives false instead of an
    // exception.
    return std::filesystem::is_regular_file(BooksFolder() / name, error);
}

bool LocalizedBook::Exists(int32_t id)
{
    if (!TextServices::GetBookFileName)
        return false;
    const std::optional<std::string> name = TextServices::GetBookFileName(id);
    // An id without a file name gives false; otherwise the name overload decides.
    return name && Exists(*name);
}

void LocalizedBook::SaveLocalizedBook(const std::filesystem::path& filename) const
{
    const auto flag = [](bool value) { return value ? "True" : "False"; };
    // The content keyword has to be written last, as ReadLines takes everything after it as
    // content. An empty field leaves its keyword and a space, which reads back as empty.
    std::string text = fmt::format("{0} {1}\n{2} {3}\n{4} {5}\n{6} {7}\n{8} {9}\n{10} {11}\n{12}\n", titleKeyword,
                                   Title, authorKeyword, Author, isNaughtyKeyword, flag(IsNaughty), priceKeyword,
                                   Price, isUniqueKeyword, flag(IsUnique), whenVarSetKeyword, WhenVarSet,
                                   contentKeyword);
    // No line feed is added here, but reading adds one to each line, so content that ends without
    // a feed has one after a save and a load.
    text += Content;
    AtomicFile::Write(filename, text);
}

bool LocalizedBook::CreateDummyBook()
{
    Title = "Dummy Book";
    Author = "John Doe";
    IsNaughty = false;
    Price = 10;
    IsUnique = false;
    WhenVarSet.clear();
    Content = "This is a dummy book content.\nIt contains multiple lines.\nEnjoy reading!";
    return true;
}

// Appends to the builder without clearing it, so the caller can join the pages of a book by
// calling this once per page.
void LocalizedBook::ConvertTokensToString(const std::vector<TextFile::Token>& tokens, std::string& builder) const
{
    for (const TextFile::Token& token : tokens)
    {
        switch (token.formatting)
        {
        case Formatting::NewLine: builder += '\n'; break;
        // Offsets and positions are dropped silently, while kinds that reach the default branch
        // leave a warning in the log.
        case Formatting::SameLineOffset:
        case Formatting::PositionPrefix: break;
        // The format string is a named constant, and fmt::runtime has it checked when the call
        // runs instead of at compile time.
        case Formatting::FontPrefix: builder += fmt::format(fmt::runtime(markupFont), token.x); break;
        case Formatting::JustifyLeft: builder += markupJustifyLeft; break;
        case Formatting::JustifyCenter: builder += markupJustifyCenter; break;
        case Formatting::Text: builder += token.text; break;
        default:
            Log::Warning(fmt::format("Unknown book formatting token '{0}'", FormattingName(token.formatting)));
            break;
        }
    }
}

} // namespace km
