// The guild log "s_popupGuildLog": the guild's events (founded, joined, left, promoted,
// demoted) under a header for each local day, reloaded when the guild service reports a new log.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/event_bus.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

struct GuildLogListResponse;

class PopupGuildLog : public Controller, public IRegister {
public:
    static constexpr std::string_view kScene = "s_popupGuildLog";
    static constexpr std::string_view DATE = "Date";
    static constexpr std::string_view CONTENT = "Content";

    // One entry as the server wrote it; `newRole` only for a promotion or a demotion.
    struct GuildLogItemdata {
        std::int64_t unixTime = 0;
        std::string type;
        std::string name;
        std::optional<std::string> newRole;
    };
    // A day header.
    struct GuildLogDateItemData {
        std::int64_t unixTime = 0;
    };
    // A log row: its text key and the entry's time, name and translated role.
    struct GuildLogContentItemData {
        std::string type;
        std::int64_t time = 0;
        std::string name;
        std::string role;
    };
    // A row of the list: a header or a log row.
    struct Row {
        std::string kind;
        GuildLogDateItemData date;
        GuildLogContentItemData content;
    };

    class ViewData : public Data {
    public:
        std::string status;
        std::vector<GuildLogItemdata> items;
        static std::shared_ptr<ViewData> From(const GuildLogListResponse& response);
    };

    std::string SceneName() const override { return std::string(kScene); }
    std::string RegisterName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void OnEvent(const EventBase& eventBase) override;

    // Headers before the first entry and before every entry of a new local day, in log order.
    static std::vector<Row> ExportData(const std::vector<GuildLogItemdata>& listData);
    // "dd/MM/yyyy" and "HH:mm" in the device's local time.
    static std::string DateText(std::int64_t unixMs);
    static std::string TimeText(std::int64_t unixMs);
    static std::string ContentText(const GuildLogContentItemData& row);

    void Refresh();
    Engine::Task<> RefreshAync();
    std::size_t ShownRows() const { return rows.size(); }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::ScrollView, scrollLog);
    VELKAR_BIND(Engine::Label, dateTemplate);
    VELKAR_BIND(Engine::Label, contentTemplate);
    VELKAR_BIND(Engine::Node, emptyPanel);

    std::shared_ptr<ViewData> viewData = std::make_shared<ViewData>();
    std::vector<std::shared_ptr<Engine::Node>> rows;
    std::string BUSY_HANDLE;
    EventSubscription guildChanges;
};

// The leader's mail to every member: a title and a text.
class PopupGuildMail : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupGuildMail";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    Engine::Task<> OnTapConfirm();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, cancelButton);
    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(Engine::TextField, titleInput);
    VELKAR_BIND(Engine::TextField, contentInput);
};

// Edits the announcement the guild's members read on its info screen.
class PopupGuildAnnouncements : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupGuildAnnouncements";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    Engine::Task<> OnTapConfirm();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, cancelButton);
    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(Engine::TextField, messageInput);

    std::string tempMessage;
};

}  // namespace Velkar
