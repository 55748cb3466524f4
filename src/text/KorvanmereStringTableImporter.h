#pragma once

#include "classic_data/text/TextFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class Table;

// Converts between the token form of formatted text (TEXT.RSC records) and
// its markup form, plain text with tags such as "[/center]" and
// "[/newline]" in which people write localized texts; loads a per-locale
// TEXT.RSC from the built-in resources and remaps characters by a table.
class KorvanmereStringTableImporter
{
public:
    using Tokens = std::vector<TextFile::Token>;

    // The markup as tokens; none for an empty input.
    static std::optional<Tokens> ConvertStringToRSCTokens(std::string_view input);
    // The markup of a record's tokens; empty for no tokens.
    static std::string ConvertRSCTokensToString(int32_t id, const Tokens& tokens);
    // The key of a classic text record in the RSC string table.
    static std::string MakeTextRSCKey(int32_t id);
    // The built-in resource "TEXT_{code}.RSC" as a loaded reader; none for
    // "en", a missing resource or one that does not load.
    static std::unique_ptr<TextFile> LoadCustomLocaleTextRSC(const std::string& code);
    // Applies, in row order, every row of the table for `locale`: the row's
    // third value replaced by its fourth everywhere in the text.
    static std::string RemapCharacters(const std::string& locale, std::string input, const Table& charMappingTable);

private:
    static bool PeekMarkup(std::string_view input, size_t position, size_t& tagEnd);
    static void AddToken(std::string_view tag, Tokens& tokens);
    static bool ParsePositionMarkup(std::string_view tag, TextFile::Token& token);
    static bool ParseFontMarkup(std::string_view tag, TextFile::Token& token);
    static bool ParseColorMarkup(std::string_view tag, TextFile::Token& token);
    static bool ParseScaleMarkup(std::string_view tag, TextFile::Token& token);
    static bool ParseImageMarkup(std::string_view tag, TextFile::Token& token);
    static bool ExcludeFromStartTrim(int32_t id);
};

} // namespace km
