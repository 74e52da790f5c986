#include "tests/support/game_fixture.h"

#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "tools/drive/in_process_sandbox.h"

namespace Velkar::Testing {

GameFixture::GameFixture() = default;
GameFixture::~GameFixture() = default;

bool GameFixture::LobbyReady() {
    auto* screens = SceneManager::TryInstance();
    auto* lobby = screens ? dynamic_cast<SceneLobbyBattle3D*>(
                                screens->Find(std::string(SceneLobbyBattle3D::kScene)))
                          : nullptr;
    return lobby && lobby->IsReady() && lobby->ActivingEvent() && !screens->ActiveShield();
}

void GameFixture::TearDown() {
    if (!driver) return;
    const std::vector<std::string> errors = driver->TakeErrors();
    for (const std::string& error : errors) ADD_FAILURE() << "unhandled error: " << error;
    driver.reset();
}

void GameFixture::UseSave(std::string save) {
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
    Driver().Start();
}

void GameFixture::Restart() {
    Driver().Restart();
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

std::string GameFixture::ConfirmMessageBox(double maxMs) {
    if (!RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }, maxMs)) return {};
    const std::optional<std::string> body = Drive::Driver::TextOf(Driver().FindVisible("bodyText"));
    Tap("confirmButton");
    return body.value_or(std::string());
}

}  // namespace Velkar::Testing
