#pragma once

#include <string>

namespace km {

// Tells in one line what keeps a folder given for settings, saves and logs
// (--persistent-data) from serving: it is a file, it cannot be created, or
// nothing can be written into it. A missing folder is created. Empty when
// the folder can be used.
class PersistentDataCheck
{
public:
    static std::string Problem(const std::string& folder);
};

} // namespace km
