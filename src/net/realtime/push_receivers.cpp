/*
 * Passes pushed messages on to the services that put a function into PushReceivers. The model
 * handlers name their type, receive the record already read by their base class and call the
 * matching slot; when the slot is empty, they log that and drop the message. WSAcanmaze stands
 * apart: it subscribes by itself and only logs the text.
 */
#include "net/realtime/push_receivers.h"

#include <utility>

#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "net/realtime/rocket_server.h"
#include "net/realtime/rocket_types.h"
#include "records/core/user.h"

namespace Velkar {

PushReceivers& PushReceivers::Instance() {
    // Made at the first call and kept until the program ends, so the slots outlast the handlers of
    // a single login.
    static PushReceivers receivers;
    return receivers;
}

std::string FlashSaleMessageHandler::GetTypeMessage() const {
    return std::string(TypeMessage::FLASH_SALE);
}

void FlashSaleMessageHandler::HandleMessage(FlashSaleResponse e) {
    auto sale = Engine::MakeRef<FlashSaleResponse>(std::move(e));
    // Done before the slot is looked at, so the sale reaches the save even when no shop service
    // listens. Without a save this step is skipped.
    if (User* save = GameData::TrySave()) save->flashSaleNew = sale;
    if (const auto& receive = PushReceivers::Instance().flashSale) {
        receive(sale);
    } else {
        Engine::LogInfo(Engine::LogChannel::Socket, "a flash sale came with no shop service");
    }
}

std::string IAPProgressMessageHandler::GetTypeMessage() const {
    return std::string(TypeMessage::IAP_PLAYER_PROGRESS);
}

void IAPProgressMessageHandler::HandleMessage(IAPUserProgressUpdatedMessage e) {
    if (const auto& receive = PushReceivers::Instance().iapProgress) {
        receive(std::move(e));
    } else {
        Engine::LogInfo(Engine::LogChannel::Socket,
                        "a purchase-progress update came with no shop service");
    }
}

std::string GuildNotificationHandler::GetTypeMessage() const {
    return std::string(TypeMessage::GUILD_NOTIFICATION);
}

void GuildNotificationHandler::HandleMessage(GuildUserNotificationMessage e) {
    // Only the list of notices is handed over, not the whole message. The call's result is
    // discarded, so the handler does not wait for the service to finish.
    if (const auto& receive = PushReceivers::Instance().guild) {
        (void)receive(std::move(e.guildNotifications));
    } else {
        Engine::LogInfo(Engine::LogChannel::Socket, "guild notices came with no guild service");
    }
}

std::string FriendNotificationHandler::GetTypeMessage() const {
    return std::string(TypeMessage::FRIEND_NOTIFICATION);
}

void FriendNotificationHandler::HandleMessage(FriendNotificationMessage e) {
    if (const auto& receive = PushReceivers::Instance().friends) {
        (void)receive(std::move(e));
    } else {
        Engine::LogInfo(Engine::LogChannel::Socket, "a friend notice came with no friend service");
    }
}

void WSAcanmaze::OnStart() {
    RocketServer* client = RocketServer::Instance();
    if (client == nullptr) return;
    client->SubscribeAs<std::string>(kType, [](RocketServer&, const std::string& data) {
        Engine::LogDebug(Engine::LogChannel::Socket, "maze push: {}", data);
    });
    // Reached only when a client existed, so OnDispose does not unsubscribe a type that this
    // object never subscribed.
    subscribed = true;
}

void WSAcanmaze::OnDispose() {
    if (!subscribed) return;
    subscribed = false;
    if (RocketServer* client = RocketServer::Instance()) client->UnSubscribe(kType);
}

}  // namespace Velkar
