#pragma once

#include <atomic>
#include <mutex>
#include <string>

namespace km {

// An asset loading over several frames (a package opening, an asset read
// in the background). The loader reports progress and the end, from any
// thread; routines wait for it with WaitLoad and then read the state. A
// loader that hands over a result derives from it and adds the result.
class LoadRequest
{
public:
    enum class State
    {
        Loading,
        Done,
        Failed,
    };

    LoadRequest() = default;
    virtual ~LoadRequest() = default;
    LoadRequest(const LoadRequest&) = delete;
    LoadRequest& operator=(const LoadRequest&) = delete;

    State state() const { return state_.load(std::memory_order_acquire); }
    // Done or failed.
    bool isDone() const { return state() != State::Loading; }
    // 0 to 1; 1 once done.
    float progress() const { return progress_.load(std::memory_order_relaxed); }
    // Why it failed (empty otherwise).
    std::string error() const;

    // --- the loader ---
    // Clamped to 0..1; ignored once the request has ended.
    void SetProgress(float progress);
    void Finish();
    void Fail(std::string message);

private:
    std::atomic<State> state_{State::Loading};
    std::atomic<float> progress_{0.0f};
    mutable std::mutex mutex_;
    std::string error_;
};

} // namespace km
