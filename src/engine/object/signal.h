// A list of callbacks that can be emitted, with connections that disconnect as scope guards.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Velkar::Engine {

// Disconnects its callback when it goes out of scope or on Disconnect().
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : disconnect(std::exchange(other.disconnect, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            disconnect = std::exchange(other.disconnect, {});
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto fn = std::exchange(disconnect, {})) fn();
    }
    bool IsConnected() const { return static_cast<bool>(disconnect); }

private:
    std::function<void()> disconnect;
};

// Callbacks run in the order they connected; one may connect or disconnect others while it runs.
template <class... Args>
class Signal {
public:
    [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) {
        const std::uint64_t id = slots->nextId++;
        slots->entries.push_back(
            {id, std::make_shared<std::function<void(Args...)>>(std::move(fn))});
        std::weak_ptr<Slots> weak = slots;
        return Connection([weak, id] {
            if (const auto s = weak.lock()) {
                std::erase_if(s->entries, [id](const Entry& e) { return e.id == id; });
            }
        });
    }

    void Emit(Args... args) const {
        const auto snapshot = slots->entries;
        for (const auto& entry : snapshot) {
            const bool stillConnected = std::ranges::any_of(
                slots->entries, [&](const Entry& e) { return e.id == entry.id; });
            if (stillConnected) (*entry.fn)(args...);
        }
    }

    std::size_t Size() const { return slots->entries.size(); }
    void Clear() { slots->entries.clear(); }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    struct Slots {
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
    };
    std::shared_ptr<Slots> slots = std::make_shared<Slots>();
};

}  // namespace Velkar::Engine
