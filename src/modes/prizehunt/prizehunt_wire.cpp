/*
 * Waits for the message that ends an opponent search and reads it into a record.
 */
#include "modes/prizehunt/prizehunt_wire.h"

#include <optional>
#include <string>

#include "engine/log/log.h"
#include "net/realtime/rocket_server.h"
#include "net/request/response_parser.h"

namespace Velkar {

Engine::Task<std::shared_ptr<FindPzBattleResponse>> FindPzBattle(RocketServer* channel) {
    const std::optional<std::string> data =
        co_await channel->AwaitMessage(std::string(TypeMessage::PZ_END_FIND_MATCH));
    // Null means no message came or it could not be read. A search that found nobody still returns
    // a record, with success false, so callers must check both.
    if (!data) co_return nullptr;
    auto record = std::make_shared<FindPzBattleResponse>();
    std::vector<Engine::JsonError> errors;
    Engine::ReadJson(*data, *record, ResponseParser::GetResponseDeserializeSettings(errors));
    if (!errors.empty()) {
        Engine::LogError(Engine::LogChannel::Socket, "prize hunt: search result unreadable: {}",
                         errors.front().what());
        co_return nullptr;
    }
    co_return record;
}

}  // namespace Velkar
