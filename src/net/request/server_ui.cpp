#include "net/request/server_ui.h"

#include "engine/log/log.h"
#include "engine/text/format.h"

namespace Velkar {

using Engine::LogChannel;

std::string QuietServerUi::LocalizeFormat(std::string_view key,
                                          const std::vector<std::string>& arguments) {
    std::string out(key);
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string mark = fmt::format("{{{}}}", i);
        for (size_t at = out.find(mark); at != out.npos;
             at = out.find(mark, at + arguments[i].size()))
            out.replace(at, mark.size(), arguments[i]);
    }
    return out;
}

Engine::Task<> QuietServerUi::ShowMessageBox(std::string title, std::string body, std::string) {
    // No screens are bound: the box is only logged and counts as confirmed.
    LogInfo(LogChannel::Requests, "box: {}: {}", title, body);
    co_return;
}

Engine::Task<> QuietServerUi::ShowMaintenanceBox() {
    LogInfo(LogChannel::Requests, "box: maintenance");
    co_return;
}

void QuietServerUi::ForceInboxLoad() {
    LogInfo(LogChannel::Requests, "new mail announced; no mailbox to reload without screens");
}

void QuietServerUi::OnProfileResynced(bool) {
    LogInfo(LogChannel::Requests, "save resynchronised; no screens to rebuild");
}

Engine::Task<> QuietServerUi::TearDownGame() {
    LogInfo(LogChannel::Requests, "restart: no running game to tear down");
    co_return;
}

Engine::Task<> QuietServerUi::LoadStartScene() {
    LogInfo(LogChannel::Requests, "restart: no start scene without screens");
    co_return;
}

}  // namespace Velkar
