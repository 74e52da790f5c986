/*
 * Ties a handler's subscription with the realtime client to the handler's life. It subscribes at
 * most once, and Dispose or destruction, whichever comes first, unsubscribes; the two flags make
 * repeated calls do nothing.
 */
#include "net/realtime/notification_handler.h"

#include "net/realtime/rocket_server.h"

namespace Velkar {

void NotificationHandler::OnStart() {
    SubscribeToClient();
}

void NotificationHandler::SubscribeToClient() {
    RocketServer* client = RocketServer::Instance();
    if (client == nullptr || subscribed || disposed) return;
    subscribed = true;
    // The callback holds the handler weakly, so a message that comes after its end is dropped.
    std::weak_ptr<NotificationHandler> weak = Self<NotificationHandler>();
    client->SubscribeAs<std::string>(GetTypeMessage(),
                                     [weak](RocketServer& sender, const std::string& data) {
                                         if (const auto handler = weak.lock()) {
                                             handler->OnReceiveMessage(sender, data);
                                         }
                                     });
}

void NotificationHandler::Dispose() {
    if (disposed) return;
    // Set before Destroy(), so OnObjectDestroyed does not unsubscribe a second time.
    disposed = true;
    OnDispose();
    Destroy();
}

void NotificationHandler::OnDispose() {
    if (RocketServer* client = RocketServer::Instance()) client->UnSubscribe(GetTypeMessage());
}

void NotificationHandler::OnObjectDestroyed() {
    if (!disposed) {
        disposed = true;
        OnDispose();
    }
}

}  // namespace Velkar
