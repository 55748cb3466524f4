/*
 * Checks reading, saving and converting books through LocalizedBook, using real files under the
 * text folder and hooks in TextServices that stand for mods. A localized book is looked for first
 * as a mod asset and then as a file in the books folder. OpenBookFile goes on to classic book
 * bytes when neither exists. A successful open overwrites the book's fields, so several tests fill
 * a field beforehand to see whether it is kept or replaced.
 */
#include "fixtures/LogCapture.h"
#include "fixtures/text/BookWriter.h"
#include "text/LocalizedBook.h"
#include "text/TextFixture.h"
#include "text/TextServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace km {
namespace {

// Tests put book files on disk with WriteBook or mod texts into modAssets, then read the results
// from the book, the log and the list of names asked for.
class LocalizedBookTest : public fixtures::TextFixture
{
protected:
    LocalizedBookTest()
    {
        // Each lookup is recorded before it is answered, so a test can tell a miss from a lookup
        // that did not happen. Returning nullopt means that no mod has the asset.
        TextServices::TryGetModTextAsset = [this](std::string_view name) -> std::optional<std::string> {
            asked.emplace_back(name);
            const auto found = modAssets.find(std::string(name));
            return found == modAssets.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
    }

    std::filesystem::path BooksFolder() const { return TextFolder() / LocalizedBook::booksFolderName; }
    void WriteBook(const std::string& name, const std::string& text) const { WriteFile(BooksFolder() / name, text); }

    std::map<std::string, std::string> modAssets;
    std::vector<std::string> asked;
    fixtures::LogCapture log;
};

TEST_F(LocalizedBookTest, HeadersInAnyCaseThenContentUnchanged)
{
    // Header names match in any case and values are trimmed. Text on the Content line itself is
    // dropped, and everything after that line is body text, so the later "Title:" stays in the
    // content with its spacing.
    WriteBook("BOK00007-LOC.txt", "  title:  The Salt Road  \n"
                                  "AUTHOR: Fen Oakes\n"
                                  "PRICE: 50\n"
                                  "IsNaughty: yes\n"
                                  "IsUnique: TRUE\n"
                                  "a stray line\n"
                                  "WhenVarSet: saltRoadRead\n"
                                  "Content: dropped\n"
                                  "[/center]Title: not a header\n"
                                  "  indented line  \n");
    LocalizedBook book;
    // Set beforehand because a fresh false could not be told apart from "yes" being read as false.
    book.IsNaughty = true;
    ASSERT_TRUE(book.OpenLocalizedBookFile("BOK00007.TXT"));
    EXPECT_EQ(book.Title, "The Salt Road");
    EXPECT_EQ(book.Author, "Fen Oakes");
    EXPECT_EQ(book.Price, 50);
    EXPECT_TRUE(book.IsNaughty) << "\"yes\" leaves the flag as it was";
    EXPECT_TRUE(book.IsUnique);
    EXPECT_EQ(book.WhenVarSet, "saltRoadRead");
    EXPECT_EQ(book.Content, "[/center]Title: not a header\n  indented line  \n");
}

TEST_F(LocalizedBookTest, NamesNormaliseToTheLocalizedFile)
{
    // A name already marked with -LOC is kept exactly, with or without an extension. Otherwise the
    // extension, if there is one, gives way to "-LOC.txt".
    const struct
    {
        const char* name;
        const char* file;
    } cases[] = {
        {"BOK00001.TXT", "BOK00001-LOC.txt"},
        {"BOK00001", "BOK00001-LOC.txt"},
        {"Tale-LOC", "Tale-LOC"},
        {"Tale-LOC.txt", "Tale-LOC.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalizedBook::LocalizedFilename(c.name), c.file) << c.name;

    WriteBook("Tale-LOC", "Title: Exact\nContent:\n");
    LocalizedBook book;
    EXPECT_TRUE(book.OpenLocalizedBookFile("Tale-LOC"));
    EXPECT_EQ(book.Title, "Exact");
    EXPECT_TRUE(LocalizedBook::Exists("Tale-LOC"));
    EXPECT_FALSE(LocalizedBook::Exists("Missing.TXT"));
}

TEST_F(LocalizedBookTest, MissingEmptyOrUnsafeNamesOpenNothing)
{
    WriteBook("Empty-LOC.txt", "");
    // This file lies one level above the books folder, where "../Secret.TXT" would lead once
    // normalised to "../Secret-LOC.txt". Its title would show up in the book if the path were
    // followed.
    WriteFile(TextFolder() / "Secret-LOC.txt", "Title: Outside\nContent:\n");
    LocalizedBook book;
    EXPECT_FALSE(book.OpenLocalizedBookFile(""));
    EXPECT_FALSE(book.OpenLocalizedBookFile("Nowhere.TXT"));
    EXPECT_FALSE(book.OpenLocalizedBookFile("Empty.TXT"));
    // The opens above may have asked the hook, so the list starts afresh for the path names.
    asked.clear();
    for (const std::string& name : std::vector<std::string>{"../Secret.TXT", "sub/Secret.TXT", "sub\\Secret.TXT",
                                   (TextFolder() / "Secret-LOC.txt").string()})
    {
        // Cleared on each round so that every name has to produce its own message.
        log.Clear();
        EXPECT_FALSE(book.OpenBookFile(name)) << name;
        EXPECT_FALSE(LocalizedBook::Exists(name)) << name;
        EXPECT_TRUE(log.Contains("is not a bare file name")) << name;
    }
    EXPECT_TRUE(book.Title.empty());
    EXPECT_TRUE(asked.empty()) << "no mod asset is looked up for an unsafe name";
}

TEST_F(LocalizedBookTest, AModAssetComesFirstUnlessItIsBlank)
{
    WriteBook("Tale-LOC.txt", "Title: From the assets\nContent:\n");
    LocalizedBook book;
    // An asset of white space alone counts as absent, so the file on disk is used.
    modAssets["Tale-LOC.txt"] = " \n\t\n";
    ASSERT_TRUE(book.OpenLocalizedBookFile("Tale.TXT"));
    EXPECT_EQ(book.Title, "From the assets");
    // The last line has no line feed here, yet the content comes back as "line\n".
    modAssets["Tale-LOC.txt"] = "Title: From a mod\nContent:\nline";
    ASSERT_TRUE(book.OpenLocalizedBookFile("Tale.TXT"));
    EXPECT_EQ(book.Title, "From a mod");
    EXPECT_EQ(book.Content, "line\n");
    EXPECT_EQ(asked.back(), "Tale-LOC.txt") << "looked up by the bare name";
}

TEST_F(LocalizedBookTest, SavedBooksOpenAgainTheSame)
{
    LocalizedBook saved;
    saved.Title = "Ledger of Tides";
    saved.Author = "Harbourmaster Quill";
    saved.IsNaughty = true;
    saved.Price = 275;
    saved.IsUnique = true;
    saved.WhenVarSet = "tidesKnown";
    // Ends in a line feed because reading supplies one to a last line without it, which would make
    // the comparison below fail.
    saved.Content = "[/center]Ledger\n[/font=4]entries\n";
    saved.SaveLocalizedBook(BooksFolder() / "Ledger-LOC.txt");
    // No temporary file may remain beside the book after a save.
    EXPECT_FALSE(std::filesystem::exists(BooksFolder() / "Ledger-LOC.txt.tmp"));

    std::ifstream in(BooksFolder() / "Ledger-LOC.txt");
    std::string firstLine;
    std::getline(in, firstLine);
    EXPECT_EQ(firstLine, "Title: Ledger of Tides");

    LocalizedBook opened;
    ASSERT_TRUE(opened.OpenLocalizedBookFile("Ledger.TXT"));
    EXPECT_EQ(opened.Title, saved.Title);
    EXPECT_EQ(opened.Author, saved.Author);
    EXPECT_EQ(opened.IsNaughty, saved.IsNaughty);
    EXPECT_EQ(opened.Price, saved.Price);
    EXPECT_EQ(opened.IsUnique, saved.IsUnique);
    EXPECT_EQ(opened.WhenVarSet, saved.WhenVarSet);
    EXPECT_EQ(opened.Content, saved.Content);
}

TEST_F(LocalizedBookTest, ClassicPagesConvertToMarkup)
{
    fixtures::BookWriter writer;
    writer.title = "Of Bells";
    writer.author = "Brother Anselm";
    writer.naughty = true;
    writer.price = 75;
    writer.pages = {{253, 'B', 'e', 'l', 'l', 's', 0, 249, 2, 'R', 'i', 'n', 'g', 248, 252, 'E', 'n', 'd'},
                    {251, 10, 'T', 'w', 'o'}};
    // No localized BELLS file exists, so OpenBookFile reaches the classic format and takes its
    // bytes from this hook.
    TextServices::TryImportReplacementBook = [&](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        if (name != "BELLS.TXT")
            return std::nullopt;
        return writer.Build();
    };
    LocalizedBook book;
    // The classic open is expected to clear both of these fields, so they start with other values.
    book.IsUnique = true;
    book.WhenVarSet = "old";
    ASSERT_TRUE(book.OpenBookFile("BELLS.TXT"));
    EXPECT_EQ(book.Title, "Of Bells");
    EXPECT_EQ(book.Author, "Brother Anselm");
    EXPECT_TRUE(book.IsNaughty);
    EXPECT_EQ(book.Price, 75);
    EXPECT_FALSE(book.IsUnique);
    EXPECT_TRUE(book.WhenVarSet.empty());
    // Pages are joined without a separator: "End" closes the first page and "Two" opens the
    // second, giving "EndTwo".
    EXPECT_EQ(book.Content, "[/center]Bells\n[/font=2]Ring[/left]EndTwo");
    size_t unknown = 0;
    // Each matching message adds one, so a repeated warning would fail the test as surely as a
    // missing one.
    for (const auto& entry : log.Entries())
        unknown += entry.message.find("Unknown book formatting token 'InputCursorPositioner'") != std::string::npos;
    EXPECT_EQ(unknown, 1u);
    EXPECT_FALSE(book.OpenClassicBookFile("OTHER.TXT"));

    // A file cut off inside a font code opens nothing and keeps the book.
    writer.pages = {{'C', 'u', 't', 249}};
    std::vector<uint8_t> cut = writer.Build();
    cut.pop_back();
    // Now answers any name with the shortened bytes, so the failure comes from the data and not
    // from the name.
    TextServices::TryImportReplacementBook = [&](const std::string&) { return std::optional(cut); };
    EXPECT_FALSE(book.OpenClassicBookFile("BELLS.TXT"));
    EXPECT_TRUE(log.Contains("Book 'BELLS.TXT' could not be read"));
    EXPECT_EQ(book.Content, "[/center]Bells\n[/font=2]Ring[/left]EndTwo");
}

} // namespace
} // namespace km
