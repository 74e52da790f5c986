/*
 * Shows a character's health, status icons and level in the UI and keeps them with the 3D model by
 * projecting a world point onto the canvas on each LateUpdate. A health bar has a real fill and a
 * paler ghost fill, both fractions from 0 to 1 with a tween of their own. On an ordinary bar,
 * damage moves the real fill first and the ghost after it, while healing goes the other way round.
 * A boss bar stays where it was put, and damage moves only its ghost fill. Build has to run before
 * InitData, which readies a pooled bar or badge for its next character.
 */
#include "battle_view/texts/character_bar.h"

#include <algorithm>

#include "battle/core/core_manager.h"
#include "battle_view/camera/main_camera.h"
#include "battle_view/effects/status_manager.h"
#include "battle_view/view/character_view.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/scene/node.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "services/battle_model/actions.h"
#include "services/battle_model/battle_data.h"

namespace Velkar {

namespace {

constexpr glm::vec2 kBarSize{150, 20};
constexpr glm::vec2 kBossBarSize{760, 40};
constexpr float kIconSize = 36;
// The boss's name over its bar: a bold line with its outline needs more height than its size.
constexpr float kBossNameSize = 34;
constexpr float kBossNameHeight = 52;
constexpr glm::vec4 kEnemyFill{1, 0, 0, 1};
constexpr glm::vec4 kPlayerFill{0, 1, 0, 1};
constexpr float kGhostAlpha = 0.5f;

// The bottom colour is three quarters of the top one with the alpha left alone: red {1, 0, 0, 1}
// shades down to {0.75, 0, 0, 1}.
Engine::PanelStyle Flat(glm::vec4 colour, float radius) {
    Engine::PanelStyle style;
    style.top = colour;
    style.bottom = colour * glm::vec4(0.75f, 0.75f, 0.75f, 1);
    style.radius = radius;
    return style;
}

std::shared_ptr<Engine::Label> MakeLabel(Engine::Node& parent, const char* name, glm::vec2 size,
                                         float fontSize, Engine::HorizontalAlign align) {
    auto node = Engine::MakeUiNode(name, size);
    parent.AddChild(node);
    auto label = node->Add<Engine::Label>();
    Engine::TextStyle style;
    style.size = fontSize;
    // The smallest size never exceeds the asked one: a 34 label gets 28, and a 20 label would get
    // 20.
    style.minSize = std::min(fontSize, 28.0f);
    style.bold = true;
    style.align = align;
    style.verticalAlign = Engine::VerticalAlign::Middle;
    style.wrap = false;
    style.outlineWidth = 3;
    style.outlineColour = {0, 0, 0, 0.85f};
    label->SetStyle(style);
    return label;
}

// With no core manager running, the answer is no, and the bar acts as an ordinary one.
bool GuildBossFight() {
    const CoreManager* core = CoreManager::TryInstance();
    return core && BattleStateExtension::IsGuildBossState(core->CurrentBattleState());
}

}  // namespace

// Gives the point in canvas units, for use as an anchored position by a node anchored at {0, 0},
// as the bar and badge are. On false, `anchored` is left untouched, so the caller must not use it.
bool WorldToUi::Project(const glm::vec3& world, Engine::Node& uiNode, glm::vec2& anchored) {
    MainCamera* camera = MainCamera::Instane;
    auto* rect = uiNode.Get<Engine::RectTransform>().get();
    if (!camera || !rect || !rect->GetCanvas()) return false;
    const glm::vec2 canvas = rect->GetCanvas()->Size();
    const Engine::ScreenPoint point = camera->DefaultCamera().WorldToScreen(world, canvas);
    // A point behind the camera has no true place on the canvas, so it is refused here.
    if (point.behind) return false;
    anchored = point.position;
    return true;
}

// ---- Health bar --------------------------------------------------------------------------------

void CharacterBar::Build(bool isMainBoss) {
    IsMainBoss = isMainBoss;
    Engine::Node& root = *GetNode();
    const glm::vec2 size = isMainBoss ? kBossBarSize : kBarSize;
    auto rect = root.Get<Engine::RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    // The pivot is the middle of the bottom edge, so the bar stands on top of the point that Place
    // finds.
    rect->SetPivot({0.5f, 0});
    // The extra 8 leaves a border of 4 on each side, matching the {4, 4} offset in `place`: an
    // ordinary bar is 158 by 28 around a 150 by 20 track.
    rect->SetSizeDelta(size + glm::vec2(8, 8));
    root.Add<Engine::Panel>(Flat({0.05f, 0.07f, 0.14f, 0.9f}, 8));
    // The width of a full fill, which SetFill scales down from.
    fillWidth = size.x;
    auto track = Engine::MakeUiNode("track", size);
    root.AddChild(track);
    // Pins a node to the track's lower left corner. With the pivot on the left edge, a fill that
    // loses width shrinks towards the left and keeps its start in place.
    auto place = [size](Engine::Node& node) {
        auto r = node.Get<Engine::RectTransform>();
        r->SetAnchors({0, 0}, {0, 0});
        r->SetPivot({0, 0});
        r->SetAnchoredPosition({4, 4});
        r->SetSizeDelta(size);
    };
    place(*track);
    track->Add<Engine::Panel>(Flat({0.15f, 0.05f, 0.06f, 1}, 6));
    imgCurrentHpFake = Engine::MakeUiNode("imgCurrentHpFake", size);
    root.AddChild(imgCurrentHpFake);
    place(*imgCurrentHpFake);
    imgCurrentHpFake->Add<Engine::Panel>(Flat({1, 1, 1, kGhostAlpha}, 6));
    imgCurrentHp = Engine::MakeUiNode("imgCurrentHp", size);
    root.AddChild(imgCurrentHp);
    place(*imgCurrentHp);
    imgCurrentHp->Add<Engine::Panel>(Flat({1, 1, 1, 1}, 6));
    auto race = Engine::MakeUiNode("iconRace", {kIconSize, kIconSize});
    root.AddChild(race);
    auto raceRect = race->Get<Engine::RectTransform>();
    raceRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    raceRect->SetAnchoredPosition({-kIconSize * 0.5f - 2, 0});
    iconRace = race->Add<Engine::UiImage>();
    iconRace->preserveAspect = true;
    statusBar = Engine::MakeUiNode("statusBar", {size.x, kIconSize});
    root.AddChild(statusBar);
    auto statusRect = statusBar->Get<Engine::RectTransform>();
    statusRect->SetAnchors({0, 1}, {0, 1});
    statusRect->SetPivot({0, 0});
    statusRect->SetAnchoredPosition({0, 4});
    // Only a boss bar gets these two labels. On other bars both pointers stay null, which is why
    // later code tests txtHpBoss or IsMainBoss before using them.
    if (isMainBoss) {
        txtNameBoss = MakeLabel(root, "txtNameBoss", {size.x, kBossNameHeight}, kBossNameSize,
                                Engine::HorizontalAlign::Left);
        auto nameRect = txtNameBoss->GetNode()->Get<Engine::RectTransform>();
        nameRect->SetAnchors({0, 1}, {0, 1});
        nameRect->SetPivot({0, 0});
        // Leaves room for the status strip, which starts 4 above the bar and is 36 high, so it
        // ends at 40; the name starts at 36 + 8 = 44.
        nameRect->SetAnchoredPosition({0, kIconSize + 8});
        txtHpBoss = MakeLabel(root, "txtHpBoss", size, 28, Engine::HorizontalAlign::Centre);
        place(*txtHpBoss->GetNode());
    }
}

// Stores the clamped fraction and sizes the matching node from it: 0.4 on an ordinary bar gives a
// width of 150 * 0.4 = 60. The stored value is also where the next tween starts.
void CharacterBar::SetFill(bool real, float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    (real ? realFill : fakeFill) = value;
    const auto& node = real ? imgCurrentHp : imgCurrentHpFake;
    if (!node) return;
    // The heights 40 and 20 repeat the y values of kBossBarSize and kBarSize and have to change
    // with them.
    node->Get<Engine::RectTransform>()->SetSizeDelta(
        {fillWidth * value, IsMainBoss ? 40.0f : 20.0f});
    // An empty fill is hidden altogether instead of being drawn with almost no width.
    node->SetActive(value > 0.001f);
}

float CharacterBar::HealthFill() const {
    return realFill;
}

float CharacterBar::GhostFill() const {
    return fakeFill;
}

void CharacterBar::Raise(float value) const {
    if (onHpBarChanged) onHpBarChanged(value);
}

void CharacterBar::InitData(CharacterView* character, const std::string& bossId) {
    // Set even when null, so that Place stops following the previous character.
    characterView = character;
    if (!character) return;
    const CharacterModel& model = character->Model();
    idTeam = model.TeamId;
    const glm::vec4 colour = idTeam == IdTeam::Enemy ? kEnemyFill : kPlayerFill;
    // Both fills are coloured anew each time, because a pooled bar may have served the other team
    // before.
    imgCurrentHp->Get<Engine::Panel>()->style = Flat(colour, 6);
    imgCurrentHpFake->Get<Engine::Panel>()->style =
        Flat(glm::vec4(glm::vec3(colour), kGhostAlpha), 6);
    GetNode()->SetActive(true);
    GetNode()->SetName(model.IdInGame + " bar");
    KillTweenHeath(tweenRealHealth);
    KillTweenHeath(tweenFakeHealth);
    if (!bossId.empty() && IsMainBoss) {
        txtNameBoss->SetText(ScreenTexts::Tr("CHARACTER_" + bossId));
        txtHpBoss->GetNode()->SetActive(true);
        // A guild boss's bar counts the damage up through its chest milestones.
        txtHpBoss->SetText(GuildBossFight() ? GuildBossBattleHandler::HealthBarString() : "");
    } else if (txtHpBoss) {
        txtHpBoss->GetNode()->SetActive(false);
    }
    // Only a guild boss starts from a stored amount; any other bar starts full, whatever health
    // the model has.
    const float start =
        IsMainBoss && GuildBossFight() ? GuildBossBattleHandler::HealthPercent() : 1.0F;
    SetFill(true, start);
    SetFill(false, start);
    // UpdateDungeonBossBar compares against this to notice a new layer, so it has to start level
    // with the fills.
    oldHealPercent = start;
    Raise(start);
    // A reused bar may still show the last character's icons; they go to the reserve for AddStatus
    // to take again.
    RemoveAllStatus();
    if (auto* icons = IconManager::TryInstance()) {
        if (const Engine::Sprite* sprite = icons->GetRaceIcon(model.Race))
            iconRace->SetSprite(*sprite);
    }
    // Places the bar now, so it need not wait at its old spot for the next LateUpdate.
    Place();
}

// Projects a point above the Base locator by the model's size times its scale: a size of 2 at a
// scale of 1.5 puts the bar 3 units up. If there is no locator or the projection fails, the bar
// keeps its last position.
void CharacterBar::Place() {
    if (IsMainBoss || !characterView || characterView->IsDestroyed()) return;
    Engine::Node* feet = characterView->GetLocatorTransform(LocatorType::Base);
    if (!feet) return;
    const CharacterModel& model = characterView->Model();
    const float height = model.Size * model.ScaleCharacter;
    glm::vec2 point;
    if (!WorldToUi::Project(feet->WorldPosition() + glm::vec3(0, height, 0), *GetNode(), point)) {
        return;
    }
    // Added after the projection, so the raise is in canvas units and stays the same however far
    // away the character stands.
    if (idTeam == IdTeam::Player) point.y += kPlayerBarRaise;
    GetNode()->Get<Engine::RectTransform>()->SetAnchoredPosition(point);
}

void CharacterBar::LateUpdate() {
    // Characters and camera can move during a battle, so the position is worked out again here and
    // not kept from InitData.
    Place();
}

// Starts from the fill as it is now, so a new change carries on from there without a jump. The
// tween holds the bar weakly and is linked to it, so it neither keeps the bar alive nor writes to
// one that is gone.
Engine::Tween CharacterBar::AnimHealthBar(float end, bool real, float time) {
    const float from = real ? realFill : fakeFill;
    std::weak_ptr<CharacterBar> weak = Self<CharacterBar>();
    auto tween = Engine::TweenFloat(from, end, time, [weak, real](float value) {
        if (const auto bar = weak.lock()) bar->SetFill(real, value);
    });
    tween.SetLink(*this);
    return tween;
}

// Completes a tween that is still active, then empties the handle so that it no longer refers to
// the old one.
void CharacterBar::KillTweenHeath(Engine::Tween& tween) {
    if (tween.IsActive()) tween.Complete();
    tween = {};
}

// Runs in two stages. When health drops from 1.0 to 0.6, the real fill shrinks to 0.6 first, and
// only then does the ghost follow. Until it does, the pale strip between 0.6 and 1.0 shows what
// was lost.
void CharacterBar::OnTakeDamage(const ActionTakeDamage& actionData) {
    if (IsMainBoss) {
        UpdateDungeonBossBar(actionData);
        return;
    }
    const float percent = actionData.HealPercent;
    KillTweenHeath(tweenRealHealth);
    tweenRealHealth = AnimHealthBar(percent, true, AnimRealHPTime);
    std::weak_ptr<CharacterBar> weak = Self<CharacterBar>();
    // The lambda holds only a weak pointer, as the bar may be gone by the time it runs. It calls
    // KillTweenHeath without capturing `this`, so that method has to stay static.
    tweenRealHealth.OnComplete([weak, percent] {
        const auto bar = weak.lock();
        if (!bar) return;
        KillTweenHeath(bar->tweenFakeHealth);
        bar->tweenFakeHealth = bar->AnimHealthBar(percent, false, bar->AnimFakeHPTime);
    });
    // Listeners get the final value at once, not the steps of the animation.
    Raise(percent);
}

// The mirror of OnTakeDamage: for a heal from 0.5 to 0.8 the ghost runs ahead to 0.8 to show the
// goal, and the real fill then grows into it.
void CharacterBar::OnHealHP(const ActionHealHP& data) {
    const float percent = data.HealPercent;
    KillTweenHeath(tweenFakeHealth);
    tweenFakeHealth = AnimHealthBar(percent, false, AnimFakeHPTime);
    std::weak_ptr<CharacterBar> weak = Self<CharacterBar>();
    tweenFakeHealth.OnComplete([weak, percent] {
        const auto bar = weak.lock();
        if (!bar) return;
        KillTweenHeath(bar->tweenRealHealth);
        bar->tweenRealHealth = bar->AnimHealthBar(percent, true, bar->AnimRealHPTime);
    });
    Raise(percent);
}

void CharacterBar::ForceHp(float percent) {
    KillTweenHeath(tweenRealHealth);
    KillTweenHeath(tweenFakeHealth);
    SetFill(true, percent);
    Raise(percent);
}

void CharacterBar::UpdateDungeonBossBar(const ActionTakeDamage& actionData) {
    // Only the ghost fill moves: it grows with the damage dealt and starts again from empty at
    // each new layer of the bar.
    float percent = actionData.HealPercent;
    if (GuildBossFight()) {
        // The damage is added before the percent and the text are read, so that both can take this
        // hit into account.
        GuildBossBattleHandler::AddDamageTaken(static_cast<float>(actionData.DamageTake));
        percent = GuildBossBattleHandler::HealthPercent();
        if (txtHpBoss) txtHpBoss->SetText(GuildBossBattleHandler::HealthBarString());
    } else if (txtHpBoss) {
        txtHpBoss->SetText("");
    }
    KillTweenHeath(tweenFakeHealth);
    // For a guild boss, a lower value than last time means a layer was filled. Going from 0.9 to
    // 0.2 empties the ghost, reports 0 and grows it to 0.2; going from 0.2 to 0.5 just grows on
    // from where it is.
    if (percent < oldHealPercent) {
        SetFill(false, 0);
        Raise(0);
    }
    tweenFakeHealth = AnimHealthBar(percent, false, AnimFakeHPTime);
    std::weak_ptr<CharacterBar> weak = Self<CharacterBar>();
    tweenFakeHealth.OnComplete([weak, percent] {
        // Here the new value is reported when the animation ends, so after a new layer listeners
        // hear 0 first and the new value later.
        if (const auto bar = weak.lock()) bar->Raise(percent);
    });
    oldHealPercent = percent;
}

// Shows a status or refreshes one already shown. The icon node is the one in use for that status,
// else one from the reserve, else a new one, so nodes are made only when the reserve is empty.
void CharacterBar::AddStatus(const std::string& statusId, int stack) {
    if (IsMainBoss) return;
    StatusManager* statuses = StatusManager::Instance();
    const std::string iconName = statuses ? statuses->GetStatusIcon(statusId) : std::string();
    // This also covers a missing status manager, whose icon name is empty, so `statuses` is not
    // null in the rest of the method.
    if (iconName.empty()) return;
    std::shared_ptr<Engine::Node> icon;
    if (const auto* shown = statusIconActive.Find(statusId)) {
        icon = *shown;
    } else if (!statusIconDisabled.empty()) {
        icon = statusIconDisabled.front();
        statusIconDisabled.pop_front();
    } else {
        icon = Engine::MakeUiNode("statusIcon", {kIconSize, kIconSize});
        statusBar->AddChild(icon);
        icon->Add<Engine::UiImage>()->preserveAspect = true;
    }
    icon->SetActive(true);
    // A node from the reserve still has the sprite of its former status, so the sprite is set on
    // every path.
    icon->Get<Engine::UiImage>()->SetSprite(iconName);
    icon->Get<Engine::RectTransform>()->SetAnchors({0, 0}, {0, 0});
    icon->Get<Engine::RectTransform>()->SetPivot({0, 0});
    statusIconActive.Set(statusId, icon);
    // Lay the shown icons out left to right.
    float x = 0;
    // With icons 36 wide and a gap of 2, they stand at x = 0, 38, 76 and so on.
    for (const auto& entry : statusIconActive) {
        entry.second->Get<Engine::RectTransform>()->SetAnchoredPosition({x, 0});
        x += kIconSize + 2;
    }
    // The stack label, once made, is the icon's first child. It is created when a stack first
    // reaches 2 and stays with the node, so a reused icon may bring one along that has to be
    // hidden for a single stack.
    auto label = icon->ChildCount() > 0 ? icon->Child(0)->Get<Engine::Label>() : nullptr;
    if (stack < 2) {
        if (label) label->GetNode()->SetActive(false);
        return;
    }
    if (!label) {
        label = MakeLabel(*icon, "stack", {kIconSize + 10, 40}, 28, Engine::HorizontalAlign::Right);
        auto rect = label->GetNode()->Get<Engine::RectTransform>();
        rect->SetAnchors({1, 0}, {1, 0});
        rect->SetPivot({1, 0});
    }
    label->GetNode()->SetActive(true);
    label->SetText(std::to_string(stack));
    label->SetTextColour(statuses->IsNegativeStatus(statusId) ? glm::vec4(1, 0.45f, 0.4f, 1)
                                                              : glm::vec4(0.6f, 1, 0.6f, 1));
}

// Empty when the status is not shown, when its icon never had a label, or when the label is hidden
// because the stack is below 2.
std::string CharacterBar::StackText(const std::string& statusId) const {
    const auto* icon = statusIconActive.Find(statusId);
    if (!icon || (*icon)->ChildCount() == 0) return {};
    const auto& label = (*icon)->Child(0);
    return label->ActiveSelf() ? label->Get<Engine::Label>()->Text() : std::string();
}

void CharacterBar::RemoveStatus(const std::string& statusId) {
    const auto* icon = statusIconActive.Find(statusId);
    if (!icon) return;
    (*icon)->SetActive(false);
    // The node is copied to the reserve before the erase, since `icon` points into the map and
    // must not be used afterwards.
    statusIconDisabled.push_back(*icon);
    statusIconActive.Erase(statusId);
}

void CharacterBar::RemoveAllStatus() {
    for (const auto& entry : statusIconActive) {
        entry.second->SetActive(false);
        statusIconDisabled.push_back(entry.second);
    }
    // Cleared after the loop, because erasing entries inside it would disturb the walk over the
    // map.
    statusIconActive.Clear();
}

// ---- Level badge -------------------------------------------------------------------------------

void CharacterLevel::Build() {
    Engine::Node& root = *GetNode();
    auto rect = root.Get<Engine::RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    // The pivot is the middle of the top edge, so the badge hangs below the character's feet,
    // where the health bar stands above its head.
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({170, 48});
    root.Add<Engine::Panel>(Flat({0.06f, 0.09f, 0.2f, 0.85f}, 24));
    auto race = Engine::MakeUiNode("iconRace", {40, 40});
    root.AddChild(race);
    auto raceRect = race->Get<Engine::RectTransform>();
    raceRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    raceRect->SetAnchoredPosition({26, 0});
    iconRace = race->Add<Engine::UiImage>();
    iconRace->preserveAspect = true;
    txtLevel = MakeLabel(root, "txtLevel", {110, 44}, 30, Engine::HorizontalAlign::Left);
    // A longer word for the level, as in French, shrinks to fit the bar.
    Engine::TextStyle levelStyle = txtLevel->Style();
    // MakeLabel gave this label a smallest size of 28 for its size of 30; the lower limit of 22
    // leaves more room to shrink.
    levelStyle.bestFit = true;
    levelStyle.minSize = 22;
    txtLevel->SetStyle(levelStyle);
    auto levelRect = txtLevel->GetNode()->Get<Engine::RectTransform>();
    levelRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    levelRect->SetPivot({0, 0.5f});
    levelRect->SetAnchoredPosition({52, 0});
}

void CharacterLevel::InitData(CharacterView* character) {
    characterView = character;
    GetNode()->SetActive(true);
    if (!character) return;
    if (auto* icons = IconManager::TryInstance()) {
        if (const Engine::Sprite* sprite = icons->GetRaceIcon(character->Model().Race)) {
            iconRace->SetSprite(*sprite);
        }
    }
    txtLevel->SetText(LevelText());
    Place();
}

// Joins the translated level word and the number with a space; with no character set, the text is
// empty.
std::string CharacterLevel::LevelText() const {
    if (!characterView) return {};
    return ScreenTexts::Tr("STRING_LV") + " " + std::to_string(characterView->Model().Level());
}

void CharacterLevel::Place() {
    if (!characterView || characterView->IsDestroyed()) return;
    Engine::Node* feet = characterView->GetLocatorTransform(LocatorType::Base);
    glm::vec2 point;
    // Uses the Base locator itself with no height added. When the projection fails, the badge
    // stays where it last was.
    if (!feet || !WorldToUi::Project(feet->WorldPosition(), *GetNode(), point)) return;
    GetNode()->Get<Engine::RectTransform>()->SetAnchoredPosition(point);
}

void CharacterLevel::LateUpdate() {
    Place();
}

}  // namespace Velkar
