/*
 * Checks how an event calls its handlers and how handlers leave it, including while it is being
 * raised. Add returns a Connection that removes its handler when it is disconnected or destroyed,
 * whereas AddHandler returns an id that stays registered until Remove. The tests log calls into a
 * vector and compare the exact sequence.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace km {
namespace {

TEST(EventTest, RaisesInOrderAddedAndConnectionsRemove)
{
    Event<int32_t, const std::string&> event;
    std::vector<std::string> calls;
    Connection a = event.Add([&](int32_t n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    {
        // The inner scope ends this connection's life, so the second raise reaches only the first
        // handler.
        Connection b = event.Add([&](int32_t n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
        event.Raise(1, "x");
    }
    event.Raise(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "a2y"}));

    const auto id = event.AddHandler([&](int32_t, const std::string&) { calls.push_back("c"); });
    event.Remove(id);
    a.Disconnect();
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, HandlerMayRemoveItselfOrOthersWhileRaised)
{
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the handlers, which capture them by reference and disconnect them from
    // inside a call.
    Connection self, victim;
    self = event.Add([&] {
        calls.push_back("self");
        self.Disconnect();
    });
    Connection killer = event.Add([&] {
        calls.push_back("killer");
        victim.Disconnect();
    });
    victim = event.Add([&] { calls.push_back("victim"); });
    Connection added;
    Connection adder = event.Add([&] {
        if (!added.Connected())
            added = event.Add([&] { calls.push_back("added"); });
    });
    event.Raise();
    // The victim is removed before its turn and is skipped. The handler added during this raise
    // waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "killer"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"killer", "added"}));
}

TEST(EventTest, ConnectionOutlivingItsEventIsHarmless)
{
    Connection connection;
    {
        auto event = std::make_unique<Event<>>();
        connection = event->Add([] {});
    }
    connection.Disconnect();
    EXPECT_FALSE(connection.Connected());
}

} // namespace
} // namespace km
