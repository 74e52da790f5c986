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
    Pending("screens", "show the message box");
    LogInfo(LogChannel::Requests, "box: {}: {}", title, body);
    co_return;
}

Engine::Task<> QuietServerUi::ShowMaintenanceBox() {
    Pending("screens", "show the maintenance notice");
    co_return;
}

void QuietServerUi::ForceInboxLoad() {
    Pending("social", "reload the mailbox");
}

void QuietServerUi::OnProfileResynced(bool) {
    Pending("app", "rebuild the screens after a resynchronised save");
}

Engine::Task<> QuietServerUi::TearDownGame() {
    Pending("app", "tear the running game down");
    co_return;
}

Engine::Task<> QuietServerUi::LoadStartScene() {
    Pending("boot", "load the start scene");
    co_return;
}

}  // namespace Velkar
