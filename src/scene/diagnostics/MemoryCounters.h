#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace km {

// The engine's memory counters by name, in bytes, and recorders that read
// them. Offered: "System Used Memory" (the process's resident size, where
// the system tells it), "Gfx Reserved Memory" (what the graphics device
// holds), "Audio Reserved Memory" (the sample data of the loaded sounds) and
// "Total Reserved Memory" (what those two read together). Other names ("GC Reserved
// Memory" and the like) are not offered: their recorders are not valid.
class MemoryCounters
{
public:
    using Reader = std::function<int64_t()>;

    // The reader of an offered counter, or none.
    static std::optional<Reader> Find(std::string_view name);
    // Offers a counter under a name, or replaces one (nullptr withdraws it).
    static void Override(std::string name, Reader reader);
    // Back to the built-in counters (used between tests).
    static void Reset();

    // Reads one counter, keeping the last sample.
    class Recorder
    {
    public:
        Recorder() = default;
        // Valid when the counter is offered now.
        static Recorder StartNew(std::string_view name);

        bool Valid() const { return static_cast<bool>(reader_); }
        // Takes a sample now and keeps it.
        void Sample();
        // The last sample in bytes (0 before the first).
        int64_t LastValue() const { return lastValue_; }
        // Stops reading: no longer valid.
        void Dispose();

    private:
        Reader reader_;
        int64_t lastValue_ = 0;
    };
};

} // namespace km
