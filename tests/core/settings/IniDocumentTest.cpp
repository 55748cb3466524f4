/*
 * Checks the INI reader and writer by parsing short texts, looking values up and comparing what
 * ToText gives back. A text goes in through Parse, is held as ordered sections with keys and
 * comments, and comes out in one normal form. A text that breaks the format throws instead of
 * giving a partial document.
 */
#include "core/settings/IniDocument.h"

#include <gtest/gtest.h>

namespace km {
namespace {

TEST(IniDocument, ReadAndWriteKeepOrderCommentsAndValues)
{
    // Byte order mark, mixed line ends, and spaces around names and values are all here on
    // purpose; none of them may reach the parsed document.
    const std::string text = "\xEF\xBB\xBF; file comment\r\n"
                             "[First]\r\n"
                             "  A =  1  \r\n"
                             "; about B\n"
                             ";  indented\n"
                             "B=x = y ; not a comment\n"
                             "; before Second\n"
                             "\n"
                             "[ Second ]\n"
                             "Empty =\n"
                             "; at the end\n";
    const IniDocument doc = IniDocument::Parse(text);
    ASSERT_EQ(doc.Sections().size(), 2u);
    const auto& first = doc.Sections()[0];
    EXPECT_EQ(first.name, "First");
    EXPECT_EQ(first.leadingComments, std::vector<std::string>{" file comment"});
    EXPECT_EQ(*doc.Value("First", "A"), "1");
    // The first "=" splits the line, so later ones belong to the value, and so does a ";" that
    // does not start the line.
    EXPECT_EQ(*doc.Value("First", "B"), "x = y ; not a comment");
    // Just the ";" is cut off. The spaces after it stay, which lets ToText write the comment back
    // unchanged.
    EXPECT_EQ(first.keys[1].comments, (std::vector<std::string>{" about B", "  indented"}));
    // Comments before a section line belong to that section; those at the
    // end of the file are the last section's trailing comments.
    EXPECT_TRUE(first.trailingComments.empty());
    EXPECT_EQ(doc.Sections()[1].leadingComments, std::vector<std::string>{" before Second"});
    EXPECT_EQ(doc.Sections()[1].trailingComments, std::vector<std::string>{" at the end"});
    EXPECT_EQ(*doc.Value("Second", "Empty"), "");
    EXPECT_EQ(doc.Value("Second", "Missing"), nullptr);
    EXPECT_EQ(doc.Value("second", "Empty"), nullptr); // names compare case-sensitively

    const std::string written = doc.ToText();
    // Normal form has plain line feeds, a blank line before a commented key that follows another
    // key, and a blank line between sections.
    EXPECT_EQ(written, "; file comment\n"
                       "[First]\n"
                       "A = 1\n"
                       "\n"
                       "; about B\n"
                       ";  indented\n"
                       "B = x = y ; not a comment\n"
                       "\n"
                       "; before Second\n"
                       "[Second]\n"
                       "Empty = \n"
                       "; at the end\n");
    // Writing must settle after one pass, or a file would change at every load and save.
    EXPECT_EQ(IniDocument::Parse(written).ToText(), written);
}

TEST(IniDocument, KeysBeforeTheFirstSectionAreGlobal)
{
    const IniDocument doc = IniDocument::Parse("Top = 1\n[S]\nK = 2\n");
    ASSERT_EQ(doc.GlobalKeys().size(), 1u);
    EXPECT_EQ(doc.GlobalKeys()[0].name, "Top");
    EXPECT_EQ(doc.ToText(), "Top = 1\n\n[S]\nK = 2\n");
}

TEST(IniDocument, BadTextsAreRejectedWhole)
{
    const char* cases[] = {
        "[S]\nthis line has no equals sign\n",
        "[S]\nK = 1\nK = 2\n",
        "[S]\n[S]\n",
        "[ ]\n",
        "[S]\n[bad|name]\n",      // not a section line, and no "="
        "[S]\n# hash comment\n",  // only ";" starts a comment
    };
    for (const char* text : cases)
        EXPECT_THROW(IniDocument::Parse(text), IniParseError) << text;
}

TEST(IniDocument, SectionNamesMayHoldPunctuation)
{
    const IniDocument doc = IniDocument::Parse("[a_{b}#+;*%()=?&$,:/.-\\~ 1]\nK = v\n");
    EXPECT_EQ(doc.Sections()[0].name, "a_{b}#+;*%()=?&$,:/.-\\~ 1");
    EXPECT_EQ(IniDocument::Parse("[Réglages]\n").Sections()[0].name, "Réglages");
    // A bracketed line with other characters that holds "=" is a key line.
    const IniDocument keyLine = IniDocument::Parse("[S]\n[x|y=z]\n");
    // "|" is not allowed in a section name, so the line falls through to the key rule and splits
    // at "=" into "[x|y" and "z]".
    EXPECT_EQ(*keyLine.Value("S", "[x|y"), "z]");
}

TEST(IniDocument, EditSectionsAndKeys)
{
    IniDocument doc = IniDocument::Parse("[A]\nK1 = 1\nK2 = 2\n[B]\n");
    // A known key keeps its place when its value is replaced; a new one goes to the end of the
    // section.
    doc.FindSection("A")->SetValue("K1", "10");
    doc.FindSection("A")->SetValue("K3", "3");
    doc.FindSection("A")->RemoveKey("K2");
    doc.RemoveSection("B");
    doc.AddSection("C").SetValue("X", "y");
    EXPECT_EQ(doc.ToText(), "[A]\nK1 = 10\nK3 = 3\n\n[C]\nX = y\n");
}

} // namespace
} // namespace km
