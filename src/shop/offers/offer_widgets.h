// Small parts around the trigger offers: the home screen's offer button, a countdown button for
// one offer, a reward cell of an offer, and the simple offer screen "s_SpecialOffer" with its
// picture panel.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"

namespace Velkar {

// The home screen's offer button: one of the player's live trigger offers at a time, another one
// every few seconds, with the offer's countdown, or its title when it never ends.
class SpecialOfferButton : public Engine::Component {
public:
    VELKAR_CLONE(SpecialOfferButton)
    static constexpr double kTimeChangeOffer = 5;  // seconds between two switches
    static constexpr std::string_view kFeature = "triggerConfig";

    // Collects the live offers and shows one of them; the home screen calls it as it starts.
    void StartCycle();
    // Counts down to the next switch and redraws the label. The home screen ticks it, since the
    // button is hidden whenever no offer is on and must still come back at a switch.
    void Tick(double seconds);
    const std::string& CurrentOffer() const { return curentOffer; }
    bool Shown() const { return GetNode()->ActiveSelf(); }
    const std::string& Label() const { return txtSpecialEventName->Text(); }

    double timeChangeOffer = kTimeChangeOffer;

private:
    void Switch();
    void DrawLabel();

    VELKAR_BIND(Engine::UiImage, imgThumnail);
    VELKAR_BIND(Engine::Label, txtSpecialEventName);
    VELKAR_BIND(Engine::Node, rootText);
    double timeCountUpdate = 0;
    std::string curentOffer;
    std::int64_t currentEndTime = 0;
    std::vector<std::string> listOfferName;
};

class TriggerOfferButton : public Engine::Component {
public:
    VELKAR_CLONE(TriggerOfferButton)
    void InitData(const std::string& idOffer);
    // Hours, minutes and seconds of the time left; whole days are not shown.
    static std::string TimeLimit(std::int64_t leftMs);
    const std::string& Text() const { return txtTimeLimit->Text(); }

private:
    Engine::Task<> Countdown();

    VELKAR_BIND(Engine::Button, btnTriggerOffer);
    VELKAR_BIND(Engine::Label, txtTimeLimit);
    std::string offerConfigId;
    std::int64_t endTime = 0;
};

class TriggerOfferItem : public Engine::Component {
public:
    VELKAR_CLONE(TriggerOfferItem)
    void SetDataItem(const std::string& itemId, float itemValue);
    void HighlightSelectableItem(bool isHighlight);
    const std::string& SelectableId() const { return selectableId; }

private:
    VELKAR_BIND(Engine::Node, inventoryItem);
    VELKAR_BIND(Engine::Node, imgBorder);
    std::string selectableId;
};

class SpecialOfferPanel : public Engine::Component {
public:
    VELKAR_CLONE(SpecialOfferPanel)
    void InitSpecialOfferPanel(const std::string& offerID);
    const std::string& Title() const { return txtTitle->Text(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::UiImage, bigImage);
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::Label, txtContent);
    VELKAR_BIND(Engine::Label, txtTag);
    VELKAR_BIND(Engine::Button, btnBuyOffer);
    std::string currentOffer;
};

class SceneSpecialOffer : public Controller {
public:
    static constexpr std::string_view kScene = "s_SpecialOffer";

    class SpecialOfferData : public Data {
    public:
        std::string idOffer;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    // Opens any screen as a view with the open-data, shown at once.
    static void OpenScene(std::string sceneName, bool fullScene, std::shared_ptr<Data> data);

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Node, specialOfferPanel);
    std::shared_ptr<SpecialOfferData> data;
};

}  // namespace Velkar
