/*
 * Keeps one account's mailbox in memory, applies reads, deletions and claims to it at once, and
 * tells the server later in one batch. Each such action changes the letter's status, queues its id
 * and sets nextTime; Tick, run from Update, sends the queues through StartSync and Sync when that
 * time comes. A mailbox that is loaded, returned by a sync or handed in goes through ApplyMailbox,
 * which replaces the data, emits the change and starts the banner downloads. The static methods
 * find the single instance through a weak pointer and fall back to empty results without it, so
 * Create comes first, then SetActive(true).
 */
#include "social/mail/inbox_manager.h"
#include "net/endpoints/account/mail_requests.h"

#include <algorithm>
#include <ctime>

#include <fmt/format.h>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"
#include "engine/values/number.h"
#include "net/request/http_request.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "records/social/social_config.h"
#include "screens/assets/resource_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "services/menu/level_up_account.h"
#include "services/reddot/reddot_manager.h"

namespace Velkar {
namespace {

// Weak, so this global does not keep the manager alive. Users also test IsDestroyed, as a
// destroyed component can still be held by someone else.
std::weak_ptr<InboxManager> service;
constexpr int kDefaultLimit = 30;
// Seconds a banner picture may take to arrive.
constexpr int kBannerTimeout = 10;
// Seconds, used where the configured value is missing or not positive. Reads wait longest, so that
// several letters opened in a row share one request.
constexpr float kDefaultInterval = 60, kDefaultRead = 10, kDefaultDelete = 1, kDefaultClaim = 1;
// Reward ids that make Sync copy more of the answer into the save: account level for the first,
// VIP level and what comes with it for the second.
constexpr std::string_view kAccountExp = "CUR3";
constexpr std::string_view kVipPoint = "CUR11";
constexpr std::int64_t kMsPerDay = 86'400'000, kMsPerHour = 3'600'000, kMsPerMinute = 60'000;

bool Has(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// ---- The mail itself --------------------------------------------------------------------------

namespace MailItemUtil {

std::string Localize(std::string_view key) {
    return ScreenTexts::Tr(key);
}

bool HasRewards(const MailItem& mail) {
    return !mail.rewardsId.empty();
}
bool IsUnread(const MailItem& mail) {
    return mail.status == MailItemStatus::unread;
}
// Compares the enum's numeric order: any status past unread counts as read, a claimed letter
// included. Reordering MailItemStatus would change this test, IsClaimed and CanClaim.
bool IsRead(const MailItem& mail) {
    return int(mail.status) > int(MailItemStatus::unread);
}
bool IsClaimed(const MailItem& mail) {
    return int(mail.status) > int(MailItemStatus::read);
}
// Strict comparison in milliseconds: a letter whose time equals the current moment is still valid,
// which agrees with ExpireAtText.
bool IsExpired(const MailItem& mail) {
    return mail.expireTime < GameData::ServerUnixMsNow();
}

// A claimed status fails the second test, so a second ClaimMail for the same letter yields
// nothing.
bool CanClaim(const MailItem& mail) {
    return HasRewards(mail) && int(mail.status) <= int(MailItemStatus::read) && !IsExpired(mail);
}

// An expired letter may go even with its rewards untaken; before that, a letter with rewards has
// to be claimed and one without has to be read.
bool CanDelete(const MailItem& mail) {
    return IsExpired(mail) || IsFinished(mail);
}

bool IsFinished(const MailItem& mail) {
    return HasRewards(mail) ? IsClaimed(mail) : IsRead(mail);
}

// Parses "id-amount" entries parted by ';'. For "gold-100;gem;gold-50" the result is gold 150 and
// gem 0: repeated ids add up, and an entry without a dash or with an unreadable number counts 0
// but keeps its id. The first dash ends the id, so an id cannot contain one.
RewardMap RewardItems(const MailItem& mail) {
    RewardMap rewards;
    std::string_view text = mail.rewardsId;
    while (!text.empty()) {
        const auto end = text.find(';');
        const std::string_view entry = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (entry.empty()) continue;
        const auto dash = entry.find('-');
        const std::string id(entry.substr(0, dash));
        const float amount = dash == std::string_view::npos
                                 ? 0
                                 : Engine::ParseFloat(entry.substr(dash + 1)).value_or(0);
        rewards[id] += amount;
    }
    return rewards;
}

// The text is a format or a text key, then its arguments, parted by ';'. If MAIL_X reads "{0} sent
// {1}", then "MAIL_X;Ann;3" becomes "Ann sent 3".
std::string MailText(const std::string& text) {
    std::vector<std::string> parts;
    std::string_view rest = text;
    while (true) {
        const auto end = rest.find(';');
        // Runs at least once, even for an empty text, so parts.front() below is valid. A trailing
        // ';' adds an empty last argument.
        parts.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest = rest.substr(end + 1);
    }
    std::string format = parts.front();
    // Only a first part with this prefix is looked up; any other text is shown as the server wrote
    // it.
    if (format.starts_with("MAIL_")) format = Localize(format);
    // Without arguments the text skips the filling, so braces in it stay as they are.
    if (parts.size() == 1) return format;
    std::string filled;
    try {
        // Arguments fill {0}, {1}, ... as they stand.
        filled = format;
        for (size_t i = 1; i < parts.size(); ++i) {
            // Doubled braces are literal ones in fmt, so i = 1 gives the mark "{0}".
            const std::string mark = fmt::format("{{{}}}", i - 1);
            for (auto at = filled.find(mark); at != std::string::npos; at = filled.find(mark)) {
                filled.replace(at, mark.size(), parts[i]);
            }
        }
        // Braces are left over when the format asks for more than it was given. The result is
        // dropped: the call matters only if it throws, which leads to the log and the unfilled
        // format.
        if (filled.find('{') != std::string::npos && filled.find('}') != std::string::npos) {
            (void)Engine::FormatText(filled);
        }
    } catch (const std::exception& error) {
        LogError(Engine::LogChannel::General, "mail text \"{}\" cannot be filled: {}", text,
                 error.what());
        return format;
    }
    return filled;
}

std::string Title(const MailItem& mail) {
    return MailText(mail.title);
}
std::string Content(const MailItem& mail) {
    return MailText(mail.content);
}

std::string CreatedAtText(const MailItem& mail) {
    // createdAt is in milliseconds and time_t in seconds. The date is taken in UTC, so it does not
    // depend on the device's time zone.
    const std::time_t seconds = static_cast<std::time_t>(mail.createdAt / 1000);
    std::tm date{};
    gmtime_r(&seconds, &date);
    // tm_mon counts from 0 and tm_year from 1900, hence the two additions.
    return fmt::format("{:02}/{:02}/{:04}", date.tm_mday, date.tm_mon + 1, date.tm_year + 1900);
}

// The number is 1 only for the text with minutes and seconds, and -1 for the others. Units are
// cut, not rounded: 47 hours left reads as 1 day.
std::pair<int, std::string> ExpireAtText(const MailItem& mail) {
    const std::int64_t left = mail.expireTime - GameData::ServerUnixMsNow();
    if (left < 0) return {-1, Localize("STRING_MAIL_TIME_EXPIRED")};
    if (left >= kMsPerDay) {
        return {-1, Engine::FormatText(Localize("STRING_MAIL_EXPIRE_IN_DAYS"),
                                       std::int64_t(left / kMsPerDay))};
    }
    if (left >= kMsPerHour) {
        return {-1, Engine::FormatText(Localize("STRING_MAIL_EXPIRE_IN_HOURS"),
                                       std::int64_t(left / kMsPerHour))};
    }
    // Less than an hour is left here: 125,000 ms gives "02" and "05".
    return {1, Engine::FormatText(Localize("STRING_MAIL_EXPIRE_IN_MINUTES_SECONDS"),
                                  fmt::format("{:02}", left / kMsPerMinute),
                                  fmt::format("{:02}", (left % kMsPerMinute) / 1000))};
}

// The order decides: a community letter gets no icon name and patch notes keep theirs, even when
// they carry rewards.
std::string IconName(const MailItem& mail) {
    if (mail.type == InboxManager::kCommunity) return {};
    if (mail.type == "PatchNotes") return "Mail_PatchNote";
    return HasRewards(mail) ? "Mail_Gift" : "Mail_Letter";
}

}  // namespace MailItemUtil

// ---- The service ------------------------------------------------------------------------------

std::shared_ptr<InboxManager> InboxManager::Create(Engine::SceneLoader& scenes) {
    // A second call returns the living manager; only a missing or destroyed one is replaced.
    if (auto held = service.lock(); held && !held->IsDestroyed()) return held;
    auto node = Make<Engine::Node>("[General] Inbox Manager");
    auto created = node->Add<InboxManager>();
    scenes.DontDestroyOnLoad(node);
    // Already due, so the first Tick after activation does not wait.
    created->nextTime = created->FrameClock();
    service = created;
    return created;
}

// The lock ends on return, so the pointer does not keep the manager alive. Ask again after a
// co_await instead of holding on to it.
InboxManager* InboxManager::TryInstance() {
    auto held = service.lock();
    return held && !held->IsDestroyed() ? held.get() : nullptr;
}

void InboxManager::Drop() {
    if (auto held = service.lock()) {
        if (Engine::Node* node = held->GetNode()) node->Destroy();
        held->Destroy();
    }
    service.reset();
}

void InboxManager::Update() {
    Tick();
}

// Seconds of game time. Without a loop it stands at 0, where only a nextTime of 0 or less is due,
// such as the -1 set by ForceLoad.
double InboxManager::FrameClock() const {
    Engine::Loop* loop = Engine::Loop::TryCurrent();
    return loop ? loop->Time().GameTimeMs() / 1000.0 : 0;
}

void InboxManager::SetActive(bool value) {
    InboxManager* self = TryInstance();
    // Setting the same value again does nothing, so it causes no extra load. Switching off only
    // stops Tick: the queues stay and can go out after the next activation for the same account.
    if (!self || value == self->active) return;
    self->active = value;
    if (!value) return;
    // Mail and pending actions belong to the account that made them.
    const User* user = GameData::TrySave();
    const std::string id = user ? user->id : std::string();
    if (id != self->accountId) {
        self->ForgetAccount();
        self->accountId = id;
    }
    // Has to follow ForgetAccount, which clears isForceLoad.
    ForceLoad();
    // -1 means the configuration has not been read. If it is still missing, the value stays -1 and
    // the next activation tries again.
    if (self->limitDisplay == -1) self->ReadConfiguration();
}

bool InboxManager::IsActive() {
    const InboxManager* self = TryInstance();
    return self && self->active;
}

void InboxManager::ForgetAccount() {
    // With allData absent, Tick asks for the whole mailbox instead of sending an update.
    allData.reset();
    currentMails.reset();
    mailsRead.clear();
    mailsClaim.clear();
    mailsDelete.clear();
    isForceLoad = false;
}

void InboxManager::ReadConfiguration() {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return;
    const MailboxConfig* row =
        config->MailboxConfig.empty() ? nullptr : config->MailboxConfig.front().TryGet();
    // Stands in for a missing first row, so the checks below work on one source and replace
    // whatever is not positive.
    const MailboxConfig none;
    const MailboxConfig& use = row ? *row : none;
    limitDisplay = use.displayLimit < 1 ? kDefaultLimit : use.displayLimit;
    intervalUpdate = use.autoReload > 0 ? use.autoReload : kDefaultInterval;
    readUpdate = use.readUpdate > 0 ? use.readUpdate : kDefaultRead;
    deleteUpdate = use.deleteUpdate > 0 ? use.deleteUpdate : kDefaultDelete;
    claimUpdate = use.claimUpdate > 0 ? use.claimUpdate : kDefaultClaim;
}

void InboxManager::ForceLoad() {
    InboxManager* self = TryInstance();
    if (!self) return;
    // One second in the past makes the next Tick due; the flag lets it through even when no action
    // is queued.
    self->nextTime = self->FrameClock() - 1;
    self->isForceLoad = true;
}

void InboxManager::Tick() {
    // An absent nextTime means nothing is scheduled; a time equal to the clock is due.
    if (!active || !nextTime || *nextTime > FrameClock()) return;
    // An empty mailbox is treated like one not loaded yet and is fetched whole.
    if (!allData || allData->Empty()) {
        Load();
        // Without this each frame would start another load until the answer fills allData. Load
        // does not set a new time itself, so after a failure something like ForceLoad has to.
        nextTime.reset();
        return;
    }
    if (!isForceLoad && mailsRead.empty() && mailsClaim.empty() && mailsDelete.empty()) return;
    StartSync();
}

void InboxManager::StartSync() {
    // The exchange leaves the queues empty as the ids move into the request, so actions made while
    // it is under way collect for the next batch.
    Sync(MailboxUpdateRequest{.readItemIds = std::exchange(mailsRead, {}),
                              .deletedItemIds = std::exchange(mailsDelete, {}),
                              .claimeditemIds = std::exchange(mailsClaim, {})});
    nextTime.reset();
    isForceLoad = false;
}

// Ignores both nextTime and the active flag. It awaits nothing, so its task ends once the sync is
// started, not when the answer is in.
Engine::Task<> InboxManager::UpdateOnBackground() {
    InboxManager* self = TryInstance();
    if (!self) co_return;
    if (self->isForceLoad || !self->mailsRead.empty() || !self->mailsClaim.empty() ||
        !self->mailsDelete.empty()) {
        self->StartSync();
    }
}

Engine::Task<> InboxManager::Load() {
    try {
        const auto answer = co_await MailRequests::MailboxGet(MailboxGetRequest{});
        if (answer.mailbox) ApplyMailbox(answer.mailbox);
    } catch (const Engine::TaskCanceled&) {
        // Passes a cancellation on to whoever awaits the task, instead of letting the next handler
        // log it as a failed request.
        throw;
    } catch (const std::exception& error) {
        LogError(Engine::LogChannel::Requests, "the mailbox could not be loaded: {}", error.what());
    }
}

Engine::Task<> InboxManager::Sync(MailboxUpdateRequest request) {
    try {
        ServerManager& server = ServerManager::Instance();
        const auto answer = co_await MailRequests::MailboxUpdate(std::move(request));
        // An answer with an error stops here: neither its mailbox nor its rewards are applied.
        if (!answer.errorMessage.empty()) {
            co_await server.ShowErrorBox(answer);
            co_return;
        }
        if (answer.mailbox) ApplyMailbox(answer.mailbox);
        // Nothing was granted, as when the batch held only reads and deletions, so the save and
        // the badges below need no change.
        if (!answer.items) co_return;
        // Listeners get the amounts the server granted, not the ones ClaimMail worked out locally.
        claimed.Emit(*answer.items);
        server.HandleRewardResponse(answer);
        User* user = GameData::TrySave();
        if (answer.items->Contains(std::string(kAccountExp)) && user && user->progress) {
            // Read before UpdateLevelAccount, because the comparison and the popup both need the
            // level from before the reward.
            const int oldLevel = user->progress->currentLevel;
            server.UpdateLevelAccount(answer.currentLevel, answer.currentExp);
            if (answer.currentLevel != oldLevel) {
                if (auto* screens = SceneManager::TryInstance()) {
                    auto levelUp = std::make_shared<LevelUpAccountData>();
                    levelUp->OldLevel = oldLevel;
                    // Everything below, the VIP values included, waits for this call to finish.
                    co_await screens->Popup(std::string(kLevelUpAccountScene), levelUp);
                }
            }
        }
        if (answer.items->Contains(std::string(kVipPoint)) && user) {
            // Parts of the save may be absent, so each is tested by itself. The answer holds new
            // totals, which replace the old values and are not added to them.
            if (user->progress) user->progress->currentLevelVip = answer.currentVip;
            if (user->inventory) user->inventory->maxSlotChar = answer.maxSlotChar;
            if (answer.bounty) user->bounty = answer.bounty;
            if (user->pvp) user->pvp->freeTicket = answer.freeArenaTicket;
        }
        ReddotManager::Instance().CheckReddot(ReddotName::LeftDropDown);
        ReddotManager::Instance().CheckReddot(ReddotName::BotOverlay);
    } catch (const Engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        LogError(Engine::LogChannel::Requests, "the mailbox could not be updated: {}",
                 error.what());
    }
}

// The mailbox must not be null; the callers test that.
void InboxManager::ApplyMailbox(Engine::Ref<Mailbox> mailbox) {
    InboxChanged change;
    // Has to run while allData still holds the old letters: with a and b before and b and c now,
    // mailsDeleted gets a. On the first load there is nothing to compare and it stays empty.
    if (allData) {
        for (const auto& [id, mail] : *allData) {
            if (!mailbox->items.Contains(id)) change.mailsDeleted.insert(id);
        }
    }
    allData = mailbox->items;
    // GetMails reads allData, so the new letters have to be in place by now.
    currentMails = GetMails(limitDisplay < 0 ? kDefaultLimit : limitDisplay);
    change.mails = *currentMails;
    // Emitted after both sets are replaced, so a listener that asks the manager back sees the new
    // state. The badge check follows for the same reason.
    changed.Emit(change);
    ReddotManager::Instance().CheckReddot(ReddotName::RightDropdown);
    std::vector<std::string> banners;
    for (const auto& [id, mail] : *allData) {
        if (mail && mail->type == "Community" && !mail->bannerUrl.empty() &&
            std::find(banners.begin(), banners.end(), mail->bannerUrl) == banners.end())
            banners.push_back(mail->bannerUrl);
    }
    // Gives this batch the newest number, which makes any batch still running out of date.
    StartRoutine(DownloadBanners(std::move(banners), ++bannerGeneration));
}

// Fetches the pictures one after another, so three that time out take about 30 seconds. The
// results collect in a local map, and GetBanner keeps using the old one until the end.
Engine::Task<> InboxManager::DownloadBanners(std::vector<std::string> addresses, int generation) {
    std::map<std::string, const Engine::Sprite*> pictures;
    for (const std::string& address : addresses) {
        const Engine::Sprite* picture = nullptr;
        // Only pictures of the web; a letter cannot make the game read a local file.
        if (address.starts_with("http://") || address.starts_with("https://")) {
            const ResponseData answer =
                co_await HttpRequest::DownloadRequest(address, kBannerTimeout);
            // Looked up after the wait, since the manager may have gone or changed while the
            // download ran.
            ResourceManager* resources = ResourceManager::TryInstance();
            if (answer.Data && answer.Status < 400 && resources)
                picture = resources->SpriteFromPicture("banner:" + address, *answer.Data);
        }
        // Reached for a skipped address, a failed download or an unreadable picture. Without a
        // ResourceManager the entry stays null, which GetBanner handles.
        if (!picture) {
            ResourceManager* resources = ResourceManager::TryInstance();
            picture = resources ? resources->FindSprite(kBannerDefault) : nullptr;
        }
        Engine::LogDebug(Engine::LogChannel::Requests, "mail banner {}: {}", address,
                         picture ? "shown" : "missing");
        pictures[address] = picture;
    }
    // A newer mailbox has raised bannerGeneration in the meantime if the two differ; the older
    // pictures must not overwrite its own.
    if (generation == bannerGeneration) allBanner = std::move(pictures);
}

void InboxManager::ReceiveMailbox(Engine::Ref<Mailbox> mailbox) {
    if (InboxManager* self = TryInstance(); self && mailbox) self->ApplyMailbox(std::move(mailbox));
}

// ---- Local actions ----------------------------------------------------------------------------

bool InboxManager::ContainsMail(const std::string& mailId) {
    const InboxManager* self = TryInstance();
    return self && self->allData && self->allData->Contains(mailId);
}

Engine::Ref<MailItem> InboxManager::GetMail(const std::string& mailId) {
    if (!ContainsMail(mailId)) return {};
    // ContainsMail has just shown that the manager and allData exist, so neither is tested again.
    return TryInstance()->allData->At(mailId);
}

void InboxManager::ReadMail(const std::string& mailId) {
    InboxManager* self = TryInstance();
    const auto mail = GetMail(mailId);
    // The test of mail comes first for a reason: a letter found means the manager exists, so self
    // may be used from there on.
    if (!mail || Has(self->mailsRead, mailId) || !MailItemUtil::IsUnread(*mail)) return;
    mail->status = MailItemStatus::read;
    self->mailsRead.push_back(mailId);
    // Each action sets the one shared time anew. With a wait of 10, reads at 0 and 6 seconds go
    // out together at 16; a claim in between, with a wait of 1, would bring the whole batch
    // forward.
    self->nextTime = self->FrameClock() + self->readUpdate;
}

void InboxManager::DeteleMail(const std::string& mailId) {
    InboxManager* self = TryInstance();
    const auto mail = GetMail(mailId);
    // Only a missing letter or one already queued is turned away. Whether it may be deleted is for
    // the caller to ask through CanDelete.
    if (!mail || Has(self->mailsDelete, mailId)) return;
    mail->status = MailItemStatus::deleted;
    self->mailsDelete.push_back(mailId);
    self->nextTime = self->FrameClock() + self->deleteUpdate;
}

void InboxManager::DeteleMails(const std::vector<std::string>& mailIds) {
    for (const std::string& id : mailIds) DeteleMail(id);
}

// Empty for an unknown, expired or already claimed letter, or one without rewards. Otherwise the
// claim is queued and the rewards are returned at once, before the server has answered.
std::optional<RewardMap> InboxManager::ClaimMail(const std::string& mailId) {
    InboxManager* self = TryInstance();
    const auto mail = GetMail(mailId);
    if (!mail || !MailItemUtil::CanClaim(*mail)) return std::nullopt;
    mail->status = MailItemStatus::claimed;
    if (!Has(self->mailsClaim, mailId)) self->mailsClaim.push_back(mailId);
    self->nextTime = self->FrameClock() + self->claimUpdate;
    RewardMap rewards = MailItemUtil::RewardItems(*mail);
    // A letter with a bonus pays its rewards that many times: the player is shown what arrives.
    if (mail->multipleReward > 1) {
        for (size_t i = 0; i < rewards.Size(); ++i)
            rewards.ValueAt(i) *= static_cast<float>(mail->multipleReward);
    }
    return rewards;
}

// Letters that cannot be claimed are skipped and the rest summed by item: gold 100 from one and
// gold 50 with gem 1 from another give gold 150 and gem 1.
RewardMap InboxManager::ClaimMails(const std::vector<std::string>& mailIds) {
    RewardMap sum;
    for (const std::string& id : mailIds) {
        const auto rewards = ClaimMail(id);
        if (!rewards) continue;
        for (const auto& [item, amount] : *rewards) sum[item] += amount;
    }
    return sum;
}

// ---- Lists ------------------------------------------------------------------------------------

std::vector<Engine::Ref<MailItem>> InboxManager::GetMails(int size) {
    // A negative size means no limit, while 0 gives an empty list.
    std::vector<Engine::Ref<MailItem>> list;
    const InboxManager* self = TryInstance();
    if (!self || !self->allData) return list;
    for (const auto& [id, mail] : *self->allData) {
        // A letter queued for deletion is hidden at once, though allData keeps it until a new
        // mailbox arrives.
        if (!mail || Has(self->mailsDelete, id) || MailItemUtil::IsExpired(*mail)) continue;
        list.push_back(mail);
    }
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return a->createdAt > b->createdAt; });
    // Cut only after sorting, so the newest letters are the ones kept.
    if (size >= 0 && int(list.size()) > size) list.resize(size);
    return list;
}

std::optional<std::vector<Engine::Ref<MailItem>>> InboxManager::GetMails(
    const std::string& mailType) {
    const InboxManager* self = TryInstance();
    // The limit applies before the type: if 25 of the 30 newest letters are of other kinds, at
    // most 5 remain for this one.
    auto list = GetMails(self && self->limitDisplay >= 0 ? self->limitDisplay : kDefaultLimit);
    if (mailType.empty()) return list;
    return FilterMail(list, mailType);
}

std::optional<std::vector<Engine::Ref<MailItem>>> InboxManager::FilterMail(
    const std::optional<std::vector<Engine::Ref<MailItem>>>& list, const std::string& mailType) {
    if (!list || list->empty() || mailType.empty()) return std::nullopt;
    std::vector<Engine::Ref<MailItem>> kept;
    // Guild and community letters have lists of their own. Any other type asks for the general
    // list, which takes every letter that is neither, whatever its exact type.
    const bool own = mailType == kGuild || mailType == kCommunity;
    for (const auto& mail : *list) {
        const bool special = mail->type == kGuild || mail->type == kCommunity;
        if (own ? mail->type == mailType : !special) kept.push_back(mail);
    }
    return kept;
}

bool InboxManager::IsHaveRedDot(const std::string& mailType) {
    const InboxManager* self = TryInstance();
    if (!self || !self->currentMails) return false;
    for (const auto& mail : *self->currentMails) {
        // Matches the exact type, unlike FilterMail, and looks only at the letters within the
        // display limit.
        if (mail->type != mailType) continue;
        if (!MailItemUtil::IsRead(*mail) || MailItemUtil::CanClaim(*mail)) return true;
    }
    return false;
}

bool InboxManager::RedDot() {
    const InboxManager* self = TryInstance();
    if (!self || !self->currentMails) return false;
    // Counts unread letters only; one that is read but still has rewards to claim does not light
    // this badge. GetMails drops null letters, so each entry can be dereferenced.
    return std::any_of(self->currentMails->begin(), self->currentMails->end(),
                       [](const auto& mail) { return MailItemUtil::IsUnread(*mail); });
}

const Engine::Sprite* InboxManager::GetBanner(const std::string& url) {
    if (const InboxManager* self = TryInstance()) {
        const auto found = self->allBanner.find(url);
        // A null entry marks a picture that could not be had, and it falls through to the default
        // like an unknown address. The result is null only if the default cannot be had either.
        if (found != self->allBanner.end() && found->second) return found->second;
    }
    ResourceManager* resources = ResourceManager::TryInstance();
    return resources ? resources->FindSprite(kBannerDefault) : nullptr;
}

Engine::Signal<const InboxChanged&>& InboxManager::OnChanged() {
    // Stands in while there is no manager, so that callers always get a signal. A listener
    // connected to it hears nothing from a manager made later: connect after Create.
    static Engine::Signal<const InboxChanged&> none;
    InboxManager* self = TryInstance();
    return self ? self->changed : none;
}

Engine::Signal<const RewardMap&>& InboxManager::OnClaimed() {
    static Engine::Signal<const RewardMap&> none;
    InboxManager* self = TryInstance();
    return self ? self->claimed : none;
}

double InboxManager::NextSyncTime() {
    const InboxManager* self = TryInstance();
    // On the FrameClock scale; -1 stands for no manager or nothing scheduled.
    return self && self->nextTime ? *self->nextTime : -1;
}

std::size_t InboxManager::PendingCount() {
    const InboxManager* self = TryInstance();
    // Counts only ids not yet handed to a request, as StartSync empties the queues when it sends.
    return self ? self->mailsRead.size() + self->mailsClaim.size() + self->mailsDelete.size() : 0;
}

int InboxManager::LimitDisplay() {
    const InboxManager* self = TryInstance();
    return self ? self->limitDisplay : -1;
}

}  // namespace Velkar
