#pragma once

namespace km {

class MacroDataSource;

// An object that texts can be about: it hands the macro engine the data
// source that answers the macros of its context. The provider owns the
// source (usually made on first use and kept).
class IMacroContextProvider
{
public:
    virtual ~IMacroContextProvider() = default;
    virtual MacroDataSource* GetMacroDataSource() = 0;
};

} // namespace km
