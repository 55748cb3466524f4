/*
 * Keeps one list of free layers for the whole program and uses it as a stack. Request takes a
 * number off the back and Dispose, also run by the destructor, puts it there again, so the layer
 * released last is lent next.
 */
#include "mods/core/ModReservedLayer.h"

#include "utility/LayerMask.h"

#include <stdexcept>
#include <vector>

namespace km {
namespace {

std::vector<int32_t>& FreeLayers()
{
    static std::vector<int32_t> layers{28, 29, 30, 31};
    return layers;
}

} // namespace

ModReservedLayer::~ModReservedLayer() { Dispose(); }

std::unique_ptr<ModReservedLayer> ModReservedLayer::Request()
{
    if (FreeLayers().empty())
        return nullptr;
    const int32_t layer = FreeLayers().back();
    FreeLayers().pop_back();
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<ModReservedLayer>(new ModReservedLayer(layer));
}

int32_t ModReservedLayer::Layer() const
{
    if (disposed_)
        throw std::logic_error("Layer has already been released.");
    return layer_;
}

void ModReservedLayer::Dispose()
{
    // Without this test, an explicit Dispose followed by the destructor would add the layer twice,
    // and two owners could then hold it.
    if (disposed_)
        return;
    disposed_ = true;
    FreeLayers().push_back(layer_);
}

std::string ModReservedLayer::ToString() const
{
    const std::string name = LayerMask::LayerToName(layer_);
    return name.empty() ? "Layer " + std::to_string(layer_) : name;
}

// Call it with no undisposed reservation left, or its later Dispose lists that layer a second
// time.
void ModReservedLayer::ResetStatics() { FreeLayers() = {28, 29, 30, 31}; }

} // namespace km
