#pragma once

#include "engine/jobs/NativeBuffer.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace km {

// The extra job buffers of one terrain tile update (sampler and texturer
// inputs): each is handed to the jobs as a view and freed together with the
// others when the update completes. Main thread only.
class NativeBufferList
{
public:
    // Keeps `buffer` until Dispose and returns a view of its elements, which
    // stays valid until then.
    template <typename T>
    std::span<T> Add(NativeBuffer<T> buffer)
    {
        auto owner = std::make_shared<NativeBuffer<T>>(std::move(buffer));
        const std::span<T> view = owner->span();
        owners_.push_back(std::move(owner));
        return view;
    }

    // Frees every buffer now.
    void Dispose() noexcept { owners_.clear(); }

    int32_t Count() const { return static_cast<int32_t>(owners_.size()); }

private:
    std::vector<std::shared_ptr<void>> owners_;
};

} // namespace km
