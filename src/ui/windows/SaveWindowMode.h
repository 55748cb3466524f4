#pragma once

#include <cstdint>

namespace km {

// The modes of the save and load window (window type CoreSaveGame). They
// live here, beneath the window's own library, so that any window that
// opens it through the factory can name them.
enum class SaveWindowMode : int32_t
{
    SaveGame = 0,
    LoadGame = 1,
};

} // namespace km
