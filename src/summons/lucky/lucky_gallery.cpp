/*
 * Registers the lucky spin scene and its reward popup with the gallery, each with a base picture
 * and named states. The spin states drive the live popup through PopupLuckySpin::Instance(), by
 * the calls its own buttons make, so the scene has to be open before they show anything. The
 * reward pictures need no spin: they build their data from a fixed slice table.
 */
#include "summons/lucky/lucky_gallery.h"

#include "engine/task/wait.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "summons/lucky/lucky_spin_rules.h"
#include "summons/lucky/popup_lucky_spin.h"

namespace Velkar {

namespace {

constexpr double kSettleMs = 400;

PopupLuckySpin* Spin() {
    return PopupLuckySpin::Instance();
}

// The picture is taken two seconds after a state is set, and ten spins wind up for a second and
// gather their slices for one more: started a little late, the wheel is caught turning, its
// slices on their way to the middle, before the claim takes over.
Engine::Task<> SpinLater() {
    constexpr double kStartMs = 600;
    co_await Engine::Delay(kStartMs);
    if (Spin() != nullptr) Spin()->RotateTenReward();
}

// The task object is static so that it outlives this function, which returns at once; waiting for
// the spin here would hold back the end of the state and with it the picture.
Engine::Task<> ShowSpinning() {
    static Engine::Task<> spin;
    spin = SpinLater();
    co_return;
}

Engine::Task<> ShowClaimable() {
    if (Spin() == nullptr) co_return;
    // A spin already under way is used as it stands, since RotateTenReward ignores a second start.
    if (!Spin()->IsSpinReward()) {
        Spin()->TurnOffPopup();
        Spin()->RotateTenReward();
    }
    co_await Engine::WaitUntil([] { return Spin()->ClaimReady(); });
    co_await Engine::Delay(200);
}

Engine::Task<> ShowPanel(int panel) {
    if (Spin() == nullptr) co_return;
    if (panel == 0) Spin()->ShowPopupRule();
    if (panel == 1) Spin()->ShowPopupProbability();
    if (panel == 2) {
        Spin()->ShowPopupChooseHero();
        const auto& legends = Spin()->Legends();
        // Clicks the second and fourth cards as a tap would, which fills both picks; a shorter
        // list gets fewer.
        for (std::size_t i : {std::size_t{1}, std::size_t{3}}) {
            if (i < legends.size()) legends[i]->OnButtonClicked();
        }
    }
    co_await Engine::Delay(kSettleMs);
}

Engine::Task<> ShowRewards(int type) {
    auto data = std::make_shared<PopupLuckySpinReward::PopupRewardData>();
    data->type = type;
    const auto rows = LuckySpinRules::ParseSlices(R"([
        {"id": "1", "rewards": "CUR1-5000"}, {"id": "2", "rewards": "ITEM014-1"},
        {"id": "3", "rewards": "ITEM017-1"}, {"id": "4", "rewards": "ITEM015-1"},
        {"id": "5", "rewards": "ITEM020-2"}, {"id": "6", "rewards": "CUR6-10000"},
        {"id": "7", "rewards": "ITEM016-2"}, {"id": "8", "rewards": "ITEM018-1"},
        {"id": "9", "rewards": "ITEM019-2"}, {"id": "10", "rewards": "ITEM023-2"}])");
    // Index 6 is the row of id 7, so the single picture shows ITEM016 with 107; the ten picture
    // runs from CUR1 with 101 to ITEM023 with 1010.
    data->DictRewardItems = type == 1 ? LuckySpinRules::OneSpinReward(rows.at(6))
                                      : LuckySpinRules::TenSpinRewards(rows);
    co_await SceneManager::Instance().Popup(std::string(PopupLuckySpinReward::kScene), data);
}

}  // namespace

void AddLuckySpinGallery(Gallery& gallery) {
    const std::string spin(PopupLuckySpin::kScene);
    gallery.Add(spin, [] {
        return SceneManager::Instance().AsyncView(std::string(PopupLuckySpin::kScene), true);
    });
    gallery.AddState(spin, "rules", [] { return ShowPanel(0); });
    gallery.AddState(spin, "rates", [] { return ShowPanel(1); });
    gallery.AddState(spin, "heroes", [] { return ShowPanel(2); });
    gallery.AddState(spin, "spinning", [] {
        if (Spin()) Spin()->TurnOffPopup();
        return ShowSpinning();
    });
    gallery.AddState(spin, "claim", [] { return ShowClaimable(); });
    const std::string reward(PopupLuckySpinReward::kScene);
    gallery.Add(reward, [] { return ShowRewards(1); });
    gallery.AddState(reward, "ten", [] {
        SceneManager::Instance().Close(PopupLuckySpinReward::kScene);
        return ShowRewards(LuckySpinRules::kNumberOfReward);
    });
}

}  // namespace Velkar
