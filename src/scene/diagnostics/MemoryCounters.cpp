/*
 * Keeps a table of named reader functions and hands out copies of them. The table is built on
 * first use and shared by Find, Override and Reset; a Recorder takes its copy in StartNew, so
 * later changes to the table do not reach a recorder that is already running.
 */
#include "scene/diagnostics/MemoryCounters.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"

#include <unistd.h>

#include <fstream>
#include <map>

namespace km {

namespace {

int64_t GfxBytes() { return Graphics::device().residentBytes(); }
int64_t AudioBytes() { return AudioClip::LoadedBytes(); }

// The resident set size from /proc/self/statm (its second field, in pages);
// none where the system does not tell it.
std::optional<int64_t> ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident))
        return std::nullopt;
    const long page = sysconf(_SC_PAGESIZE);
    // A resident field of 1200 with pages of 4096 bytes gives 4915200 bytes. A page size that is
    // not positive counts as unknown.
    return page > 0 ? std::optional<int64_t>(resident * page) : std::nullopt;
}

constexpr const char* GfxCounter = "Gfx Reserved Memory";
constexpr const char* AudioCounter = "Audio Reserved Memory";

// What a counter reads now; 0 when it is not offered.
int64_t Read(std::string_view name)
{
    std::optional<MemoryCounters::Reader> reader = MemoryCounters::Find(name);
    return reader ? (*reader)() : 0;
}

std::map<std::string, MemoryCounters::Reader, std::less<>> BuiltInCounters()
{
    // The total looks up its two parts by name each time it is read, so an override of either one
    // changes it and a withdrawn one adds 0. The lookup happens inside the lambda, after the table
    // is built; doing it here would re-enter the table's own initialization.
    std::map<std::string, MemoryCounters::Reader, std::less<>> counters{
        {"Total Reserved Memory", [] { return Read(GfxCounter) + Read(AudioCounter); }},
        {GfxCounter, GfxBytes},
        {AudioCounter, AudioBytes},
    };
    if (ResidentBytes())
        counters.emplace("System Used Memory", [] { return ResidentBytes().value_or(0); });
    return counters;
}

std::map<std::string, MemoryCounters::Reader, std::less<>>& Counters()
{
    static std::map<std::string, MemoryCounters::Reader, std::less<>> counters = BuiltInCounters();
    return counters;
}

} // namespace

std::optional<MemoryCounters::Reader> MemoryCounters::Find(std::string_view name)
{
    const auto& counters = Counters();
    auto it = counters.find(name);
    // A withdrawn counter stays in the table with an empty reader, so it has to be treated like a
    // missing name.
    if (it == counters.end() || !it->second)
        return std::nullopt;
    return it->second;
}

void MemoryCounters::Override(std::string name, Reader reader) { Counters()[std::move(name)] = std::move(reader); }

void MemoryCounters::Reset() { Counters() = BuiltInCounters(); }

MemoryCounters::Recorder MemoryCounters::Recorder::StartNew(std::string_view name)
{
    Recorder recorder;
    if (std::optional<Reader> reader = Find(name))
        recorder.reader_ = std::move(*reader);
    return recorder;
}

void MemoryCounters::Recorder::Sample()
{
    if (reader_)
        lastValue_ = reader_();
}

void MemoryCounters::Recorder::Dispose()
{
    // Without a reader Sample does nothing, so the value stays 0 after this.
    reader_ = nullptr;
    lastValue_ = 0;
}

} // namespace km
