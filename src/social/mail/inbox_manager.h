// The client's copy of the player's mailbox: loads it, applies read, claim and delete at once
// and sends them to the server in batches on short timers, and answers the mail badges.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/object/signal.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/values/ordered_map.h"
#include "records/social/mail_records.h"

namespace Velkar {

namespace Engine {
class SceneLoader;
struct Sprite;
}  // namespace Engine

using RewardMap = Engine::OrderedMap<std::string, float>;

// What a change of the mailbox tells its listeners.
struct InboxChanged {
    std::vector<Engine::Ref<MailItem>> mails;
    std::set<std::string> mailsDeleted;
};

// One per client, made at start and kept across scenes and log-outs; every operation is static.
// Each burst of actions goes out as one request: 10 s after the last read, 1 s after the last
// claim or deletion (the mailbox configuration may change both).
class InboxManager : public Engine::Component {
public:
    static constexpr std::string_view kGuild = "Guild";
    static constexpr std::string_view kCommunity = "Community";
    static constexpr std::string_view kOthers = "Others";
    static constexpr std::string_view kBannerDefault = "Mail_BannerDefault";

    // Makes the service on a node of the persistent scene; a second call keeps the first.
    static std::shared_ptr<InboxManager> Create(Engine::SceneLoader& scenes);
    static InboxManager* TryInstance();
    // Drops the service (the end of a client).
    static void Drop();

    // Switched on when the overlay menu appears after log-in, off when it goes.
    static void SetActive(bool value);
    static bool IsActive();
    // Syncs at the next frame even with nothing pending.
    static void ForceLoad();
    // Sends what is pending now.
    static Engine::Task<> UpdateOnBackground();

    static bool ContainsMail(const std::string& mailId);
    static Engine::Ref<MailItem> GetMail(const std::string& mailId);
    static void ReadMail(const std::string& mailId);
    static void DeteleMail(const std::string& mailId);
    static void DeteleMails(const std::vector<std::string>& mailIds);
    // The rewards the screen shows; none when the mail cannot be claimed.
    static std::optional<RewardMap> ClaimMail(const std::string& mailId);
    static RewardMap ClaimMails(const std::vector<std::string>& mailIds);

    // The display list of one tab ("Guild", "Community" or the inbox, "Others").
    static std::optional<std::vector<Engine::Ref<MailItem>>> GetMails(const std::string& mailType);
    // The newest mails that are neither expired nor being deleted, at most `size`.
    static std::vector<Engine::Ref<MailItem>> GetMails(int size);
    static std::optional<std::vector<Engine::Ref<MailItem>>> FilterMail(
        const std::optional<std::vector<Engine::Ref<MailItem>>>& list, const std::string& mailType);
    // Some mail of exactly this type is unread, or read and still claimable.
    static bool IsHaveRedDot(const std::string& mailType);
    static bool RedDot();
    static const Engine::Sprite* GetBanner(const std::string& url);

    // Takes a mailbox as if the server had sent it (the gallery's sample letters).
    static void ReceiveMailbox(Engine::Ref<Mailbox> mailbox);

    static Engine::Signal<const InboxChanged&>& OnChanged();
    static Engine::Signal<const RewardMap&>& OnClaimed();

    // Read-outs for tests; -1 when no sync is scheduled.
    static double NextSyncTime();
    static std::size_t PendingCount();
    static int LimitDisplay();

protected:
    void Update() override;

private:
    double FrameClock() const;
    void Tick();
    void StartSync();
    void ReadConfiguration();
    void ForgetAccount();
    void ApplyMailbox(Engine::Ref<Mailbox> mailbox);
    Engine::Task<> Load();
    Engine::Task<> Sync(MailboxUpdateRequest request);
    // Downloads the banners of the community letters, one at a time, into a new map that then
    // replaces the old one whole.
    Engine::Task<> DownloadBanners(std::vector<std::string> addresses, int generation);

    std::optional<Engine::OrderedMap<std::string, Engine::Ref<MailItem>>> allData;
    std::optional<std::vector<Engine::Ref<MailItem>>> currentMails;
    std::vector<std::string> mailsRead, mailsClaim, mailsDelete;
    // The frame-clock second of the next sync; none when nothing is scheduled.
    std::optional<double> nextTime;
    bool isForceLoad = false;
    bool active = false;
    int limitDisplay = -1;
    float intervalUpdate = 60, readUpdate = 10, deleteUpdate = 1, claimUpdate = 1;
    std::string accountId;
    std::map<std::string, const Engine::Sprite*> allBanner;
    // Counts the banner downloads; only the newest may replace the map.
    int bannerGeneration = 0;
    Engine::Signal<const InboxChanged&> changed;
    Engine::Signal<const RewardMap&> claimed;
};

// The derived views of a mail.
namespace MailItemUtil {
bool HasRewards(const MailItem& mail);
bool IsUnread(const MailItem& mail);
bool IsRead(const MailItem& mail);
bool IsClaimed(const MailItem& mail);
bool IsExpired(const MailItem& mail);
bool CanClaim(const MailItem& mail);
bool CanDelete(const MailItem& mail);
// Finished: without rewards once read, with rewards once claimed.
bool IsFinished(const MailItem& mail);
RewardMap RewardItems(const MailItem& mail);
// The English text of a key, or the key itself without a UI.
std::string Localize(std::string_view key);
// A text of the mail form: a format (a "MAIL_" key is translated) and ";"-joined arguments.
std::string MailText(const std::string& text);
std::string Title(const MailItem& mail);
std::string Content(const MailItem& mail);
// "dd/MM/yyyy" (UTC).
std::string CreatedAtText(const MailItem& mail);
// The time left as a text, and after how many seconds to compute it again (-1: never).
std::pair<int, std::string> ExpireAtText(const MailItem& mail);
// "Mail_PatchNote", "Mail_Gift", "Mail_Letter", or none for a community mail.
std::string IconName(const MailItem& mail);
}  // namespace MailItemUtil

}  // namespace Velkar
