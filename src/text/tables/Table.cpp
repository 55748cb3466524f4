/*
 * Holds a text table by column, with one column tagged as the key. LoadTable drops comments, reads
 * the schema line through LoadSchema and then adds each data line through LoadRow, which appends
 * one value to every column so that a row index means the same in all of them. Lookups by key go
 * through the key column's keyIndexDict, and lookups by column name through columnIndexDict.
 * Broken schemas and unknown names given to GetValue or SetValue throw, while the index getters
 * answer -1 and GetRow an empty list.
 */
#include "text/tables/Table.h"

#include "classic_data/files/TextCase.h"
#include "classic_data/world/WorldText.h"
#include "engine/Log.h"
#include "text/TextParsing.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

namespace km {

namespace {

// Compared without regard to case, so "Schema:" opens a schema line too.
constexpr std::string_view schemaMarker = "schema:";
constexpr std::string_view commentMarker = "//";

// The part of a line that holds data: none for an empty line, a comment
// line ("-" first) and a line that is only a "//" comment; otherwise the
// trimmed text before the first "//".
std::optional<std::string_view> DataOfLine(std::string_view line)
{
    // Trimming first lets an indented "-" still mark a comment line.
    line = WorldText::Trim(line);
    if (line.empty() || line.front() == '-')
        return std::nullopt;
    const size_t comment = line.find(commentMarker);
    if (comment != std::string_view::npos)
        line = WorldText::Trim(line.substr(0, comment));
    // Needed after the cut: a line such as "// note" is not empty before it but is afterwards.
    if (line.empty())
        return std::nullopt;
    return line;
}

} // namespace

Table::Table(const std::vector<std::string>& lines)
{
    LoadTable(lines);
}

Table::Table(std::string_view text)
{
    LoadTable(TextParsing::SplitLines(text));
}

int32_t Table::RowCount() const
{
    // The first column can speak for the whole table because LoadRow extends the columns together.
    return columns.empty() ? 0 : static_cast<int32_t>(columns.front().values.size());
}

void Table::LoadTable(const std::vector<std::string>& lines)
{
    // Everything from an earlier load is reset before reading. LoadSchema in particular relies on
    // primaryColumnIndex being -1, since it takes any other value for a second key tag.
    columnCount = 0;
    primaryColumnIndex = -1;
    columns.clear();
    columnIndexDict.clear();
    hasStringLiteralInSchema = false;

    bool schemaRead = false;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const std::optional<std::string_view> data = DataOfLine(lines[i]);
        if (!data)
            continue;
        if (TextCase::StartsWithIgnoreCase(*data, schemaMarker))
        {
            LoadSchema(*data);
            schemaRead = true;
        }
        else if (primaryColumnIndex >= 0)
        {
            // Rows before the schema are ignored.
            LoadRow(*data, static_cast<int32_t>(i));
        }
    }
    if (!schemaRead || primaryColumnIndex < 0)
        throw std::runtime_error("Schema not found in source table.");
}

// Appends to the rows already there. A schema has to be loaded beforehand, because LoadRow indexes
// the key column without a test. The lines are taken as data only, with no check for a schema
// line.
void Table::AddIntoTable(const std::vector<std::string>& lines)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (const std::optional<std::string_view> data = DataOfLine(lines[i]))
            LoadRow(*data, static_cast<int32_t>(i));
}

void Table::LoadSchema(std::string_view text)
{
    // The column list runs from the first colon to the second (or the end).
    const size_t first = text.find(':');
    // For "schema: *id,$text" there is no second colon, so the list is " *id,$text": column 0 is
    // the key "id" and column 1 the string literal column "text".
    const size_t second = text.find(':', first + 1);
    const std::string_view list =
        text.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    const std::vector<std::string_view> pieces = WorldText::Split(list, ',');

    columnCount = static_cast<int32_t>(pieces.size());
    columns.assign(pieces.size(), Column());
    // Tracks the tag within this line, apart from primaryColumnIndex, which may come from an
    // earlier schema line. A second schema line therefore cannot succeed: with a key tag it throws
    // in the loop, without one it throws at the end.
    bool keyTagged = false;
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        std::string_view name = WorldText::Trim(pieces[i]);
        Column& column = columns[i];
        // The "*" is looked for before the "$", so "*$id" is a key and a string literal, whereas
        // "$*id" is a literal column named "*id" and no key.
        if (!name.empty() && name.front() == '*')
        {
            if (primaryColumnIndex != -1)
                throw std::runtime_error("Only one column can be key.");
            primaryColumnIndex = static_cast<int32_t>(i);
            keyTagged = true;
            name.remove_prefix(1);
        }
        if (!name.empty() && name.front() == '$')
        {
            name.remove_prefix(1);
            column.isStringLiteral = true;
            hasStringLiteralInSchema = true;
        }
        column.name = std::string(name);
        // Empty names count as names here, so two unnamed columns also clash.
        if (!columnIndexDict.emplace(column.name, static_cast<int32_t>(i)).second)
            throw std::runtime_error(fmt::format("Column name '{0}' appears twice in the schema.", column.name));
    }
    if (!keyTagged)
        throw std::runtime_error("Table must tag at least one column as primary using *.");
}

// Produces exactly one value per column, whatever the row holds, since LoadRow indexes the result
// by column. Text beyond the last column is ignored. The values are views into the row text and
// must be copied before it goes away.
void Table::SplitQuotedRow(std::string_view text, std::vector<std::string_view>& values) const
{
    constexpr size_t npos = std::string_view::npos;
    size_t position = 0;
    for (const Column& column : columns)
    {
        std::string_view value;
        if (position >= text.size())
        {
            // Missing trailing values are empty.
        }
        else if (!column.isStringLiteral)
        {
            const size_t comma = text.find(',', position);
            value = text.substr(position, comma == npos ? npos : comma - position);
            // The position is set past the comma, or to the end of the text, which makes the
            // remaining columns empty.
            position = comma == npos ? text.size() : comma + 1;
        }
        else
        {
            // Anything between the current position and the opening quote is skipped, including
            // spaces. Without a quote in the rest of the row, this column and those after it are
            // empty.
            const size_t open = text.find('"', position);
            const size_t close = open == npos ? npos : text.find('"', open + 1);
            if (open == npos)
            {
                position = text.size();
            }
            else if (close == npos)
            {
                Log::Error(fmt::format("Table read error on line '{0}'. Expected closing string literal and reached "
                                       "end of line instead. Ensure string literals are enclosed {1}like so{1}",
                                       text, stringLiteralWrapper));
                // The row is not rejected: it is still stored, with this value and the later ones
                // empty.
                position = text.size();
            }
            else
            {
                value = text.substr(open + 1, close - open - 1);
                // The search for the comma starts after the closing quote, so commas inside the
                // literal do not split it. In 5,"Hello, you",7 the middle value is Hello, you and
                // the next column starts at 7.
                const size_t comma = text.find(',', close + 1);
                position = comma == npos ? text.size() : comma + 1;
            }
        }
        values.push_back(value);
    }
}

void Table::LoadRow(std::string_view text, int32_t lineNumber)
{
    std::vector<std::string_view> values;
    values.reserve(columns.size());
    if (hasStringLiteralInSchema)
    {
        SplitQuotedRow(text, values);
    }
    else
    {
        values = WorldText::Split(text, ',');
        // Without string literal columns the count must match exactly, so a row with a missing or
        // extra comma throws. The quoted path is lenient and fills up instead. The line number in
        // the message counts from 0.
        if (static_cast<int32_t>(values.size()) != columnCount)
            throw std::runtime_error(fmt::format("Row on line {0} does not match schema. \"{1}\"", lineNumber, text));
    }

    // This copies the views into the table's own strings. Quoted values are trimmed as well, so
    // spaces just inside the quotes are lost.
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i].values.emplace_back(WorldText::Trim(values[i]));

    Column& key = columns[static_cast<size_t>(primaryColumnIndex)];
    // The value has been appended already, so the new row is the last one: after the third row
    // this is 2.
    const int32_t row = static_cast<int32_t>(key.values.size()) - 1;
    // An existing key is kept by emplace. With the keys a, b, a, the third row is stored and can
    // be read by index 2, but a lookup of "a" still finds row 0.
    if (!key.keyIndexDict.emplace(key.values.back(), row).second)
        Log::Error(fmt::format("Duplicate key found: {0}", key.values.back()));
}

// The operation name serves the error text only, so that the message tells which call failed.
size_t Table::ColumnFor(const std::string& columnName, const char* operation) const
{
    const auto it = columnIndexDict.find(columnName);
    if (it == columnIndexDict.end())
        throw std::runtime_error(fmt::format("{0}() columnName '{1}' does not exist.", operation, columnName));
    return static_cast<size_t>(it->second);
}

int32_t Table::KeyRowFor(const std::string& key, const char* operation) const
{
    const int32_t row = GetRowIndex(key);
    if (row < 0)
        throw std::runtime_error(fmt::format("{0}() key '{1}' does not exist.", operation, key));
    return row;
}

bool Table::HasColumn(const std::string& columnName) const
{
    return columnIndexDict.contains(columnName);
}

bool Table::HasValue(const std::string& key) const
{
    return GetRowIndex(key) >= 0;
}

// The reference points into the table's storage, so copy the string if it has to survive a later
// LoadTable, which clears the columns.
const std::string& Table::GetValue(const std::string& columnName, const std::string& key) const
{
    const Column& column = columns[ColumnFor(columnName, "GetValue")];
    return column.values[static_cast<size_t>(KeyRowFor(key, "GetValue"))];
}

const std::string& Table::GetValue(const std::string& columnName, int32_t index) const
{
    const Column& column = columns[ColumnFor(columnName, "GetValue")];
    // The index is checked by hand because the subscript below does no range check.
    if (index < 0 || index >= RowCount())
        throw std::runtime_error(fmt::format("GetValue() index '{0}' does not exist.", index));
    return column.values[static_cast<size_t>(index)];
}

void Table::SetValue(const std::string& columnName, const std::string& key, std::string value)
{
    // Column and key are both resolved before anything is written, so an unknown name throws and
    // leaves the table as it was.
    const size_t column = ColumnFor(columnName, "SetValue");
    const int32_t row = KeyRowFor(key, "SetValue");
    columns[column].values[static_cast<size_t>(row)] = std::move(value);
}

std::optional<std::string> Table::GetKeyForValue(const std::string& columnName, const std::string& value) const
{
    const Column& column = columns[ColumnFor(columnName, "GetKeyForValue")];
    // Values have no index of their own, so this walks the column from the top and answers with
    // the key of the first exact match. An unknown column throws, whereas an absent value gives
    // none.
    for (size_t row = 0; row < column.values.size(); ++row)
        if (column.values[row] == value)
            return columns[static_cast<size_t>(primaryColumnIndex)].values[row];
    return std::nullopt;
}

int32_t Table::GetColumnIndex(const std::string& columnName) const
{
    const auto it = columnIndexDict.find(columnName);
    return it == columnIndexDict.end() ? -1 : it->second;
}

std::string Table::GetColumnName(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(columns.size()))
        return std::string();
    return columns[static_cast<size_t>(index)].name;
}

// The key lookups HasValue, KeyRowFor, GetRow and SetRow rest on this one. The match is exact,
// including case, and -1 stands for a table without rows as well as for an unknown key.
int32_t Table::GetRowIndex(const std::string& key) const
{
    if (columns.empty() || RowCount() == 0 || primaryColumnIndex < 0)
        return -1;
    const auto& index = columns[static_cast<size_t>(primaryColumnIndex)].keyIndexDict;
    const auto it = index.find(key);
    return it == index.end() ? -1 : it->second;
}

// Gives a copy in schema order, so changes to it reach the table only through SetRow.
std::vector<std::string> Table::GetRow(int32_t index) const
{
    std::vector<std::string> row;
    if (columns.empty() || index < 0 || index >= RowCount())
        return row;
    row.reserve(columns.size());
    for (const Column& column : columns)
        row.push_back(column.values[static_cast<size_t>(index)]);
    return row;
}

std::vector<std::string> Table::GetRow(const std::string& key) const
{
    const int32_t index = GetRowIndex(key);
    return index < 0 ? std::vector<std::string>() : GetRow(index);
}

// Replaces an existing row and does not add one: the row's own key value selects the target, and
// an unknown key or a wrong number of values returns false with nothing changed.
bool Table::SetRow(const std::vector<std::string>& row)
{
    if (primaryColumnIndex < 0 || static_cast<int32_t>(row.size()) != columnCount)
        return false;
    const int32_t index = GetRowIndex(row[static_cast<size_t>(primaryColumnIndex)]);
    if (index < 0)
        return false;
    // The key cell is overwritten with the same key it was found by, so keyIndexDict needs no
    // update.
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i].values[static_cast<size_t>(index)] = row[i];
    return true;
}

int32_t Table::GetInt(const std::string& columnName, const std::string& key) const
{
    int32_t value = -1;
    // Text that is not a number gives -1, the same as a stored "-1". An unknown column or key
    // still throws from GetValue.
    return TextParsing::TryParseInt32(GetValue(columnName, key), value) ? value : -1;
}

} // namespace km
