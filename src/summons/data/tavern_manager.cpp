#include "summons/data/tavern_manager.h"
#include "net/endpoints/heroes/summon_requests.h"

#include <cstdint>

#include "core/restart/restart_teardown.h"
#include "engine/log/log.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/summons/summon_records.h"
#include "summons/rules/summon_rules.h"

namespace Velkar {

namespace {

std::shared_ptr<ITavernDataHandler>& CurrentHandler() {
    static std::shared_ptr<ITavernDataHandler> handler;
    return handler;
}

// The handler lives for as long as its load runs, even when a later load replaces it.
Engine::Task<> Load(std::shared_ptr<ITavernDataHandler> handler) {
    co_await handler->InitData();
}

}  // namespace

Engine::Task<> TavernManager::InitData() {
    ServerManager& server = ServerManager::Instance();
    const std::uint64_t session = Utilities::SessionNumber();
    TavernResponse answer = co_await SummonRequests::GetTavernData();
    // The summons of a session that a restart ended may be another account's than the one in
    // play.
    Utilities::EndIfSessionOver(session);
    if (answer.Failed()) {
        LogInfo(Engine::LogChannel::Requests, "summon data not loaded: {}", answer.errorMessage);
        co_return;
    }
    if (!answer.gacha) co_return;
    SummonRules::PadWishList(*answer.gacha);
    if (server.SaveData) server.SaveData->gacha = answer.gacha;
}

void TavernManager::Bind() {
    if (!ServerManager::HasInstance()) return;
    ServerManager::Instance().SetFeatureLoader("tavern", [] {
        auto handler = std::make_shared<TavernManager>();
        CurrentHandler() = handler;
        return Load(std::move(handler));
    });
}

std::shared_ptr<ITavernDataHandler> TavernManager::Handler() {
    return CurrentHandler();
}

}  // namespace Velkar
