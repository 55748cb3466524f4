#pragma once

#include <string>
#include <string_view>

namespace km {

// Reads the head of a classic archive that the world needs, so that a
// damaged one (cut short, or with a count, a size or an offset that does not
// fit the file) is named before the game starts rather than leaving an empty
// world. A record archive is read as far as its header and its record table,
// never its records; "WOODS.WLD" as far as its header, its table of data
// offsets (2 MB) and its height map. About a millisecond for a folder of
// classic size (bench_data_folder_check).
class ClassicArchiveCheck
{
public:
    // Why the record archive (".BSA", ".SND") at `path` cannot be used, in
    // one sentence: it is shorter than its header, its directory type or
    // count is bad, its table does not fit in the file, a record's size is
    // negative or the records run into the table. Empty when it reads.
    static std::string RecordArchiveProblem(const std::string& path);
    // Why the terrain heights file at `path` cannot be used: its header's
    // size, its table, its height map or a pixel's height data lies outside
    // the file. Empty when it reads.
    static std::string WoodsProblem(const std::string& path);
    // The problem of the file `fileName` of the classic data folder `folder`
    // (found in any letter case), by its kind. Empty when the file is missing
    // (that is the name check's to say), when the app carries a built-in
    // resource of that name (the readers take that one) or when it reads.
    static std::string Problem(const std::string& folder, std::string_view fileName);
};

} // namespace km
