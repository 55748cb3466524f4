#pragma once

#include "classic_data/text/TextFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace km {

// A book in its localized form: the properties as header lines ("Title:",
// "Author:", "IsNaughty:", "Price:", "IsUnique:", "WhenVarSet:") and, after
// the "Content:" line, the text in markup ("[/left]", "[/center]",
// "[/font=N]" and line feeds). Read from a mod's text asset or from
// "Text/Books/<name>-LOC.txt" of the read-only assets; a classic book is
// converted into the same form when there is no localized file. Names that
// hold a folder separator, "..", or a root open nothing (and are logged).
class LocalizedBook
{
public:
    static constexpr const char* localizedFilenameSuffix = "-LOC";
    static constexpr const char* fileExtension = ".txt";
    static constexpr const char* textFolderName = "Text";
    static constexpr const char* booksFolderName = "Books";
    static constexpr const char* markupJustifyLeft = "[/left]";
    static constexpr const char* markupJustifyCenter = "[/center]";
    static constexpr const char* markupFont = "[/font={0}]";
    static constexpr const char* titleKeyword = "Title:";
    static constexpr const char* authorKeyword = "Author:";
    static constexpr const char* isNaughtyKeyword = "IsNaughty:";
    static constexpr const char* priceKeyword = "Price:";
    static constexpr const char* isUniqueKeyword = "IsUnique:";
    static constexpr const char* whenVarSetKeyword = "WhenVarSet:";
    static constexpr const char* contentKeyword = "Content:";

    std::string Title;
    std::string Author;
    bool IsNaughty = false;
    int32_t Price = 0;
    // Never chosen at random.
    bool IsUnique = false;
    // The quest global variable that must be set for the book to be offered.
    std::string WhenVarSet;
    // The text in markup.
    std::string Content;

    LocalizedBook() = default;

    // The localized file, else the classic book converted.
    bool OpenBookFile(const std::string& filename);
    // Reads the localized file; fields without a header keep their values.
    bool OpenLocalizedBookFile(const std::string& filename);
    // Converts a replacement or classic book.
    bool OpenClassicBookFile(const std::string& filename);
    // True when the localized file of that name is a mod's text asset or is
    // in the read-only assets.
    static bool Exists(const std::string& filename);
    // The same for a book id's file name (the item rules).
    static bool Exists(int32_t id);
    // Writes the book in the localized format, through a temporary file.
    void SaveLocalizedBook(const std::filesystem::path& filename) const;
    // Fills the book with a fixed dummy text; true.
    bool CreateDummyBook();

    // The name of the localized file: the stem followed by "-LOC.txt",
    // unless the stem already ends in "-LOC" (then the name unchanged).
    static std::string LocalizedFilename(const std::string& filename);
    // True for a bare file name (no folder, no "..", not absolute); logs why not.
    static bool IsSafeBookName(const std::string& filename);

private:
    void ReadLines(const std::vector<std::string>& lines);
    void ConvertTokensToString(const std::vector<TextFile::Token>& tokens, std::string& builder) const;
};

} // namespace km
