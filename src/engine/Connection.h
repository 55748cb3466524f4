#pragma once

#include <functional>
#include <utility>

namespace km {

// Keeps one event handler registered while it lives: destroying or
// reassigning it removes the handler. Safe to outlive the event.
class [[nodiscard]] Connection
{
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    ~Connection() { Disconnect(); }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other)
        {
            Disconnect();
            disconnect_ = std::exchange(other.disconnect_, {});
        }
        return *this;
    }

    // Removes the handler now.
    void Disconnect()
    {
        if (auto disconnect = std::exchange(disconnect_, {}))
            disconnect();
    }
    // Forgets the handler: it stays registered for the life of the event.
    void Release() { disconnect_ = {}; }
    bool Connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

} // namespace km
