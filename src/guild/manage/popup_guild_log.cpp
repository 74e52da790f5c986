/*
 * Runs three guild popups: the event log, the leader's mail and the announcement editor. For the
 * log, ViewData::From turns a server answer into plain entries, ExportData puts day headers
 * between them, and Refresh builds one label per row; an event about a new log repeats that path,
 * with BUSY_HANDLE keeping reloads from overlapping. The other two read their text fields on
 * confirm and send them through GuildFetch.
 */
#include "guild/manage/popup_guild_log.h"

#include <ctime>

#include <fmt/format.h>

#include "core/events/events.h"
#include "core/text/validation.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "guild/common/guild_fetch.h"
#include "guild/guild_utilitites.h"
#include "guild/screens/guild_screen_util.h"
#include "guild/service/guild_manager.h"
#include "net/time/time_manager.h"
#include "records/guild/guild_core_wire.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

namespace {

// The day of the year repeats every year, so the year has to match as well.
bool SameDay(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
}

}  // namespace

// ---- Log ----------------------------------------------------------------------------------

std::shared_ptr<PopupGuildLog::ViewData> PopupGuildLog::ViewData::From(
    const GuildLogListResponse& response) {
    auto data = std::make_shared<ViewData>();
    data->status = response.status;
    for (const auto& log : response.logs) {
        if (!log) continue;
        GuildLogItemdata item;
        item.unixTime = log->time;
        item.type = log->message;
        // The first parameter is the member's name and the second the new role. Each is read only
        // if present, so a short entry yields an empty name or no role.
        if (!log->paramaters.empty()) item.name = log->paramaters[0];
        // Other messages may carry a second parameter too, but it isn't taken for a role.
        const bool roleChange = log->message == GuildLogContentType::MEMBER_PROMOTED ||
                                log->message == GuildLogContentType::MEMBER_DEMOTED;
        if (roleChange && log->paramaters.size() > 1) item.newRole = log->paramaters[1];
        data->items.push_back(std::move(item));
    }
    return data;
}

std::vector<PopupGuildLog::Row> PopupGuildLog::ExportData(
    const std::vector<GuildLogItemdata>& listData) {
    std::vector<Row> rows;
    // Each entry is compared only with the one before it, so the list must arrive grouped by day.
    // Entries from days 1, 1, 2 become five rows, with headers before the first and third entry;
    // the order 1, 2, 1 would give three headers.
    std::optional<std::tm> previous;
    for (const GuildLogItemdata& item : listData) {
        const std::tm day = TimeManager::UnixTimeMiliSecondsToDateTime(item.unixTime);
        if (!previous || !SameDay(*previous, day)) {
            Row header;
            header.kind = std::string(DATE);
            // The header borrows the time of its day's first entry, and DateText later uses only
            // the date part.
            header.date.unixTime = item.unixTime;
            rows.push_back(std::move(header));
        }
        previous = day;
        Row row;
        row.kind = std::string(CONTENT);
        row.content.type = item.type;
        row.content.time = item.unixTime;
        row.content.name = item.name;
        // An entry without a new role passes an empty string, so every row can be built the same
        // way.
        row.content.role = GuildUtilitites::GetRoleName(item.newRole.value_or(std::string()));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string PopupGuildLog::DateText(std::int64_t unixMs) {
    const std::tm day = TimeManager::UnixTimeMiliSecondsToDateTime(unixMs);
    // std::tm counts months from 0 and years from 1900: tm_mday 5, tm_mon 0 and tm_year 124 give
    // "05/01/2024".
    return fmt::format("{:02}/{:02}/{:04}", day.tm_mday, day.tm_mon + 1, day.tm_year + 1900);
}

std::string PopupGuildLog::TimeText(std::int64_t unixMs) {
    const std::tm day = TimeManager::UnixTimeMiliSecondsToDateTime(unixMs);
    return fmt::format("{:02}:{:02}", day.tm_hour, day.tm_min);
}

std::string PopupGuildLog::ContentText(const GuildLogContentItemData& row) {
    // The server's message type doubles as the text key. The texts depend on the argument order:
    // time, name, role.
    return GuildScreens::TrFormat(row.type, {TimeText(row.time), row.name, row.role});
}

void PopupGuildLog::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
    // The templates stay hidden and only their copies are shown; Refresh switches each copy on.
    dateTemplate->GetNode()->SetActive(false);
    contentTemplate->GetNode()->SetActive(false);
}

void PopupGuildLog::OnObjectDestroyed() {
    // Dropped before the base class tears down, so no event arrives at a popup that is being
    // destroyed.
    guildChanges.Reset();
    Controller::OnObjectDestroyed();
}

void PopupGuildLog::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // Otherwise the entries held so far stay. viewData starts as an empty object and is replaced
    // only by a non-null one, so Refresh can always read it.
    if (auto view = std::dynamic_pointer_cast<ViewData>(data)) viewData = std::move(view);
    Refresh();
    IsAsyncComplete = true;
    // Subscribed only after the first drawing, and released again in OnHidden, so a hidden popup
    // doesn't reload.
    guildChanges = EventSubscription::To<GuildChangeDataEvent>(this);
}

void PopupGuildLog::OnHidden() {
    guildChanges.Reset();
    Controller::OnHidden();
}

void PopupGuildLog::Refresh() {
    // The nodes are destroyed before the list lets go of them; clearing it first would leave the
    // old rows in the scene with nothing here to remove them.
    for (const auto& node : rows) node->Destroy();
    rows.clear();
    // Headers and log rows both go under this one parent, which keeps them in a single list in log
    // order.
    const auto parent = dateTemplate->GetNode()->ParentPtr();
    for (const Row& row : ExportData(viewData->items)) {
        const bool date = row.kind == DATE;
        const auto& prefab = date ? dateTemplate->NodePtr() : contentTemplate->NodePtr();
        auto node = Engine::Instantiate(prefab, parent);
        node->SetActive(true);
        // Member names are shown as typed: the label reads no markup.
        node->Get<Engine::Label>()->SetText(date ? DateText(row.date.unixTime)
                                                 : ContentText(row.content));
        rows.push_back(std::move(node));
    }
    emptyPanel->SetActive(rows.empty());
    // Every rebuild resets the scroll position, also when an event reloads the log while someone
    // is reading.
    scrollLog->SetVerticalNormalizedPosition(1);
}

void PopupGuildLog::OnEvent(const EventBase& eventBase) {
    // The cast below is valid only for this event id.
    if (eventBase.Id != EventEnum::GuildChangeDataEvent) return;
    const auto& change = static_cast<const GuildChangeDataEvent&>(eventBase);
    // The handle is filled while a reload is out, so an event arriving then is dropped, not
    // queued.
    if (change.type == GuildManager::LOG && BUSY_HANDLE.empty()) (void)RefreshAync();
}

Engine::Task<> PopupGuildLog::RefreshAync() {
    // Taken before the request starts and then moved into GuildFetch, which holds it from there
    // on.
    GuildBusyHandle busy(BUSY_HANDLE, "LOG");
    const auto answer =
        co_await GuildFetch(GuildManager::Instance().GuildLog(false), std::move(busy));
    // A failed fetch leaves the old rows on screen.
    if (!answer) co_return;
    viewData = ViewData::From(*answer);
    Refresh();
}

// ---- Mail ---------------------------------------------------------------------------------

void PopupGuildMail::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
    cancelButton->onClick = [this] { OnKeyBack(); };
    confirmButton->onClick = Call(&PopupGuildMail::OnTapConfirm);
}

void PopupGuildMail::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // Each opening starts blank, so a draft that was cancelled earlier doesn't come back.
    titleInput->SetTextWithoutNotify({});
    contentInput->SetTextWithoutNotify({});
    IsAsyncComplete = true;
}

Engine::Task<> PopupGuildMail::OnTapConfirm() {
    const std::string title = titleInput->Text();
    const std::string content = contentInput->Text();
    // Both texts are required; with either one empty, the tap does nothing and the popup stays
    // open. Blanks alone count as text.
    if (title.empty() || content.empty()) co_return;
    // A refusal leaves the texts as typed, so nothing is lost.
    const auto answer =
        co_await GuildFetch(GuildManager::Instance().SendGuildMail({title, content}));
    if (!answer) co_return;
    SceneManager::Instance().Close(kScene);
}

// ---- Announcement -------------------------------------------------------------------------

void PopupGuildAnnouncements::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
    cancelButton->onClick = [this] { OnKeyBack(); };
    confirmButton->onClick = Call(&PopupGuildAnnouncements::OnTapConfirm);
}

void PopupGuildAnnouncements::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    const auto* guild = GuildManager::TryInstance();
    // Remembered as the starting text, against which OnTapConfirm decides whether anything
    // changed. Without a guild manager it is empty.
    tempMessage = guild ? guild->GetMessage() : std::string();
    messageInput->SetTextWithoutNotify(tempMessage);
    IsAsyncComplete = true;
}

Engine::Task<> PopupGuildAnnouncements::OnTapConfirm() {
    const std::string text = messageInput->Text();
    // Unchanged text closes the popup without sending a request.
    if (text == tempMessage) {
        SceneManager::Instance().Close(kScene);
        co_return;
    }
    // An empty text skips this check and is sent, which clears the announcement. A banned word
    // keeps the popup open with the text still there to be edited.
    if (!text.empty() && Utilities::ContainBanWords(text)) {
        co_await GuildScreens::Notice(GuildScreens::Tr("STRING_ANNOUNCEMENT_CONTAINS_BANWORD"));
        co_return;
    }
    // A refusal is told, and the popup closes either way.
    (void)co_await GuildFetch(GuildManager::Instance().ChangeGuildMessage({text}));
    SceneManager::Instance().Close(kScene);
}

}  // namespace Velkar
