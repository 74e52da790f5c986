// The pushed messages of the shop, guild and friend features, and the maze's push listener.
// The handlers live here; the features that apply the models bind a receiver each in
// `PushReceivers`, so that this layer needs none of their headers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "net/realtime/notification_handler.h"
#include "records/guild/guild_wire.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_wire.h"
#include "records/social/friend_push.h"

namespace Velkar {

// Where the models of these pushes go. A receiver that no feature bound leaves its push
// unapplied with a log line. Receivers that return a task are started and not awaited.
struct PushReceivers {
    // Keeps the pushed sale as the flash-sale service's pending sale.
    std::function<void(Ref<FlashSaleResponse>)> flashSale;
    std::function<void(IAPUserProgressUpdatedMessage)> iapProgress;
    std::function<Engine::Task<>(std::vector<Ref<GuildNotificationMessage>>)> guild;
    std::function<Engine::Task<>(FriendNotificationMessage)> friends;

    static PushReceivers& Instance();
};

// "FlashSale": the save's `flashSaleNew` and the flash-sale service's pending sale.
class FlashSaleMessageHandler
    : public NotificationModelHandler<FlashSaleMessageHandler, FlashSaleResponse> {
public:
    std::string GetTypeMessage() const override;

protected:
    void HandleMessage(FlashSaleResponse e) override;
};

// "IapPlayerProgress": a purchase-progress package update.
class IAPProgressMessageHandler
    : public NotificationModelHandler<IAPProgressMessageHandler, IAPUserProgressUpdatedMessage> {
public:
    std::string GetTypeMessage() const override;

protected:
    void HandleMessage(IAPUserProgressUpdatedMessage e) override;
};

// "GuildNotification": the guild notices, applied without waiting.
class GuildNotificationHandler
    : public NotificationModelHandler<GuildNotificationHandler, GuildUserNotificationMessage> {
public:
    std::string GetTypeMessage() const override;

protected:
    void HandleMessage(GuildUserNotificationMessage e) override;
};

// "FriendNotification": the friend service refreshes, without waiting.
class FriendNotificationHandler
    : public NotificationModelHandler<FriendNotificationHandler, FriendNotificationMessage> {
public:
    std::string GetTypeMessage() const override;

protected:
    void HandleMessage(FriendNotificationMessage e) override;
};

// Listens to "ACanmaze" for the login and only logs what arrives.
class WSAcanmaze : public SingletonIngameHandler<WSAcanmaze> {
public:
    static constexpr std::string_view kType = "ACanmaze";
    void OnStart() override;

protected:
    void OnDispose() override;

private:
    bool subscribed = false;
};

}  // namespace Velkar
