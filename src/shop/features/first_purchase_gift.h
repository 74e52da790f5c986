// The first-purchase gift: a player who has never paid is invited to a first purchase; once one
// is made, the same screen claims a one-time gift. A small per-user store arms the invitation
// after certain victories, with the speech line the screen then shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/local/local_data.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct ConfigAll;
struct User;

class FirstPurchaseGiftLocalData : public LocalData<FirstPurchaseGiftLocalData> {
public:
    static constexpr std::string_view KEY_SHADOW = "shadow";
    static constexpr std::string_view KEY_ARENA = "arena";
    static constexpr std::string_view KEY_WINARENA = "winArema";
    static constexpr std::string_view KEY_CURRENT_LOCAL_KEY = "local_key";
    static constexpr std::string_view KEY_CURRENT_LOCAL_PARAM = "local_param";
    static constexpr std::string_view LOCAL_KEY_STAGE = "STRING_1ST_PURCHASE_STAGE_TEXT";
    static constexpr std::string_view LOCAL_KEY_FLOOR = "STRING_1ST_PURCHASE_FLOOR_TEXT";
    static constexpr std::string_view LOCAL_KEY_RANK = "STRING_1ST_PURCHASE_RANK_TEXT";
    static constexpr std::string_view LOCAL_KEY_BOSS = "STRING_1ST_PURCHASE_BOSS_TEXT";
    static constexpr std::string_view LOCAL_KEY_DEFAULT = "STRING_1ST_PURCHASE_NORMAL_TEXT";
    static constexpr std::string_view LOCAL_KEY_CLAIM = "STRING_1ST_PURCHASE_CLAIM";
    static constexpr int kFirstStage = 2021;
    static constexpr int kFirstFloor = 20;
    static constexpr int kArenaWinsToArm = 3;

    std::string DataName() const override { return "firstPurchaseGift"; }
    void OnStart() override;

    bool CheckShowAfterWinCampagin(int winCampaign);
    bool CheckShowAfterWinPvp();
    bool CheckShowAfterWinTower(int floor);
    bool CheckShowAfterWinDungeon();
    std::string NextLocalText(bool isBought) const;

    // Armed for the overlay menu's next check; memory only.
    bool ShowInNext = false;

    // The stored values, for the developer panel and tests.
    int AmountWinPvp() const { return amountWinPvp; }
    const std::string& CurrentLocalKey() const { return currentLocalKey; }
    const std::string& CurrentLocalParams() const { return currentLocalParams; }

    // Whether the player ever paid real money: the record's flag when set, else older records'
    // traces of a paid bundle, the piggy bank, a trigger offer or the hero journey.
    static bool IsBought(const User& save, const ConfigAll& config);
    // The gift without VIP points; empty without its record.
    static std::vector<Item> Gift(const ConfigAll& config);

private:
    static bool CommonCondition();
    bool Arm(std::string_view key, std::string params);
    static std::int64_t NextDayStart(std::int64_t now);

    int amountWinPvp = 0;
    std::int64_t nextTimeRefreshPvp = 0;
    std::int64_t nextTimeRefreshShadowHunt = 0;
    std::string currentLocalKey;
    std::string currentLocalParams;
};

class FirstPurchaseGiftScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_firstPurchaseGift";
    static constexpr std::string_view REWARD_CHARACTER_ID = "LB06";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;

    Engine::Task<> OnClickOk();
    Engine::Task<> OnClickRewardItem(std::string itemId);
    bool IsBoughtShown() const { return isBought; }
    const std::vector<std::shared_ptr<AllItemView>>& Cells() const { return itemPool; }

protected:
    void OnAwake() override;

private:
    void Refresh();

    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::UiImage, heroRaceImage);
    VELKAR_BIND(Engine::Label, talkText);
    VELKAR_BIND(AllItemView, itemPrefab);
    VELKAR_BIND(Button, okButton);
    VELKAR_BIND(Engine::Label, okText);
    VELKAR_BIND(Button, backgroundButton);
    VELKAR_BIND(Button, closeButton);

    bool isBought = false;
    std::vector<Item> rewards;
    std::vector<std::shared_ptr<AllItemView>> itemPool;
};

}  // namespace Velkar
