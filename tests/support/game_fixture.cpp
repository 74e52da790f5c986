/*
 * Boots and drives the whole client inside the test process, and fails a finished test for errors
 * the game logged or badges it read too early. The driver is made on first use from the options,
 * so the save, the screen and extra registrations have to be set before any call that reaches
 * Driver(), as Client() and Server() do. Start clears the badge records left from before, the test
 * plays, and TearDown collects errors and badge reads before it lets the client go.
 */
#include "tests/support/game_fixture.h"

#include <cmath>
#include <optional>

#include <boost/json.hpp>
#include <glm/geometric.hpp>

#include "app/game.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "engine/json/record.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "services/reddot/reddot_manager.h"
#include "tools/drive/in_process_sandbox.h"

namespace Velkar::Testing {

GameFixture::GameFixture() = default;
GameFixture::~GameFixture() = default;

bool GameFixture::LobbyReady() {
    auto* screens = SceneManager::TryInstance();
    auto* lobby = screens ? dynamic_cast<SceneLobbyBattle3D*>(
                                screens->Find(std::string(SceneLobbyBattle3D::kScene)))
                          : nullptr;
    // A found lobby implies a scene manager, so `screens` is not null by the time the shield is
    // asked for. Nothing here boots a client, so this can be polled at any time.
    return lobby && lobby->IsReady() && lobby->ActivingEvent() && !screens->ActiveShield();
}

void GameFixture::TearDown() {
    // A test that never reached the driver has no client to question.
    if (!driver) return;
    const std::vector<std::string> errors = driver->TakeErrors();
    for (const std::string& error : errors) ADD_FAILURE() << "unhandled error: " << error;
    // A screen that shows a badge works it out first; one read before that shows it dark.
    for (const ReddotName name : ReddotManager::Instance().TakeUncomputedReads()) {
        ADD_FAILURE() << "badge " << Engine::EnumName(name) << " was read before it was computed";
    }
    // The errors were taken above because they are read through the driver. The client goes before
    // the registry is reset, so a badge it lights while closing is cleared too.
    driver.reset();
    // The badge registry lives for the process and the next client's log-in fills it afresh,
    // but a test that reads it without a client would find the badges this game lit.
    ReddotManager::Instance().ResetAll();
}

void GameFixture::UseSave(std::string save) {
    // Driver() reads the options when it makes the driver, so a later choice is refused. Even a
    // call to Server() or RunUntil counts as booting.
    if (driver) throw std::logic_error("UseSave must come before the client boots");
    options.save = std::move(save);
}

void GameFixture::UseScreen(glm::ivec2 pixels) {
    if (driver) throw std::logic_error("UseScreen must come before the client boots");
    options.size = pixels;
}

void GameFixture::RegisterExtra(std::function<void(Game&)> fn) {
    if (driver) throw std::logic_error("RegisterExtra must come before the client boots");
    options.registerExtra = std::move(fn);
}

void GameFixture::Start() {
    // The result is dropped on purpose: the registry outlives a client, and reads made before this
    // game must not fail this test in TearDown.
    ReddotManager::Instance().TakeUncomputedReads();
    ReddotManager::Instance().ForgetDisabled();
    Driver().Start();
}

void GameFixture::Restart() {
    Driver().Restart();
}

void GameFixture::CloseAndStartAgain() {
    Driver().Close();
    Driver().Restart();
}

void GameFixture::RestartPastTheIntro() {
    // Past the intro's last part.
    constexpr int kIntroDone = 99;
    // The edit goes into the sandbox's accounts, so an account must exist by now; with none, the
    // loop changes nothing.
    for (auto* account : Server().GetState().Accounts()) {
        boost::json::array parts;
        parts.push_back(boost::json::object{{"feature", "intro"}, {"part", kIntroDone}});
        // The whole list is replaced, so progress kept there for other features goes too.
        account->save["tutorial"] = std::move(parts);
    }
    Restart();
}

Drive::Driver& GameFixture::Driver() {
    if (!driver) driver = std::make_unique<Drive::Driver>(options);
    return *driver;
}

Velkar::Game& GameFixture::Client() {
    return Driver().GetGame();
}

Sandbox::Server& GameFixture::Server() {
    return Driver().Sandbox()->Server();
}

void GameFixture::WaitAtRest(std::string_view node) {
    // Less than this between two frames is standing still.
    constexpr float kStillUnits = 0.5f;
    constexpr int kMaxFrames = 90;
    const auto where = [this, node]() -> std::optional<glm::vec2> {
        try {
            const auto rect = Driver().FindVisible(node).Get<Engine::RectTransform>();
            if (!rect) return std::nullopt;
            Engine::UiSystem& ui = Client().Ui();
            // The layout is brought up to date first, or the point would lag behind what the last
            // frame moved.
            ui.UpdateLayout();
            return ui.ScreenPointOf(*rect);
        } catch (const Drive::DriveError&) {
            return std::nullopt;
        }
    };
    std::optional<glm::vec2> last = where();
    // A visible control costs at least one frame. One moving 3 units a frame keeps the loop going,
    // one moving 0.3 ends it. After the last frame the wait gives up without a failure.
    for (int frame = 0; last && frame < kMaxFrames; ++frame) {
        Driver().Frame();
        const std::optional<glm::vec2> now = where();
        if (!now || glm::distance(*now, *last) < kStillUnits) return;
        last = now;
    }
}

std::string GameFixture::ConfirmMessageBox(double maxMs) {
    if (!RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }, maxMs)) return {};
    // The text is read before the tap, since confirming may close the box.
    const std::optional<std::string> body = Drive::Driver::TextOf(Driver().FindVisible("bodyText"));
    Tap("confirmButton");
    return body.value_or(std::string());
}

namespace {

// The toast's plate as drawn, when a toast shows.
std::optional<Engine::Rect> ToastPlate(Game& client) {
    const ToastMessageController* toast = ToastMessageController::TryInstance();
    if (!toast || !toast->IsShowing() || !toast->Plate().ActiveInHierarchy()) return {};
    const auto rect = toast->Plate().Get<Engine::RectTransform>();
    if (!rect) return {};
    const Engine::Rect drawn = client.Ui().ScreenRectOf(*rect);
    // A plate under one unit wide or high counts as no toast.
    if (drawn.width < 1 || drawn.height < 1) return {};
    return drawn;
}

}  // namespace

std::string GameFixture::ShownToast(ToastAt at) {
    const auto drawn = ToastPlate(Client());
    if (!drawn) return "";
    const glm::vec2 screen = Client().Ui().ScreenSize();
    bool there = false;
    if (at == ToastAt::Middle) {
        // Within a twentieth of the screen of its middle.
        const glm::vec2 centre = drawn->Min() + drawn->Size() * 0.5f;
        // On a screen 1000 wide the plate's centre must lie between 450 and 550.
        there = std::abs(centre.x - screen.x / 2) < screen.x / 20 &&
                std::abs(centre.y - screen.y / 2) < screen.y / 20;
    } else {
        // The whole plate has to be on the screen; one partly slid off its edge does not count.
        there = drawn->x >= 0 && drawn->y >= 0 && drawn->x + drawn->width <= screen.x &&
                drawn->y + drawn->height <= screen.y;
    }
    return there ? ToastMessageController::TryInstance()->Text() : "";
}

}  // namespace Velkar::Testing
