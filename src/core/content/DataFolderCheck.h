#pragma once

#include <string>

namespace km {

// Tells in one line what is wrong with a folder given as the parent of the
// classic data folder (the folder that holds VESSA2), so that the program
// can say it at start: the folder is missing or a file, it is the VESSA2 folder
// itself, it holds no VESSA2, or the VESSA2 it holds is incomplete (naming
// what was looked for) or holds an archive that cannot be read (naming it and
// why). Empty when the folder holds a valid data folder.
class DataFolderCheck
{
public:
    static std::string Problem(const std::string& parent);
};

} // namespace km
