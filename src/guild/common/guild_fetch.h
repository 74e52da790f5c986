// How a guild screen sends a request: the loading overlay is up and the screen's busy handle names
// the request while it runs, and a refusal is told before the flow ends (a player who is no longer
// in the guild then sees every guild screen close). Input is free again on every way out.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/task/task.h"
#include "guild/guild_utilitites.h"
#include "screens/overlay/loading_session.h"

namespace Velkar {

// A screen's busy handle, named for as long as its request runs. Screens ignore the guild's change
// events for the data they are fetching themselves while the handle is set.
class GuildBusyHandle {
public:
    GuildBusyHandle() = default;
    // `field` belongs to the screen whose member flow holds the guard.
    GuildBusyHandle(std::string& field, std::string_view name) : handle(&field) { field = name; }
    GuildBusyHandle(GuildBusyHandle&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    GuildBusyHandle& operator=(GuildBusyHandle&& other) noexcept {
        if (this != &other) {
            Release();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    GuildBusyHandle(const GuildBusyHandle&) = delete;
    GuildBusyHandle& operator=(const GuildBusyHandle&) = delete;
    ~GuildBusyHandle() { Release(); }

    // Clears the handle; later calls do nothing.
    void Release() {
        if (handle != nullptr) handle->clear();
        handle = nullptr;
    }

private:
    std::string* handle = nullptr;
};

// Awaits a guild request behind the loading overlay. Yields the answer when the server agreed;
// an empty one when the request failed (the request core has told why) or its status is a
// refusal, which is told here and waited on. The busy handle is cleared as soon as the answer is
// in, before any notice.
template <class Answer>
Engine::Task<Answer> GuildFetch(Engine::Task<Answer> request, GuildBusyHandle busy = {}) {
    LoadingSession loading;
    Answer answer = co_await std::move(request);
    busy.Release();
    loading.End();
    if (!answer) co_return Answer{};
    if (!GuildUtilitites::IsSuccessStatus(answer->status)) {
        co_await GuildUtilitites::HandleGuildResponseStatus(answer->status);
        co_return Answer{};
    }
    co_return answer;
}

}  // namespace Velkar
