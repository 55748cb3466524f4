#pragma once

#include "engine/Connection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace km {

// A list of handlers raised synchronously in the order they were added.
// A handler may add or remove handlers (itself included) while the event is
// raised: a removed handler is not called again, an added one is called from
// the next raise on.
template <typename... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = uint64_t;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler; the returned connection removes it when destroyed
    // (call Release() on it to keep the handler for the life of the event).
    Connection Add(Handler handler)
    {
        const HandlerId id = AddHandler(std::move(handler));
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto state = weak.lock())
                RemoveFrom(*state, id);
        });
    }

    // Adds a handler that stays until removed by its id.
    HandlerId AddHandler(Handler handler)
    {
        const HandlerId id = ++state_->nextId;
        state_->entries.push_back({id, std::make_shared<Handler>(std::move(handler)), false});
        return id;
    }

    void Remove(HandlerId id) { RemoveFrom(*state_, id); }
    void Remove(Connection& connection) { connection.Disconnect(); }
    void Clear()
    {
        for (auto& entry : state_->entries)
            entry.removed = true;
        Compact(*state_);
    }

    size_t Count() const
    {
        size_t count = 0;
        for (const auto& entry : state_->entries)
            count += entry.removed ? 0 : 1;
        return count;
    }

    // Calls every handler in order. An exception from a handler ends the raise
    // and reaches the caller.
    template <typename... CallArgs>
    void Raise(CallArgs&&... args) const
    {
        // Holding the state keeps it alive even if a handler destroys the event.
        std::shared_ptr<State> state = state_;
        RaiseGuard guard{*state};
        const size_t count = state->entries.size();
        for (size_t i = 0; i < count; ++i)
        {
            if (state->entries[i].removed)
                continue;
            // Held by its own pointer: the handler may remove itself and the list may grow.
            std::shared_ptr<Handler> handler = state->entries[i].handler;
            (*handler)(args...);
        }
    }

    template <typename... CallArgs>
    void operator()(CallArgs&&... args) const
    {
        Raise(std::forward<CallArgs>(args)...);
    }

private:
    struct Entry
    {
        HandlerId id;
        std::shared_ptr<Handler> handler;
        bool removed;
    };
    struct State
    {
        std::vector<Entry> entries;
        HandlerId nextId = 0;
        int32_t raising = 0;
    };
    struct RaiseGuard
    {
        State& state;
        explicit RaiseGuard(State& s) : state(s) { ++state.raising; }
        ~RaiseGuard()
        {
            if (--state.raising == 0)
                Compact(state);
        }
    };

    static void RemoveFrom(State& state, HandlerId id)
    {
        for (auto& entry : state.entries)
            if (entry.id == id)
                entry.removed = true;
        Compact(state);
    }

    static void Compact(State& state)
    {
        if (state.raising > 0)
            return;
        std::erase_if(state.entries, [](const Entry& e) { return e.removed; });
    }

    std::shared_ptr<State> state_;
};

} // namespace km
