// The mailbox, tutorial progress and the rest of the social features.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/server.h"
#include "sandbox/heroes/hero_tables.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"
#include "sandbox/social/friend_routes.h"
#include "sandbox/social/mailbox.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

// Both spans are 64-bit because the sums built on them outgrow 32 bits: 30 * DayMs is
// 2,592,000,000.
constexpr std::int64_t DayMs = 86'400'000;
constexpr std::int64_t HourMs = 3'600'000;
const std::string MailPath = GameRoute("/mail-box");
// The community letters' banners: plain pictures, as a web server would serve them.
constexpr const char* BannerPath = "/mail/banners/";

// Builds a letter in the one shape the rest of the code reads. UpdateMailbox depends on mailId,
// status, rewardsId, expireTime and multipleReward; callers that need links, a banner or a bonus
// overwrite those members afterwards.
json::object Mail(std::string id, std::string type, std::string title, std::string content,
                  std::string rewards, std::int64_t created, std::int64_t expires,
                  std::string status = "unread") {
    return json::object{
        {"mailId", id},         {"title", title},       {"content", content},
        {"rewardsId", rewards}, {"createdAt", created}, {"expireTime", expires},
        {"status", status},     {"senderId", "system"}, {"showLinks", json::array{}},
        {"type", type},         {"bannerUrl", ""},      {"multipleReward", 1}};
}

// Whether the player's campaign has opened a feature, by its unlock row.
bool Reached(const Server& server, const Account& account, std::string_view feature) {
    // Without a row for the feature the answer is false. A save without an lb object counts as
    // stage 0, so it passes just a row whose require is 0 or less.
    const json::object* row = ConfigRow(server, "UnlockConfig", "feature", feature);
    const auto* lb = account.save.if_contains("lb");
    const std::int64_t cleared =
        lb != nullptr && lb->is_object() ? IntOf(lb->get_object(), "currentAreaStage") : 0;
    return row != nullptr && cleared >= IntOf(*row, "require");
}

// What a new mailbox holds: the welcome gift, notes and community banners, and the arena's
// season reward and a guild letter for a player whose campaign has reached those features.
json::object SampleMails(const Server& server, const Account& account) {
    // Read once, so that the offsets of all the letters are measured from the same moment.
    const std::int64_t now = server.Now();
    const std::string name = TextOf(account.save, "name");
    const std::string& base = server.PublicBase();
    json::object mails;
    // Files a letter under its own mailId, so the key that UpdateMailbox looks up and the member
    // inside the letter agree. The id has to be copied out before the letter is moved from.
    auto put = [&](json::object mail) {
        const std::string id(mail["mailId"].as_string());
        mails[id] = std::move(mail);
    };
    put(Mail("m1", "System", "MAIL_WELCOME_TITLE;" + name, "MAIL_WELCOME_CONTENT",
             "CUR2-300;CUR1-50000;CUR12-5", now - HourMs, now + 30 * DayMs));
    json::object maintenance =
        Mail("m2", "System", "MAIL_MAINTENANCE_TITLE", "MAIL_MAINTENANCE_CONTENT;28/12", "CUR2-200",
             now - 2 * DayMs, now + 3 * DayMs);
    // Claiming this letter pays its CUR2-200 twice, 400 in all.
    maintenance["multipleReward"] = 2;
    put(std::move(maintenance));
    json::object notes = Mail("m3", "PatchNotes", "MAIL_PATCH_TITLE;2.20", "MAIL_PATCH_CONTENT", "",
                              now - 3 * DayMs, now + 20 * DayMs);
    notes["showLinks"] = json::array{"discord"};
    put(std::move(notes));
    // Tested just when the mailbox is first filled: a feature the campaign opens later adds no
    // letter through here.
    if (Reached(server, account, "arena")) {
        put(Mail("m4", "EndArenaSeason", "MAIL_ARENA_TITLE;12", "MAIL_ARENA_CONTENT;12;48",
                 "CUR2-150;CUR7-3", now - 5 * DayMs, now + 40 * 60'000));
    }
    if (Reached(server, account, "guild")) {
        put(Mail("m5", "Guild", "MAIL_GUILD_TITLE;Wendell", "MAIL_GUILD_CONTENT", "CUR9-120",
                 now - 4 * HourMs, now + 7 * DayMs));
    }
    json::object community =
        Mail("m6", "Community", "MAIL_COMMUNITY_TITLE", "MAIL_COMMUNITY_CONTENT", "CUR2-50",
             now - 6 * HourMs, now + 10 * DayMs);
    community["showLinks"] = json::array{"https://drumvale.example/festival"};
    community["bannerUrl"] = base + BannerPath + "Banner_Festival.png";
    put(std::move(community));
    // It starts as read but can still be claimed, since a claim is turned down for the status
    // "claimed" and not for "read".
    json::object tournament =
        Mail("m7", "Community", "MAIL_TOURNAMENT_TITLE", "MAIL_TOURNAMENT_CONTENT", "CUR2-30",
             now - 9 * HourMs, now + 6 * DayMs, "read");
    tournament["bannerUrl"] = base + BannerPath + "Banner_Tournament.png";
    put(std::move(tournament));
    return mails;
}

json::object& Mailbox(Context& context) {
    // The flag has to be looked at before MailboxOf, which sets it. Asked afterwards it would be
    // true each time, and the filling of a new mailbox would go unreported to the context.
    if (!BoolOf(context.Player().Feature("social"), "seeded")) context.Changed();
    return MailboxOf(context.server, context.Player());
}

// The letters are copied into the answer, so it shows the mailbox as it stands at this call and
// later edits don't reach it.
json::object MailboxReply(const json::object& mail) {
    return json::object{{"items", mail}, {"count", static_cast<std::int64_t>(mail.size())}};
}

// A missing key or a value that is no array gives an empty list, and entries that aren't strings
// are dropped. Order and duplicates are kept, so callers must cope with the same id twice.
std::vector<std::string> Ids(const json::object& body, std::string_view key) {
    std::vector<std::string> ids;
    if (const auto* list = body.if_contains(key); list && list->is_array()) {
        for (const auto& id : list->get_array()) {
            if (id.is_string()) ids.emplace_back(id.get_string());
        }
    }
    return ids;
}

// Splits "CUR2-300;CUR1-50000" at each semicolon, then at the first dash, into {CUR2, 300} and
// {CUR1, 50000}. Entries without a dash are skipped, and empty text gives an empty list. What
// follows the dash must start with a number, because std::stod throws otherwise.
ItemList Rewards(std::string_view text) {
    ItemList items;
    while (!text.empty()) {
        const auto end = text.find(';');
        const std::string_view entry = text.substr(0, end);
        // The last entry has no semicolon after it. The npos case must be handled apart, because
        // npos + 1 wraps to 0 and the loop would read the same text forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const auto dash = entry.find('-');
        if (entry.empty() || dash == std::string_view::npos) continue;
        items.emplace_back(std::string(entry.substr(0, dash)),
                           std::stod(std::string(entry.substr(dash + 1))));
    }
    return items;
}

// An answer that holds the whole mailbox shows the client what waits, and the notice ends.
void MailboxSeen(Context& context) {
    Account& account = context.Player();
    // Returning early keeps repeated looks at the mailbox from marking a change when there was no
    // notice to end.
    if (!account.mailWaiting) return;
    account.mailWaiting = false;
    context.Changed();
}

// Works in three passes, read, claim, delete, so a letter that is claimed and deleted in one
// request pays out before it is erased. Each list in the answer names just the ids that were acted
// on; unknown ids are passed over without an error.
HttpResponse UpdateMailbox(Context& context) {
    json::object& mail = Mailbox(context);
    const json::object& body = context.Body();
    const std::int64_t now = context.Now();
    ItemChange change(context.Player());
    json::array read, claimed, deleted;
    json::object granted;
    for (const auto& id : Ids(body, "readItemIds")) {
        auto* entry = mail.if_contains(id);
        if (!entry || !entry->is_object()) continue;
        json::object& item = entry->get_object();
        // Only an unread letter moves to read. Overwriting "claimed" here would let the next pass
        // pay the letter again.
        if (TextOf(item, "status") == "unread") item["status"] = "read";
        read.push_back(json::value(id));
    }
    for (const auto& id : Ids(body, "claimeditemIds")) {
        auto* entry = mail.if_contains(id);
        if (!entry || !entry->is_object()) continue;
        json::object& item = entry->get_object();
        const std::string status = TextOf(item, "status");
        ItemList rewards = Rewards(TextOf(item, "rewardsId"));
        // The status test also covers an id listed twice in one request: the first round sets
        // "claimed" and the second stops here. A letter whose expireTime equals now can still be
        // claimed.
        if (rewards.empty() || status == "claimed" || IntOf(item, "expireTime") < now) continue;
        // A letter marked with a bonus pays its rewards that many times.
        const std::int64_t multiple = std::max<std::int64_t>(1, IntOf(item, "multipleReward", 1));
        // The factor is at least 1, so a stored 0 or a negative value still pays the rewards once.
        for (auto& [itemId, amount] : rewards) amount *= static_cast<double>(multiple);
        change.Grant(rewards);
        for (const auto& [itemId, amount] : rewards) {
            // Sums the same item over several letters: claiming m1 and m2 together gives CUR2 300
            // + 400 = 700.
            granted[itemId] = NumberOf(granted, itemId) + amount;
        }
        item["status"] = "claimed";
        claimed.push_back(json::value(id));
    }
    for (const auto& id : Ids(body, "deletedItemIds")) {
        // erase returns how many members it removed, so an unknown or repeated id isn't reported
        // as deleted.
        if (mail.erase(id) > 0) deleted.push_back(json::value(id));
    }
    // Built after the three passes, so the client receives the new statuses and no deleted
    // letters.
    json::object members{{"mailbox", MailboxReply(mail)},
                         {"deleted", std::move(deleted)},
                         {"claimed", std::move(claimed)},
                         {"read", std::move(read)}};
    // Item totals and level go out just when something was granted; a request that only reads or
    // deletes gets the mailbox and the three id lists.
    if (!granted.empty()) {
        members["items"] = std::move(granted);
        change.WriteTo(members);
        const json::object& progress = ObjectAt(context.Player().save, "progress");
        members["currentLevel"] = IntOf(progress, "currentLevel", 1);
        members["currentExp"] = IntOf(progress, "currentExp");
    }
    // This answer carries the whole mailbox too, so the notice ends before the reply is built.
    MailboxSeen(context);
    return Ok(context, std::move(members));
}

// The player's progress list holds one {id, feature, part} per feature.
void SetTutorialPart(Account& account, const std::string& feature, std::int64_t part) {
    // Looks the feature up by name and overwrites its part, whether the new value is higher or
    // lower; an unknown feature is appended.
    json::array& list = ArrayAt(account.save, "tutorial");
    for (auto& entry : list) {
        if (entry.is_object() && TextOf(entry.get_object(), "feature") == feature) {
            entry.get_object()["part"] = part;
            return;
        }
    }
    // The id is the new entry's position counted from 1: with two entries held, the third gets id
    // 3.
    list.push_back(json::object{
        {"id", static_cast<std::int64_t>(list.size() + 1)}, {"feature", feature}, {"part", part}});
}

// The intro's progress value of a player, 0 before any was saved.
std::int64_t TutorialPart(Account& account, const std::string& feature) {
    for (const auto& entry : ArrayAt(account.save, "tutorial")) {
        if (entry.is_object() && TextOf(entry.get_object(), "feature") == feature)
            return IntOf(entry.get_object(), "part");
    }
    return 0;
}

// The heroes the intro gives: the summoned hero its reveal shows when the first fight is over,
// and the hero who joins when the second fight is over.
struct IntroHero {
    // The progress value at which the hero is due; jumping past it counts as well.
    std::int64_t part;
    const char* followerId;
    std::int64_t star;
};
constexpr IntroHero kIntroHeroes[] = {{4, "LH12", 4}, {5, "EH03", 2}};

// Grants every intro hero whose part the progress passes from `before` to `after`.
json::array GrantIntroHeroes(Context& context, std::int64_t before, std::int64_t after) {
    json::array granted;
    json::array& owned = ArrayAt(ObjectAt(context.Player().save, "inventory"), "heroResponseDtos");
    for (const IntroHero& hero : kIntroHeroes) {
        // A hero is due when before < part <= after. Going from 3 to 5 grants both heroes, from 4
        // to 5 only EH03, and reporting 5 again grants none.
        if (before >= hero.part || after < hero.part) continue;
        json::object card =
            NewHeroRecord("t" + context.server.GetState().RandomText(12, "0123456789abcdef"),
                          hero.followerId, hero.star, 1, context.Now());
        RecordInLibrary(context.server, context.Player(), hero.followerId,
                        static_cast<int>(hero.star));
        // The inventory gets a copy first and the answer takes the original by move; in the other
        // order the inventory would receive an emptied card.
        owned.push_back(card);
        granted.push_back(std::move(card));
    }
    return granted;
}

}  // namespace

json::object& MailboxOf(Server& server, Account& account) {
    json::object& social = account.Feature("social");
    // The flag is kept apart from the letters, so a player who deletes them all keeps an empty
    // mailbox instead of getting the samples again.
    if (!BoolOf(social, "seeded")) {
        social["seeded"] = true;
        social["mail"] = SampleMails(server, account);
    }
    return ObjectAt(social, "mail");
}

json::object SystemMail(std::string id, std::string title, std::string content, std::string rewards,
                        std::int64_t created, std::int64_t expires) {
    return Mail(std::move(id), "System", std::move(title), std::move(content), std::move(rewards),
                created, expires);
}

void SendMail(Server& server, Account& account, json::object mail) {
    const std::string id = TextOf(mail, "mailId");
    // Going through MailboxOf fills a new mailbox before the letter is added; otherwise the first
    // look would replace it with the samples. A letter with an id already in use takes the old
    // one's place.
    MailboxOf(server, account)[id] = std::move(mail);
    // Stays set until MailboxSeen clears it, when an answer next holds the whole mailbox.
    account.mailWaiting = true;
    server.GetState().MarkChanged();
}

void RegisterSocialRoutes(Router& router) {
    RegisterFriendRoutes(router);
    // Even this GET can change the player's state: the first call fills the mailbox, and any call
    // may end the notice.
    router.Get(MailPath, Access::Session, [](Context& context) {
        json::object& mail = Mailbox(context);
        MailboxSeen(context);
        return Ok(context, {{"mailbox", MailboxReply(mail)}});
    });
    router.Post(MailPath, Access::Session, UpdateMailbox);
    router.Get(std::string(BannerPath) + "{name}", Access::Public, [](Context& context) {
        const std::string name = context.Param("name");
        // Accepts names such as Banner_Festival.png: letters, digits and underscores before the
        // ending. A slash or a further dot fails, so the name can't lead out of the banner folder.
        // ends_with is tested first, which keeps end() - 4 inside the string; the unsigned char
        // matters because isalnum is undefined for negative values.
        const bool plain = name.ends_with(".png") && name.size() > 4 &&
                           std::all_of(name.begin(), name.end() - 4,
                                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
        const auto bytes =
            plain ? context.server.GetContent().Read("builtin/web/banners/" + name) : nullptr;
        // A name that was turned down and a picture that isn't there get the same 404.
        if (!bytes) return Refuse(404, ErrorCode::NotFound, "No such banner");
        return FileReply("image/png", *bytes);
    });

    router.Post(GameRoute("/tutorial/completed"), Access::Session, [](Context& context) {
        const json::object& body = context.Body();
        const std::string feature = TextOf(body, "feature");
        // Entries are found by feature name, so an empty one is refused before anything is stored.
        if (feature.empty()) return Refuse(400, ErrorCode::BadRequest, "A feature is needed");
        const std::int64_t part = IntOf(body, "part");
        json::array heroes;
        if (feature == "intro")
            heroes = GrantIntroHeroes(context, TutorialPart(context.Player(), feature), part);
        // Must follow the grant, which compares the stored part with the new one. Stored first,
        // both would be equal, say 5 and 5, and no hero would be due.
        SetTutorialPart(context.Player(), feature, part);
        context.Changed();
        return Ok(context, {{"listTriggerOffer", json::array{}}, {"rewardHeroes", heroes}});
    });
    router.Post(GameRoute("/tutorial/skip"), Access::Session, [](Context& context) {
        Account& account = context.Player();
        // A body without a tutorials array stores nothing and still gets the normal answer.
        if (const auto* list = context.Body().if_contains("tutorials"); list && list->is_array()) {
            for (const auto& entry : list->get_array()) {
                if (!entry.is_object()) continue;
                SetTutorialPart(account, TextOf(entry.get_object(), "feature"),
                                IntOf(entry.get_object(), "part"));
            }
        }
        const json::object& lb = ObjectAt(account.save, "lb");
        return Ok(context,
                  {{"stage", IntOf(lb, "currentAreaStage")}, {"formation", json::array{}}});
    });
}

}  // namespace Velkar::Sandbox
