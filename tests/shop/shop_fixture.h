// The shop's flow tests start alike: the veteran at home with the store ready, the shop screen
// opened as a menu opens it and waited for until its ships have arrived.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/game.h"
#include "core/save/user_save_utilities.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_system.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "shop/purchase/iap_manager.h"
#include "shop/screen/scene_iap.h"
#include "tests/support/game_fixture.h"
#include "tests/support/left_column.h"

namespace Velkar::Testing {

class ShopFixture : public GameFixture {
protected:
    void ReachHome(std::string save = "veteran") {
        UseSave(std::move(save));
        Start();
        ASSERT_TRUE(RunUntil([] {
            auto* manager = SceneManager::TryInstance();
            return manager != nullptr && manager->Find("s_overlay_menu") != nullptr &&
                   !manager->ActiveShield() && IAPManager::Instance().IsInitialized();
        }));
        Wait("s_idle_menu");
        // The loading screen fades out over the home screen first.
        ASSERT_TRUE(
            RunUntil([this] { return Tree().find("mainCanvasGroup") == std::string::npos; }));
    }

    static std::string TopScene() {
        const Controller* top = SceneManager::Instance().Top();
        return top ? top->SceneName() : std::string();
    }

    static bool Settled() {
        SceneIAP* shop = SceneIAP::Instance();
        return shop && shop->ShipRespone() && !shop->IsRefreshing() &&
               !SceneManager::Instance().ActiveShield();
    }

    void OpenShop(std::shared_ptr<SceneIAPData> data = nullptr) {
        (void)SceneManager::Instance().AsyncView(std::string(SceneIAP::kScene), true, data);
        ASSERT_TRUE(RunUntil([] { return Settled() && TopScene() == SceneIAP::kScene; }));
        RunFor(500);
    }

    // The shop on one tab of one ship, with the tab's cells drawn.
    void OpenShop(MerchantShipType ship, ShopType tab) {
        auto data = std::make_shared<SceneIAPData>();
        data->openShipType = ship;
        data->openShopType = tab;
        OpenShop(data);
        RunFor(300);
    }

    // From home, the player scrolls the left column until `button` can be touched.
    void ScrollLeftColumnTo(std::string_view button) {
        Testing::ScrollLeftColumnTo(Driver(), Client(), button);
    }

    // Closes the reward popups of a grant.
    void CloseRewards() {
        ASSERT_TRUE(RunUntil([] {
            return TopScene() == "s_popupReward" && !SceneManager::Instance().ActiveShield();
        }));
        while (TopScene() == "s_popupReward") {
            Back();
            RunFor(300);
        }
    }

    static User& Save() { return *ServerManager::Instance().SaveData; }
    static float Held(std::string_view item) {
        return UserSaveUtilities::GetItemAmount(Save(), item);
    }
};

}  // namespace Velkar::Testing
