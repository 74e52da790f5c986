// The veteran player's client booted to the home, with the readings that the item, artifact and
// chest flows make of both saves.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <boost/json.hpp>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "equipment/inventory/scene_inventory.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "tests/support/flow_fixture.h"
#include "widgets/overlay/overlay_popup.h"

namespace Velkar::Testing {

// Boots the client on a prepared save and gives the item tests their shared steps: opening
// screens, tapping cells and reading what came of it. Reads come in pairs, one from the client's
// GameData and one from the JSON save the sandbox holds, so a test can check that both sides agree
// after a request. The helpers that open a scene wait for it before returning, so a tap can follow
// directly. SetUp must have succeeded first, since the readers use the loaded save without
// checking for it.
class ItemFixture : public FlowFixture {
protected:
    void SetUp() override {
        // The save is picked before the start, and the wait covers both screens and save data. A
        // timeout here is a fatal failure, so the test body doesn't run.
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] { return ScreensUp() && GameData::TrySave(); }));
    }

    float Owned(const std::string& itemId) {
        return UserSaveUtilities::GetItemAmount(GameData::Save(), itemId);
    }
    // A live reference into the first account's save, not a copy: writing through it changes what
    // the sandbox holds.
    boost::json::object& ServerSave() { return Server().GetState().Accounts().front()->save; }
    double ServerOwned(const std::string& itemId) {
        for (const auto& item : ServerSave().at("inventory").at("items").as_array())
            if (item.at("itemId").as_string() == itemId)
                return item.at("number").to_number<double>();
        // An item without an entry counts as zero, so a fully spent stack and a removed one read
        // alike.
        return 0;
    }
    boost::json::object& ServerHero(const std::string& genId) {
        for (auto& hero : ServerSave().at("inventory").at("heroResponseDtos").as_array())
            if (hero.at("id").as_string() == genId) return hero.as_object();
        throw std::out_of_range(genId);
    }
    std::string ServerArtifactOf(const std::string& heroGenId) {
        for (const auto& hero : ServerSave().at("inventory").at("heroResponseDtos").as_array())
            if (hero.at("id").as_string() == heroGenId)
                return std::string(hero.at("artifactId").as_string());
        // Keeps an unknown hero apart from one without an artifact, which gives an empty string.
        return "?";
    }
    void OpenBag(bool batch = false) {
        auto open = std::make_shared<SceneInventory::SceneInventoryData>();
        open->isOnBatchSelectMode = batch;
        // As the menu's bag button opens it: a popup, above the menu's side columns.
        (void)SceneManager::Instance().Popup(std::string(SceneInventory::kScene), open);
        Wait(SceneInventory::kScene);
    }
    // Scrolls the bag until the cell of `itemId` can be touched, then taps it.
    void TapCell(const std::string& itemId) {
        const std::string name = "item_" + itemId + "/cellButton";
        Engine::Node& cell = Driver().FindVisible(name);
        auto scroll = Client().Scenes().FindDeep("scroll")->Get<Engine::ScrollView>();
        // Walks from the top (1) to the bottom (0) in steps of 0.05, and not at all if the cell is
        // already reachable. The bound lies slightly below 0 because repeated float subtraction
        // may land just under it, which would skip the bottom position.
        for (float y = 1; y >= -0.01f && !Client().Ui().IsReachable(cell); y -= 0.05f) {
            scroll->SetVerticalNormalizedPosition(y);
            RunFor(50);
        }
        Tap(name);
    }
    // Only for use while the bag's scene exists, as the lookup is dereferenced unchecked.
    SceneInventory& Bag() {
        return *dynamic_cast<SceneInventory*>(
            SceneManager::Instance().Find(SceneInventory::kScene));
    }
    // False both for a missing node and for one switched off by itself or a parent; true doesn't
    // mean it can be tapped.
    bool Shown(const std::string& node) {
        const auto found = Client().Scenes().FindDeep(node);
        return found && found->ActiveInHierarchy();
    }
    // The whole-run confirmation over its list of items, and its answer.
    static bool ConfirmationShown() {
        auto* overlay = OverlayPopup::TryInstance();
        // The overlay showing isn't enough: its scrolling panel must be the active one.
        return overlay && overlay->IsShowing() &&
               overlay->PanelWithScroll().GetNode()->ActiveInHierarchy();
    }
    void AnswerConfirmation(bool confirm) {
        auto& panel = OverlayPopup::Instance().PanelWithScroll();
        // Searched inside the panel, because the bag's batch mode has a "confirmButton" too.
        const auto button = panel.GetNode()->FindDeep(confirm ? "confirmButton" : "cancelButton");
        const glm::vec2 point = Client().Ui().ScreenPointOf(*button->Get<Engine::RectTransform>());
        Client().PointerDown(point);
        RunFor(50);
        Client().PointerUp(point);
        RunFor(200);
    }
    std::string LastToast() {
        auto* toast = ToastMessageController::TryInstance();
        return toast ? toast->Text() : std::string();
    }
    bool RewardShown() {
        auto* popup = SceneManager::Instance().Find("s_popupReward");
        return popup && popup->GetNode()->ActiveInHierarchy();
    }
    void Open(std::string_view scene, std::shared_ptr<Data> data) {
        (void)SceneManager::Instance().Popup(std::string(scene), std::move(data));
        Wait(scene);
    }
    Engine::Ref<InventoryCharacterCard> Hero(const std::string& genId) {
        return GameData::Save().inventory->characterCards.At(genId);
    }
    // The first owned hero matching `wanted`.
    Engine::Ref<InventoryCharacterCard> FindHero(
        const std::function<bool(const InventoryCharacterCard&)>& wanted) {
        const auto& cards = GameData::Save().inventory->characterCards;
        // Null entries are skipped, so `wanted` can dereference freely; no match gives an empty
        // Ref.
        for (auto it = cards.begin(); it != cards.end(); ++it)
            if (it->second && wanted(*it->second)) return it->second;
        return {};
    }
};

}  // namespace Velkar::Testing
