// The start screen: downloads bundles and configuration, opens the socket, loads the features'
// data and hands over to the loading scene, with a creeping progress bar, a tip and the version.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

class StartScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_start";
    static constexpr int kTipProbeStart = 200;
    static constexpr int kTipProbes = 10;
    static constexpr std::string_view kLoginUserIdKey = "LoginUserId";

    std::string SceneName() const override { return std::string(kScene); }

    // Never fails: its own failures are shown and it starts over.
    Engine::Task<> InitData();
    // Loads the loading scene in place of this one (the log-in chain calls it last).
    Engine::Task<> HandOver();
    void UpdateLoadingBar();
    void ShowTip();
    // Shows the bar at `percent` with a tip and the version, as a still picture.
    void ShowSample(int percent);

    static std::string TextVersion(std::string_view dataVersion, std::string_view dataBuild);
    static std::string Size(double bytes);
    // A size number: two decimals at most, halves to even.
    static std::string ByteToString(double value);
    // The target of a download report; a report of nothing done of nothing is 0.
    static int DownloadPercent(std::int64_t done, std::int64_t total);
    // The bound N of the welcome tips: tips 1 .. N-1 exist. 0 or 1 when there is none.
    static int TipBound(const std::function<bool(int)>& exists);
    static std::string TipKey(int number);
    // Reads the local configuration tables shipped with the client into the tutorial; throws
    // when the file is missing or does not read.
    static void InitLocalConfigAll();

    int ViewPercent() const { return viewPercentLoad; }
    int TargetPercent() const { return percentLoad; }
    int Attempts() const { return attempts; }

protected:
    void OnAwake() override;
    void OnStart() override;
    void Update() override;

private:
    Engine::Task<> LoadAttempt();
    Engine::Task<> LoadFeatures();
    // One report of the bundle download: its text and the bar's target.
    void ShowDownload(std::int64_t done, std::int64_t total);

    VELKAR_BIND(Engine::Node, boardLoading);
    VELKAR_BIND(Bar, loadingImage);
    VELKAR_BIND(Label, loadingText);
    VELKAR_BIND(Label, versionText);
    VELKAR_BIND(Label, lastLoginIdText);
    VELKAR_BIND(Label, tipText);

    int viewPercentLoad = 0;
    int percentLoad = 0;
    int loadingState = 0;
    int attempts = 0;
    // Once per installation: how long the first loading took, and whether it completed.
    static void AnalyticLoadingTime(float seconds, bool isComplete);
    static void LoadStatusManager();
    static double NowSeconds();
    // When the current attempt started and how long it took, in seconds of real time.
    double startLoadtingTime = 0;
    double endLoadingtime = 0;
};

}  // namespace Velkar
