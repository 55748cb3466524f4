#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace km {

// A small keyed table held in text: a line "schema: *key,$text,..." names
// the columns (one key column marked "*", columns of quoted values marked
// "$"), and every further line is one row of comma-separated values. Lines
// starting with "-" are comments, and "//" starts a comment anywhere, also
// inside quotes. Rows are stored column by column. Loading failures throw
// std::runtime_error with the reason.
class Table
{
public:
    struct Column
    {
        std::string name;
        std::vector<std::string> values;
        // Filled for the key column only: each key to its first row.
        std::unordered_map<std::string, int32_t> keyIndexDict;
        bool isStringLiteral = false;
    };

    const std::string stringLiteralWrapper = "\"";
    const std::string rowSeparator = ",";
    const std::vector<std::string> inlineCommentSeparator = {"//"};

    // An empty table with no schema.
    Table() = default;
    explicit Table(const std::vector<std::string>& lines);
    // Splits the text at "\r\n", "\r" and "\n" and loads the lines.
    explicit Table(std::string_view text);

    int32_t ColumnCount() const { return columnCount; }
    int32_t RowCount() const;

    // Appends rows under the existing schema; every non-comment line is a row.
    void AddIntoTable(const std::vector<std::string>& lines);

    bool HasColumn(const std::string& columnName) const;
    bool HasValue(const std::string& key) const;
    const std::string& GetValue(const std::string& columnName, const std::string& key) const;
    const std::string& GetValue(const std::string& columnName, int32_t index) const;
    void SetValue(const std::string& columnName, const std::string& key, std::string value);
    // The key of the first row whose value in the column equals `value`.
    std::optional<std::string> GetKeyForValue(const std::string& columnName, const std::string& value) const;
    int32_t GetColumnIndex(const std::string& columnName) const;
    std::string GetColumnName(int32_t index) const;
    int32_t GetRowIndex(const std::string& key) const;
    std::vector<std::string> GetRow(int32_t index) const;
    std::vector<std::string> GetRow(const std::string& key) const;
    // Replaces every value of the row whose key is the row's key value; false
    // (nothing changed) for a row of another length or an unknown key.
    bool SetRow(const std::vector<std::string>& row);
    // The value as a decimal 32-bit integer; -1 when it is not one.
    int32_t GetInt(const std::string& columnName, const std::string& key) const;

    const std::vector<Column>& Columns() const { return columns; }
    int32_t PrimaryColumnIndex() const { return primaryColumnIndex; }

private:
    void LoadTable(const std::vector<std::string>& lines);
    void LoadSchema(std::string_view text);
    void LoadRow(std::string_view text, int32_t lineNumber);
    void SplitQuotedRow(std::string_view text, std::vector<std::string_view>& values) const;
    size_t ColumnFor(const std::string& columnName, const char* operation) const;
    int32_t KeyRowFor(const std::string& key, const char* operation) const;

    int32_t columnCount = 0;
    int32_t primaryColumnIndex = -1;
    std::vector<Column> columns;
    std::unordered_map<std::string, int32_t> columnIndexDict;
    bool hasStringLiteralInSchema = false;
};

} // namespace km
