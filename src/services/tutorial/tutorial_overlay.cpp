// The visible side of the tutorials: the overlay, raised controls, the message box, the hands.
#include "services/tutorial/tutorial_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/input/pointer_target.h"
#include "screens/sound/sound_manager.h"
#include "widgets/controls/button_long_press.h"

namespace Velkar {
namespace {

constexpr float kMessageBoxFadeSeconds = 0.25f;
constexpr float kDragMoveSeconds = 0.9f;
constexpr float kDragDelaySeconds = 0.4f;
constexpr float kMessageBoxClearance = 150;
// The gap between a popup window and the box placed below it.
constexpr float kWindowClearance = 24;
// How long a raised control of a feature step may stay off the screen before the step is
// taken back.
constexpr double kControlAwaySeconds = 1.0;
constexpr std::string_view kSupportButton = "btnSupport";

// Stands in front of a control's own listener while the control is raised; once the overlay
// lets go it only passes the call on, and it is replaced by the original a frame later, so a
// listener is never destroyed while it runs.
struct ClickRelay {
    std::function<void()> original;
    std::weak_ptr<TutorialManager> overlay;
    std::shared_ptr<bool> armed;
    bool hold = false;
    void operator()() const {
        auto keep = original;
        auto target = overlay.lock();
        auto live = armed;
        if (keep) keep();
        if (!target || !*live) return;
        if (hold) {
            target->OnHighlightObjectHold();
        } else {
            target->OnHighlightObjectClicked();
        }
    }
};

struct ToggleRelay {
    std::function<void(bool)> original;
    std::weak_ptr<TutorialManager> overlay;
    std::shared_ptr<bool> armed;
    void operator()(bool isOn) const {
        auto keep = original;
        auto target = overlay.lock();
        auto live = armed;
        if (keep) keep(isOn);
        if (target && *live) target->OnHighlightToggleChanged(isOn);
    }
};

// A raised tab of a tab bar answers when the bar chooses it.
struct TabRelay {
    std::function<void(int)> original;
    std::weak_ptr<TutorialManager> overlay;
    std::shared_ptr<bool> armed;
    int index = -1;
    void operator()(int chosen) const {
        auto keep = original;
        auto target = overlay.lock();
        auto live = armed;
        if (keep) keep(chosen);
        if (target && *live && chosen == index) target->OnHighlightToggleChanged(true);
    }
};

// The bar of a tab and the tab's place in it.
std::pair<std::shared_ptr<Engine::Tabs>, int> BarOf(const Engine::Node& control) {
    auto tab = control.Get<Engine::Tab>();
    const Engine::Node* parent = control.Parent();
    auto bar = tab && parent ? parent->Get<Engine::Tabs>() : nullptr;
    if (!bar) return {nullptr, -1};
    const auto list = bar->TabList();
    const auto found = std::find(list.begin(), list.end(), tab.get());
    if (found == list.end()) return {nullptr, -1};
    return {bar, int(found - list.begin())};
}

template <class Relay, class Function>
void Restore(Function& slot) {
    if (const Relay* relay = slot.template target<Relay>()) {
        *relay->armed = false;
        Function original = relay->original;
        slot = std::move(original);
    }
}

// A plain button with nothing inside that covers the whole of its parent is only the touch area
// of that card: the card is what the player must see above the dark ground.
Engine::Node* LookUnder(Engine::Node& control) {
    const auto button = control.Get<Engine::Button>();
    Engine::Node* card = control.Parent();
    if (!button || button->StyleName() != "plain" || !control.Children().empty() || !card)
        return nullptr;
    const auto area = control.Get<Engine::RectTransform>();
    const auto look = card->Get<Engine::RectTransform>();
    if (!area || !look) return nullptr;
    const glm::vec2 gap = area->Size() - look->Size();
    return std::abs(gap.x) < 1 && std::abs(gap.y) < 1 ? card : nullptr;
}

// The popup window that holds a control, if any.
const Engine::Node* WindowOf(const Engine::Node& control) {
    for (const Engine::Node* at = control.Parent(); at; at = at->Parent()) {
        if (const auto panel = at->Get<Engine::Panel>(); panel && panel->styleName == "window")
            return at;
    }
    return nullptr;
}

Engine::CanvasGroup& GroupOf(Engine::Node& node) {
    if (auto group = node.Get<Engine::CanvasGroup>()) return *group;
    return *node.Add<Engine::CanvasGroup>();
}

}  // namespace

void TutorialManager::OnAwake() {
    // The hands point at a raised control from above it, never from under it.
    if (Engine::UiSystem* ui = Engine::UiSystem::TryCurrent()) {
        ui->Lift(*highlightIndicator, kSortOrder + 2);
        ui->Lift(*dragDropIndicator, kSortOrder + 2);
    }
    auto handlers = graphicRaycat->Add<Engine::PointerHandlers>();
    handlers->onClick = [weak = std::weak_ptr<TutorialManager>(Self<TutorialManager>())](
                            const Engine::PointerEvent&) {
        if (auto manager = weak.lock()) manager->OnNextMessageClicked();
    };
    // The S key of a keyboard asks for the campaign reminder at once.
    if (Engine::UiSystem* ui = Engine::UiSystem::TryCurrent()) {
        letterConnection = ui->LetterKeyPressed().Connect(
            [weak = std::weak_ptr<TutorialManager>(Self<TutorialManager>())](char letter) {
                if (auto manager = weak.lock(); manager && letter == 's')
                    manager->SetRemindTutorial();
            });
    }
}

void TutorialManager::HideOverlayAtStart() {
    messageAlpha = 0;
    messageFadeDirection = 0;
    rootAlpha = 0;
    DeactivateOverlay();
    highlightIndicator->SetActive(false);
    dragDropIndicator->SetActive(false);
    if (auto* rect = messageBox->Get<Engine::RectTransform>().get()) {
        originalMessageBoxPos = rect->AnchoredPosition();
    }
    if (auto* rect = parrentAvatar->Get<Engine::RectTransform>().get()) {
        originalAvatarPos = rect->AnchoredPosition();
    }
    Update();
}

void TutorialManager::ActivateOverlay() {
    overlayActive = true;
    rootNode->SetActive(true);
}

void TutorialManager::DeactivateOverlay() {
    overlayActive = false;
    rootNode->SetActive(false);
    highlightIndicator->SetActive(false);
}

bool TutorialManager::InputCatcherOn() const {
    auto graphic = graphicRaycat->Get<Engine::Graphic>();
    return overlayActive && graphic && graphic->raycastTarget;
}

void TutorialManager::SetInputCatcher(bool on) {
    if (auto graphic = graphicRaycat->Get<Engine::Graphic>()) graphic->raycastTarget = on;
}

void TutorialManager::ApplyBackground() {
    if (auto graphic = backgroundImage->Get<Engine::Graphic>()) {
        graphic->colour.a = currentBackgroundAlpha;
    }
}

float TutorialManager::MessageBoxOffset() const {
    auto rect = messageBox->Get<Engine::RectTransform>();
    return rect ? rect->AnchoredPosition().y - originalMessageBoxPos.y : 0;
}

void TutorialManager::ResetMessageBoxPlace() {
    if (auto rect = messageBox->Get<Engine::RectTransform>()) {
        rect->SetAnchoredPosition(originalMessageBoxPos);
    }
    if (auto rect = parrentAvatar->Get<Engine::RectTransform>()) {
        rect->SetAnchoredPosition(originalAvatarPos);
    }
}

void TutorialManager::SetMessage(const TutorialMessageConfig& messageConfig) {
    SetMessage(messageConfig.Message, messageConfig.CharacterId, messageConfig.AvatarPosition);
}

void TutorialManager::SetMessage(const std::string& keyText, const std::string& characterId,
                                 int position) {
    shownMessageKey = keyText;
    if (keyText.empty()) {
        messageText->SetText("");
    } else {
        messageText->SetTextKey(keyText);
    }
    messageBox->SetActive(!keyText.empty());
    // The portraits come back a frame later, so a change of speaker reads as one.
    parrentAvatar->SetActive(false);
    portraitReturn = true;
    const bool left = position == Position_Left;
    Engine::UiImage& shown = left ? *leftAvatarImage : *rightAvatarImage;
    Engine::UiImage& other = left ? *rightAvatarImage : *leftAvatarImage;
    shown.SetSprite(characterId);
    shown.colour = {1, 1, 1, 1};
    other.colour = {1, 1, 1, 0};
    lastSpeaker = characterId;
}

void TutorialManager::SetVisible(bool visible) {
    if (!overlayActive) {
        LogDebug(Engine::LogChannel::General, "the tutorial overlay is not active");
        return;
    }
    if (visible) {
        messageAlpha = 0;
        messageFadeDirection = 1;
        rootAlpha = 1;
        ApplyBackground();
        Update();
    } else {
        messageFadeDirection = -1;
        DeactivateOverlay();
    }
}

void TutorialManager::ShowOpaqueWithoutControl() {
    highlightIndicator->SetActive(false);
    dragDropIndicator->SetActive(false);
    rootAlpha = 1;
    Update();
}

// ---- Raising a control ------------------------------------------------------------------------

void TutorialManager::ShowHighlightObject(Engine::Node& originalHighlightObject) {
    SetInputCatcher(true);
    ActivateOverlay();
    auto control = originalHighlightObject.Self<Engine::Node>();
    if (Engine::Node* look = LookUnder(*control); look && look->Get<Engine::RectTransform>()) {
        Engine::UiSystem::Current().Lift(*look, kSortOrder + 1);
        raisedLook = look->Self<Engine::Node>();
    }
    // Lifted after its card, so that the touch area stays on top of it.
    Engine::UiSystem::Current().Lift(*control, kSortOrder + 1);
    highlightObject = control;
    const bool supported =
        control->Get<Engine::Button>() || control->Get<Engine::Toggle>() || BarOf(*control).first;
    if (!supported) {
        LogError(Engine::LogChannel::General,
                 "<b>Tutorial</b>: Highlight object is not correct type");
        // Nothing could answer the step through it: lower it and let touches through.
        LowerControl(*control);
        highlightObject.reset();
        SetInputCatcher(false);
        return;
    }
    AttachListeners(*control);
    auto rect = control->Get<Engine::RectTransform>();
    if (!rect || !rect->GetCanvas()) {
        LogError(Engine::LogChannel::General, "Null parent canvas? {}", control->Name());
        return;
    }
    highlightIndicator->SetActive(false);
    PointAt(*control);
    // While the drag hint runs, its own hand is the only one.
    highlightIndicator->SetActive(!dragActive);
    PlaceAfterFrame(control);
}

Engine::Task<> TutorialManager::PlaceAfterFrame(std::weak_ptr<Engine::Node> control) {
    co_await Engine::NextFrame();
    auto target = control.lock();
    if (!target || highlightObject.lock() != target) co_return;
    AlignMessageBox(*target);
    PointAt(*target);
    rootAlpha = 1;
    Update();
}

void TutorialManager::AttachListeners(Engine::Node& control) {
    auto self = std::weak_ptr<TutorialManager>(Self<TutorialManager>());
    if (auto button = control.Get<Engine::Button>()) {
        Restore<ClickRelay>(button->onClick);
        button->onClick = ClickRelay{button->onClick, self, std::make_shared<bool>(true)};
        if (auto longPress = std::dynamic_pointer_cast<ButtonLongPress>(button)) {
            Restore<ClickRelay>(longPress->OnHold);
            longPress->OnHold = ClickRelay{longPress->OnHold, self, std::make_shared<bool>(true),
                                           /*hold=*/true};
        }
    } else if (auto toggle = control.Get<Engine::Toggle>()) {
        Restore<ToggleRelay>(toggle->onValueChanged);
        toggle->onValueChanged =
            ToggleRelay{toggle->onValueChanged, self, std::make_shared<bool>(true)};
    } else if (auto [bar, index] = BarOf(control); bar) {
        Restore<TabRelay>(bar->onTabChanged);
        bar->onTabChanged = TabRelay{bar->onTabChanged, self, std::make_shared<bool>(true), index};
        // A raised tab that is already chosen answers the tap that chooses it again: else the
        // player could not get past a step that points at the tab on show.
        Restore<TabRelay>(bar->onTabReselected);
        bar->onTabReselected =
            TabRelay{bar->onTabReselected, self, std::make_shared<bool>(true), index};
    }
}

void TutorialManager::DetachListeners(Engine::Node& control) {
    // A destroyed control dropped its parts and their listeners with them.
    if (control.IsDestroyed()) return;
    // Disarmed at once; the original listener is put back on the next frame.
    auto disarm = [](auto& slot, auto relayType) {
        using Relay = decltype(relayType);
        if (const Relay* relay = slot.template target<Relay>()) *relay->armed = false;
    };
    auto button = control.Get<Engine::Button>();
    auto toggle = control.Get<Engine::Toggle>();
    auto bar = BarOf(control).first;
    if (button) {
        disarm(button->onClick, ClickRelay{});
        if (auto longPress = std::dynamic_pointer_cast<ButtonLongPress>(button)) {
            disarm(longPress->OnHold, ClickRelay{});
        }
    } else if (toggle) {
        disarm(toggle->onValueChanged, ToggleRelay{});
    } else if (bar) {
        disarm(bar->onTabChanged, TabRelay{});
        disarm(bar->onTabReselected, TabRelay{});
    } else {
        LogError(Engine::LogChannel::General,
                 "<b>Tutorial</b>: Not supported type for pressed type");
        return;
    }
    std::weak_ptr<Engine::Node> weak = control.Self<Engine::Node>();
    Engine::Loop::Current().Post([weak] {
        auto node = weak.lock();
        if (!node) return;
        if (auto held = node->Get<Engine::Button>()) {
            Restore<ClickRelay>(held->onClick);
            if (auto longPress = std::dynamic_pointer_cast<ButtonLongPress>(held)) {
                Restore<ClickRelay>(longPress->OnHold);
            }
        } else if (auto heldToggle = node->Get<Engine::Toggle>()) {
            Restore<ToggleRelay>(heldToggle->onValueChanged);
        } else if (auto heldBar = BarOf(*node).first) {
            Restore<TabRelay>(heldBar->onTabChanged);
            Restore<TabRelay>(heldBar->onTabReselected);
        }
    });
}

void TutorialManager::LowerControl(Engine::Node& control) {
    auto* ui = Engine::UiSystem::TryCurrent();
    if (!ui) return;
    ui->Unlift(control);
    if (const auto look = raisedLook.lock(); look && look.get() == control.Parent()) {
        ui->Unlift(*look);
        raisedLook.reset();
    }
}

void TutorialManager::RemoveHightlight(Engine::Node& originalHighlightObject) {
    LowerControl(originalHighlightObject);
    // A lowered control no longer waits for an answer, so later steps do not wait on it.
    if (highlightObject.lock().get() == &originalHighlightObject) {
        DetachListeners(originalHighlightObject);
        highlightObject.reset();
        shownIntroStep.reset();
    }
    highlightIndicator->SetActive(false);
    rootAlpha = 0;
    if (overlayActive) SetVisible(false);
}

void TutorialManager::ShowHightlightAreas(const std::vector<Engine::Node*>& areas) {
    for (Engine::Node* area : areas) {
        Engine::UiSystem::Current().Lift(*area, kSortOrder + 1);
        highlightObjects.push_back(area->Self<Engine::Node>());
    }
}

void TutorialManager::RemoveHighlightAreas() {
    for (const auto& area : highlightObjects) {
        if (auto node = area.lock()) LowerControl(*node);
    }
    highlightObjects.clear();
}

void TutorialManager::PointAt(const Engine::Node& control) {
    const glm::vec3 centre = OverlayPointOf(control);
    if (auto rect = highlightIndicator->Get<Engine::RectTransform>()) {
        rect->SetAnchoredPosition({centre.x, centre.y});
    }
}

glm::vec3 TutorialManager::OverlayPointOf(const Engine::Node& node) const {
    auto rect = node.Get<Engine::RectTransform>();
    auto* ui = Engine::UiSystem::TryCurrent();
    auto own = GetNode()->Get<Engine::Canvas>();
    if (!rect || !ui || !own) return glm::vec3(0);
    const glm::vec2 pixels = ui->ScreenPointOf(*rect);
    const float scale = std::max(own->ScaleFactor(), 0.0001f);
    return {pixels.x / scale, pixels.y / scale, 0};
}

void TutorialManager::AlignMessageBox(const Engine::Node& target) {
    ResetMessageBoxPlace();
    auto* ui = Engine::UiSystem::TryCurrent();
    auto boxRect = messageBoxRect->Get<Engine::RectTransform>();
    auto targetRect = target.Get<Engine::RectTransform>();
    auto own = GetNode()->Get<Engine::Canvas>();
    auto boxPlace = messageBox->Get<Engine::RectTransform>();
    if (!ui || !boxRect || !targetRect || !own || !boxPlace) return;
    ui->ForceLayout(*GetNode());
    const float scale = std::max(own->ScaleFactor(), 0.0001f);
    const Engine::Rect box = ui->ScreenRectOf(*boxRect);
    const Engine::Rect aim = ui->ScreenRectOf(*targetRect);
    // A control in a popup window: the box stands below that window, clear of the news above
    // the window's buttons, where the screen has room for it.
    PlaceBelowWindow(target, box, scale);
    if (boxPlace->AnchoredPosition() != originalMessageBoxPos) {
        addPositionMessagePos = glm::vec3(0);
        return;
    }
    float move = 0;
    if (target.Name() == kSupportButton) {
        move = -kMessageBoxClearance;
    } else if (box.x < aim.Right() && aim.x < box.Right() && box.y < aim.Top() &&
               aim.y < box.Top()) {
        move = (aim.Top() - box.y) / scale + kMessageBoxClearance + addPositionMessagePos.y;
    }
    addPositionMessagePos = glm::vec3(0);
    // A control that fills most of the screen (the lobby's drag zone) would push the box past
    // the top edge: then the box goes below the control, and where neither side has room it
    // stays whole on the screen, over the control.
    // The speaker's portrait moves with the box, so both must stay on the screen.
    if (auto screen = GetNode()->Get<Engine::RectTransform>(); screen && move != 0) {
        const Engine::Rect overlay = ui->ScreenRectOf(*screen);
        float bottom = box.y;
        float top = box.Top();
        if (auto speaker = parrentAvatar->Get<Engine::RectTransform>()) {
            const Engine::Rect portrait = ui->ScreenRectOf(*speaker);
            bottom = std::min(bottom, portrait.y);
            top = std::max(top, portrait.Top());
        }
        const auto fits = [&](float offset) {
            return bottom + offset * scale >= overlay.y && top + offset * scale <= overlay.Top();
        };
        if (!fits(move)) {
            const float below = (aim.y - top) / scale - kMessageBoxClearance;
            const float lowest = (overlay.y - bottom) / scale;
            const float highest = std::max(lowest, (overlay.Top() - top) / scale);
            move = fits(below) ? below : std::clamp(move, lowest, highest);
        }
    }
    boxPlace->SetAnchoredPosition(originalMessageBoxPos + glm::vec2(0, move));
    if (auto speaker = parrentAvatar->Get<Engine::RectTransform>())
        speaker->SetAnchoredPosition(originalAvatarPos + glm::vec2(0, move));
}

void TutorialManager::PlaceBelowWindow(const Engine::Node& target, const Engine::Rect& box,
                                       float scale) {
    auto* ui = Engine::UiSystem::TryCurrent();
    const Engine::Node* window = WindowOf(target);
    const auto frame = window ? window->Get<Engine::RectTransform>() : nullptr;
    const auto screen = GetNode()->Get<Engine::RectTransform>();
    if (!ui || !frame || !screen) return;
    const Engine::Rect around = ui->ScreenRectOf(*frame);
    if (box.y >= around.Top() || box.Top() <= around.y) return;
    const float move = (around.y - box.Top()) / scale - kWindowClearance;
    const Engine::Rect overlay = ui->ScreenRectOf(*screen);
    if (box.y + move * scale < overlay.y) return;
    if (auto place = messageBox->Get<Engine::RectTransform>())
        place->SetAnchoredPosition(originalMessageBoxPos + glm::vec2(0, move));
    if (auto speaker = parrentAvatar->Get<Engine::RectTransform>())
        speaker->SetAnchoredPosition(originalAvatarPos + glm::vec2(0, move));
}

// ---- Answers ----------------------------------------------------------------------------------

bool TutorialManager::ReleaseHighlight() {
    auto control = highlightObject.lock();
    if (!control) return false;
    IgnoreHoldButtonAtNext = false;
    LowerControl(*control);
    RemoveHighlightAreas();
    highlightIndicator->SetActive(false);
    DetachListeners(*control);
    highlightObject.reset();
    shownIntroStep.reset();
    return true;
}

void TutorialManager::OnHighlightObjectClicked() {
    if (!ReleaseHighlight() || isTransitionRunning) return;
    if (simpleTutorialClick) {
        simpleTutorialClick = false;
        DeactivateOverlay();
    } else if (activeFeature == FeatureIntro) {
        StartTransition();
    } else {
        DeactivateOverlay();
        if (auto callback = std::exchange(onFeatureHighlightClicked, nullptr)) callback();
    }
}

void TutorialManager::OnHighlightObjectHold() {
    if (IgnoreHoldButtonAtNext) return;
    OnHighlightObjectClicked();
}

void TutorialManager::OnHighlightToggleChanged(bool) {
    if (!ReleaseHighlight() || isTransitionRunning) return;
    if (activeFeature == FeatureIntro) {
        StartTransition();
    } else {
        DeactivateOverlay();
        if (auto callback = std::exchange(onFeatureHighlightClicked, nullptr)) callback();
    }
}

void TutorialManager::OnNextMessageClicked() {
    if (activeFeature == FeatureIntro) {
        const TutorialMessageConfig* shown = ShownStep();
        if (!shown || isTransitionRunning || shown->WaitUserInput) return;
        SoundManager::PlayUi(UiClipId::UI_tap, this);
        StartTransition();
        return;
    }
    if (!highlightObject.expired()) return;
    auto callback = std::exchange(onFeatureHighlightClicked, nullptr);
    RemoveHighlightAreas();
    if (callback) callback();
    if (activeFeature.empty()) DeactivateOverlay();
}

// ---- Hints ------------------------------------------------------------------------------------

void TutorialManager::ShowHighLightOnly(Engine::Node* highlight, int position,
                                        const std::string& character, const std::string& keyText,
                                        float backgroundColor, bool canskip) {
    LogDebug(Engine::LogChannel::General, "tutorial hint {}", keyText);
    ActivateOverlay();
    isOnShowHighLightOnly = true;
    simpleTutorialClick = canskip;
    SetMessage(keyText, character, position);
    currentBackgroundAlpha = backgroundColor;
    if (highlight) {
        auto control = highlight->Self<Engine::Node>();
        const bool listed = std::any_of(
            listHilight.begin(), listHilight.end(),
            [&](const std::weak_ptr<Engine::Node>& held) { return held.lock() == control; });
        if (!listed) listHilight.push_back(control);
        ShowHighlightObject(*control);
    } else {
        ShowOpaqueWithoutControl();
    }
    SetInputCatcher(false);
    SetVisible(true);
    if (auto* ui = Engine::UiSystem::TryCurrent()) {
        pressConnection = ui->PointerPressed().Connect(
            [weak = std::weak_ptr<TutorialManager>(Self<TutorialManager>())](glm::vec2) {
                if (auto manager = weak.lock()) manager->OnAnyPress();
            });
    }
}

void TutorialManager::OnAnyPress() {
    if (isOnShowHighLightOnly) HideHighLightOnly();
}

void TutorialManager::HideHighLightOnly() {
    pressConnection = {};
    SetInputCatcher(true);
    DeactivateOverlay();
    isOnShowHighLightOnly = false;
    for (const auto& held : std::exchange(listHilight, {})) {
        if (auto control = held.lock()) RemoveHightlight(*control);
    }
}

void TutorialManager::ShowHandPointNotTurnOff(Engine::Node* highlight, int position,
                                              const std::string& character,
                                              const std::string& keyText, float backgroundColor,
                                              bool) {
    LogDebug(Engine::LogChannel::General, "tutorial hand {}", keyText);
    // A second pass pointing at the control the hand already points at asks for nothing new:
    // queued behind the first, it would raise the control again once the player tapped it,
    // over the screen that tap opened.
    if (highlight && simpleTutorialClick && highlightObject.lock().get() == highlight) return;
    ActivateOverlay();
    isOnShowHighLightOnly = false;
    std::weak_ptr<Engine::Node> control;
    if (highlight) control = highlight->Self<Engine::Node>();
    ShowHandPointAfterWait(control, position, character, keyText, backgroundColor);
}

Engine::Task<> TutorialManager::ShowHandPointAfterWait(std::weak_ptr<Engine::Node> control,
                                                       int position, std::string character,
                                                       std::string keyText, float backgroundColor) {
    const bool pointsAtControl = !control.expired();
    while (!highlightObject.expired()) co_await Engine::NextFrame();
    if (SessionOver()) co_return;
    const auto target = control.lock();
    // The control's screen closed while the hand waited (destroyed, the node may still be held,
    // inert): there is nothing left to point at, and the overlay would hold every touch.
    if (pointsAtControl && (!target || target->IsDestroyed())) {
        DeactivateOverlay();
        co_return;
    }
    simpleTutorialClick = true;
    SetMessage(keyText, character, position);
    currentBackgroundAlpha = backgroundColor;
    if (target) {
        ShowHighlightObject(*target);
    } else {
        ShowOpaqueWithoutControl();
    }
    SetInputCatcher(true);
    ActivateOverlay();
    SetVisible(true);
}

void TutorialManager::HideTutorialHandPoint() {
    DeactivateOverlay();
}

Engine::Task<> TutorialManager::DelayFrame(std::function<void()> callback) {
    while (!highlightObject.expired()) co_await Engine::NextFrame();
    if (SessionOver()) co_return;
    if (callback) callback();
}

void TutorialManager::SetDragDropIndicator(glm::vec3 startPos, glm::vec3 endPos) {
    highlightIndicator->SetActive(false);
    dragDropIndicator->SetActive(true);
    dragActive = true;
    dragStart = startPos;
    dragEnd = endPos;
    dragClock = 0;
    Update();
}

void TutorialManager::HideDragDropIndicator() {
    dragActive = false;
    dragDropIndicator->SetActive(false);
}

// ---- A feature step whose control left ------------------------------------------------------

void TutorialManager::WatchFeatureStep(double seconds) {
    if (!shownFeatureStep) return;
    const auto control = shownFeatureStep->control.lock();
    const auto raised = highlightObject.lock();
    if (control && raised != control) {
        // Answered, or another step took the overlay.
        shownFeatureStep.reset();
        return;
    }
    // A control destroyed with its screen (a restart, a refresh closing them all) stays held,
    // inert, by whoever keeps it: it is away for good.
    if (control && !control->IsDestroyed() && control->ActiveInHierarchy()) {
        controlAwaySeconds = 0;
        return;
    }
    if (!overlayActive) {
        shownFeatureStep.reset();
        return;
    }
    // A screen between two states hides its controls for a moment; only a control that stays
    // away leaves the player nothing to tap.
    controlAwaySeconds += seconds;
    if (controlAwaySeconds >= kControlAwaySeconds) WithdrawFeatureStep();
}

void TutorialManager::WithdrawFeatureStep() {
    const ShownFeatureStep step = *shownFeatureStep;
    shownFeatureStep.reset();
    controlAwaySeconds = 0;
    LogDebug(Engine::LogChannel::General, "tutorial step {}-{} is taken back: its control left",
             step.feature, step.index);
    if (const auto control = step.control.lock()) {
        LowerControl(*control);
        DetachListeners(*control);
    }
    highlightObject.reset();
    RemoveHighlightAreas();
    onFeatureHighlightClicked = nullptr;
    if (TriggerData* record = RecordOf(step.feature, step.stage);
        record && record->CurrentIndex == step.index + 1) {
        record->CurrentIndex = step.index;
    }
    activeFeature = step.feature;
    rootAlpha = 0;
    SetVisible(false);
}

// ---- An intro step whose control left ---------------------------------------------------------

void TutorialManager::WatchIntroStep(double seconds) {
    if (!shownIntroStep) return;
    if (!overlayActive || isTransitionRunning || currentStepIndex != shownIntroStep->index) {
        // Answered, paused or moved on.
        shownIntroStep.reset();
        return;
    }
    const auto control = shownIntroStep->control.lock();
    if (control && highlightObject.lock() != control) {
        shownIntroStep.reset();
        return;
    }
    if (control && !control->IsDestroyed() && control->ActiveInHierarchy()) {
        introControlAwaySeconds = 0;
        return;
    }
    introControlAwaySeconds += seconds;
    if (introControlAwaySeconds >= kControlAwaySeconds) WithdrawIntroStep();
}

void TutorialManager::WithdrawIntroStep() {
    const ShownIntroStep step = *shownIntroStep;
    shownIntroStep.reset();
    introControlAwaySeconds = 0;
    const TutorialMessageConfig* shown = ShownStep();
    LogDebug(Engine::LogChannel::General, "tutorial step {} is taken back: its control left",
             shown ? shown->PartId : 0);
    if (const auto control = step.control.lock()) {
        LowerControl(*control);
        DetachListeners(*control);
    }
    highlightObject.reset();
    RemoveHighlightAreas();
    HideDragDropIndicator();
    --currentStepIndex;
    // Before its first step the part starts again as it did, by the screen's quick check, which
    // a pause left over would stop before that step; a later step waits to be resumed.
    if (currentStepIndex < 0) isQuickChecking = false;
    isPausing = currentStepIndex >= 0;
    rootAlpha = 0;
    DeactivateOverlay();
}

// ---- Per frame ----------------------------------------------------------------------------------

void TutorialManager::Update() {
    Engine::Loop* loop = Engine::Loop::TryCurrent();
    const double seconds = loop ? loop->Time().RealDeltaMs() / 1000.0 : 0;
    if (portraitReturn && seconds > 0) {
        portraitReturn = false;
        parrentAvatar->SetActive(true);
    }
    if (messageFadeDirection != 0) {
        messageAlpha = std::clamp(
            messageAlpha + messageFadeDirection * float(seconds) / kMessageBoxFadeSeconds, 0.0f,
            1.0f);
        if (messageAlpha <= 0 || messageAlpha >= 1) messageFadeDirection = 0;
    }
    GroupOf(*messageBox).alpha = messageAlpha;
    GroupOf(*rootNode).alpha = rootAlpha;
    WatchFeatureStep(seconds);
    WatchIntroStep(seconds);
    if (!dragActive) return;
    dragClock += seconds;
    const double cycle = kDragMoveSeconds + kDragDelaySeconds + kDragMoveSeconds * 0.25;
    const double t = std::fmod(dragClock, cycle);
    glm::vec3 at;
    if (t < kDragMoveSeconds) {
        const float k = float(t / kDragMoveSeconds);
        at = dragStart + (dragEnd - dragStart) * (1 - (1 - k) * (1 - k));
    } else if (t < kDragMoveSeconds + kDragDelaySeconds) {
        at = dragEnd;
    } else {
        const float k =
            float((t - kDragMoveSeconds - kDragDelaySeconds) / (kDragMoveSeconds * 0.25));
        at = dragEnd + (dragStart - dragEnd) * k;
    }
    if (dragDropIndicator->Children().empty()) return;
    if (auto rect = dragDropIndicator->Child(0)->Get<Engine::RectTransform>()) {
        rect->SetAnchoredPosition({at.x, at.y});
    }
}

}  // namespace Velkar
