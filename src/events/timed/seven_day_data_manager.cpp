/*
 * Fetches the seven-day event from the server and puts its record into the save, where the
 * activity check reads it back. Load makes a keeper and awaits its request; CheckActive needs no
 * keeper data, only the save and the server's clock. The last keeper made is shared through one
 * static slot.
 */
#include "events/timed/seven_day_data_manager.h"
#include "net/endpoints/events/login_event_requests.h"

#include <cstdint>

#include "core/restart/restart_teardown.h"
#include "engine/log/log.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/events/login_event_wire.h"
#include "records/net/request_records.h"
#include "services/events/event_helper.h"

namespace Velkar {

namespace {

// The static is made on first use and starts null, so Current gives null until Load has run.
std::shared_ptr<SevenDayDataManager>& Held() {
    static std::shared_ptr<SevenDayDataManager> keeper;
    return keeper;
}

}  // namespace

std::shared_ptr<ISevenDayDataHandler> SevenDayDataManager::Current() {
    return Held();
}

Engine::Task<> SevenDayDataManager::Load() {
    auto keeper = Engine::Make<SevenDayDataManager>();
    // Stored before the wait, so Current already gives the new keeper while its request is
    // running.
    Held() = keeper;
    co_await keeper->InitData();
}

Engine::Task<> SevenDayDataManager::InitData() {
    auto keep = Self<SevenDayDataManager>();
    ServerManager& server = ServerManager::Instance();
    // Taken before the request, so that a restart during the wait shows as a changed session.
    const std::uint64_t session = Utilities::SessionNumber();
    SevenDayEventResponse answer =
        co_await LoginEventRequests::GetDataSevenDayEvent(EmptyRequest{});
    // The event of a session that a restart ended may be another account's than the one in play.
    Utilities::EndIfSessionOver(session);
    if (answer.Failed()) {
        Engine::LogInfo(Engine::LogChannel::Events, "seven-day event not loaded: {}",
                        answer.errorMessage);
        co_return;
    }
    // With no save the answer is dropped.
    if (User* save = server.SaveData.TryGet()) save->sevenDays = answer.sevenDays;
}

bool SevenDayDataManager::CheckActive() const {
    const User* save =
        ServerManager::HasInstance() ? ServerManager::Instance().SaveData.TryGet() : nullptr;
    // An end time equal to the server's now counts as ended.
    return save != nullptr && save->sevenDays &&
           save->sevenDays->endTime > EventHelper::ServerNow();
}

}  // namespace Velkar
