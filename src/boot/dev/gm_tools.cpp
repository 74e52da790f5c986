/*
 * Runs the developer panel: opening it by gesture or repeated taps, filling its information texts
 * and lists, and handling its buttons and console. Awakening wires the controls and attaches a log
 * sink; activation fills the texts and sets isShow, which lets the frame update work; destruction
 * detaches the sink again. One offer action sends a request to the server, while many other
 * buttons just show a notice. Messages go through a toast whose generation number lets a newer one
 * replace an older one. The weak instance keeps a second panel from opening over a live one.
 */
#include "boot/dev/gm_tools.h"
#include "net/endpoints/shop/shop_requests.h"

#include <malloc.h>

#include <cmath>
#include <optional>
#include <thread>

#include "boot/boot_services.h"
#include "boot/character/custom_character_view.h"
#include "boot/dev/choose_server_scene.h"
#include "boot/dev/performance_checking.h"
#include "core/state/game_data.h"
#include "core/time/time_utils.h"
#include "engine/log/log.h"
#include "engine/render/gl/gl.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/panel.h"
#include "net/request/server_manager.h"
#include "platform/device/device.h"
#include "platform/services/device_services.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/signature_artifact_config.h"
#include "records/maze/maze_config.h"
#include "records/shop/offer_config.h"
#include "records/shop/purchase_records.h"
#include "records/shop/shop_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/user_interface_lock.h"
#include "services/ads/item_watch_ads.h"
#include "services/battle_model/area_manager.h"
#include "services/tutorial/tutorial_manager.h"

namespace Velkar {
namespace {

using Engine::LogChannel;

// Weak, so this pointer does not keep a closed panel alive.
std::weak_ptr<GMTools> instance;
// Outlives the panel, since taps are counted while no panel exists.
int countTouch = 0;
constexpr double kToastFade = 0.5;
constexpr double kToastStay = 2.0;

// glGetString returns null on failure, for example without a current context, and a string must
// not be built from null.
std::string GlText(unsigned name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "none";
}

// Chosen when the program is built, so it names the build's target: a 32-bit ARM build says "ARM"
// on a 64-bit processor too.
const char* ProcessorType() {
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "ARM64";
#elif defined(__arm__)
    return "ARM";
#else
    return "unknown";
#endif
}

// The debug factor stays a sensible speed-up or slow-down of the game.
constexpr float kMaxDebugTimeScale = 10;

// Accepts a whole text that is a finite number from 0 to the maximum, both included; anything else
// gives no value.
std::optional<float> ParseTimeScale(const std::string& text) {
    try {
        std::size_t used = 0;
        const float value = std::stof(text, &used);
        // stof stops at the first character it cannot use, so "2x" is caught by the length. It
        // also reads "nan" and "inf", which the finite check turns away.
        if (used != text.size() || !std::isfinite(value) || value < 0 || value > kMaxDebugTimeScale)
            return std::nullopt;
        // Text without a number, or one too large for a float, makes stof throw and ends in the
        // catch below.
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Returns 0 for anything that is not wholly an integer: "12" gives 12, while "12a", an empty field
// and an overflowing number give 0. Callers cannot tell this from a typed 0.
int ParseInt(const std::string& text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Fades the group's own panel and the labels of its direct children; deeper nodes keep their
// alpha.
void SetAlpha(Engine::Node& group, float alpha) {
    if (auto panel = group.Get<Engine::Panel>()) panel->colour.a = alpha;
    for (const auto& child : group.Children()) {
        if (auto label = child->Get<Engine::Label>()) label->colour.a = alpha;
    }
}

}  // namespace

GMTools* GMTools::Instance() {
    auto live = instance.lock();
    // A destroyed panel can still be referenced elsewhere, so a successful lock alone does not
    // prove that it is usable.
    return live && !live->IsDestroyed() ? live.get() : nullptr;
}

// One detector for the whole run: its count must survive from frame to frame while no panel
// exists.
HiddenGesture& GMTools::Gesture() {
    static HiddenGesture gesture;
    return gesture;
}

// Does nothing outside a developer configuration or while a panel is live. Before the scene
// manager exists it logs a line instead of opening.
void GMTools::Show() {
    if (!developerConfiguration || Instance()) return;
    auto* screens = SceneManager::TryInstance();
    if (!screens) {
        Engine::LogInfo(LogChannel::Ui, "the developer panel opens once signed in");
        return;
    }
    (void)screens->Popup(std::string(kScene));
}

// While a panel is live the detector is not fed. The result tells that the gesture was completed,
// even if Show could not open the panel.
bool GMTools::CheckGesture(const GestureInput& input, float screenWidth, double nowSeconds) {
    if (!developerConfiguration || Instance()) return false;
    if (!Gesture().CheckHiddenTouchSuccess(input, screenWidth, nowSeconds)) return false;
    Show();
    return true;
}

void GMTools::CountTouch() {
    ++countTouch;
    if (countTouch >= kTapsToOpen) {
        // Reset before opening, so the next opening needs the full number of taps again.
        countTouch = 0;
        Show();
    }
}

int GMTools::TouchCount() {
    return countTouch;
}

// Wires the controls once. The canvas stays hidden until OnActive has been called.
void GMTools::OnAwake() {
    instance = Self<GMTools>();
    rootCanvas->SetActive(false);
    toastMessageGroup->SetActive(false);
    btnClose->onClick = [this] {
        isShow = false;
        SceneManager::Instance().Close(std::string(kScene));
    };
    auto* node = GetNode();
    // Looks the button up by name below the panel's node; a layout without that button is
    // tolerated and its action is simply not attached.
    const auto bind = [node](const char* name, std::function<void()> action) {
        if (auto button = node->FindDeep(name)) button->Get<Engine::Button>()->onClick = action;
    };
    bind("btnAddTriggerOffer", Call(&GMTools::RequestAddTriggerOffer));
    bind("btnAddHero", Call(&GMTools::RequestAddHero));
    bind("btnAddItem", Call(&GMTools::RequestAddItem));
    bind("btnAddEquipment", Call(&GMTools::RequestAddEquipment));
    bind("btnConsole", Call(&GMTools::ToggleConsole));
    btnCloseConsole->onClick = Call(&GMTools::ToggleConsole);
    btnRunCommand->onClick = [this] {
        RunCommand(consoleInput->Text());
        consoleInput->SetText("");
    };
    consolePanel->SetActive(false);
    consoleLog = std::make_shared<DevConsoleLog>();
    // The log now holds this sink as well; OnObjectDestroyed must remove it, or every reopening
    // would add another.
    Engine::AddLogSink(consoleLog);
    RegisterConsoleCommands();
    bind("btnSkipTutorial", Call(&GMTools::OnSkipTutorial));
    bind("btnRating", Call(&GMTools::OnCheckRatingPopup));
    bind("btnCharacterCreation", Call(&GMTools::OnOpenCharacterCreation));
    bind("btnChooseServer", Call(&GMTools::OnOpenChooseServer));
    bind("btnPerformance", Call(&GMTools::OnOpenPerformance));
    bind("btnAdRewards",
         [] { (void)SceneManager::Instance().Popup(std::string(PopupWatchAds::kScene)); });
    // Buttons whose action is nothing more than a notice, paired with the words that complete its
    // sentence.
    const std::pair<const char*, const char*> inert[] = {
        {"btnRemoveItem", "removing items"},
        {"btnAddArtifact", "adding artifacts"},
        {"btnAddRelic", "adding relics"},
        {"btnRemoveRelic", "removing relics"},
        {"btnUnlockTower", "unlocking towers"},
        {"btnChangeArea", "moving the campaign"},
        {"btnAddBattlePass", "battle-pass points"},
        {"btnAddVip", "VIP points"},
        {"btnAddElo", "the arena rating"},
        {"btnRemoveCurrencies", "clearing currencies"},
        {"btnResetDaily", "resetting daily quests"},
        {"btnResetWeekly", "resetting weekly quests"},
        {"btnResetFastReward", "resetting fast rewards"},
        {"btnResetGuildBoss", "resetting the guild boss"},
        {"btnResetBounty", "resetting the bounty board"},
    };
    for (const auto& [name, what] : inert) {
        // The words are copied into the closure, which then owns its text and does not depend on
        // the loop variable.
        bind(name, [this, what = std::string(what)] { NoServerAction(what); });
    }
    toggleGodMode->onValueChanged = [this](bool) { NoServerAction("god mode"); };
    toggleFreeSpell->onValueChanged = [this](bool) { NoServerAction("free spells"); };
}

// Undoes the log registration of OnAwake. The check covers a panel destroyed before OnAwake
// created the log.
void GMTools::OnObjectDestroyed() {
    isShow = false;
    if (consoleLog) Engine::RemoveLogSink(consoleLog);
    Controller::OnObjectDestroyed();
}

// The information texts are filled on each activation, and the lists are rebuilt from the current
// configuration.
void GMTools::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    rootCanvas->SetActive(true);
    isShow = true;
    FillInfoTexts();
    InitGeneral();
    UpdateStage();
    IsAsyncComplete = true;
}

void GMTools::FillInfoTexts() {
    std::string model = "unknown";
    std::string deviceId;
    // Both values are read inside the try: without start-up services the model stays "unknown" and
    // the id empty, and the rest of the panel is still filled.
    try {
        const BootServices& services = BootServices::Current();
        model = services.deviceModel;
        deviceId = services.deviceId;
    } catch (const std::exception&) {
        // Panels made without the start-up services (the gallery) show no device.
    }
    // The standard library returns 0 here when the count cannot be determined.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    systemInfoText->SetText(SystemInfoText(ProcessorType(), cores, Platform::ProcessorMegahertz(),
                                           model, deviceId, "OpenGL ES 3.0", GlText(GL_RENDERER),
                                           GlText(GL_VERSION)));
    if (auto* ui = Engine::UiSystem::TryCurrent()) {
        const Engine::Rect safe = ui->SafeAreaPixels();
        safeAreaText->SetText(SafeAreaText(safe.x, safe.y, safe.width, safe.height));
    }
    buildInfoText->SetText(BuildInfoText());
}

// Runs every frame but works only between activation and closing.
void GMTools::Update() {
    if (!isShow) return;
    if (consolePanel->ActiveSelf() && consoleLog->Version() != shownConsoleVersion) {
        // The version is read before the text. A line logged in between then shows at once and
        // merely causes one more redraw; in the opposite order it could be marked as shown without
        // being drawn.
        shownConsoleVersion = consoleLog->Version();
        consoleText->SetText(consoleLog->Text());
    }
    if (auto* loop = Engine::Loop::TryCurrent()) {
        // Milliseconds become seconds here, the unit that FpsText divides by.
        deltaTimeFps = SmoothFrameTime(deltaTimeFps, loop->Time().RealDeltaMs() / 1000.0);
    }
    fpsText->SetText(FpsText(deltaTimeFps));
    if (isCalculatingSystemUsage) {
        // Walks the allocator's statistics, so it is done on request only. mallinfo2 reports in
        // size_t, which does not wrap for heaps beyond 2 GiB as the int fields of mallinfo do.
        const struct mallinfo2 heap = mallinfo2();
        // In-use bytes, then the main heap plus separately mapped blocks, then free bytes still
        // held by the allocator.
        memUsageText->SetText(MemoryText(heap.uordblks, heap.arena + heap.hblkhd, heap.fordblks));
    }
}

// Fills the dropdowns from the configuration and resets the number fields. Without a loaded
// configuration the controls stay as they are.
void GMTools::InitGeneral() {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return;
    std::vector<std::string> items;
    // Null rows are skipped, so a dropdown position is not a row number of the table; handlers
    // must go by the option's text.
    for (const auto& row : config->ItemConfig)
        if (row) items.push_back(row->itemId);
    itemDropdown->SetOptions(items);
    itemQuantityInputField->SetText("0");
    std::vector<std::string> equipment;
    for (const auto& row : config->EquipmentConfigP3)
        if (row) equipment.push_back(row->equipmentId);
    equipmentDropdown->SetOptions(equipment);
    equipmentQuantityInputField->SetText("0");
    std::vector<std::string> towers;
    for (const auto& row : config->OpenTowerConfig)
        if (row) towers.push_back(row->type);
    towerDropdown->SetOptions(towers);
    floorInputField->SetText("0");
    std::vector<std::string> heroes;
    // Taken from the keys of the lookup, not from a list of rows, since the key is the id needed
    // here.
    for (std::size_t i = 0; i < config->FollowerCharacterRef.Size(); ++i)
        heroes.push_back(config->FollowerCharacterRef.KeyAt(i));
    idCharDropdown->SetOptions(heroes);
    std::vector<std::string> relics;
    for (const auto& row : config->MazeRelicConfig)
        if (row) relics.push_back(row->id);
    relicDropdown->SetOptions(relics);
    std::vector<std::string> artifacts;
    for (const auto& row : config->ArtifactConfig)
        if (row) artifacts.push_back(row->artifactId);
    artifactDropdown->SetOptions(artifacts);
    artifactLevelInputField->SetText("0");
    // Limited to offers whose bundle exists, so a choice from this list can be turned into a
    // request.
    triggerOfferDropdown->SetOptions(TriggerOfferChoices(*config));
}

void GMTools::UpdateStage() {
    const AreaManager& area = AreaManager::Instance();
    arenaStageText->SetText(
        Engine::FormatText("Arena/Stage: {0}-{1}", area.NextArea(), area.NextStage()));
}

// Shows the notice as a toast and also returns it, so a console command can pass it on as its
// answer.
std::string GMTools::NoServerAction(std::string_view what) {
    std::string notice = "The server offers no request for " + std::string(what);
    ShowMessage(notice);
    return notice;
}

// Handlers ignore or use their arguments themselves; the command runner does not check how many
// were typed.
void GMTools::RegisterConsoleCommands() {
    consoleCommands.Register("addItem", "Add inventory item",
                             [this](const auto&) { return NoServerAction("adding items"); });
    consoleCommands.Register("addEquipment", "Add equipment",
                             [this](const auto&) { return NoServerAction("adding equipment"); });
    consoleCommands.Register("timeScale", "Set debug timeScale",
                             [this](const auto& arguments) { return SetTimesScale(arguments); });
}

void GMTools::RequestAddItem() {
    (void)NoServerAction("adding items");
}

void GMTools::RequestAddEquipment() {
    (void)NoServerAction("adding equipment");
}

// Needs exactly one argument: "timeScale 0.5" sets 0.5, while a missing, second or unreadable
// argument leaves the scale unchanged and returns the usage text.
std::string GMTools::SetTimesScale(const std::vector<std::string>& arguments) {
    const std::optional<float> scale =
        arguments.size() == 1 ? ParseTimeScale(arguments[0]) : std::nullopt;
    if (!scale) return "timeScale needs one number from 0 to " + std::to_string(kMaxDebugTimeScale);
    Utilities::SetTimeScaleDebug(*scale);
    return Engine::FormatText("Debug time scale: {0:0.##}", *scale);
}

void GMTools::ToggleConsole() {
    consolePanel->SetActive(!consolePanel->ActiveSelf());
    // Shown again, the console redraws from the newest lines.
    shownConsoleVersion = 0;
}

void GMTools::RunCommand(std::string line) {
    // Runs before the line is echoed, so anything the command itself logs to this sink appears
    // above its "> " line.
    const std::string answer = consoleCommands.Run(line);
    // An empty line leaves no trace, whereas one of spaces is echoed without an answer.
    if (line.empty()) return;
    // The exchange goes straight to the console, whatever the log's level lets through.
    consoleLog->Write({.channel = LogChannel::Ui, .message = "> " + line});
    if (!answer.empty()) consoleLog->Write({.channel = LogChannel::Ui, .message = answer});
}

void GMTools::ShowMessage(std::string text) {
    // Kept before the text is moved into the label.
    lastMessage = text;
    toastMessageText->SetText(std::move(text));
    // Raising the generation makes any toast still running stop touching the group, so two fades
    // never fight over its alpha.
    StartRoutine(Toast(++toastGeneration));
}

// Fades in, stays and fades out, checking before each step that it is still the newest toast.
Engine::Task<> GMTools::Toast(int generation) {
    Engine::Node& group = *toastMessageGroup;
    group.SetActive(true);
    constexpr int kSteps = 10;
    // Eleven steps from alpha 0.0 to 1.0, each followed by 50 ms, so a fade takes about 0.55
    // seconds.
    for (int i = 0; i <= kSteps && generation == toastGeneration; ++i) {
        SetAlpha(group, float(i) / kSteps);
        co_await Engine::DelayRealtime(kToastFade * 1000 / kSteps);
    }
    // A toast replaced during this wait skips the fade-out loop when it wakes.
    co_await Engine::DelayRealtime(kToastStay * 1000);
    for (int i = kSteps; i >= 0 && generation == toastGeneration; --i) {
        SetAlpha(group, float(i) / kSteps);
        co_await Engine::DelayRealtime(kToastFade * 1000 / kSteps);
    }
    // Without this check an older toast would hide the group while a newer message is showing.
    if (generation == toastGeneration) group.SetActive(false);
}

// Sends the chosen offer and takes over the server's new list. The choice is checked and the
// request is built before the interface is locked, so the early exits need no unlocking.
Engine::Task<> GMTools::RequestAddTriggerOffer() {
    const ConfigAll* config = GameData::TryConfig();
    const auto& options = triggerOfferDropdown->Options();
    const int chosen = triggerOfferDropdown->Value();
    // An empty dropdown or one without a selection ends here, before the index is used.
    if (!config || chosen < 0 || chosen >= int(options.size())) co_return;
    std::optional<AddTriggerOfferRequest> request = TriggerOfferRequest(*config, options[chosen]);
    if (!request) {
        ShowMessage("No bundle for " + options[chosen]);
        co_return;
    }
    auto& server = ServerManager::Instance();
    UserInterfaceLock lock(*this);
    const AddTriggerOfferResponse answer =
        co_await ShopRequests::AddTriggerOffer(std::move(*request));
    // Released before the error box is awaited, so the lock is not held while the box waits.
    lock.Release();
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    // The save may not be present; the server's answer then has nowhere to go and just the message
    // is shown.
    if (server.SaveData && server.SaveData->iapData) {
        // Replaces the list as a whole instead of adding one entry, so the local copy matches the
        // answer.
        server.SaveData->iapData->listTriggerOffer = answer.listTriggerOffer;
    }
    ShowMessage("Offer " + options[chosen] + " added");
}

// Checks the input first, so a wrong star or level is reported as such; valid input leads to the
// notice that no request exists.
void GMTools::RequestAddHero() {
    const auto& options = idCharDropdown->Options();
    const int chosen = idCharDropdown->Value();
    // A missing selection becomes an empty id, which CanAddHero refuses.
    const std::string id = chosen >= 0 && chosen < int(options.size()) ? options[chosen] : "";
    const int level = ParseInt(levelInputField->Text());
    const int star = ParseInt(starInputField->Text());
    if (!CanAddHero(id, level, star)) {
        ShowMessage("A hero needs a star from 1 to 15 and a level from 1 to 1000");
        return;
    }
    NoServerAction("adding heroes");
}

// Without a tutorial manager nothing happens and no message is shown.
void GMTools::OnSkipTutorial() {
    if (auto* tutorial = TutorialManager::Instance()) {
        tutorial->TestSkipTutorial();
        ShowMessage("Tutorial skipped");
    }
}

// Two cases lead to the same message at the end: start-up services that are absent and throw, and
// services without a review object.
void GMTools::OnCheckRatingPopup() {
    try {
        if (auto* review = BootServices::Current().review) {
            // The callback captures nothing, so it can arrive after the panel has been closed.
            review->RequestReview([](bool shown) {
                Engine::LogInfo(LogChannel::Ui, "store review shown: {}", shown);
            });
            return;
        }
    } catch (const std::exception&) {
    }
    ShowMessage("This device has no store review");
}

// Opens the screen by name and does not wait for it; the two methods below work the same way.
void GMTools::OnOpenCharacterCreation() {
    (void)SceneManager::Instance().Popup(std::string(CustomCharacterView::kScene));
}

void GMTools::OnOpenChooseServer() {
    (void)SceneManager::Instance().Popup(std::string(ChooseServerScene::kScene));
}

void GMTools::OnOpenPerformance() {
    (void)SceneManager::Instance().Popup(std::string(PerformanceChecking::kScene));
}

}  // namespace Velkar
