// The leader's guild settings "s_popupGuildSetting" (name for a fee, emblem, region, approval,
// minimum applicant level, recruit text), the region chooser "s_popupGuildSelectRegion" and
// the level tooltip "s_tooltipGuildLevelInfo".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"

namespace Velkar {

// Keeps the settings being edited in one InternalData value that the tap and edit handlers can
// reach as members. Other code reads it through Edited() and gets no way to write to it.
class PopupGuildSetting : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupGuildSetting";
    // The minimum applicant level moves in steps of ten within these bounds.
    static constexpr int kLevelStep = 10;
    // Equals the default of limitLevel in InternalData, so a fresh value already lies within the
    // bounds. Steps of 10 from 10 to 100 give ten possible levels: 10, 20, 30 and so on up to 100.
    // Floor, ceiling and default must stay on the same grid of steps if one of them changes.
    static constexpr int kLevelFloor = 10;
    static constexpr int kLevelCeiling = 100;

    struct InternalData {
        std::string name;
        bool verify = false;
        int limitLevel = 10;
        std::string regionName;
        int avatarId = 1;
        int guildLevel = 1;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void Refresh();
    void OnEndEditName(const std::string& text);
    void OnTapLeftVerify();
    void OnTapRightVerify();
    void OnTapLeftLimitLevel();
    void OnTapRightLimitLevel();
    Engine::Task<> OnTapButtonChangeAvatar();
    Engine::Task<> OnTapRegion();
    Engine::Task<> OnTapConfirm();

    // Hands out a reference to the live member, not a copy: later edits show through it, and it
    // must not be kept beyond the life of the popup.
    const InternalData& Edited() const { return internalData; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::UiImage, avatarImage);
    VELKAR_BIND(Engine::TextField, nameInput);
    VELKAR_BIND(Engine::Button, changeAvatarButton);
    VELKAR_BIND(Engine::Button, regionButton);
    VELKAR_BIND(Engine::Label, regionNameText);
    VELKAR_BIND(Engine::Label, typeVerificationText);
    VELKAR_BIND(Engine::Button, leftVerifyButton);
    VELKAR_BIND(Engine::Button, rightVerifyButton);
    VELKAR_BIND(Engine::Label, minLevelText);
    VELKAR_BIND(Engine::Button, leftLimitLevelButton);
    VELKAR_BIND(Engine::Button, rightLimitLevelButton);
    VELKAR_BIND(Engine::TextField, recruitmentText);
    VELKAR_BIND(Engine::Button, cancelButton);
    VELKAR_BIND(Engine::Button, confirmButton);

    InternalData internalData;
};

// One region of the chooser.
class GuildChooseRegionItem : public Engine::Component {
public:
    VELKAR_CLONE(GuildChooseRegionItem)
    void Init(std::string region, bool chosen, std::function<void(std::string)> onChoose);
    const std::string& Region() const { return currentRegion; }
    // The active state of choosingPanel is the record of the choice; the row keeps no separate
    // flag. Code that switches the panel on or off therefore also changes this answer.
    bool Chosen() const { return choosingPanel->ActiveSelf(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, choosingPanel);
    VELKAR_BIND(Engine::Button, clickButton);
    VELKAR_BIND(Engine::Label, regionText);
    VELKAR_BIND(Engine::UiImage, regionFlag);

    // Has the same shape as PopupGuildSelectRegion::OnTap, taking the region name by value. It is
    // empty until assigned, and calling an empty std::function throws std::bad_function_call.
    std::function<void(std::string)> OnChoose;
    std::string currentRegion;
};

// The region goes in through ViewData and comes out through ReturnData, while currentRegion holds
// the popup's own state in between.
class PopupGuildSelectRegion : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupGuildSelectRegion";

    class ViewData : public Data {
    public:
        std::string currentRegion;
    };
    class ReturnData : public ReturnedData {
    public:
        std::string newRegion;
    };

    std::string SceneName() const override { return std::string(kScene); }
    // Shares the one returnData object of this popup, so a caller that holds the result can still
    // read it after the popup is gone.
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnData; }
    void OnActive(std::shared_ptr<Data> data) override;
    void Refresh();
    void OnTap(std::string name);
    void OnTapConfirm();
    const std::vector<std::shared_ptr<GuildChooseRegionItem>>& Rows() const { return rows; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(GuildChooseRegionItem, regionTemplate);

    std::string currentRegion;
    std::vector<std::shared_ptr<GuildChooseRegionItem>> rows;
    // Created together with the popup, so there is an object to return even before a region is
    // tapped; newRegion is an empty string until something is written to it.
    std::shared_ptr<ReturnData> returnData = std::make_shared<ReturnData>();
};

// What the next guild level brings: more members, or that the guild is at the top.
class ToolTipGuildLevelInfo : public Controller {
public:
    static constexpr std::string_view kScene = "s_tooltipGuildLevelInfo";

    struct InternalData {
        int plusMemberLimit = 0;
        bool maxLevel = false;
    };
    // What a guild of `level` gains at the next level.
    static InternalData ForLevel(int level);
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    // The text for a guild of `level`.
    static std::string LevelText(int level);

protected:
    void OnAwake() override;

private:
    Engine::Task<> Appear();

    VELKAR_BIND(Engine::Label, mainText);
    VELKAR_BIND(Engine::Button, btnClose);
};

}  // namespace Velkar
