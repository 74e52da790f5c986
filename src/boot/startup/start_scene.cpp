/*
 * Drives the start screen through repeated loading attempts until one succeeds. InitData calls
 * LoadAttempt, which downloads bundles and configuration in order, opens the socket and then loads
 * the features' data together; an exception from any step is logged, shown in a box and followed
 * by a new attempt. Progress runs through two numbers: the loading steps set percentLoad as the
 * target, and Update moves viewPercentLoad towards it for the bar and text. The attempt ends only
 * when the shown number has caught up. HandOver then switches to the loading scene and is called
 * separately.
 */
#include "boot/startup/start_scene.h"

#include <cmath>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "battle_view/effects/status_manager.h"
#include "boot/boot_services.h"
#include "boot/startup/boot_server_ui.h"
#include "boot/startup/start_failure.h"
#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"
#include "engine/values/chance.h"
#include "events/timed/event_loaders.h"
#include "modes/deepbottom/deep_bottom_explorer_handler.h"
#include "modes/tokens/tokens_hunter_manager.h"
#include "net/request/server_manager.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/loading/loading_manager.h"
#include "services/locale/localization_manager.h"
#include "services/maze/maze_run.h"
#include "services/tutorial/tutorial_manager.h"
#include "summons/data/tavern_manager.h"

namespace Velkar {
namespace {

// The local configuration tables shipped beside the layouts (the tutorial's scripts).
std::filesystem::path LocalConfigPath() {
    // The config folder is a sibling of the layout root: a root of data/layouts gives
    // data/config/local_config.json.
    return Engine::LayoutLoader::Current().Root().parent_path() / "config" / "local_config.json";
}

// The texts of the server's error codes, shipped with the client.
}  // namespace

// The board stays hidden until InitData or ShowSample turns it on.
void StartScene::OnAwake() {
    viewPercentLoad = 0;
    percentLoad = 0;
    loadingState = 0;
    boardLoading->SetActive(false);
}

void StartScene::OnStart() {
    versionText->SetText("");
    const BootServices& services = BootServices::Current();
    // Without a preferences service the id counts as empty, and an empty id clears the label
    // rather than showing a bare "ID: ".
    const std::string lastId =
        services.preferences ? services.preferences->GetString(kLoginUserIdKey) : "";
    lastLoginIdText->SetText(lastId.empty() ? "" : "ID: " + lastId);
    UpdateLoadingBar();
    tipText->SetText("");
}

void StartScene::Update() {
    UpdateLoadingBar();
}

// Draws first and then steps by at most one point, so each call shows the value reached by the
// call before. The bar never moves backwards here: a target below the shown value just holds it
// still.
void StartScene::UpdateLoadingBar() {
    if (loadingState == 1) loadingText->SetText(fmt::format("Loading {}%", viewPercentLoad));
    loadingImage->SetValue(static_cast<float>(viewPercentLoad) * 0.01f);
    if (viewPercentLoad < percentLoad) ++viewPercentLoad;
}

// Numbers are padded to two digits: 7 gives TIP_WELCOME_07 and 120 gives TIP_WELCOME_120.
std::string StartScene::TipKey(int number) {
    return fmt::format("TIP_WELCOME_{:02}", number);
}

// Finds the end of a gapless run of tips with few lookups: halve until a tip exists, go up in tens
// until one is missing, then step back ten and go up by ones. With tips 1 to 37 the probes 200,
// 100 and 50 miss and 25 hits; 35 hits, 45 misses, and counting on from 35 stops at 38, the bound.
// A gap in the numbering would end the count early.
int StartScene::TipBound(const std::function<bool(int)>& exists) {
    int s = kTipProbeStart;
    for (int probe = 1; probe < kTipProbes && !exists(s); ++probe) s /= 2;
    // When tip 200 itself exists the bound stays at 200, so ShowTip draws from 1 to 199.
    if (s >= kTipProbeStart) return kTipProbeStart;
    if (!exists(s)) return s;  // not one tip was found
    int k = s;
    while (k < kTipProbeStart && exists(k)) k += 10;
    if (k >= kTipProbeStart) return s;
    k -= 10;
    while (exists(k)) ++k;
    return k;
}

void StartScene::ShowTip() {
    // A tip exists when the current text table has it: a missing key reads "<key>".
    const int bound =
        TipBound([](int n) { return !GetLocalizedString(TipKey(n)).starts_with('<'); });
    // Without two or more tips there is nothing to draw from.
    if (bound <= 1) {
        tipText->SetText("");
        return;
    }
    // Both ends are inclusive, hence bound - 1: a bound of 38 draws from 1 to 37.
    const int number = std::uniform_int_distribution<int>(1, bound - 1)(Engine::SharedRandom());
    tipText->SetText(Tr(TipKey(number)));
}

void StartScene::ShowSample(int percent) {
    boardLoading->SetActive(true);
    loadingState = 1;
    // Shown and target values are set alike, so Update has nothing left to creep towards.
    viewPercentLoad = percentLoad = percent;
    versionText->SetText(TextVersion("1.0.0", "1"));
    ShowTip();
    UpdateLoadingBar();
}

// Data version "1.0.0" with build "1" ends the text in "-data_v1.0.0.1.patch".
std::string StartScene::TextVersion(std::string_view dataVersion, std::string_view dataBuild) {
    return fmt::format("app_v{}.{}-data_v{}.{}.patch", BuildInfo::Version, BuildInfo::BuildNumber,
                       dataVersion, dataBuild);
}

// The smallest unit is K: 512 bytes read 0.5K, 1536 read 1.5K, and 1572864 become 1536K and then
// 1.5M.
std::string StartScene::Size(double bytes) {
    double value = bytes / 1024;
    std::string unit = "K";
    if (value >= 1024) {
        value /= 1024;
        unit = "M";
        if (value >= 1024) {
            value /= 1024;
            unit = "G";
        }
    }
    return ByteToString(value) + unit;
}

std::string StartScene::ByteToString(double value) {
    // Rounding happens before formatting so that the default rounding mode settles the halves:
    // 0.125 gives 0.12 and 0.375 gives 0.38.
    const double rounded = std::nearbyint(value * 100) / 100;
    return Engine::FormatText("{0:0.##}", rounded);
}

// The fraction is cut, not rounded: 1 of 3 gives 33. A count beyond the total is held at 100.
int StartScene::DownloadPercent(std::int64_t done, std::int64_t total) {
    if (total <= 0) return 0;
    const double percent = static_cast<double>(done) * 100.0 / static_cast<double>(total);
    if (!std::isfinite(percent)) return 0;
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

double StartScene::NowSeconds() {
    return Engine::Loop::Current().Time().RealTimeMs() / 1000.0;
}

// The first outcome to arrive is the one logged: after a failed first attempt, a later success
// adds no event because the mark is already set and saved.
void StartScene::AnalyticLoadingTime(float seconds, bool isComplete) {
    SupportEventVariable& marks = AnalyticManager::Marks();
    if (marks.firstLoading) return;
    LoadingEvent event;
    event.loading_time = seconds;
    event.loading_complete = isComplete;
    AnalyticManager::LogEvent(event);
    marks.firstLoading = true;
    AnalyticManager::SaveMarks();
}

void StartScene::LoadStatusManager() {
    StatusManager::Load();
}

Engine::Task<> StartScene::InitData() {
    boardLoading->SetActive(true);
    for (;;) {
        ++attempts;
        std::string failure;
        try {
            co_await LoadAttempt();
            co_return;
        } catch (const Engine::TaskCanceled&) {
            // Cancellation leaves the loop here, so it is neither shown as a failure nor retried.
            throw;
        } catch (const std::exception& error) {
            // Only the text is kept, because a handler may not contain co_await; the box is
            // awaited after the try block.
            failure = error.what();
        }
        endLoadingtime = NowSeconds() - startLoadtingTime;
        AnalyticLoadingTime(static_cast<float>(endLoadingtime), false);
        Engine::LogWarning(Engine::LogChannel::Requests, "start screen failed: {}",
                           FailureForLog(failure));
        co_await OverlayMessageBox::Instance().Show(Tr("STRING_NOTICE"), StartFailureText(failure),
                                                    Tr("STRING_RETRY"));
    }
}

Engine::Task<> StartScene::LoadAttempt() {
    auto& server = ServerManager::Instance();
    // Restarted on each attempt, so time spent waiting at the retry box is not counted.
    startLoadtingTime = NowSeconds();
    percentLoad = 0;
    co_await server.DownloadInitAssetBundle();
    versionText->SetText(TextVersion(server.NewVersion, server.NewNumber));
    // The download runs on by itself when this screen goes meanwhile (a restart): its reports
    // reach the screen only while it stands.
    co_await server.DownloadAssetBundle(Call(&StartScene::ShowDownload));
    // The bundle download used the bar for bytes; it now starts over for the configuration steps.
    // State 1 makes UpdateLoadingBar write the percentage text. No await stands between here and
    // the new target of 20, so no frame creeps towards the old one.
    viewPercentLoad = 0;
    loadingState = 1;
    ShowTip();
    percentLoad = 20;
    if (auto* sound = SoundManager::TryInstance()) sound->SetBgm(BgmId::Combat);
    co_await server.DownloadCoreConfig();
    co_await server.DownloadLocalizationConfig();
    percentLoad = 30;
    InitLocalConfigAll();
    percentLoad = 40;
    co_await server.DownloadConfig();
    percentLoad = 50;
    co_await server.DownloadSkillConfig();
    percentLoad = 60;
    co_await Engine::Delay(100);
    percentLoad = 70;
    // The configuration is in: the loading counts as complete from here.
    endLoadingtime = NowSeconds() - startLoadtingTime;
    // A later failure of the socket or the features cannot log an incomplete loading, since the
    // mark is set by now.
    AnalyticLoadingTime(static_cast<float>(endLoadingtime), true);
    percentLoad = 80;
    LoadStatusManager();
    co_await Engine::NextFrame();
    co_await server.ConnectToSocket();
    for (int frame = 0; frame < 5; ++frame) co_await Engine::NextFrame();
    co_await LoadFeatures();
    percentLoad = 100;
    // Relies on Update still running: at one point per call, a bar standing at 60 needs 40 more
    // calls before the attempt can end.
    co_await Engine::WaitUntil([this] { return viewPercentLoad > 99; });
}

void StartScene::ShowDownload(std::int64_t done, std::int64_t total) {
    loadingText->SetText(Engine::FormatText(
        Tr("STRING_LOADING_DOWNLOADING"),
        Size(static_cast<double>(done)) + "/" + Size(static_cast<double>(total))));
    percentLoad = DownloadPercent(done, total);
}

void StartScene::InitLocalConfigAll() {
    const std::filesystem::path path = LocalConfigPath();
    const auto text = Platform::Files::ReadWhole(path);
    // The path reaches only the log: the message is no text key, so the player reads the common
    // failure text.
    if (!text) throw std::runtime_error("The local configuration is missing: " + path.string());
    // A table that does not read fails the attempt; the tutorial keeps the script it had.
    TutorialManager::SetScript(TutorialManager::LoadScript(*text));
}

Engine::Task<> StartScene::HandOver() {
    // Set before the load begins, so the kind of loading is in place when the scene comes up.
    LoadingManager::Instance().TypeLoading = LoadingManager::LoadingType::StartGame;
    co_await Engine::SceneLoader::Current().LoadAsync("s_loading");
}

// Collects the features' loads and awaits them as one group. Each Bind call runs before the loads
// listed after it are created, so none of those can start ahead of its binding.
Engine::Task<> StartScene::LoadFeatures() {
    auto& server = ServerManager::Instance();
    // Cleared on every attempt, so an earlier value does not carry over into CheckSkipTutorial.
    server.isCanSkipTutorial = false;
    std::vector<Engine::Task<>> loads;
    loads.push_back(server.LoadBattlePassData());
    TokensHunterManager::Bind();
    loads.push_back(server.LoadTokensHunterData());
    loads.push_back(DeepBottomExplorerHandler::TryInit());
    BindEventLoaders();
    loads.push_back(server.LoadCollectHeroesData());
    loads.push_back(server.LoadSevendayEvendata());
    TavernManager::Bind();
    MazeRun::Bind();
    loads.push_back(server.LoadTavenData());
    loads.push_back(server.LoadArcanmaze());
    // The manager is a parameter, not a capture: parameters live in the coroutine's frame, while a
    // capture would die with this temporary lambda at the end of the statement.
    loads.push_back([](ServerManager* manager) -> Engine::Task<> {
        co_await manager->CheckSkipTutorial();
    }(&server));
    loads.push_back(server.LoadIdleChestEventData());
    // One point short of full, so the wait in LoadAttempt cannot pass until the whole group is
    // done.
    percentLoad = 99;
    co_await Engine::WhenAll(std::move(loads));
}

}  // namespace Velkar
