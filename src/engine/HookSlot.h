#pragma once

#include <functional>
#include <mutex>
#include <utility>

namespace km {

// One replaceable callback that any thread may set or run. Running copies the
// callback under the lock and calls it outside, so a callback may set a new one.
template <typename Signature>
class HookSlot
{
public:
    void Set(std::function<Signature> hook)
    {
        std::lock_guard lock(mutex);
        this->hook = std::move(hook);
    }

    template <typename... Args>
    void Run(Args&&... args) const
    {
        std::function<Signature> copy;
        {
            std::lock_guard lock(mutex);
            copy = hook;
        }
        if (copy)
            copy(std::forward<Args>(args)...);
    }

private:
    mutable std::mutex mutex;
    std::function<Signature> hook;
};

} // namespace km
