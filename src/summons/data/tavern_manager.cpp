#include "summons/data/tavern_manager.h"

#include "engine/log/log.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/summons/summon_records.h"
#include "summons/rules/summon_rules.h"

namespace Velkar {

Engine::Task<> TavernManager::InitData() {
    ServerManager& server = ServerManager::Instance();
    TavernResponse answer = co_await server.GetTavernData();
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
    ServerManager::Instance().SetFeatureLoader("tavern", [] { return TavernManager::InitData(); });
}

}  // namespace Velkar
