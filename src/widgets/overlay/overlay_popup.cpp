/*
 * Asks the player to confirm or cancel on an overlay and hands the choice back as a coroutine
 * result. OverlayPopup::Show raises the shared root node, picks the plain or the item panel and
 * awaits it. The panel marks its state as waiting and suspends until a tap handler writes an
 * answer or the session number changes. The panels do not hide themselves: the overlay's Show
 * turns the root off again however it ends. One file-wide pointer leads callers to the overlay.
 */
#include "widgets/overlay/overlay_popup.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "core/restart/restart_teardown.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/layout/layout_group.h"
#include "records/core/items.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {
namespace {

// Non-owning: Instance() sets it after loading the layout, and both teardown paths of the overlay
// clear it.
OverlayPopup* instance = nullptr;

}  // namespace

// ---- WarningPanel

void WarningPanel::OnAwake() {
    confirmButton->onClick = Call(&WarningPanel::OnTapConfirm);
    cancelButton->onClick = Call(&WarningPanel::OnTapCancel);
}

Engine::Task<int> WarningPanel::Show(std::string title, std::string body, std::string confirm,
                                     std::string cancel, bool useConfirm, bool useCancel) {
    // Taken before the first suspension, so that the wait below can tell a restart from a slow
    // answer.
    const std::uint64_t session = Utilities::SessionNumber();
    GetNode()->SetActive(true);
    SoundManager::PlayUi(UiClipId::UI_pop, this);
    // Zero means waiting for an answer, and the tap handlers write only over zero. The initial -1
    // therefore makes a tap before the first Show count for nothing.
    initState = 0;
    titleText->SetText(std::move(title));
    bodyText->SetText(std::move(body));
    confirmButton->SetText(std::move(confirm));
    cancelButton->SetText(std::move(cancel));
    confirmButton->GetNode()->SetActive(useConfirm);
    cancelButton->GetNode()->SetActive(useCancel);
    co_await Engine::WaitUntil(
        [this, session] { return initState != 0 || session != Utilities::SessionNumber(); });
    // A restart takes the question with the game that asked it: no answer of the new game's
    // taps reaches a flow whose screens are gone.
    if (initState == 0) initState = -1;
    Utilities::EndIfSessionOver(session);
    co_return initState;
}

void WarningPanel::OnTapConfirm() {
    SoundManager::PlayUi(UiClipId::UI_pop_close, this);
    // The first tap wins: after a confirm the state is 1, so a cancel tapped before the waiting
    // flow resumes leaves it at 1.
    if (initState == 0) initState = kConfirmed;
}

void WarningPanel::OnTapCancel() {
    SoundManager::PlayUi(UiClipId::UI_pop_close, this);
    if (initState == 0) initState = kCancelled;
}

// ---- WarningPanelWithScroll

void WarningPanelWithScroll::OnAwake() {
    // The base class wires the two buttons; without this call neither would answer and Show would
    // wait on.
    WarningPanel::OnAwake();
    rewardItem->GetNode()->SetActive(false);
}

Engine::GridLayout& WarningPanelWithScroll::GridLayoutGroup() const {
    auto grid = scrollRect->ContentNode()->Get<Engine::GridLayout>();
    if (!grid) throw std::logic_error("the item panel's list has no grid");
    return *grid;
}

bool WarningPanelWithScroll::Scrolls() const {
    return scrollRect->vertical;
}

Engine::Task<int> WarningPanelWithScroll::Show(std::string title, std::string body,
                                               std::string confirm, std::string cancel,
                                               std::vector<Engine::Ref<Item>> items) {
    // Turned on before the cells are filled and laid out; the base Show also activates the panel,
    // but only after that work.
    GetNode()->SetActive(true);
    ContainerUtilities::UpdateContainer<AllItemView, Engine::Ref<Item>>(
        rewardItemPool, rewardItem.Ptr(), *rewardItem->GetNode()->Parent(), items,
        [](AllItemView& cell, const Engine::Ref<Item>& item) {
            cell.Init(item->itemId, item->number);
        });
    Engine::GridLayout& grid = GridLayoutGroup();
    // With kScrollFrom at 4, three items are centred and fixed, while four start from the left and
    // can scroll. The same limit sets both properties, so they must change together.
    grid.alignment = items.size() < kScrollFrom ? Engine::ChildAlignment::UpperCentre
                                                : Engine::ChildAlignment::UpperLeft;
    grid.SetDirty();
    // The forced layout comes before the scroll position is set, because a normalised position is
    // relative to the size of the laid-out content.
    if (auto* ui = Engine::UiSystem::TryCurrent()) ui->ForceLayout(*GetNode());
    scrollRect->vertical = items.size() >= kScrollFrom;
    scrollRect->SetNormalizedPosition({1, 1});
    co_return co_await WarningPanel::Show(std::move(title), std::move(body), std::move(confirm),
                                          std::move(cancel), true, true);
}

// ---- OverlayPopup

OverlayPopup& OverlayPopup::Instance() {
    if (instance) return *instance;
    auto node = Engine::LayoutLoader::Current().Load(std::string(kLayout));
    auto popup = node->Get<OverlayPopup>();
    // Throwing here leaves the pointer null, so the next call tries to load the layout again.
    if (!popup) throw std::logic_error("the confirmation overlay layout has no OverlayPopup");
    instance = popup.get();
    Engine::SceneLoader::Current().DontDestroyOnLoad(node);
    return *popup;
}

OverlayPopup* OverlayPopup::TryInstance() {
    return instance;
}

OverlayPopup::~OverlayPopup() {
    // The comparison matters for a duplicate overlay: its end must not clear the pointer to the
    // one in use.
    if (instance == this) instance = nullptr;
}

void OverlayPopup::OnObjectDestroyed() {
    // Cleared here as well as in the destructor, since a held reference can keep the component
    // alive after its node is destroyed.
    if (instance == this) instance = nullptr;
    Component::OnObjectDestroyed();
}

void OverlayPopup::OnAwake() {
    // A second overlay removes itself and leaves the first registered. During the first load the
    // pointer is still null, so that copy passes.
    if (instance && instance != this) {
        GetNode()->Destroy();
        return;
    }
    if (const auto canvas = GetNode()->Get<Engine::Canvas>()) canvas->SetSortOrder(kSortOrder);
    root->SetActive(false);
}

bool OverlayPopup::IsShowing() const {
    return root->ActiveSelf();
}

Engine::Task<int> OverlayPopup::Show(std::string title, std::string body, std::string confirm,
                                     std::string titleCancel, bool localize,
                                     std::optional<std::vector<Engine::Ref<Item>>> items) {
    // Each panel turns itself on but not the other off, so both start hidden.
    warningPanel->GetNode()->SetActive(false);
    warningPanelWithScroll->GetNode()->SetActive(false);
    // The overlay itself is the back-key block while it shows.
    BackKeyBlock block{static_cast<const void*>(this)};
    root->SetActive(true);
    // Hidden on every way out, the end of the session that asked included.
    struct HideRoot {
        // Holds its own reference to the node, so the destructor can still use it if the overlay
        // goes away during the wait.
        std::shared_ptr<Engine::Node> root;
        ~HideRoot() { root->SetActive(false); }
    } hide{root.Ptr()};
    if (localize) {
        title = ScreenTexts::Tr(title);
        body = ScreenTexts::Tr(body);
        confirm = ScreenTexts::Tr(confirm);
        titleCancel = ScreenTexts::Tr(titleCancel);
    }
    int answer = 0;
    // Tests whether a list was given, not whether it has entries: an empty list still takes the
    // item panel.
    if (items) {
        answer = co_await warningPanelWithScroll->Show(std::move(title), std::move(body),
                                                       std::move(confirm), std::move(titleCancel),
                                                       std::move(*items));
    } else {
        answer = co_await warningPanel->Show(std::move(title), std::move(body), std::move(confirm),
                                             std::move(titleCancel), true, true);
    }
    co_return answer;
}

}  // namespace Velkar
