#pragma once

#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/world/TerrainFolderWriter.h"
#include "scene/ContentReader.h"

#include <memory>

namespace km::fixtures {

// A classic folder written by a TerrainFolderWriter and a content reader
// over it.
class TerrainTestWorld
{
public:
    explicit TerrainTestWorld(const TerrainFolderWriter& writer)
    {
        writer.Write(dir_.Path());
        Open();
    }

    // A new reader over the same files (the maps loaded afresh).
    void Open()
    {
        // The readers of files the terrain does not use log that they are missing.
        LogCapture quiet;
        reader_ = std::make_unique<ContentReader>(dir_.Path().string());
    }

    ContentReader& Reader() { return *reader_; }

private:
    TempDir dir_{"km-terrain"};
    std::unique_ptr<ContentReader> reader_;
};

// Sets the climate of the map pixels x0..x1, y0..y1 (the climate map keeps
// map pixel x in column x + 1).
inline void FillClimate(TerrainFolderWriter& writer, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t value)
{
    writer.climate.FillRect(x0 + 1, y0, x1 + 1, y1, value);
}

} // namespace km::fixtures
