/*
 * Shows the notices and the loading overlay that lie above the screens. Message and maintenance
 * boxes share one line of tickets, one answer state and one current link: a box waits for its
 * turn, fills its widgets, sets initState to 0 and waits until a tap makes it 2 or the session
 * changes. The ban notice stands outside that line and ends by its own state. The loading overlay
 * stays up while its list of holders is not empty. Each of them blocks the back key under its own
 * name.
 */
#include "screens/overlay/overlay_message_box.h"
#include "net/endpoints/account/account_requests.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/restart/restart_teardown.h"
#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_system.h"
#include "net/request/server_manager.h"
#include "records/net/account_records.h"
#include "screens/common/screen_texts.h"

namespace Velkar {
namespace {

OverlayMessageBox* instance = nullptr;

// The back-key registry keeps one entry per key, so each kind of notice has its own; closing one
// kind then never frees the block of another.
constexpr std::string_view kLoadingBlock = "Chicken_Loading";
constexpr std::string_view kMessageBlock = "MessageBox";
constexpr std::string_view kMaintenanceBlock = "MessageBox_Maintenan";
constexpr std::string_view kBannedBlock = "MessageBox_Banned";
// Turns of the loading spinner per second.
constexpr float kSpinnerTurnsPerSecond = 0.8f;

// A place in the line of boxes, left on every way out: a box whose flow was cancelled holds up
// no later one.
class BoxTurn {
public:
    // The line must outlive the turn, which keeps only a pointer to it. With tickets 4, 5 and 6
    // waiting, a cancelled 5 leaves 4 and 6, and 6 is first as soon as 4 goes.
    BoxTurn(std::deque<std::uint64_t>* line, std::uint64_t ticket) : line(line), ticket(ticket) {
        line->push_back(ticket);
    }
    ~BoxTurn() { std::erase(*line, ticket); }
    BoxTurn(const BoxTurn&) = delete;
    BoxTurn& operator=(const BoxTurn&) = delete;

    bool IsFirst() const { return !line->empty() && line->front() == ticket; }

private:
    std::deque<std::uint64_t>* line;
    std::uint64_t ticket;
};

// "facebook" shows as "Facebook".
std::string PlatformLabel(std::string platform) {
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold.
    if (!platform.empty())
        platform[0] = char(std::toupper(static_cast<unsigned char>(platform[0])));
    return platform;
}

}  // namespace

OverlayMessageBox& OverlayMessageBox::Create(Engine::LayoutLoader& layouts,
                                             Engine::SceneLoader& scenes) {
    // A second call returns the existing box and loads nothing.
    if (instance) return *instance;
    auto root = layouts.Load(std::string(kLayout));
    auto box = root->Get<OverlayMessageBox>();
    if (!box) throw std::logic_error("the message box layout has no OverlayMessageBox");
    instance = box.get();
    scenes.DontDestroyOnLoad(root);
    return *box;
}

OverlayMessageBox& OverlayMessageBox::Instance() {
    if (!instance) throw std::logic_error("there is no message box");
    return *instance;
}

OverlayMessageBox* OverlayMessageBox::TryInstance() {
    return instance;
}

OverlayMessageBox::~OverlayMessageBox() {
    // The comparison lets a surplus copy be destroyed without clearing the pointer to the box in
    // use.
    if (instance == this) instance = nullptr;
}

void OverlayMessageBox::OnObjectDestroyed() {
    if (instance == this) instance = nullptr;
    openLink = nullptr;
    Component::OnObjectDestroyed();
}

void OverlayMessageBox::OnAwake() {
    // A copy that wakes while another box is registered removes itself before it wires any button.
    // The registered box passes, whether it wakes before or after Create has set the pointer.
    if (instance && instance != this) {
        GetNode()->Destroy();
        return;
    }
    if (const auto canvas = GetNode()->Get<Engine::Canvas>()) canvas->SetSortOrder(kSortOrder);
    initState = -1;
    confirmButton->onClick = Call(&OverlayMessageBox::OnTapConfirm);
    hyperLinkButton->onClick = Call(&OverlayMessageBox::OnTapHyperLink);
    // The retry button of the maintenance box shares the confirm handler, because both boxes wait
    // for the same initState.
    retryBtn->onClick = Call(&OverlayMessageBox::OnTapConfirm);
    facebookLinkBtn->onClick = Call(&OverlayMessageBox::OnTapHyperLink);
    discordLinkBtn->onClick = Call(&OverlayMessageBox::OnTapHyperLinkDiscord);
    mainTainObject->SetActive(false);
    boxObject->SetActive(false);
    bannedUser->GetNode()->SetActive(false);
    // Looks up openLink at the time of the tap, so a handler assigned after this point is used as
    // well.
    bannedUser->openLink = [this](const std::string& address) {
        if (openLink) openLink(address);
    };
    loadingObject->SetActive(false);
    // The first fade starts from the group's present opacity, so it has to be zero before the
    // overlay is first shown.
    if (const auto group = loadingObject->Get<Engine::CanvasGroup>()) group->alpha = 0;
}

void OverlayMessageBox::Update() {
    if (!loadingObject->ActiveSelf()) return;
    // The angle comes straight from the clock, so no angle has to be kept between frames. At 2
    // seconds, 2 * 0.8 = 1.6 turns leave 0.6, which is -216 degrees.
    const float seconds = float(Engine::Loop::Current().Time().RealTimeMs() / 1000.0);
    const float turn = std::fmod(seconds * kSpinnerTurnsPerSecond, 1.0f);
    loadingSpinner->SetLocalEulerDegrees({0, 0, -360.0f * turn});
}

// ---- Message box

Engine::Task<> OverlayMessageBox::Show(std::string title, std::string body, std::string confirm,
                                       std::optional<HyperLink> hyperLink) {
    return ShowBox(std::move(title), std::move(body), std::move(confirm), std::move(hyperLink));
}

Engine::Task<> OverlayMessageBox::ShowWithLocalize(std::string title, std::string body,
                                                   std::string confirm,
                                                   std::optional<HyperLink> hyperLink) {
    // The keys are translated at the call, before the box waits for its turn, so the texts are
    // those of the language active when it was asked for.
    return ShowBox(ScreenTexts::Tr(title), ScreenTexts::Tr(body), ScreenTexts::Tr(confirm),
                   std::move(hyperLink));
}

Engine::Task<> OverlayMessageBox::ShowPopupForceUpdate() {
    return ShowWithLocalize("STRING_FORCE_UPDATE_TITLE", "STRING_FORCE_UPDATE_DESCRIPTION",
                            "STRING_OK");
}

Engine::Task<> OverlayMessageBox::ShowFlexileUpdate() {
    return ShowWithLocalize("STRING_FORCE_UPDATE_TITLE", "STRING_FORCE_UPDATE_DESCRIPTION",
                            "STRING_OK");
}

Engine::Task<> OverlayMessageBox::ShowPopupNameInUse() {
    return ShowWithLocalize("STRING_NOTICE", "PROFILE_NAME_ALREADY_IN_USE", "STRING_OK");
}

Engine::Task<> OverlayMessageBox::ShowChangeNameSuccess() {
    return ShowWithLocalize("STRING_NOTICE", "STRING_CHANG_NAME_SUCCESS", "STRING_OK");
}

Engine::Task<> OverlayMessageBox::ShowBox(std::string title, std::string body, std::string confirm,
                                          std::optional<HyperLink> hyperLink) {
    // One box at a time, in the order they were asked for: a later request waits until the one
    // shown has been confirmed, so every caller completes after the player confirmed what he
    // was shown. The maintenance box takes its turn in the same line.
    // A box belongs to the session that asked for it: a restart meanwhile ends it unanswered,
    // so that it never stands over the next session nor lets its caller go on there.
    const std::uint64_t session = Utilities::SessionNumber();
    const auto over = [session] { return Utilities::SessionNumber() != session; };
    // Takes the place in the line at once; the ticket number only has to be unique, as the order
    // comes from the queue.
    const BoxTurn turn(&boxLine, waitingBoxes++);
    co_await Engine::WaitUntil([&turn, over] { return turn.IsFirst() || over(); });
    Utilities::EndIfSessionOver(session);
    // Claimed only once the turn has come. Waiting boxes use the same key, and an early claim
    // would be lost when the box ahead removes its own.
    BackKeyBlock block{std::string(kMessageBlock)};
    initState = 0;
    titleText->SetText(std::move(title));
    bodyText->SetText(std::move(body));
    confirmButton->SetText(std::move(confirm));
    currentHyperLink = std::move(hyperLink);
    // The widgets are shared by successive boxes, so the link button is switched both ways;
    // otherwise a box without a link would show the one before it.
    hyperLinkButton->GetNode()->SetActive(currentHyperLink.has_value());
    if (currentHyperLink) hyperLinkButton->SetText(PlatformLabel(currentHyperLink->platform));
    boxObject->SetActive(true);
    if (auto* ui = Engine::UiSystem::TryCurrent()) ui->ForceLayout(*boxObject);
    co_await Engine::WaitUntil([this, over] { return initState == 2 || over(); });
    // Reset and hidden before the session check, because the check ends the flow here after a
    // restart and nothing below it would run.
    initState = -1;
    boxObject->SetActive(false);
    Utilities::EndIfSessionOver(session);
}

void OverlayMessageBox::OnTapConfirm() {
    // Counts only while a box waits for its answer; a second tap, or one after the box has closed,
    // changes nothing.
    if (initState == 0) initState = 2;
}

void OverlayMessageBox::OnTapHyperLink() {
    // Opening the link leaves initState alone, so the box stays up until it is confirmed.
    if (currentHyperLink && openLink) openLink(currentHyperLink->link);
}

void OverlayMessageBox::OnTapHyperLinkDiscord() {
    if (openLink && !hyperLinkDiscord.link.empty()) openLink(hyperLinkDiscord.link);
}

// ---- Maintenance box

std::string OverlayMessageBox::FormatTimeRemain(std::int64_t remainMs) {
    // Part seconds are dropped and a time already past counts as zero: 1999 ms shows one second,
    // -5000 ms shows none.
    const std::int64_t seconds = std::max<std::int64_t>(0, remainMs / 1000);
    // Whole days count in the hours, so a day and two hours reads 26h, not 02h.
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = (seconds / 60) % 60;
    // For example, 93784000 ms are 93784 seconds, shown as 26h:03m:04s.
    return Engine::FormatText("{0:D2}h:{1:D2}m:{2:D2}s", hours, minutes, seconds % 60);
}

// Each call moves the stored clock on by one second, so the display depends on being called once a
// second and not on the device's time.
void OverlayMessageBox::SetTimeView() {
    currentTime += 1000;
    std::int64_t remain = 0;
    if (finishTime > currentTime) {
        remain = finishTime - currentTime;
    } else {
        // Once the finish time is reached, the links give way to the retry button, the one control
        // that closes the box.
        retryBtn->GetNode()->SetActive(true);
        facebookLinkBtn->GetNode()->SetActive(false);
        discordLinkBtn->GetNode()->SetActive(false);
    }
    timeremain->SetText(FormatTimeRemain(remain));
    timeremainText->SetText(ScreenTexts::Tr("STRING_TIME_REMAIN_COUNT"));
}

Engine::Task<> OverlayMessageBox::CountDown(OverlayMessageBox* self) {
    // Never ends by itself: it goes on ticking while the box is hidden, and a later box only
    // replaces the two times it works on.
    while (true) {
        self->SetTimeView();
        co_await Engine::Delay(1000);
    }
}

// The maintenance belongs to the session that met it: a restart meanwhile ends it, so that neither
// its wait for the server's clock nor its box holds the back key or covers the next session.
Engine::Task<> OverlayMessageBox::ShowPopupMainternance() {
    const std::uint64_t session = Utilities::SessionNumber();
    // Held from here so that the key is blocked during the request too. ShowMaintenanceBox claims
    // the same key and frees it on its way out; the release here then finds nothing to remove.
    BackKeyBlock block{std::string(kMaintenanceBlock)};
    SignInRequest request;
    request.deviceId = deviceId;
    request.deviceModel = deviceModel;
    SignInUserServerResponse clock;
    if (ServerManager::HasInstance()) {
        request.accountId = ServerManager::Instance().GetAccountID();
        Engine::Task<SignInUserServerResponse> asked = AccountRequests::SignInRequest(request);
        // Polls the request together with the session number, since awaiting it directly would
        // keep this flow, and its block, until the server answered even after a restart.
        co_await Engine::WaitUntil(
            [&asked, session] { return asked.IsDone() || Utilities::SessionNumber() != session; });
        Utilities::EndIfSessionOver(session);
        // The request is finished at this point, so this only takes its result.
        clock = co_await std::move(asked);
    }
    co_await ShowMaintenanceBox(clock.now, clock.finishMaintenanceTime);
}

Engine::Task<> OverlayMessageBox::ShowMaintenanceBox(std::int64_t now,
                                                     std::int64_t finishMaintenanceTime) {
    const std::uint64_t session = Utilities::SessionNumber();
    const auto over = [session] { return Utilities::SessionNumber() != session; };
    BackKeyBlock block{std::string(kMaintenanceBlock)};
    const BoxTurn turn(&boxLine, waitingBoxes++);
    co_await Engine::WaitUntil([&turn, over] { return turn.IsFirst() || over(); });
    Utilities::EndIfSessionOver(session);
    // The buttons are put in their starting state before SetTimeView runs, because that call may
    // already switch them: with a finish time equal to now, the retry button is offered at once.
    facebookLinkBtn->GetNode()->SetActive(true);
    discordLinkBtn->GetNode()->SetActive(true);
    retryBtn->GetNode()->SetActive(false);
    currentTime = now;
    finishTime = finishMaintenanceTime;
    SetTimeView();
    initState = 0;
    contentMaintainText->SetText(ScreenTexts::Tr("STRING_MAINTENAN_CONTENT"));
    // The Facebook button goes through the shared link handler, which reads currentHyperLink;
    // Discord has a field of its own so that both can be offered together.
    currentHyperLink = HyperLink{"facebook", linkFacebook};
    facebookLinkBtn->SetText(PlatformLabel("facebook"));
    hyperLinkDiscord = HyperLink{"discord", linkDiscord};
    discordLinkBtn->SetText(PlatformLabel("discord"));
    // One countdown serves all maintenance boxes. A second routine would advance currentTime twice
    // a second and make the remaining time run at double speed.
    if (!countdownRunning) {
        countdownRunning = true;
        StartRoutine(CountDown(this));
    }
    mainTainObject->SetActive(true);
    if (auto* ui = Engine::UiSystem::TryCurrent()) ui->ForceLayout(*mainTainObject);
    co_await Engine::WaitUntil([this, over] { return initState == 2 || over(); });
    initState = -1;
    mainTainObject->SetActive(false);
    Utilities::EndIfSessionOver(session);
}

// ---- Ban notice

Engine::Task<> OverlayMessageBox::ShowPopupBannedUser(BanLockUser data, std::string id,
                                                      bool isRetry) {
    BackKeyBlock block{std::string(kBannedBlock)};
    bannedUser->GetNode()->SetActive(true);
    bannedUser->Open(data, std::move(id), isRetry);
    if (auto* ui = Engine::UiSystem::TryCurrent()) ui->ForceLayout(*bannedUser->GetNode());
    // Hidden again on every way out, a cancelled wait included.
    struct Hide {
        OverlayMessageBox* self;
        // Declared after the block, so it is destroyed first: the notice is hidden before the back
        // key is given back.
        ~Hide() {
            self->bannedUser->Close();
            self->bannedUser->GetNode()->SetActive(false);
        }
    } hide{this};
    // The notice decides itself when it is done; initState of the other boxes plays no part.
    co_await Engine::WaitUntil(
        [this] { return bannedUser->getInitState() == PopupBanUser::kDone; });
}

bool OverlayMessageBox::isBannedUserPopupShown() const {
    return bannedUser->GetNode()->ActiveSelf();
}

// ---- Loading overlay

void OverlayMessageBox::ShowLoadingPopup(BlockKey holder) {
    // Empty data means no text and a clear panel: only the spinner shows, while the overlay still
    // blocks the back key.
    RegisterLoading(std::move(holder), {});
}

void OverlayMessageBox::ShowLoadingPopup(BlockKey holder, std::string text) {
    RegisterLoading(std::move(holder), {std::move(text), true});
}

void OverlayMessageBox::ShowLoadingPopup(std::string text, bool isPanel, BlockKey holder) {
    RegisterLoading(std::move(holder), {std::move(text), isPanel});
}

void OverlayMessageBox::ShowLoadingPopupWithTextLoading(BlockKey holder) {
    RegisterLoading(std::move(holder), {ScreenTexts::Tr("STRING_LOADING"), true});
}

std::string OverlayMessageBox::ShowLoadingReturnSession() {
    std::string key = NewGuid();
    // The generated key is the caller's only handle on this entry and has to be passed to
    // HideLoadingPopup to end it.
    RegisterLoading(key, {ScreenTexts::Tr("STRING_LOADING"), true});
    return key;
}

// A holder has one entry however often it registers, so a single hide ends it. Registering again
// replaces its data but keeps its place in the list.
void OverlayMessageBox::RegisterLoading(BlockKey holder, LoadingData data) {
    const auto found = std::find_if(loadingHolders.begin(), loadingHolders.end(),
                                    [&](const Holder& h) { return h.key == holder; });
    // Copied first, because data is moved into the list below and would be empty when the display
    // is updated.
    const LoadingData latest = data;
    if (found != loadingHolders.end()) {
        found->data = std::move(data);
    } else {
        loadingHolders.push_back({std::move(holder), std::move(data)});
    }
    OnLoadingRegisterUpdate(&latest, loadingHolders.size());
}

void OverlayMessageBox::HideLoadingPopup(const BlockKey& holder) {
    const auto found = std::find_if(loadingHolders.begin(), loadingHolders.end(),
                                    [&](const Holder& h) { return h.key == holder; });
    // An unknown holder, or one already hidden, changes nothing, so hiding twice does no harm.
    if (found == loadingHolders.end()) return;
    loadingHolders.erase(found);
    if (loadingHolders.empty()) {
        OnLoadingRegisterUpdate(nullptr, 0);
    } else {
        // The overlay falls back to the entry last in the list. If A and B are registered and A
        // registers again, A's text shows at once, but B is still last and its text returns when a
        // third holder leaves.
        const LoadingData last = loadingHolders.back().data;
        OnLoadingRegisterUpdate(&last, loadingHolders.size());
    }
}

std::vector<std::string> OverlayMessageBox::LoadingHolderNames() const {
    std::vector<std::string> names;
    for (const Holder& holder : loadingHolders) {
        const auto* text = std::get_if<std::string>(&holder.key);
        names.push_back(text ? *text : std::string("(object)"));
    }
    return names;
}

bool OverlayMessageBox::IsLoadingShown() const {
    return loadingObject->ActiveSelf();
}

float OverlayMessageBox::LoadingAlpha() const {
    const auto group = loadingObject->Get<Engine::CanvasGroup>();
    return group ? group->alpha : 1;
}

// Brings the back-key block, the text, the panel and the visibility in line with the holders. It
// needs the back-key watcher: without one it returns before it touches the overlay.
void OverlayMessageBox::OnLoadingRegisterUpdate(const LoadingData* data, std::size_t count) {
    auto* supporter = SceneManagerSupporter::TryInstance();
    if (!supporter) return;
    if (count >= 1) {
        supporter->AddBlock(std::string(kLoadingBlock));
    } else {
        supporter->RemoveBlock(std::string(kLoadingBlock));
    }
    if (data && !data->text.empty()) {
        txt_loading->GetNode()->SetActive(true);
        txt_loading->SetText(data->text);
        img_Panel->colour = {0, 0, 0, data->isPanel ? kPanelAlpha : 0.0f};
    } else {
        txt_loading->GetNode()->SetActive(false);
        img_Panel->colour = {0, 0, 0, 0};
    }
    // Raised on hiding as well as on showing, so a fade still under way stops at its next frame
    // instead of changing a hidden overlay.
    ++fadeRun;
    if (count > 0) {
        loadingObject->SetActive(true);
        StartRoutine(FadeLoading(this, 1, fadeRun));
    } else {
        loadingObject->SetActive(false);
        loadingSpinner->SetActive(false);
    }
}

Engine::Task<> OverlayMessageBox::FadeLoading(OverlayMessageBox* self, float to,
                                              std::uint64_t run) {
    const auto group = self->loadingObject->Get<Engine::CanvasGroup>();
    if (!group) co_return;
    self->loadingSpinner->SetActive(true);
    const float from = group->alpha;
    // The time follows the distance left, which keeps the speed constant: from 0.4 to 1 takes 0.6
    // of a full fade. When the overlay is already opaque the time is zero, so another holder
    // causes no flicker.
    const double totalMs = kFadeSecondsPerAlpha * std::abs(from - to) * 1000.0;
    double elapsed = 0;
    while (elapsed < totalMs) {
        co_await Engine::NextFrame();
        // A later change of the holders has started its own fade or hidden the overlay, and this
        // one must not write the opacity any more.
        if (run != self->fadeRun) co_return;
        elapsed += Engine::Loop::Current().Time().RealDeltaMs();
        group->alpha = from + (to - from) * float(std::min(1.0, elapsed / totalMs));
    }
    group->alpha = to;
}

}  // namespace Velkar
