#pragma once

#include "classic_data/world/MapsFile.h"
#include "core/content/IContentReader.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace km::fixtures {

// A content reader that remembers the folder it was made for and holds a
// map file (empty unless a test loads one); the other readers are not used.
class FakeContentReader : public IContentReader
{
public:
    explicit FakeContentReader(std::string path) : path_(std::move(path)) {}
    bool IsReady() const override { return true; }
    const std::string& Vessa2Path() const override { return path_; }
    BlocksFile& BlockFileReader() override { throw std::logic_error("not used"); }
    MapsFile& MapFileReader() override { return maps; }
    MonsterFile& MonsterFileReader() override { throw std::logic_error("not used"); }
    WoodsFile& WoodsFileReader() override { throw std::logic_error("not used"); }
    FactionFile& FactionFileReader() override { throw std::logic_error("not used"); }
    FlatsFile& FlatsFileReader() override { throw std::logic_error("not used"); }
    PaintFile& PaintFileReader() override { throw std::logic_error("not used"); }
    bool GetBlock(const std::string&, KMBlock&) override { return false; }
    bool GetLocation(int32_t, int32_t, KMLocation&) override { return false; }
    bool GetLocation(const std::string&, const std::string&, KMLocation&) override { return false; }
    bool GetQuestLocation(int32_t, KMLocation&) override { return false; }
    bool HasLocation(int32_t, int32_t, MapSummary&) override { return false; }
    bool HasLocation(int32_t, int32_t) override { return false; }

    MapsFile maps;

private:
    std::string path_;
};

} // namespace km::fixtures
