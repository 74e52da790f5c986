/*
 * Fills, places and animates the short-lived words over a battle: damage and heal numbers, status
 * words and the speech bubble. A number or word is built hidden, filled at a world point projected
 * onto the interface, then played by a coroutine that shows it and hides it again at the end. The
 * node's active flag is the whole pool state, hidden meaning free, so a widget counts as taken
 * only once it is shown. The bubble instead runs one linked tween sequence and follows its target
 * in LateUpdate.
 */
#include "battle_view/texts/floating_texts.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "battle_view/texts/character_bar.h"
#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "services/battle_model/actions.h"

namespace Velkar {

namespace {

// Shrinks the configured spread: a RandomValue of 200 gives an offset of at most 200 * 0.15 = 30
// interface units.
constexpr float kScatter = 0.15f;

// Common set-up of numbers and status words. With both anchors on the corner (0, 0), the projected
// point can be written straight into the anchored position.
std::shared_ptr<Engine::Label> MakeWord(Engine::Node& root, glm::vec2 size) {
    auto rect = root.Get<Engine::RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    auto label = root.Add<Engine::Label>();
    Engine::TextStyle style;
    style.size = 44;
    style.bold = true;
    style.align = Engine::HorizontalAlign::Centre;
    style.verticalAlign = Engine::VerticalAlign::Middle;
    // Line breaks come only from the text itself, such as the one in a critical number.
    style.wrap = false;
    style.outlineWidth = 4;
    style.outlineColour = {0.05f, 0.03f, 0.08f, 0.9f};
    label->SetStyle(style);
    // Hidden counts as free, so a newly built word can be handed out at once.
    root.SetActive(false);
    return label;
}

// A point in the unit sphere, flattened onto the interface: numbers of one hit spread apart.
glm::vec2 Scatter(float randomValue) {
    // The fixed seed makes each thread draw the same series of offsets in every run.
    static thread_local std::mt19937 random(99);
    std::uniform_real_distribution<float> unit(-1, 1);
    glm::vec3 p;
    // Draws from the cube until the point lies in the unit sphere, which takes about two rounds on
    // average. Dropping z afterwards crowds the points towards the middle of the disc.
    do {
        p = {unit(random), unit(random), unit(random)};
    } while (glm::dot(p, p) > 1);
    return glm::vec2(p) * randomValue * kScatter;
}

// On false no position is set and no scatter is drawn, so callers return before they touch text,
// colour or scale.
bool Place(Engine::Node& node, const glm::vec3& world, float randomValue) {
    glm::vec2 point;
    if (!WorldToUi::Project(world, node, point)) return false;
    node.Get<Engine::RectTransform>()->SetAnchoredPosition(point + Scatter(randomValue));
    return true;
}

// Engine::Delay counts in milliseconds while the tweens count in seconds: Ms(0.25) is 250.
double Ms(double seconds) {
    return seconds * 1000.0;
}

}  // namespace

// ---- Damage and heal numbers -------------------------------------------------------------------

void HpLost::Build() {
    txtValue = MakeWord(*GetNode(), {420, 200});
}

bool HpLost::IsFree() const {
    return !GetNode()->ActiveSelf();
}

std::string HpLost::Text() const {
    return txtValue->Text();
}

glm::vec4 HpLost::Colour() const {
    return txtValue->Style().colour;
}

float HpLost::FontSize() const {
    return txtValue->Style().size;
}

// Fills the number without showing it; the node becomes active in the caller or in the play
// method.
void HpLost::InitDataLostHp(const ActionTakeDamage& data, const HpLostConfig& config,
                            const glm::vec3& position) {
    const bool enemy = data.TeamId == IdTeam::Enemy;
    // Without a battle camera the number is neither placed nor filled.
    if (!Place(*GetNode(), position + glm::vec3(0, enemy ? kEnemyRaise : kPlayerRaise, 0),
               config.RandomValue))
        return;
    txtValue->SetTextColour(data.IsCrit ? config.ColorCritical : config.ColorNormal);
    txtValue->SetFontSize(data.IsCrit ? config.FontSizeCritical : config.FontSize);
    const std::string number = std::to_string(data.DamageTake);
    // Only a critical hit on an enemy gets the word: 120 damage reads "Crit!" with 120 on the next
    // line there, but plain 120 on a player, who still gets the critical colour and size.
    txtValue->SetText(data.IsCrit && enemy ? "Crit! \n" + number : number);
    // PlayAnimPlayerLost leaves its node at half scale, so a reused number has to be put back to
    // full size.
    GetNode()->SetLocalScale(glm::vec3(1));
}

void HpLost::InitDataHealHp(const ActionHealHP& data, const HpHealConfig& config,
                            const glm::vec3& position) {
    const bool enemy = data.TeamId == IdTeam::Enemy;
    if (!Place(*GetNode(), position + glm::vec3(0, enemy ? kEnemyRaise : kPlayerRaise, 0),
               config.RandomValue))
        return;
    txtValue->SetTextColour(config.ColorHeal);
    txtValue->SetFontSize(config.FontSize);
    // A heal of 35 reads +35.
    txtValue->SetText("+" + std::to_string(data.HealIncrease));
    GetNode()->SetLocalScale(glm::vec3(1));
}

// Takes one second: 0.25 s of pop, 0.25 s at rest, then 0.5 s of rising and fading. The waits are
// timed by Delay and not by the tweens, so the durations have to be changed together.
Engine::Task<> HpLost::PopAndRise(float beginScale, float topMove) {
    Engine::Node* node = GetNode();
    node->SetActive(true);
    node->SetLocalScale(glm::vec3(beginScale));
    // An earlier run ends with this alpha faded to 0, so the fade in sets its own start.
    txtValue->colour.a = 0.5f;
    Engine::FadeTo(*txtValue, 1, 0.25).SetEase(Engine::Ease::InOutBack);
    Engine::ScaleTo(*node, 1.0f, 0.25).SetEase(Engine::Ease::InOutBack);
    co_await Engine::Delay(Ms(0.5));
    auto rect = node->Get<Engine::RectTransform>();
    // The goal is relative to where the number stands, which keeps its scatter offset.
    Engine::AnchorTo(*rect, rect->AnchoredPosition() + glm::vec2(0, topMove), 0.5);
    Engine::FadeTo(*txtValue, 0, 0.5);
    co_await Engine::Delay(Ms(0.5));
    // Hiding gives the number back to its pool, so it has to be the last step.
    node->SetActive(false);
}

Engine::Task<> HpLost::PlayAnimEnemyLost(HpLostConfig config) {
    co_await PopAndRise(config.BeginScale, config.TopMove);
}

Engine::Task<> HpLost::PlayAnimHealHp(HpHealConfig config) {
    co_await PopAndRise(config.BeginScale, config.TopMove);
}

// With the default configuration the number hops up 80 in 0.25 s, then falls 60 in 0.5 s, ending
// 20 above and 60 to the left of its start. The configuration comes by value because BotMove is
// read after a suspension, when a caller's object could be gone.
Engine::Task<> HpLost::PlayAnimPlayerLost(HpLostConfig config) {
    Engine::Node* node = GetNode();
    node->SetActive(true);
    txtValue->colour.a = 1;
    auto rect = node->Get<Engine::RectTransform>();
    const glm::vec2 start = rect->AnchoredPosition();
    // Two moves on one rectangle: x drifts left over 0.75 s while y hops up and falls.
    std::weak_ptr<Engine::RectTransform> weak = rect;
    // Each tween writes its own axis and reads the other back, so the two moves do not undo each
    // other. The weak pointer turns a step after the rectangle's end into nothing.
    Engine::TweenFloat(0, -config.LeftMove, 0.75, [weak, start](float x) {
        if (const auto r = weak.lock())
            r->SetAnchoredPosition({start.x + x, r->AnchoredPosition().y});
    }).SetLink(*node);
    Engine::TweenFloat(0, config.TopMove, 0.25, [weak, start](float y) {
        if (const auto r = weak.lock())
            r->SetAnchoredPosition({r->AnchoredPosition().x, start.y + y});
    }).SetLink(*node);
    co_await Engine::Delay(Ms(0.25));
    // Worked out from the start and not read back, so the fall begins at the exact peak whatever
    // value the hop wrote last.
    const float top = start.y + config.TopMove;
    Engine::TweenFloat(0, -config.BotMove, 0.5, [weak, top](float y) {
        if (const auto r = weak.lock()) r->SetAnchoredPosition({r->AnchoredPosition().x, top + y});
    }).SetLink(*node);
    // The alpha stays at 1 here: the number shrinks to half while falling and then vanishes at
    // once.
    Engine::ScaleTo(*node, glm::vec3(0.5f, 0.5f, 1), 0.5).SetEase(Engine::Ease::InOutQuad);
    co_await Engine::Delay(Ms(0.5));
    node->SetActive(false);
}

// ---- Status words ------------------------------------------------------------------------------

void StatusText::Build() {
    txtValue = MakeWord(*GetNode(), {520, 70});
}

bool StatusText::IsFree() const {
    return !GetNode()->ActiveSelf();
}

std::string StatusText::Text() const {
    return txtValue->Text();
}

// Unlike the numbers, this adds no height of its own, so `position` must already be the raised
// point.
void StatusText::SetText(const std::string& text, const StatusTextConfig& config,
                         const glm::vec3& position) {
    // Without a battle camera there is nowhere to stand: the word is left as it was.
    if (!Place(*GetNode(), position, config.RandomValue)) return;
    txtValue->SetTextColour(config.Color);
    txtValue->SetFontSize(config.FontSize);
    txtValue->SetText(text);
    GetNode()->SetLocalScale(glm::vec3(1));
}

// Also lasts one second: release after 0.2 s, 0.3 s more at rest, then 0.5 s of rising and fading.
// The next queued word can therefore start while this one is still on screen.
Engine::Task<> StatusText::PlayAnim(StatusTextConfig config, std::function<void()> release) {
    Engine::Node* node = GetNode();
    node->SetActive(true);
    node->SetLocalScale(glm::vec3(config.BeginScale));
    txtValue->colour.a = 0.5f;
    Engine::FadeTo(*txtValue, 1, 0.25).SetEase(Engine::Ease::InOutBack);
    Engine::ScaleTo(*node, 1.0f, 0.25).SetEase(Engine::Ease::InOutBack);
    co_await Engine::Delay(kQueueGapMs);
    if (release) release();
    co_await Engine::Delay(Ms(0.3));
    auto rect = node->Get<Engine::RectTransform>();
    Engine::AnchorTo(*rect, rect->AnchoredPosition() + glm::vec2(0, config.TopMove), 0.5);
    Engine::FadeTo(*txtValue, 0, 0.5);
    co_await Engine::Delay(Ms(0.5));
    node->SetActive(false);
}

// ---- Speech bubble -----------------------------------------------------------------------------

void RandomDialogueText::Build() {
    Engine::Node& root = *GetNode();
    auto rect = root.Get<Engine::RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    // The pivot at the bottom centre makes the bubble stand on its point; KeepClear counts with
    // this.
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta(kSize);
    canvasGroup = root.Add<Engine::CanvasGroup>();
    canvasGroup->blocksRaycasts = false;
    Engine::PanelStyle bubble;
    bubble.top = {1, 0.98f, 0.92f, 0.96f};
    bubble.bottom = {0.93f, 0.88f, 0.78f, 0.96f};
    bubble.radius = 30;
    bubble.rimWidth = 3;
    bubble.rim = {0.55f, 0.42f, 0.2f, 1};
    bubble.shadow = {0, 0, 0, 0.35f};
    bubble.shadowBlur = 16;
    root.Add<Engine::Panel>(bubble)->raycastTarget = false;
    auto text = Engine::MakeUiNode("dialogue", {520, 100});
    root.AddChild(text);
    text->Get<Engine::RectTransform>()->Stretch(20, 6, 20, 6);
    dialogue = text->Add<Engine::Label>();
    Engine::TextStyle style;
    style.size = 32;
    style.colour = {0.2f, 0.14f, 0.08f, 1};
    style.align = Engine::HorizontalAlign::Centre;
    style.verticalAlign = Engine::VerticalAlign::Middle;
    style.bestFit = true;
    dialogue->SetStyle(style);
    root.SetActive(false);
}

// The target is kept weakly, so the bubble does not hold its speaker alive.
void RandomDialogueText::SetData(const std::string& line, std::shared_ptr<Engine::Node> target) {
    dialogue->SetText(line);
    currentTarget = target;
}

void RandomDialogueText::PlayAnim() {
    canvasGroup->alpha = 0;
    GetNode()->SetActive(true);
    // A line may still be showing: its closing fade and callback would otherwise act on the new
    // one.
    showSequence.Kill();
    Engine::Sequence sequence;
    // The first step fades from 0 to 0 and so is a 0.1 s wait; the whole run takes 0.1 + 0.5 + 4 +
    // 0.5 = 5.1 s.
    sequence.Append(Engine::FadeTo(*canvasGroup, 0, 0.1))
        .Append(Engine::FadeTo(*canvasGroup, 1, 0.5))
        .AppendInterval(kHoldSeconds)
        .Append(Engine::FadeTo(*canvasGroup, 0, 0.5));
    // The component keeps the sequence, so a strong pointer in the callback would let the node
    // hold itself alive.
    std::weak_ptr<Engine::Node> weak = NodePtr();
    sequence.AppendCallback([weak] {
        if (const auto node = weak.lock()) node->SetActive(false);
    });
    sequence.SetLink(*this);
    showSequence = sequence;
    // Places the bubble at once instead of leaving it where the last line ended; SetData must have
    // named the target before.
    LateUpdate();
}

void RandomDialogueText::Hide() {
    showSequence.Kill();
    GetNode()->SetActive(false);
}

bool RandomDialogueText::IsShowing() const {
    return GetNode()->ActiveSelf();
}

std::string RandomDialogueText::Line() const {
    return dialogue->Text();
}

// When the target is gone or cannot be projected, the bubble stays at its last place and is not
// hidden.
void RandomDialogueText::LateUpdate() {
    const auto target = currentTarget.lock();
    if (!target || target->IsDestroyed()) return;
    glm::vec2 point;
    if (!WorldToUi::Project(target->WorldPosition() + glm::vec3(0, kRaise, 0), *GetNode(), point))
        return;
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    const Engine::Canvas* canvas = rect->GetCanvas();
    rect->SetAnchoredPosition(canvas ? KeepClear(point, canvas->Size()) : point);
}

// On a canvas of 1080 by 1920, x is held between 170 + 280 = 450 and 1080 - 170 - 280 = 630, and y
// to at most 1920 - 440 - 110 = 1370. There is no lower limit on y. At a width of 800 the limits
// cross (450 and 350), which std::clamp does not allow, so x becomes 400.
glm::vec2 RandomDialogueText::KeepClear(glm::vec2 point, glm::vec2 canvas) {
    const float left = kSideClearance + kSize.x / 2;
    const float right = canvas.x - kSideClearance - kSize.x / 2;
    // A canvas too narrow for the bubble between the columns centres it.
    point.x = left <= right ? std::clamp(point.x, left, right) : canvas.x / 2;
    point.y = std::min(point.y, canvas.y - kTopClearance - kSize.y);
    return point;
}

}  // namespace Velkar
