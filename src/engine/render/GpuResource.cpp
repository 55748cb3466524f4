/*
 * Gives each resource its own identity and passes its changes and its end on to the live graphics
 * devices, which key their copies by that identity.
 */
#include "engine/render/GpuResource.h"

#include "engine/render/GraphicsDevice.h"

#include <atomic>

namespace km {

namespace {

uint64_t NextResourceId()
{
    // The first identifier is 1, which leaves 0 free to mean no resource. The atomic counter keeps
    // identifiers unique across threads.
    static std::atomic<uint64_t> next{0};
    return ++next;
}

} // namespace

GpuResource::GpuResource() : id_(NextResourceId()) {}

GpuResource::GpuResource(const GpuResource& other) : id_(NextResourceId()), name_(other.name_) {}

GpuResource& GpuResource::operator=(const GpuResource& other)
{
    if (this != &other)
    {
        // Comes before the version grows; id_ stays, so devices see this as a change of the same
        // resource.
        WillChange();
        name_ = other.name_;
        ++version_;
    }
    return *this;
}

GpuResource::~GpuResource() { GraphicsDevice::ReleaseEverywhere(id_); }

void GpuResource::NotifyWillChange() const
{
    // Cleared first, so a device that marks the resource again during the call keeps its mark.
    readLater_ = false;
    GraphicsDevice::WillChangeEverywhere(id_);
}

} // namespace km
