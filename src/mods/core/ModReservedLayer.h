#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace km {

// Lends mod code one of the four engine layers kept for mods (31, 30, 29,
// 28, in that order); a disposed reservation gives its layer back. Main
// thread only.
class ModReservedLayer
{
public:
    ~ModReservedLayer();
    ModReservedLayer(const ModReservedLayer&) = delete;
    ModReservedLayer& operator=(const ModReservedLayer&) = delete;

    // A free layer; nullptr when all four are lent.
    static std::unique_ptr<ModReservedLayer> Request();
    // Throws std::logic_error "Layer has already been released." once disposed.
    int32_t Layer() const;
    void Dispose();
    // The layer's name ("Layer 31" style).
    std::string ToString() const;
    // Every layer free again (between tests).
    static void ResetStatics();

private:
    explicit ModReservedLayer(int32_t layer) : layer_(layer) {}

    int32_t layer_;
    bool disposed_ = false;
};

} // namespace km
