#pragma once

#include <cstdint>
#include <string>

namespace km {

// Base of everything a graphics device keeps a copy of (textures, meshes).
// The identifier is unique for the life of the program; the version grows
// with every change the device must upload again. Destroying the resource
// releases the device copies.
class GpuResource
{
public:
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // A device that will read the contents later (the recorder paints
    // lazily) marks the resource; before its next change or its destruction
    // every device is told, while the old contents are still there.
    void MarkReadLater() const { readLater_ = true; }

protected:
    GpuResource();
    // A copy is a new resource with the same name.
    GpuResource(const GpuResource& other);
    GpuResource& operator=(const GpuResource& other);
    ~GpuResource();
    void MarkChanged() { ++version_; }
    // Called before the contents change or go (see MarkReadLater).
    void WillChange() const
    {
        if (readLater_)
            NotifyWillChange();
    }

private:
    void NotifyWillChange() const;

    uint64_t id_;
    uint32_t version_ = 1;
    std::string name_;
    mutable bool readLater_ = false;
};

} // namespace km
