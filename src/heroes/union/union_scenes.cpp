/*
 * Shows the union combos on three screens: the list of banners, one combo with its collection and
 * bonus tabs, and a popup of the summed stats. The screens read the state cached by UnionManager;
 * a tap on a banner copies the combo's state into the data of the combo screen, which then follows
 * the server's answers to its claim and activate buttons. On return to the top, the list is
 * rebuilt from the cache. Much of the code fits hero pictures to the room: FitBanners picks the
 * wanted growth from the list's height, and RoomyPictureFactor lowers it where a banner is too
 * narrow.
 */
#include "heroes/union/union_scenes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "heroes/analytics/hero_analytics.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/union/union_manager.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/heroes/union_config.h"
#include "screens/common/label_text.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "services/menu/overlay_visibility.h"
#include "services/power/combat_power.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/fitting/screen_fitting.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// A bonus step's button: locked until enough heroes are collected, then to activate, then done.
std::vector<StatusButton::Config> StepButtonConfigs() {
    // The combo screen's Refresh passes these three statuses to Init, so each needs its entry
    // here. The two states without an action are not interactable.
    return {{.status = StatusButton::CantActive,
             .text = "STRING_UNION_LOCKED",
             .interactable = false,
             .background = "secondary"},
            {.status = StatusButton::CanActive,
             .text = "STRING_UNION_ACTIVATE",
             .background = "primary"},
            {.status = StatusButton::Activated,
             .text = "STRING_UNION_ACTIVATED",
             .interactable = false,
             .background = "secondary"}};
}

// A progress star of a hero collected, and of one still to collect.
constexpr std::string_view kCompleteProgressSprite = "union_star_complete";
constexpr std::string_view kUnCompleteProgressSprite = "union_star_open";

// Goes through Config() without testing for a missing config, so it is for screens that open once
// the config is loaded.
const UnionCombo* ComboRow(const std::string& comboId) {
    const auto* row = GameData::Config().UnionComboRef.Find(comboId);
    return row ? row->TryGet() : nullptr;
}

// Keeps the order of the list. The size of the result also serves as the number of collected
// heroes.
std::vector<std::string> UnlockedIds(
    const std::vector<Engine::Ref<UnionHeroComboDetailResponse>>& heroes) {
    std::vector<std::string> ids;
    for (const auto& hero : heroes) {
        if (hero && hero->isUnlock) ids.push_back(hero->followerId);
    }
    return ids;
}

// A hero's picture on a banner: its placement is the picture's anchored position, taken from
// the middle of the banner's picture band, so that the content's authors can copy a picture's
// place from the screen into the table; a mirrored picture only turns round. `sizeFactor`
// grows every picture alike, for a taller banner.
void PlacePicture(Engine::Node& picture, const BannerPlacement& place, float sizeFactor) {
    // The growth changes the size and not the position, so pictures grow in place and towards one
    // another; RoomyPictureFactor sets the limit for that.
    auto rect = picture.Get<Engine::RectTransform>();
    if (!rect) return;
    rect->SetAnchoredPosition({place.x, place.y});
    const float scale = place.scale * sizeFactor;
    // Mirroring is a negative x scale while y stays positive: scale 0.8 with factor 1.25 and a
    // flip gives x -1 and y 1. ShowPosition relies on this to read the flip from x and the scale
    // from y.
    picture.SetLocalScale({place.flip ? -scale : scale, scale, scale});
}

// The k-th of n progress stars stands k / n of the way from the row's start mark to its end
// mark, the last on the end, halfway between the two marks' heights.
void PlaceStar(Engine::Node& star, const Engine::Node& start, const Engine::Node& end, int k,
               int n) {
    auto rect = star.Get<Engine::RectTransform>();
    const auto from = start.Get<Engine::RectTransform>();
    const auto to = end.Get<Engine::RectTransform>();
    // A row of no stars would divide by zero below.
    if (!rect || !from || !to || n <= 0) return;
    const float part = static_cast<float>(k) / static_cast<float>(n);
    // The marks are placed by an anchor and an offset from it; both are followed alike.
    const auto along = [part](glm::vec2 a, glm::vec2 b) {
        return glm::vec2(a.x + part * (b.x - a.x), a.y + (b.y - a.y) * 0.5F);
    };
    // For star 1 of 4, with marks at anchors 0 and 1 and offsets 10 and -10, the anchor is 0.25
    // and the offset 10 + 0.25 * (-20) = 5. Following the offset alone would misplace the star
    // when the marks' anchors differ.
    const glm::vec2 anchor = along(from->AnchorMin(), to->AnchorMin());
    // Both anchors get the same point, so the star keeps its own size instead of stretching with
    // the row.
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(along(from->AnchoredPosition(), to->AnchoredPosition()));
}

// Room kept between two neighbouring pictures of a banner.
constexpr float kPictureGap = 10;

// 0 stands for a width not known, such as before the first layout; RoomyPictureFactor then answers
// the wanted factor unchanged.
float WidthOf(const Engine::Node& node) {
    const auto rect = node.Get<Engine::RectTransform>();
    return rect ? rect->Size().x : 0;
}

std::vector<BannerPlacement> PlacesOf(const std::vector<std::string>& heroIds,
                                      const DictHeroComboDetail& placements) {
    std::vector<BannerPlacement> places;
    for (const std::string& heroId : heroIds) places.push_back(PlacementOf(placements, heroId));
    return places;
}

// Fills the banners of both screens from a pool of pictures. The list passes no unlocked ids and
// leaves the colours alone; the combo screen passes them to darken the heroes still to collect.
void FillPictures(std::vector<std::shared_ptr<Engine::Node>>& pool,
                  const std::shared_ptr<Engine::Node>& prefab, Engine::Node& root,
                  const std::string& comboId, const std::vector<std::string>& heroIds,
                  const DictHeroComboDetail& placements, const std::vector<std::string>* unlocked,
                  float sizeFactor = 1) {
    ContainerUtilities::UpdateContainer<Engine::Node, std::string>(
        pool, prefab, root, heroIds, [&](Engine::Node& picture, const std::string& heroId) {
            const auto* sprite = UnionUtil::GetCharacterBannerCombo(comboId, heroId);
            auto image = picture.Get<Engine::UiImage>();
            // A hero without a sprite hides its picture, so the reused node does not show the hero
            // it held before.
            if (!sprite || !image) {
                picture.SetActive(false);
                return;
            }
            image->SetSprite(*sprite);
            // Named after its hero, as the placement lines name it.
            std::string name = heroId;
            // toupper needs a value in the range of unsigned char, hence the cast in the lambda.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            picture.SetName(std::move(name));
            if (unlocked) {
                // Both colours are set explicitly, because a reused picture still has the one from
                // the previous fill: a hero just collected has to turn from dark back to white.
                const bool open =
                    std::find(unlocked->begin(), unlocked->end(), heroId) != unlocked->end();
                image->colour = open ? glm::vec4(1, 1, 1, 1) : glm::vec4(0.25F, 0.25F, 0.3F, 1);
            }
            PlacePicture(picture, PlacementOf(placements, heroId), sizeFactor);
        });
}

}  // namespace

// A hero without a placement row gets the defaults of BannerPlacement, so a gap in the table does
// not stop the banner from being drawn.
BannerPlacement PlacementOf(const DictHeroComboDetail& placements, const std::string& heroId) {
    BannerPlacement place;
    if (const auto* found = placements.Find(heroId); found && *found) {
        place.x = (*found)->position.x;
        place.y = (*found)->position.y;
        place.scale = (*found)->scale;
        place.flip = (*found)->flip;
    }
    return place;
}

// The list's banners as the layout draws them: a cell of 360 (the banner between its name and
// its bar takes 204 of it), 20 apart, in a padding of 18.
constexpr RowsFit kBannerRows{.rowHeight = 360, .gap = 20, .chrome = 18};
constexpr float kBannerBand = 204;
// A taller banner grows its heroes less than its height, so neighbours never overlap.
constexpr float kMostPictureGrowth = 1.25F;
// However crowded a banner's placements, its heroes keep half their size.
constexpr float kLeastPictureFactor = 0.5F;

float BannerScaleForAspect(float aspect) {
    if (aspect > 0.5F) return 1.0F;
    if (aspect > 0.45F) return 1.3F;
    return 1.5F;
}

// Finds the largest factor up to `wanted` at which the pictures stay inside the band and keep
// `gap` between neighbours. Take width 400, size 100, gap 10, wanted 1.25 and two pictures of
// scale 1 at x -60 and 60: the centres are 140 and 260 and the halves 50. The edges allow 140 / 50
// = 2.8 and the pair (120 - 10) / 100 = 1.1, so the answer is 1.1.
float RoomyPictureFactor(const std::vector<BannerPlacement>& places, float width, float size,
                         float gap, float wanted) {
    if (width <= 0 || size <= 0 || places.empty()) return wanted;
    struct Spot {
        // The centre is measured from the band's left edge, and half is half the picture's width
        // at factor 1.
        float centre, half;
    };
    std::vector<Spot> spots;
    // A picture's place is taken from the middle of the band.
    for (const BannerPlacement& place : places)
        spots.push_back({0.5F * width + place.x, 0.5F * size * std::abs(place.scale)});
    // Sorted by centre, each picture has to be checked against the one before it and not against
    // all the others.
    std::sort(spots.begin(), spots.end(),
              [](const Spot& a, const Spot& b) { return a.centre < b.centre; });
    float factor = wanted;
    // A half width times the factor must fit its room, so room / half is the bound. Negative room
    // counts as 0, and a picture of no width sets no bound, which also avoids dividing by zero.
    const auto limit = [&factor](float room, float half) {
        if (half > 0) factor = std::min(factor, std::max(0.0F, room) / half);
    };
    // Towards the band's edges no gap is kept; a picture may touch them.
    limit(spots.front().centre, spots.front().half);
    limit(width - spots.back().centre, spots.back().half);
    for (size_t i = 1; i < spots.size(); ++i)
        limit(spots[i].centre - spots[i - 1].centre - gap, spots[i].half + spots[i - 1].half);
    // Heroes placed on one spot cannot keep apart; they still show.
    return std::max(factor, std::min(wanted, kLeastPictureFactor));
}

// ---- The list -------------------------------------------------------------------------------

std::shared_ptr<UnionScene::UnionSceneData> UnionScene::GetData(const UnionHeroResponse* state) {
    // The items refer to the cached combos. Null combos must be dropped here, since Refresh reads
    // its items without a test; combos without a config row are left out of the list as well. A
    // null state gives an empty list.
    auto data = std::make_shared<UnionSceneData>();
    if (!state) return data;
    for (const auto& combo : state->unionHeroesCombo) {
        if (combo && ComboRow(combo->comboId)) data->items.push_back(combo);
    }
    return data;
}

Engine::Task<> UnionScene::Open() {
    LoadingSession loading;
    const auto state = co_await UnionManager::Instance().Data();
    loading.End();
    // Data has already shown the error box, so a failed load just opens nothing.
    if (!state) co_return;
    co_await SceneManager::Instance().AsyncView(std::string(kScene), true, GetData(state.get()));
}

void UnionScene::OnAwake() {
    backButton->onClick = Call(&UnionScene::OnKeyBack);
    overviewButton->onClick = Call(&UnionScene::OnTapOverview);
    unionItemTemplate->SetActive(false);
}

void UnionScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    ShowOverlayMenu(false);
    currentData = std::dynamic_pointer_cast<UnionSceneData>(data);
    // Opened without its data, the list falls back on the cache, and with an empty cache it shows
    // no banners.
    if (!currentData) currentData = GetData(UnionManager::Instance().LocalData().get());
    Refresh();
    if (Engine::UiSystem* ui = Engine::UiSystem::TryCurrent()) {
        // The g key logs the banners' picture positions. The handler captures this screen, so
        // OnHidden has to disconnect it.
        positionKey = ui->LetterKeyPressed().Connect([this](char letter) {
            if (letter == 'g') ShowPositions();
        });
    }
    IsAsyncComplete = true;
}

void UnionScene::OnHidden() {
    positionKey.Disconnect();
    Controller::OnHidden();
}

// Writes the visible pictures of one cell as a placement line. A picture HERO1 at (12.5, -30) with
// scale 0.8 gives "heroId-HERO1;positionX-12.5;positionY-*30;scale-0.8|".
std::string UnionScene::ShowPosition(const Engine::Node& cell) {
    std::string line;
    const auto pictures = cell.FindDeep("pictures");
    if (!pictures) return line;
    for (const auto& picture : pictures->Children()) {
        // Inactive nodes are spare pool pictures or heroes without a sprite, and the template is
        // no hero at all.
        if (!picture->ActiveSelf() || picture->IsTemplate()) continue;
        const auto rect = picture->Get<Engine::RectTransform>();
        if (!rect) continue;
        const glm::vec3& scale = picture->LocalScale();
        const bool flip = scale.x < 0;
        const glm::vec2 at = rect->AnchoredPosition();
        const auto number = [](float value) {
            std::string text = Engine::FormatText("{0:0.##}", value);
            // The minus sign becomes a star, because the line already uses the hyphen between a
            // name and its value.
            std::replace(text.begin(), text.end(), '-', '*');
            return text;
        };
        line += Engine::FormatText("heroId-{0};positionX-{1};positionY-{2};scale-{3}{4}",
                                   picture->Name(), number(at.x), number(at.y), number(scale.y),
                                   flip ? ";flip=TRUE|" : "|");
    }
    return line;
}

void UnionScene::ShowPositions() const {
    for (const auto& cell : pool) {
        if (cell->ActiveSelf())
            Engine::LogInfo(Engine::LogChannel::General, "{}", ShowPosition(*cell));
    }
}

void UnionScene::OnTopView() {
    Controller::OnTopView();
    // The screen on top may have claimed or activated something, and a push may have replaced the
    // whole list, so the old items could refer to combos no longer in the cache.
    currentData = GetData(UnionManager::Instance().LocalData().get());
    Refresh();
}

// Fills one cell for each combo, then fits the heights. It runs again whenever the fitting finds a
// new picture growth or the band's width changes, so it has to be repeatable on cells already
// filled.
void UnionScene::Refresh() {
    ContainerUtilities::UpdateContainer<Engine::Node, Engine::Ref<UnionHeroComboResponse>>(
        pool, unionItemTemplate.Ptr(), *scroller->GetNode()->Require("content"), currentData->items,
        [this](Engine::Node& cell, const Engine::Ref<UnionHeroComboResponse>& combo) {
            const UnionCombo* row = ComboRow(combo->comboId);
            if (const auto* banner = UnionUtil::GetBannerHeroCombo(combo->comboId))
                cell.FindDeep("bannerImage")->Get<Engine::UiImage>()->SetSprite(*banner);
            cell.FindDeep("comboText")
                ->Get<Engine::Label>()
                ->SetText(UnionUtil::GetComboText(combo->comboId));
            const int total = static_cast<int>(combo->heroes.size());
            const int unlocked = UnionUtil::UnlockedCount(*combo);
            cell.FindDeep("progressText")
                ->Get<Engine::Label>()
                ->SetText(Engine::FormatText("{0}/{1}", unlocked, total));
            // The bar fills by moving its right anchor: 3 of 4 heroes put it at 0.75 of the
            // parent's width. A combo without heroes stays at 0 instead of dividing by zero.
            auto fill = cell.FindDeep("progressBar")->Get<Engine::RectTransform>();
            if (fill)
                fill->SetAnchorMax({total == 0 ? 0.0F : static_cast<float>(unlocked) / total, 1});
            auto stars = cell.FindDeep("stars");
            // The values do not matter; the list just gives the container one entry per star, and
            // the callback works from the index.
            std::vector<int> marks(static_cast<size_t>(total));
            // Cells are reused, so each keeps its own pool of stars, found by the cell's address;
            // the pictures below work the same way.
            ContainerUtilities::UpdateContainer<Engine::Node, int>(
                cellStars[&cell], stars->Require("starTemplate"), *stars, marks,
                [&stars, total, unlocked](Engine::Node& star, const int&, int index) {
                    // PlaceStar counts from 1, so the last star lands on the end mark.
                    PlaceStar(star, *stars->Require("minStarPosition"),
                              *stars->Require("maxStarPosition"), index + 1, total);
                    star.Get<Engine::UiImage>()->SetSprite(std::string(
                        index < unlocked ? kCompleteProgressSprite : kUnCompleteProgressSprite));
                });
            cell.FindDeep("reddot")->SetActive(UnionUtil::HasSomethingToDo(*combo));
            // Collected or not, all heroes stand on the list's banner; progress is told by the
            // stars and the bar.
            std::vector<std::string> ids;
            for (const auto& hero : combo->heroes)
                if (hero) ids.push_back(hero->followerId);
            auto root = cell.FindDeep("pictures");
            if (row) {
                // A taller banner grows its heroes only as far as its width keeps them apart.
                const auto prefab = cell.FindDeep("pictureTemplate");
                // pictureFactor is the growth the height allows; this cell's placements and width
                // may lower it.
                const float factor =
                    RoomyPictureFactor(PlacesOf(ids, row->heroesDetail), WidthOf(*root),
                                       WidthOf(*prefab), kPictureGap, pictureFactor);
                FillPictures(cellPictures[&cell], prefab, *root, combo->comboId, ids,
                             row->heroesDetail, nullptr, factor);
            }
            // The id is copied into the handler, because the combo reference ends with this
            // callback. The click then looks up the state as it is at that moment.
            cell.Get<Engine::Button>()->onClick = [this, id = combo->comboId] { OnClick(id); };
        });
    // May call Refresh once more when the growth changes. That second pass arrives at the same
    // factor and returns early, which ends the recursion.
    FitBanners();
}

void UnionScene::LateUpdate() {
    Controller::LateUpdate();
    const auto view = scroller->GetNode()->Get<Engine::RectTransform>();
    // The exact comparison is fine here: fittedRoom is a stored copy of this height, so the two
    // differ only after a layout change.
    if (view && view->Size().y != fittedRoom) FitBanners();
    // The pictures keep apart by the band's width, known once the cells are laid out.
    for (const auto& cell : pool) {
        if (!cell->ActiveSelf()) continue;
        const auto band = cell->FindDeep("pictures");
        const float width = band ? WidthOf(*band) : 0;
        if (width > 0 && width != picturesWidth) {
            // Stored before the refill, so the work is done once for a new width and not on each
            // frame.
            picturesWidth = width;
            Refresh();
        }
        // The first active cell alone is measured, and its width stands for the whole list.
        break;
    }
}

void UnionScene::FitBanners() {
    const auto view = scroller->GetNode()->Get<Engine::RectTransform>();
    const auto screen = GetNode()->Get<Engine::RectTransform>();
    // Before the first layout the view has no height. fittedRoom is left as it is, so LateUpdate
    // tries again once there is one.
    if (!view || !screen || view->Size().y <= 0) return;
    fittedRoom = view->Size().y;
    // The room the list would have on a screen of the design height: with 1500 of room on a screen
    // 200 taller than the design, it is 1300.
    const float designRoom = fittedRoom - (screen->Size().y - FittedHeight::kDesignScreenHeight);
    const int shown = static_cast<int>(std::count_if(
        pool.begin(), pool.end(), [](const auto& cell) { return cell->ActiveSelf(); }));
    const float height = kBannerRows.GrownRowHeight(shown, fittedRoom, designRoom);
    for (const auto& cell : pool)
        if (cell->ActiveSelf()) FittedHeight::SetLayoutHeight(*cell, height);
    // The name and the bar keep their 360 - 204 = 156, and the rest of the row goes to the
    // pictures. A row of 390 leaves a band of 234, a factor of about 1.15; a row of 420 leaves
    // 264, about 1.29, which is cut to 1.25.
    const float band = height - (kBannerRows.rowHeight - kBannerBand);
    const float factor = std::min(kMostPictureGrowth, band / kBannerBand);
    // Without this return, Refresh and FitBanners would call each other without end.
    if (factor == pictureFactor) return;
    pictureFactor = factor;
    Refresh();
}

// The claim flag and the activated steps are copied, so the combo screen must update its own data
// after an action, besides the manager's patch of the cache. A combo no longer in the cache opens
// nothing.
Engine::Task<> UnionScene::OnClick(std::string comboId) {
    const auto combo = UnionManager::Instance().UnionData(comboId);
    if (!combo) co_return;
    auto data = std::make_shared<UnionHeroComboScene::UnionHeroComboSceneData>();
    data->comboId = comboId;
    data->heroes = combo->heroes;
    data->claimed = combo->isClaimed;
    data->activeBonus = combo->activatedHeroes;
    co_await SceneManager::Instance().AsyncView(std::string(UnionHeroComboScene::kScene), true,
                                                data);
}

Engine::Task<> UnionScene::OnTapOverview() {
    auto data = std::make_shared<UnionOverview::UnionOverviewData>();
    // The sum is made at the tap from the cached state; the popup just shows it.
    UnionUtil::AddBonus(data->stats);
    co_await SceneManager::Instance().Popup(std::string(UnionOverview::kScene), data);
}

// ---- One combo ------------------------------------------------------------------------------

std::vector<UnionHeroComboScene::UnionHeroComboDetailData> UnionHeroComboScene::Steps(
    const UnionHeroComboSceneData& data) {
    // Makes one step per bonus of the config row. With 2 heroes collected, steps {1, 0} and 4
    // bonuses, step 1 is activated, step 2 can be activated, and steps 3 and 4 are locked.
    std::vector<UnionHeroComboDetailData> steps;
    const UnionCombo* row = ComboRow(data.comboId);
    if (!row) return steps;
    const int unlocked = static_cast<int>(UnlockedIds(data.heroes).size());
    const ConfigAll& config = GameData::Config();
    for (size_t i = 0; i < row->bonusId.size(); ++i) {
        UnionHeroComboDetailData step;
        step.amount = static_cast<int>(i) + 1;
        // The server's list may be shorter than the row's bonuses; steps beyond its end count as
        // not activated.
        step.activated = i < data.activeBonus.size() && data.activeBonus[i] != 0;
        step.canActive = !step.activated && static_cast<int>(i) < unlocked;
        // A bonus missing from the config leaves the step without stats, but the step is still
        // listed, so positions keep matching the server's.
        if (const auto* bonus = config.UnionBonusRef.Find(row->bonusId[i]); bonus && *bonus)
            step.bonus.assign((*bonus)->detail.begin(), (*bonus)->detail.end());
        steps.push_back(std::move(step));
    }
    return steps;
}

void UnionHeroComboScene::OnAwake() {
    backButton->onClick = Call(&UnionHeroComboScene::OnKeyBack);
    toggles->onTabChanged = Call(&UnionHeroComboScene::OnToggleChange);
    claimButton->configs = StatusButton::ClaimConfigs();
    heroPictureTemplate->SetActive(false);
    // One item template serves both the hero row and the reward row.
    itemTemplate->GetNode()->SetActive(false);
    stepTemplate->SetActive(false);
}

// The screen's shape is looked at every frame, so a window or a fold that changes it resizes the
// banner's heroes at once.
void UnionHeroComboScene::LateUpdate() {
    Controller::LateUpdate();
    OnChangeScreenSize();
}

void UnionHeroComboScene::OnChangeScreenSize() {
    bannerScale = BannerScaleForAspect(ResolutionManager::CurrentAspect());
    // Scaling the root moves the placements apart along with the pictures, so no check for overlap
    // is needed here, unlike in the list, where positions stay put.
    rootCharactor->SetLocalScale({bannerScale, bannerScale, 1});
}

void UnionHeroComboScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    currentData = std::dynamic_pointer_cast<UnionHeroComboSceneData>(data);
    // Unlike the list, this screen has no fallback: without its data it does not know which combo
    // to show.
    if (!currentData) throw std::invalid_argument("the combo screen needs its combo");
    Refresh();
    toggles->SelectWithoutNotify(Collection);
    OnToggleChange(Collection);
    IsAsyncComplete = true;
}

// This is the tabs' own handler, so the tab is selected without notifying; a notifying select
// would call back into it.
void UnionHeroComboScene::OnToggleChange(int index) {
    // A page opened from code (a shortcut, a tutorial step) lights its tab as a tap would.
    toggles->SelectWithoutNotify(index);
    collectionPanel->SetActive(index == Collection);
    stepPanel->SetActive(index == Bonus);
}

// Redraws both tabs from currentData and is run again after a successful claim or activation.
// Without a config row nothing is touched.
void UnionHeroComboScene::Refresh() {
    const UnionCombo* row = ComboRow(currentData->comboId);
    if (!row) return;
    const auto unlocked = UnlockedIds(currentData->heroes);
    comboNameText->SetText(UnionUtil::GetComboText(currentData->comboId));
    if (const auto* banner = UnionUtil::GetBackgroundBannerHeroCombo(currentData->comboId))
        bannerImage->SetSprite(*banner);
    const std::vector<std::string> heroIds(row->heroes.begin(), row->heroes.end());
    // The banner takes its heroes and a separate placement table from the config row, while the
    // hero row below lists what the server sent. The size factor stays at 1, since
    // OnChangeScreenSize scales the root.
    FillPictures(poolHeroBanners, heroPictureTemplate.Ptr(), *rootCharactor, currentData->comboId,
                 heroIds, row->heroesComboDetail, &unlocked);
    ContainerUtilities::UpdateContainer<AllItemView, Engine::Ref<UnionHeroComboDetailResponse>>(
        poolHeroes, itemTemplate.Ptr(), *heroRow, currentData->heroes,
        [](AllItemView& view, const Engine::Ref<UnionHeroComboDetailResponse>& hero) {
            view.Init(hero->followerId, 0);
            view.Disable(!hero->isUnlock);
        });
    const std::vector<Item> rewards(row->collectionRewards.begin(), row->collectionRewards.end());
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        poolRewards, itemTemplate.Ptr(), *rewardRow, rewards,
        [](AllItemView& view, const Item& item) { view.Init(item.itemId, item.number); });
    const bool anyLocked = unlocked.size() < currentData->heroes.size();
    const bool claimable = !currentData->claimed && !anyLocked;
    // Claimed is tested first, so a claimed combo reads as done even if one of its heroes is
    // locked.
    if (currentData->claimed) {
        claimButton->Init(StatusButton::Activated, nullptr);
    } else if (anyLocked) {
        claimButton->Init(StatusButton::CantActive, nullptr);
    } else {
        claimButton->Init(StatusButton::CanActive, Call(&UnionHeroComboScene::OnClickClaim));
        claimButton->RedDot(true);
    }
    collectionReddot->SetActive(claimable);
    const auto steps = Steps(*currentData);
    int activated = 0;
    for (const auto& step : steps) activated += step.activated ? 1 : 0;
    // The same rule as the second half of HasSomethingToDo: 2 steps activated with 3 heroes
    // collected lights the tab.
    bonusRewardReddot->SetActive(activated < static_cast<int>(unlocked.size()));
    ContainerUtilities::UpdateContainer<Engine::Node, UnionHeroComboDetailData>(
        poolStatDetail, stepTemplate.Ptr(), *stepScroller->GetNode()->Require("content"), steps,
        [this](Engine::Node& cell, const UnionHeroComboDetailData& step) {
            // Every step shows its mark: the tick once activated, else its number of heroes.
            cell.FindDeep("activeObject")->SetActive(step.activated);
            auto number = cell.FindDeep("stepNumber");
            number->SetActive(!step.activated);
            number->Get<Engine::Label>()->SetText(std::to_string(step.amount));
            cell.FindDeep("infoText")
                ->Get<Engine::Label>()
                ->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_UNION_GET_X_COMBO_HEROES"),
                                             step.amount));
            std::string stats;
            for (const BonusStat& stat : step.bonus) {
                // Joins the stats on one line with three spaces between them and none before the
                // first, as in "A +10   B +5".
                stats +=
                    Engine::FormatText("{0}{1} +{2}", stats.empty() ? "" : "   ",
                                       ScreenTexts::Tr(StatTypeUtilities::GetStaticName(stat.Type)),
                                       CalculatorCombatPower::ToStringFormat(stat));
            }
            cell.FindDeep("statText")->Get<Engine::Label>()->SetText(stats);
            auto button = cell.FindDeep("statusButton")->Get<StatusButton>();
            // Set before Init, which is given one of these statuses below.
            button->configs = StepButtonConfigs();
            // Back to counting from 0, as ActiveProgress expects: the step for 3 heroes passes
            // index 2, and the server hears 3.
            const int index = step.amount - 1;
            if (step.activated) {
                button->Init(StatusButton::Activated, nullptr);
            } else if (step.canActive) {
                button->Init(StatusButton::CanActive, [this, index] { OnClickActive(index); });
                button->RedDot(true);
            } else {
                button->Init(StatusButton::CantActive, nullptr);
            }
        });
    // Sets the root's scale at once, without waiting for the next LateUpdate.
    OnChangeScreenSize();
}

Engine::Task<> UnionHeroComboScene::OnClickActive(int index) {
    if (!currentData) co_return;
    LoadingSession loading;
    const auto answer =
        co_await UnionManager::Instance().ActiveProgress(currentData->comboId, index);
    loading.End();
    // The manager has already shown the error box; the screen keeps its old state and the step can
    // be tried again.
    if (!answer) co_return;
    // The manager patched the cache, but this screen draws from its own copy.
    currentData->activeBonus = answer->activatedHeroes;
    CalculatorCombatPower::ResetAllCombatPowerTeam();
    Refresh();
}

Engine::Task<> UnionHeroComboScene::OnClickClaim() {
    if (!currentData) co_return;
    LoadingSession loading;
    const auto answer = co_await UnionManager::Instance().ClaimReward(currentData->comboId);
    loading.End();
    if (!answer) co_return;
    // The flag is taken from the answer and not assumed, so the button follows what the server
    // says.
    currentData->claimed = answer->isClaimed;
    ServerManager::Instance().HandleRewardResponse(*answer);
    Refresh();
    // A claim that brought no rewards shows no popup and records no earning.
    if (answer->rewards.Empty()) co_return;
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = answer->rewards;
    // The popup is not awaited, so the earning below is recorded without waiting for it.
    SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
    HeroAnalytics::EarnCurrency(UserSaveUtilities::ConvertToList(answer->rewards), "f_union");
}

// ---- Overview -------------------------------------------------------------------------------

void UnionOverview::OnAwake() {
    closeButton->onClick = Call(&UnionOverview::OnKeyBack);
}

void UnionOverview::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    auto overview = std::dynamic_pointer_cast<UnionOverviewData>(data);
    // Without its data the popup still opens, with zero for all three stats.
    const std::vector<BonusStat> stats = overview ? overview->stats : std::vector<BonusStat>{};
    const auto value = [&stats](StatType type) {
        for (const BonusStat& stat : stats)
            if (stat.Type == type) return "+" + CalculatorCombatPower::ToStringFormat(stat);
        // A stat the combos do not raise is written as a zero in that stat's own format, so the
        // line is not left blank.
        return "+" + CalculatorCombatPower::ToStringFormat(type, 0);
    };
    const auto name = [](StatType type) {
        return ScreenTexts::WithColon(ScreenTexts::Tr(StatTypeUtilities::GetStaticName(type)));
    };
    // Three stats have a line here; any others in the total are not shown.
    hpName->SetText(name(StatType::MaxHp));
    hpValue->SetText(value(StatType::MaxHp));
    attackName->SetText(name(StatType::Attack));
    attackValue->SetText(value(StatType::Attack));
    defenceName->SetText(name(StatType::Defence));
    defenceValue->SetText(value(StatType::Defence));
    IsAsyncComplete = true;
}

}  // namespace Velkar
