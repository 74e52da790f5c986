/*
 * Wires the social features into the game and stages their screens for the gallery. RegisterSocial
 * adds the badge nodes, registers the managers, binds the friend service, loads the tutorial
 * script and registers controllers and scenes; given a gallery, it then adds entries that open
 * those screens. The helpers above it prepare sample or saved data and open a screen through
 * SceneManager. Further gallery states act on a screen that is already open, and several of them
 * throw when it is not found. The mail screens are fed through InboxManager, which the setup
 * creates before any entry can run.
 */
#include "social/register.h"

#include <fstream>
#include <sstream>

#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "records/core/user.h"
#include "records/net/account_records.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/shortcuts/scene_utilities.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_support.h"
#include "services/tutorial/tutorial_manager.h"
#include "social/avatar/profile_scene.h"
#include "social/ban/banned_user_manager.h"
#include "social/broadcast/ws_notification.h"
#include "social/chat/chat_scene.h"
#include "social/friends/friend_completion.h"
#include "social/friends/friend_manager.h"
#include "social/friends/friend_screens.h"
#include "social/friends/friend_settings.h"
#include "social/mail/inbox_manager.h"
#include "social/mail/mail_item_view.h"
#include "social/mail/popup_mail_item.h"
#include "social/mail/popup_mailbox.h"
#include "social/reddot/social_reddots.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/filters/search_controller.h"
#include "widgets/prices/currency_widgets.h"

namespace Velkar {
namespace {

constexpr std::string_view kHomeScene = "s_idle_menu";
constexpr std::string_view kFirstStepText = "NEW_TUTORIAL_2001";
constexpr double kFadeMs = 600;

// Binary mode leaves the bytes as they are in the file. An empty file gives an empty string, and a
// file that cannot be opened throws with its path in the message.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Uses the running manager if there is one and creates it otherwise, so a gallery entry works
// whether or not a manager was set up before it.
SceneManager& Screens(Engine::SceneLoader& scenes) {
    if (auto* manager = SceneManager::TryInstance()) return *manager;
    return *SceneManager::Create(scenes, {});
}

// Letters of every kind, as a player finds them after a few days away: the welcome greets the
// player, and the guild's letter comes from a member of the sample guild.
Engine::Ref<Mailbox> SampleMailbox(bool empty) {
    const std::int64_t now = GameData::ServerUnixMsNow();
    constexpr std::int64_t day = 86'400'000;
    auto mailbox = Engine::MakeRef<Mailbox>();
    // The empty mailbox is returned before the save is read, so only the filled one needs a save.
    if (empty) return mailbox;
    struct Sample {
        const char* id;
        const char* type;
        // A std::string, unlike its neighbours, because the welcome title is joined with the
        // player's name at run time, and a bare pointer would outlive that temporary text.
        std::string title;
        const char* content;
        const char* rewards;
        MailItemStatus status;
        // The age is subtracted from now and the life added to it, both in milliseconds: day / 24
        // is 3,600,000, a letter one hour old, and day / 48 is 1,800,000, one with thirty minutes
        // left.
        std::int64_t age;
        std::int64_t life;
        int multiple;
    };
    // Between them the samples cover unread, read and claimed letters, letters with and without
    // rewards, and a reward multiple of 2 on the second.
    const Sample samples[] = {
        {"m1", "System", "MAIL_WELCOME_TITLE;" + GameData::Save().name, "MAIL_WELCOME_CONTENT",
         "CUR2-300;CUR1-50000;CUR8-5", MailItemStatus::unread, day / 24, 30 * day, 1},
        {"m2", "System", "MAIL_MAINTENANCE_TITLE", "MAIL_MAINTENANCE_CONTENT;28/12", "CUR2-200",
         MailItemStatus::read, 2 * day, 3 * day, 2},
        {"m3", "PatchNotes", "MAIL_PATCH_TITLE;2.20", "MAIL_PATCH_CONTENT", "",
         MailItemStatus::unread, 3 * day, 20 * day, 1},
        {"m4", "EndArenaSeason", "MAIL_ARENA_TITLE;12", "MAIL_ARENA_CONTENT;12;48",
         "CUR2-150;CUR7-3", MailItemStatus::claimed, 5 * day, day / 48, 1},
        {"m5", "Guild", "MAIL_GUILD_TITLE;Wendell", "MAIL_GUILD_CONTENT", "CUR9-120",
         MailItemStatus::unread, day / 6, 7 * day, 1},
        {"m6", "Community", "MAIL_COMMUNITY_TITLE", "MAIL_COMMUNITY_CONTENT", "CUR2-50",
         MailItemStatus::unread, day / 4, 10 * day, 1},
    };
    for (const Sample& sample : samples) {
        auto mail = Engine::MakeRef<MailItem>();
        mail->mailId = sample.id;
        mail->type = sample.type;
        mail->title = sample.title;
        mail->content = sample.content;
        mail->rewardsId = sample.rewards;
        mail->status = sample.status;
        mail->createdAt = now - sample.age;
        mail->expireTime = now + sample.life;
        mail->multipleReward = sample.multiple;
        if (mail->type == InboxManager::kCommunity) {
            mail->showLinks = {"https://drumvale.example/festival"};
        }
        // The patch notes point at the chat community and at the notes' page.
        if (mail->type == "PatchNotes")
            mail->showLinks = {"discord", "https://drumvale.example/notes"};
        mailbox->items.Set(mail->mailId, mail);
    }
    return mailbox;
}

Engine::Task<> ShowMailbox(Engine::SceneLoader* scenes) {
    SceneManager& manager = Screens(*scenes);
    // The letters go in before the popup opens, so that they are there for it to show.
    InboxManager::ReceiveMailbox(SampleMailbox(false));
    co_await manager.Popup(std::string(PopupMailbox::kScene), nullptr);
}

// The open mailbox after every letter went.
Engine::Task<> EmptyMailbox() {
    InboxManager::ReceiveMailbox(SampleMailbox(true));
    co_await Engine::NextFrame();
}

// Takes the id by value: a coroutine keeps its parameters in its own frame, whereas a reference to
// the caller's temporary string would dangle once that string was gone.
Engine::Task<> ShowMail(Engine::SceneLoader* scenes, std::string mailId) {
    SceneManager& manager = Screens(*scenes);
    InboxManager::ReceiveMailbox(SampleMailbox(false));
    auto data = std::make_shared<PopupMailItem::PopupMailItemData>();
    // Looked up after ReceiveMailbox, because the id belongs to the sample letters handed over
    // there.
    data->data = InboxManager::GetMail(mailId);
    co_await manager.Popup(std::string(PopupMailItem::kScene), data);
}

// The intro's first step as a new player meets it: the home's battle button raised above the
// dark overlay, the pointing hand, and the guide with her message.
Engine::Task<> ShowTutorialStep() {
    // Both the tutorial overlay and the home must be up already; this step opens neither and
    // throws without them.
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) throw std::runtime_error("the tutorial overlay is not up");
    const Controller* home = SceneManager::Instance().Find(kHomeScene);
    // A closed home and a home without the button both end as null here, so the one check below
    // covers the two.
    const auto battle = home ? home->GetNode()->FindDeep("battleButton") : nullptr;
    if (!battle) throw std::runtime_error("the home has no battle button");
    tutorial->ShowHandPointNotTurnOff(
        battle.get(), TutorialManager::Position_Left, std::string(TutorialManager::Avatar_Girl),
        std::string(kFirstStepText), TutorialManager::Background_Color_Default, false);
    co_await Engine::Delay(kFadeMs);
}

// Another player's profile, as the friend lists and the guild open it.
Engine::Task<> OpenProfile(UserProfileResponse profile) {
    // Another player's response travels as view data; the player's own profile is opened with null
    // data instead.
    auto data = std::make_shared<ProfileScene::ViewData>(profile);
    co_await SceneManager::Instance().AsyncView(std::string(ProfileScene::kScene), true, data);
}

Engine::Task<> ShowOwnProfile(Engine::SceneLoader* scenes) {
    co_await Screens(*scenes).AsyncView(std::string(ProfileScene::kScene), true, nullptr);
    co_await Engine::Delay(kFadeMs);
}

// A friend's profile as the friend list opens it: fetched from the server.
Engine::Task<> ShowOtherProfile() {
    // An open profile must go first: the wait below looks only at the name of the top scene and
    // would otherwise be met at once by the screen already there.
    Screens(Engine::SceneLoader::Current()).Close(ProfileScene::kScene);
    co_await Engine::Delay(200);
    auto* friends = FriendManager::TryInstance();
    if (!friends) throw std::runtime_error("no friend service");
    const auto list = co_await friends->FriendList();
    // Guards the front() below against a missing or an empty list.
    if (!list || list->empty()) throw std::runtime_error("the sample save has no friends");
    co_await SceneUtilitites::RequestShowUserProfile(list->front()->userId, nullptr);
    // Ends when the profile is the top scene, not merely when the request returns, so the fade
    // time is counted from its appearance.
    co_await Engine::WaitUntil([] {
        const auto* top = SceneManager::Instance().Top();
        return top && top->SceneName() == ProfileScene::kScene;
    });
    co_await Engine::Delay(kFadeMs);
}

ProfileScene& OpenProfileScreen() {
    // A dynamic_cast of a null pointer gives null, so the one check catches both a profile that is
    // not open and a screen of another type.
    auto* screen = dynamic_cast<ProfileScene*>(SceneManager::Instance().Find(ProfileScene::kScene));
    if (!screen) throw std::runtime_error("the profile is not open");
    return *screen;
}

Engine::Task<> ShowFriends(Engine::SceneLoader* scenes) {
    co_await Screens(*scenes).AsyncView(std::string(FriendScene::kScene), true);
    co_await Engine::Delay(kFadeMs);
}

Engine::Task<> ShowSorter(Engine::SceneLoader* scenes) {
    auto data = std::make_shared<PopupFriendSelectSorter::ViewData>();
    data->currentSorter = FriendRules::kSortPower;
    co_await Screens(*scenes).Popup(std::string(PopupFriendSelectSorter::kScene), data);
}

Engine::Task<> ShowFriendSettings(Engine::SceneLoader* scenes) {
    auto data = std::make_shared<PopupFriendSetting::ViewData>();
    // Starts on the request tab; the add and blocked states below switch the same open popup to
    // the other tabs.
    data->tabType = PopupFriendSetting::TabType::Request;
    co_await Screens(*scenes).Popup(std::string(PopupFriendSetting::kScene), data);
    co_await Engine::Delay(kFadeMs);
}

// The world conversation with a few lines of the player's and of others'.
Engine::Task<> ShowChat(Engine::SceneLoader* scenes) {
    co_await Screens(*scenes).AsyncView(std::string(ChatScene::kScene), true);
    auto* screen = dynamic_cast<ChatScene*>(SceneManager::Instance().Find(ChatScene::kScene));
    if (!screen) throw std::runtime_error("the chat did not open");
    // Without a save the sample conversation still runs, and the player's own lines then have an
    // empty id and name.
    const User* save = GameData::TrySave();
    const std::string me = save ? save->id : std::string();
    const std::int64_t now = GameData::ServerUnixMsNow();
    // The last two fields are the text and the sticker, and each line fills just one of them. All
    // lines share one timestamp, so only their place in this array orders them.
    const MessageData lines[] = {
        {"world", 0, now, "Corwin", "CHAR_LH11", "2", "Anyone up for the guild boss tonight?", ""},
        {"world", 0, now, save ? save->name : "", "CHAR_LH11", me, "Count me in!", ""},
        {"world", 0, now, "Isaura", "CHAR_LB06", "3", "", "sticker_cheer"},
        {"world", 0, now, "Velka", "CHAR_LI06", "5", "Tower floor 40 cleared at last", ""},
        {"world", 0, now, save ? save->name : "", "CHAR_LH11", me, "", "sticker_thumb"},
    };
    for (const MessageData& line : lines) screen->World().ShowMessage(line);
    co_await Engine::Delay(kFadeMs);
}

PopupFriendSetting& FriendSettingsScreen() {
    auto* screen = dynamic_cast<PopupFriendSetting*>(
        SceneManager::Instance().Find(PopupFriendSetting::kScene));
    if (!screen) throw std::runtime_error("the friend settings are not open");
    return *screen;
}

}  // namespace

// The gallery may be null. The registrations ahead of the check on it happen either way, and only
// the staged entries depend on it.
void RegisterSocial(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    ReddotManager::Instance().AddCatalogue(AddRightColumnReddots);
    RegisterFriendCompletion();
    auto& managers = SingleTonInGameHandleManager::Instance();
    // One manager stands for its group: if ReddotSupport is registered, the other two are taken to
    // be registered as well. The check keeps the group from being registered a second time, and
    // the two groups below follow the same pattern.
    if (!managers.IsRegistered<ReddotSupport>()) {
        managers.RegisterManager<ReddotSupport>("ReddotSupport");
        managers.RegisterManager<ReddotUtil>("ReddotUtil");
        managers.RegisterManager<ModifiedValueChecker>("ModifiedValueChecker");
    }
    if (!managers.IsRegistered<BannedUserManager>()) {
        managers.RegisterManager<BannedUserManager>("BannedUserManager");
        managers.RegisterManager<BannedUserMessageHandler>("BannedUserMessageHandler");
    }
    if (!managers.IsRegistered<FriendManager>()) {
        managers.RegisterManager<FriendManager>("FriendManager");
        managers.RegisterManager<FriendUtil>("FriendUtil");
    }
    BindFriendService();
    // Lets code that knows only SceneUtilitites open a profile without depending on ProfileScene.
    SceneUtilitites::openProfile = OpenProfile;

    layouts.RegisterController<WsNotification>("WsNotification");
    layouts.RegisterController<TutorialManager>("TutorialManager");
    // The config folder is a sibling of the layout root: a root of data/layouts gives
    // data/config/local_config.json. parent_path strips only what follows the last slash, so a
    // root written as data/layouts/ would give data/layouts/config instead.
    const auto script = layouts.Root().parent_path() / "config" / "local_config.json";
    // A script file that cannot be opened throws out of this function, and none of the
    // registrations below would then happen.
    TutorialManager::SetScript(TutorialManager::LoadScript(ReadText(script)));
    InboxManager::Create(scenes);

    layouts.RegisterController<PopupMailbox>("PopupMailbox");
    layouts.RegisterController<PopupMailItem>("PopupMailItem");
    layouts.RegisterController<MailItemView>("MailItemView");
    layouts.RegisterController<MailBannerView>("MailBannerView");
    layouts.RegisterScene(scenes, std::string(PopupMailbox::kScene), "social/s_popupMailbox");
    layouts.RegisterScene(scenes, std::string(PopupMailItem::kScene), "social/s_popupMailItem");
    layouts.RegisterController<ProfileScene>("ProfileScene");
    layouts.RegisterScene(scenes, std::string(ProfileScene::kScene), "social/s_profile");
    layouts.RegisterController<FriendScene>("FriendScene");
    layouts.RegisterController<FriendItemView>("FriendItemView");
    layouts.RegisterController<PopupFriendSelectSorter>("PopupFriendSelectSorter");
    layouts.RegisterController<PopupFriendSetting>("PopupFriendSetting");
    layouts.RegisterController<FriendSettingItemView>("FriendSettingItemView");
    layouts.RegisterScene(scenes, std::string(FriendScene::kScene), "social/s_friends");
    layouts.RegisterScene(scenes, std::string(PopupFriendSelectSorter::kScene),
                          "social/s_popupFriendSelectSorter");
    layouts.RegisterScene(scenes, std::string(PopupFriendSetting::kScene),
                          "social/s_popupFriendSettings");
    layouts.RegisterController<ChatScene>("ChatScene");
    layouts.RegisterController<ChatTab>("ChatTab");
    layouts.RegisterController<ChatBar>("ChatBar");
    layouts.RegisterController<ChatElement>("ChatElement");
    layouts.RegisterScene(scenes, std::string(ChatScene::kScene), "social/s_chat");
    if (!gallery) return;
    // The entries run later and copy this pointer, so the scene loader must outlive the gallery's
    // use of them.
    Engine::SceneLoader* loader = &scenes;
    // This lambda is not a coroutine itself: it passes the pointer as an argument into the task's
    // own frame, so the task does not depend on the lambda's captures staying alive.
    gallery->Add(std::string(PopupMailbox::kScene), [loader] { return ShowMailbox(loader); });
    gallery->AddState(PopupMailbox::kScene, "empty", [] { return EmptyMailbox(); });
    gallery->Add(std::string(PopupMailItem::kScene), [loader] { return ShowMail(loader, "m1"); });
    gallery->AddState(PopupMailItem::kScene, "links", [loader] {
        // Closes the popup showing the first letter before another opens; m3 is the patch-notes
        // letter, the sample that has two links.
        SceneManager::Instance().Close(std::string(PopupMailItem::kScene));
        return ShowMail(loader, "m3");
    });
    gallery->Add(std::string(TutorialManager::kLayout), [] { return ShowTutorialStep(); });

    const std::string profile(ProfileScene::kScene);
    gallery->Add(profile, [loader] { return ShowOwnProfile(loader); });
    // This lambda is itself a coroutine and captures nothing. Captures would live in the lambda
    // object, not in the coroutine frame, and could be gone when the task resumes.
    gallery->AddState(profile, "rename", []() -> Engine::Task<> {
        OpenProfileScreen().OnChangeNameButtonClicked();
        co_return;
    });
    gallery->AddState(profile, "intro", []() -> Engine::Task<> {
        // Closes the popup that the rename state opened before opening the one for the intro.
        OpenProfileScreen().CloseOnePopup();
        OpenProfileScreen().OnChangeIntroButtonClicked();
        co_return;
    });
    gallery->AddState(profile, "avatars", []() -> Engine::Task<> {
        OpenProfileScreen().CloseOnePopup();
        OpenProfileScreen().OnChangeAvatarButtonClicked();
        co_await Engine::NextFrame();
    });
    gallery->AddState(profile, "frames", []() -> Engine::Task<> {
        OpenProfileScreen().OnChangeAvatarButtonClicked();
        OpenProfileScreen().OnToggleChange(1, true);
        co_await Engine::NextFrame();
    });
    gallery->AddState(profile, "team", []() -> Engine::Task<> {
        OpenProfileScreen().CloseOnePopup();
        OpenProfileScreen().OnClickPlus();
        co_await Engine::NextFrame();
    });
    gallery->AddState(profile, "friend", [] { return ShowOtherProfile(); });

    const std::string chat(ChatScene::kScene);
    gallery->Add(chat, [loader] { return ShowChat(loader); });
    gallery->AddState(chat, "stickers", []() -> Engine::Task<> {
        // Works on the chat that the plain entry opened, and presses the button by calling its
        // handler directly, with no pointer input.
        auto* screen = dynamic_cast<ChatScene*>(SceneManager::Instance().Find(ChatScene::kScene));
        if (!screen) throw std::runtime_error("the chat is not open");
        screen->GetNode()->FindDeep("btnIcon")->Get<Engine::Button>()->onClick();
        co_await Engine::NextFrame();
    });

    const std::string friends(FriendScene::kScene);
    gallery->Add(friends, [loader] { return ShowFriends(loader); });
    gallery->Add(std::string(PopupFriendSelectSorter::kScene),
                 [loader] { return ShowSorter(loader); });
    const std::string settings(PopupFriendSetting::kScene);
    gallery->Add(settings, [loader] { return ShowFriendSettings(loader); });
    gallery->AddState(settings, "add", []() -> Engine::Task<> {
        FriendSettingsScreen().OnClickTab(PopupFriendSetting::TabType::Add);
        co_await Engine::Delay(kFadeMs);
    });
    gallery->AddState(settings, "blocked", []() -> Engine::Task<> {
        FriendSettingsScreen().OnClickTab(PopupFriendSetting::TabType::Block);
        co_await Engine::Delay(kFadeMs);
    });
}

}  // namespace Velkar
