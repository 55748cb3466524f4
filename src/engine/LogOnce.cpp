/*
 * Counts messages in a map by type and shortened key, and passes on to Log the first occurrence
 * and those that reach a power of ten. Flush turns the counts into totals and empties the map,
 * after which a known message is new again. One mutex guards the map for all threads.
 */
#include "engine/LogOnce.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace km {

namespace {

using Key = std::pair<LogType, std::string>;

struct Counted
{
    int64_t count = 0;
    // Flush quotes this text, even if later messages under the same key were worded differently.
    std::string text; // as first logged
};

struct State
{
    std::mutex mutex;
    std::map<Key, Counted> counts;
};

State& Shared()
{
    static State state;
    return state;
}

// 10, 100, 1,000 ...: the counts that are logged as they are reached.
bool IsPowerOfTen(int64_t count)
{
    if (count < 10)
        return false;
    // 1,000 shrinks to 100, 10 and 1 and passes; 1,200 stops at 12 and does not.
    while (count % 10 == 0)
        count /= 10;
    return count == 1;
}

std::string Repeated(std::string_view text, int64_t count, std::string_view when)
{
    return std::string(text) + " (repeated: " + std::to_string(count) + " times " + std::string(when) + ")";
}

} // namespace

void LogOnce::Write(LogType type, std::string_view text) { WriteKeyed(type, text, text); }

void LogOnce::WriteKeyed(LogType type, std::string_view rawKey, std::string_view rawText)
{
    // Counted by the text as the log writes it, so a huge message costs
    // no more than a short one.
    const std::string text = Log::Shorten(rawText);
    // Count must shorten its key the same way, or a long key would not be found.
    Key key(type, Log::Shorten(rawKey));
    int64_t count = 0;
    {
        State& state = Shared();
        std::lock_guard lock(state.mutex);
        auto found = state.counts.find(key);
        if (found == state.counts.end())
        {
            // With the map full, a new message is not stored, so its count is 1 each time and it
            // is logged in full.
            if (state.counts.size() < maxMessages)
                state.counts.emplace(std::move(key), Counted{1, text});
            count = 1;
        }
        else
        {
            count = ++found->second.count;
        }
    }
    // Logged outside the lock: a handler may log again.
    if (count == 1)
        Log::Write(type, text);
    else if (IsPowerOfTen(count))
        Log::Write(type, Repeated(text, count, "so far"));
}

int64_t LogOnce::Count(LogType type, std::string_view key)
{
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    const auto found = state.counts.find(Key(type, Log::Shorten(key)));
    return found == state.counts.end() ? 0 : found->second.count;
}

void LogOnce::Flush()
{
    // Lines are gathered under the lock and logged after it, because a handler that calls LogOnce
    // would need the same mutex.
    std::vector<std::pair<LogType, std::string>> totals;
    {
        State& state = Shared();
        std::lock_guard lock(state.mutex);
        // A count of 1 has nothing to add: that message was already logged whole.
        for (const auto& [key, counted] : state.counts)
            if (counted.count > 1)
                totals.emplace_back(key.first, Repeated(counted.text, counted.count, "in all"));
        state.counts.clear();
    }
    for (const auto& [type, line] : totals)
        Log::Write(type, line);
}

void LogOnce::Reset()
{
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.counts.clear();
}

} // namespace km
