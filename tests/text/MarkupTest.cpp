/*
 * Checks the conversion between text record tokens and their markup form, along with the character
 * remapping and the loading of locale text files that belong to the same importer. Markup tags
 * such as "[/center]" become formatting tokens, and the text between them becomes Text tokens.
 * Writing adds line feeds after some tags and reading drops them, so they do not change the
 * content. The two directions are tested apart and then as a round trip.
 */
#include "engine/Resources.h"
#include "fixtures/text/TextRscWriter.h"
#include "text/TokenHelpers.h"
#include "text/KorvanmereStringTableImporter.h"
#include "text/tables/Table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace km {
namespace {

using F = TextFile::Formatting;
using Token = TextFile::Token;
using fixtures::Tokens;

using fixtures::Text;
using fixtures::Code;

TEST(MarkupTest, MarkupBecomesTokens)
{
    struct Case
    {
        const char* what;
        std::string markup;
        Tokens tokens;
    };
    // A tag that cannot be read is not an error: it becomes a Text token with its full spelling,
    // separate from the text around it. "[b]" lacks the slash and so does not split its text. The
    // position 99999999999 is refused because a signed 32-bit number ends at 2147483647. Line
    // feeds are dropped everywhere, so "a\r\nb" keeps just its carriage return.
    const std::vector<Case> cases = {
        {"a line feed after a tag adds nothing", "one[/newline]\ntwo", {Text("one"), Code(F::NewLine), Text("two")}},
        {"an unknown tag stays text", "A [/bold] B", {Text("A "), Text("[/bold]"), Text(" B")}},
        {"position", "[/pos:x=10,y=20]", {Code(F::PositionPrefix, 10, 20)}},
        {"position with a letter", "[/pos:x=a,y=20]", {Text("[/pos:x=a,y=20]")}},
        {"position too large for 32 bits", "[/pos:x=99999999999,y=1]", {Text("[/pos:x=99999999999,y=1]")}},
        {"upper-case colour stays text", "[/color=FFAA00]", {Text("[/color=FFAA00]")}},
        {"lower-case colour", "[/color=ffaa00]", {Token(F::Color, "ffaa00", 0, 0)}},
        {"font", "[/font=3]", {Code(F::FontPrefix, 3)}},
        {"scale", "[/scale=-1.5]", {Token(F::Scale, "-1.5", 0, 0)}},
        {"image ends at the first ]", "[/image=a b]c]", {Token(F::Image, "a b", 0, 0), Text("c]")}},
        {"exact tags",
         "[/left][/center][/record][/input][/end]",
         {Code(F::JustifyLeft), Code(F::JustifyCenter), Code(F::SubrecordSeparator), Code(F::InputCursorPositioner),
          Code(F::EndOfRecord)}},
        {"\"[/\" at the very end", "text[/", {Text("text[/")}},
        {"a tag without its ]", "[/center and more", {Text("[/center and more")}},
        {"a [ that starts no tag", "a [b] c", {Text("a [b] c")}},
        {"carriage returns stay", "a\r\nb", {Text("a\rb")}},
        {"only line feeds", "\n\n", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::optional<Tokens> tokens = KorvanmereStringTableImporter::ConvertStringToRSCTokens(c.markup);
        // Must be checked before the value is read. Text made of line feeds alone still has a
        // value, an empty token list.
        ASSERT_TRUE(tokens.has_value());
        EXPECT_EQ(*tokens, c.tokens);
    }
    EXPECT_EQ(KorvanmereStringTableImporter::ConvertStringToRSCTokens(""), std::nullopt);
}

TEST(MarkupTest, TokensBecomeMarkup)
{
    struct Case
    {
        const char* what;
        int32_t id;
        Tokens tokens;
        std::string markup;
    };
    // Used under two record ids to show that trimming depends on the id. The spaces at the very
    // start are kept in both, since no break comes before them.
    const Tokens spaced = {Text("  a"), Code(F::NewLine), Text("  b")};
    // An "[/end]" is added unless the last token is a separator, which closes the record by
    // itself, or there are no tokens. Breaks, separators and justification write a line feed after
    // their tag, while position and input do not. Color and TextHighlight tokens leave nothing in
    // the markup.
    const std::vector<Case> cases = {
        {"leading spaces after a break are trimmed", 1, spaced, "  a[/newline]\nb[/end]"},
        {"record 9000 keeps them", 9000, spaced, "  a[/newline]\n  b[/end]"},
        {"a trailing separator closes the record",
         1,
         {Text("a"), Code(F::SubrecordSeparator), Text(" b"), Code(F::SubrecordSeparator)},
         "a[/record]\nb[/record]\n"},
        {"position, input and dropped codes",
         1,
         {Code(F::PositionPrefix, 5, 7), Code(F::InputCursorPositioner), Token(F::Color, "ffffff", 0, 0),
          Token(F::TextHighlight, "h", 0, 0), Text("x")},
         "[/pos:x=5,y=7][/input]x[/end]"},
        {"justification", 1, {Code(F::JustifyLeft), Text(" l"), Code(F::JustifyCenter), Text("c")},
         "[/left]\nl[/center]\nc[/end]"},
        {"no tokens", 1, {}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KorvanmereStringTableImporter::ConvertRSCTokensToString(c.id, c.tokens), c.markup);
    }
}

TEST(MarkupTest, MarkupMadeFromTokensReadsBackWithAnEndToken)
{
    // No text here starts with a space, because spaces after a break would be trimmed and the
    // lists would no longer match.
    const Tokens tokens = {Text("Hello"), Code(F::NewLine), Code(F::PositionPrefix, 3, 4), Text("there"),
                           Code(F::JustifyCenter), Text("end")};
    const std::string markup = KorvanmereStringTableImporter::ConvertRSCTokensToString(5, tokens);
    Tokens expected = tokens;
    // Writing closed the record with "[/end]", which reads back as one token more than was put in.
    expected.push_back(Code(F::EndOfRecord));
    EXPECT_EQ(KorvanmereStringTableImporter::ConvertStringToRSCTokens(markup), expected);
    EXPECT_EQ(KorvanmereStringTableImporter::MakeTextRSCKey(1234), "1234");
}

TEST(MarkupTest, RemappingAppliesTheLocaleRowsInOrder)
{
    // Rows apply one after another to the result so far. For "fr", row 1 turns "banana" into
    // "bbnbnb" and row 3 turns that into "ccncnc", so the order of rows matters. Row 4 has nothing
    // to replace and changes nothing.
    const Table mapping(std::string_view("schema: *id, locale, from, to\n"
                                         "1, fr, a, b\n"
                                         "2, de, b, x\n"
                                         "3, fr, b, c\n"
                                         "4, fr, , z\n"));
    EXPECT_EQ(KorvanmereStringTableImporter::RemapCharacters("fr", "banana", mapping), "ccncnc");
    EXPECT_EQ(KorvanmereStringTableImporter::RemapCharacters("de", "banana", mapping), "xanana");
    // A locale without rows gets its text back unchanged.
    EXPECT_EQ(KorvanmereStringTableImporter::RemapCharacters("it", "banana", mapping), "banana");
}

TEST(MarkupTest, LocaleTextRscComesFromTheBuiltInResources)
{
    // The registered resources are shared static state. A destructor clears them even when the
    // ASSERT below leaves the test early.
    struct ResetResources
    {
        ~ResetResources() { Resources::Reset(); }
    } reset;
    Resources::Register("TEXT_fr.RSC", fixtures::TextRscWriter().TextRecord(7, "bonjour").Build());
    // Holds record id 7 twice, and loading a file with a repeated id is expected to give null.
    Resources::Register("TEXT_de.RSC", fixtures::TextRscWriter().TextRecord(7, "a").TextRecord(7, "b").Build());
    Resources::Register("TEXT_en.RSC", fixtures::TextRscWriter().TextRecord(7, "hello").Build());

    const auto french = KorvanmereStringTableImporter::LoadCustomLocaleTextRSC("fr");
    ASSERT_NE(french, nullptr);
    EXPECT_TRUE(french->GetBytesById(7).has_value());
    // Null although a file for "en" is registered, so English is not treated as a custom locale.
    // For "it" there is no file at all.
    EXPECT_EQ(KorvanmereStringTableImporter::LoadCustomLocaleTextRSC("en"), nullptr);
    EXPECT_EQ(KorvanmereStringTableImporter::LoadCustomLocaleTextRSC("it"), nullptr);
    EXPECT_EQ(KorvanmereStringTableImporter::LoadCustomLocaleTextRSC("de"), nullptr);
}

} // namespace
} // namespace km
