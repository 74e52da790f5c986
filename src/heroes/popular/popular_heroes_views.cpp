/*
 * Fills the rows of a popularity board and runs the strip of tower buttons above the tower board.
 * A tap on a tower, or a step with the arrows, ends in Select, which records the index, repaints
 * the buttons through ReloadButtons and then tells the linked MysticTowerPanel which board to
 * show. Names, boards and buttons share one index, so the header's two arrays must keep the same
 * order.
 */
#include "heroes/popular/popular_heroes_views.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/theme/theme.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/popular/popular_heroes.h"
#include "screens/common/screen_texts.h"
#include "screens/sound/sound_manager.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {

namespace {

// Select works out the scroll offset from these two sizes, so they have to agree with the width
// and spacing the layout gives the buttons.
constexpr float kButtonCell = 270;
constexpr float kButtonGap = 12;
constexpr glm::vec4 kWhite{1, 1, 1, 1};

}  // namespace

// ---- A board row ------------------------------------------------------------------------------

void PopularHeroesItem::SetData(const PopularHeroesItemData& data) {
    GetNode()->SetActive(true);
    CharacterCardViewItem& card = HeroUi::CardIn(*pfCharacterCard);
    card.SetItemData(data.followId, kShownStar);
    // A board's card only shows the hero kind ranked: it takes no taps.
    card.SetButtonInteractable(false);
    txtHeroName->SetText(ScreenTexts::Tr("CHARACTER_" + data.followId));
    txtHeroTitle->SetText(ScreenTexts::Tr("TITLE_" + data.followId));
    pointPopularity->SetText(Engine::FormatText("{0:N0}", data.point));
    // All medals and the number are hidden first, so a row filled again keeps nothing of its
    // earlier rank. With three icons, rank 3 lights the icon at index 2, while rank 4 falls
    // through to the number.
    const auto& icons = lstIconRank->Children();
    for (const auto& icon : icons) icon->SetActive(false);
    txtRank->GetNode()->SetActive(false);
    if (data.rank == 0) {
        txtRank->GetNode()->SetActive(true);
        txtRank->SetText(ScreenTexts::Tr("STRING_NOT_RANKED"));
    } else if (data.rank > 0 && data.rank <= static_cast<int>(icons.size())) {
        icons[static_cast<std::size_t>(data.rank - 1)]->SetActive(true);
    } else {
        txtRank->GetNode()->SetActive(true);
        txtRank->SetText(Engine::FormatText("{0}", data.rank));
    }
}

int PopularHeroesItem::MedalShown() const {
    const auto& icons = lstIconRank->Children();
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (icons[i]->ActiveSelf()) return static_cast<int>(i) + 1;
    return 0;
}

std::string PopularHeroesItem::RankText() const {
    // A medal leaves the label's old text in place, so the text counts only while the label is
    // active.
    return txtRank->GetNode()->ActiveSelf() ? txtRank->Text() : std::string();
}

// ---- A tower button ---------------------------------------------------------------------------

void ButtonItemTower::OnAwake() {
    // The index is read at the tap, not captured here, so a later SetData changes what the same
    // handler reports.
    button->onClick = [this] {
        if (OnClick) OnClick(index);
    };
}

void ButtonItemTower::SetData(const std::string& nameBtn, int value, bool isHightlight) {
    index = value;
    highlighted = isHightlight;
    txtnameButton->SetText(nameBtn);
    // The chosen tower looks like every chosen tab: a gold plate with dark writing. Only the
    // colouring changes, so the label keeps shrinking to fit a long name.
    button->SetStyle(isHightlight ? "primary" : "secondary");
    const Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    const Engine::Theme& theme = ui ? ui->GetTheme() : *Engine::Theme::BuiltIn();
    const Engine::TextStyle& look = theme.Text(isHightlight ? "buttonDark" : "buttonLight");
    // Starts from a copy of the label's own style and overwrites five colour, outline and shadow
    // fields, which leaves its size and fitting alone.
    Engine::TextStyle text = txtnameButton->Style();
    text.colour = look.colour;
    text.outlineWidth = look.outlineWidth;
    text.outlineColour = look.outlineColour;
    text.shadowOffset = look.shadowOffset;
    text.shadowColour = look.shadowColour;
    txtnameButton->SetStyle(text);
    txtnameButton->colour = kWhite;
}

// ---- The tower selector -----------------------------------------------------------------------

void ControllerButtonMysticTower::OnAwake() {
    ButtonItemTemplate->GetNode()->SetActive(false);
    preButton->onClick = [this] { Previous(); };
    nextButton->onClick = [this] { Next(); };
}

void ControllerButtonMysticTower::OnEnable() {
    // Cleared first, or each enable would add four more names; filled before Select, whose repaint
    // reads them.
    nameButton.clear();
    for (std::string_view key : kTowerNames)
        nameButton.push_back(ScreenTexts::Tr(std::string(key)));
    Select(kAllTowers);
}

void ControllerButtonMysticTower::Previous() {
    // Wraps round: from index 0 it goes to 3, as Next goes from 3 to 0.
    Select(indexCurrentBtn == 0 ? kTowerCount - 1 : indexCurrentBtn - 1);
}

void ControllerButtonMysticTower::Next() {
    Select(indexCurrentBtn == kTowerCount - 1 ? 0 : indexCurrentBtn + 1);
}

void ControllerButtonMysticTower::Select(int index) {
    if (index < 0 || index >= kTowerCount) return;
    if (!isFirstOpen) {
        // The chosen tower slides to the middle of the strip.
        const auto view = scroller->GetNode()->Get<Engine::RectTransform>();
        const float viewport = view ? view->Size().x : 0;
        // Example: index 2 has its centre at 2 * 282 + 135 = 699, so a viewport 600 wide scrolls
        // to 399.
        ScrollRectUtil::ScrollToXPos(
            *scroller, index * (kButtonCell + kButtonGap) + kButtonCell / 2 - viewport / 2,
            kScrollSeconds);
        SoundManager::PlayUi(UiClipId::UI_switchtab, this);
    }
    isFirstOpen = false;
    indexCurrentBtn = index;
    ReloadButtons();
    // The panel is held weakly; once it is gone the buttons still change.
    if (const auto panel = mysticTowerPanel.lock())
        panel->RefreshView(std::string(kTowerBoards[index]));
}

void ControllerButtonMysticTower::ReloadButtons() {
    std::vector<int> indices;
    for (int i = 0; i < kTowerCount; ++i) indices.push_back(i);
    Engine::Node& content = *scroller->GetNode()->Require("content");
    ContainerUtilities::UpdateContainer<ButtonItemTower, int>(
        buttons, ButtonItemTemplate.Ptr(), content, indices,
        [this](ButtonItemTower& cell, const int& i) {
            // The name stays blank if Select runs before OnEnable has filled the list.
            const std::string name =
                i < static_cast<int>(nameButton.size()) ? nameButton[std::size_t(i)] : "";
            cell.SetData(name, i, i == indexCurrentBtn);
            cell.OnClick = [this](int chosen) { Select(chosen); };
        });
}

}  // namespace Velkar
