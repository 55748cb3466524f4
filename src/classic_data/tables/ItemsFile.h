#pragma once

#include "classic_data/files/FileProxy.h"
#include "classic_data/tables/ItemTemplate.h"
#include "classic_data/tables/KMItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace km {

// Reads the table of the 288 item kinds inside the classic executable
// "KORV.EXE", converts records into item templates, and writes a changed
// record back to a writable file opened on disk.
class ItemsFile
{
public:
    static constexpr const char* rubyString = "Ruby";
    static constexpr const char* korvExeFilename = "KORV.EXE";
    static constexpr int32_t defaultItemsOffset = 1776954; // 0x1B1D3A
    static constexpr int32_t nameLength = 24;
    static constexpr int32_t totalItems = 288;
    static constexpr int32_t recordLength = 48;

    ItemsFile() = default;
    // Opens the executable in memory mode, read-only.
    explicit ItemsFile(const std::string& korvExePath);

    // False when the file name is not "KORV.EXE" (any case), the file cannot
    // be opened, the table is not found or it ends early.
    bool OpenKorvExeFile(const std::string& korvExePath, FileUsage fileUsage = FileUsage::UseMemory,
                         bool readOnly = true);

    static constexpr const char* Filename() { return korvExeFilename; }
    const std::string& FilePath() const { return managedFile.FilePath(); }
    std::vector<KMItem> ItemsArray() const { return items; }
    int32_t ItemsOffset() const { return itemsOffset; }
    void SetItemsOffset(int32_t value) { itemsOffset = value; }
    int32_t ItemsCount() const { return static_cast<int32_t>(items.size()); }
    bool IsOpen() const { return isOpen; }
    // The message of the last error met while reading; empty when none.
    const std::string& LastException() const { return lastException; }

    // The record at `index`, or an all-zero one outside the table.
    KMItem GetItem(int32_t index) const;
    // The item template of the record at `index`, or an all-zero one outside the table.
    ItemTemplate GetItemDescription(int32_t index) const;
    // Writes the item's fields over its record (at `item.position`) when the
    // file is open on disk and writable; otherwise does nothing.
    void RewriteItem(const KMItem& item);

    // The template of one record.
    static ItemTemplate MakeTemplate(const KMItem& item, int32_t index);

private:
    bool FindItemsTable();
    bool ReadItems();

    bool isOpen = false;
    int32_t itemsOffset = defaultItemsOffset;
    FileProxy managedFile;
    std::vector<KMItem> items;
    std::string lastException;
};

} // namespace km
