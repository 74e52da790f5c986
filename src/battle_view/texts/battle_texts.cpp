/*
 * Runs the heads-up layer from pools: a request takes a free UI node, or builds a new one and adds
 * it to the pool. OnAwake makes the two root nodes and the speech bubble, so it has to run before
 * any other call that adds a node. Damage and heal numbers start at once and may overlap, whereas
 * status words go through a queue for each character, keyed by IdInGame. Each queued word starts
 * the next one through ReleaseWord when its animation calls back.
 */
#include "battle_view/texts/battle_texts.h"

#include <random>

#include "battle/model/actions.h"
#include "battle_view/effects/status_manager.h"
#include "battle_view/texts/character_bar.h"
#include "battle_view/view/character_view.h"
#include "engine/json/record.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"

namespace Velkar {

namespace {

// Borrowed pointer, not an owner: OnAwake sets it and OnObjectDestroyed clears it, so callers of
// TryInstance must be ready for null.
BattleTexts* liveTexts = nullptr;
constexpr int kDialogueLines = 8;
constexpr float kWordRaise = 2.4f;

// Without a running UI system the key itself comes back, so callers get some text even then.
std::string Translate(std::string_view key) {
    const auto* ui = Engine::UiSystem::TryCurrent();
    return ui ? ui->Translate(key) : std::string(key);
}

std::shared_ptr<Engine::Node> Layer(Engine::Node& parent, const char* name) {
    auto node = Engine::MakeUiNode(name);
    parent.AddChild(node);
    node->Get<Engine::RectTransform>()->Stretch(0, 0, 0, 0);
    return node;
}

}  // namespace

BattleTexts* BattleTexts::TryInstance() {
    return liveTexts;
}

std::shared_ptr<Engine::Node> BattleTexts::Create() {
    auto node = Engine::MakeUiNode("BattleTexts");
    auto canvas = node->Add<Engine::Canvas>();
    canvas->SetSortOrder(kSortOrder);
    node->Add<BattleTexts>();
    return node;
}

void BattleTexts::OnAwake() {
    liveTexts = this;
    barsRoot = Layer(*GetNode(), "Bars");
    textsRoot = Layer(*GetNode(), "Texts");
    auto bubble = Engine::MakeUiNode("RandomDialogueText");
    textsRoot->AddChild(bubble);
    dialogue = bubble->Add<RandomDialogueText>();
    dialogue->Build();
}

void BattleTexts::OnObjectDestroyed() {
    // If a newer layer has already awoken, the pointer names that one and has to survive the end
    // of this one.
    if (liveTexts == this) liveTexts = nullptr;
    Component::OnObjectDestroyed();
}

void BattleTexts::InitAllData() {
    if (filled) return;
    filled = true;
    for (int i = 0; i < kBarPool; ++i) {
        InitCharacterBar(false)->IsFree = true;
        InitCharacterLevel()->IsFree = true;
    }
    for (const auto& bar : bars) bar->GetNode()->SetActive(false);
    for (const auto& level : levels) level->GetNode()->SetActive(false);
    for (int i = 0; i < kTextPool; ++i) {
        FreeNumber();
        FreeWord();
    }
}

// Hands out a bar already marked as taken; it stays out of the pool until someone sets IsFree
// again. Boss bars have their own pool because Build gives them another size and extra labels, so
// the two kinds can't stand in for each other.
std::shared_ptr<CharacterBar> BattleTexts::InitCharacterBar(bool isMainBoss) {
    auto& pool = isMainBoss ? bossBars : bars;
    for (const auto& bar : pool) {
        if (bar->IsFree) {
            bar->IsFree = false;
            return bar;
        }
    }
    auto node = Engine::MakeUiNode(isMainBoss ? "BossBar" : "CharacterBar");
    barsRoot->AddChild(node);
    auto bar = node->Add<CharacterBar>();
    bar->Build(isMainBoss);
    if (isMainBoss) {
        // The boss bar stays at the top of the screen.
        auto rect = node->Get<Engine::RectTransform>();
        // This has to follow Build, which anchors the bar to the bottom left corner. The position
        // then holds, since CharacterBar::Place returns early for a boss bar.
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, -260});
    }
    bar->IsFree = false;
    pool.push_back(bar);
    return bar;
}

std::shared_ptr<CharacterLevel> BattleTexts::InitCharacterLevel() {
    for (const auto& level : levels) {
        if (level->IsFree) {
            level->IsFree = false;
            return level;
        }
    }
    auto node = Engine::MakeUiNode("CharacterLevel");
    barsRoot->AddChild(node);
    auto level = node->Add<CharacterLevel>();
    level->Build();
    level->IsFree = false;
    levels.push_back(level);
    return level;
}

// Unlike the bars, a number is not marked as taken here: the number itself answers IsFree. The
// reference stays good when the pool grows, because the vector holds pointers and not the objects.
HpLost& BattleTexts::FreeNumber() {
    for (const auto& number : numbers) {
        if (number->IsFree()) return *number;
    }
    auto node = Engine::MakeUiNode("HpLost");
    textsRoot->AddChild(node);
    auto number = node->Add<HpLost>();
    number->Build();
    numbers.push_back(number);
    return *number;
}

StatusText& BattleTexts::FreeWord() {
    for (const auto& word : words) {
        if (word->IsFree()) return *word;
    }
    auto node = Engine::MakeUiNode("StatusText");
    textsRoot->AddChild(node);
    auto word = node->Add<StatusText>();
    word->Build();
    words.push_back(word);
    return *word;
}

void BattleTexts::OnHpLost(const ActionTakeDamage& data, CharacterView& view) {
    HpLost& number = FreeNumber();
    const bool enemy = data.TeamId == IdTeam::Enemy;
    const HpLostConfig& config = enemy ? enemyHpLost : playerHpLost;
    number.InitDataLostHp(data, config, view.GetNode()->WorldPosition());
    number.GetNode()->SetActive(true);
    // The routine runs on this layer and not on the number, and starts only after the number has
    // its data and its node is active.
    StartRoutine(enemy ? number.PlayAnimEnemyLost(config) : number.PlayAnimPlayerLost(config));
}

void BattleTexts::OnHealHp(const ActionHealHP& data, CharacterView& view) {
    HpLost& number = FreeNumber();
    number.InitDataHealHp(data, healConfig, view.GetNode()->WorldPosition());
    number.GetNode()->SetActive(true);
    StartRoutine(number.PlayAnimHealHp(healConfig));
}

glm::vec3 BattleTexts::WordPoint(CharacterView& view) {
    return view.GetNode()->WorldPosition() +
           glm::vec3(0, kWordRaise * view.Model().ScaleCharacter, 0);
}

// Puts an empty queue in place of the character's old one, which drops the words still waiting in
// it.
void BattleTexts::InitStatusTextQueueBlock(CharacterView& view) {
    queues[view.Model().IdInGame] = WordQueue{};
}

void BattleTexts::QueueWord(const std::string& text, const StatusTextConfig& config,
                            CharacterView& view) {
    const std::string id = view.Model().IdInGame;
    std::weak_ptr<CharacterView> weak = view.Self<CharacterView>();
    WordQueue& queue = queues[id];
    // The text, config and id are copied because the word may start long after the caller has
    // returned. The view is held weakly so that a waiting word does not keep it alive, and the
    // word's position is taken when it starts, not when it is queued.
    queue.waiting.push_back([this, weak, text, config, id] {
        const auto target = weak.lock();
        if (!target || target->IsDestroyed()) {
            // A word whose character is gone must still pass the turn on, or the queue would stay
            // busy and its later words would never start.
            ReleaseWord(id);
            return;
        }
        StatusText& word = FreeWord();
        word.SetText(text, config, WordPoint(*target));
        word.GetNode()->SetActive(true);
        StartRoutine(word.PlayAnim(config, [this, id] { ReleaseWord(id); }));
    });
    // If a word is already running, its end callback will fetch this one.
    if (!queue.busy) ReleaseWord(id);
}

// Starts the next waiting word or marks the queue idle. With A, B and C queued in a row, A starts
// at once, A's end starts B, B's end starts C, and C's end finds nothing waiting and clears busy.
void BattleTexts::ReleaseWord(const std::string& idInGame) {
    WordQueue& queue = queues[idInGame];
    if (queue.waiting.empty()) {
        queue.busy = false;
        return;
    }
    queue.busy = true;
    // The entry leaves the queue before it is called, because it may call ReleaseWord itself and
    // take the following entry.
    auto next = std::move(queue.waiting.front());
    queue.waiting.pop_front();
    next();
}

void BattleTexts::ShowStatusText(const std::string& statusId, int stack, CharacterView& view) {
    StatusManager* statuses = StatusManager::Instance();
    std::string key;
    if (!statuses || !statuses->IsStatusShowName(statusId) ||
        !statuses->TryGetLocalizationText(statusId, key)) {
        return;
    }
    std::string text = Translate(key);
    // A stack of 3 adds " x3"; a stack of 1 or less adds nothing.
    if (stack > 1) text += " x" + std::to_string(stack);
    QueueWord(text, statuses->IsNegativeStatus(statusId) ? negativeStatus : positiveStatus, view);
}

void BattleTexts::ShowStatusText(InstanceSkillType instanceSkillType, CharacterView& view) {
    if (instanceSkillType == InstanceSkillType::Unknown) return;
    QueueWord(Translate("BATTLE_INSTANCE_" + Engine::EnumName(instanceSkillType)), instantSkill,
              view);
}

void BattleTexts::ShowStatusText(StatType statType, bool isIncrease, CharacterView& view) {
    if (statType == StatType::Unknown) return;
    const std::string stat = Translate("BATTLE_STAT_" + Engine::EnumName(statType));
    // The stat name is put into a translated pattern, so each language decides where it stands in
    // the sentence.
    QueueWord(
        Engine::FormatText(Translate(isIncrease ? "BATTLE_STAT_UP" : "BATTLE_STAT_DOWN"), stat),
        isIncrease ? statChange : negativeStatus, view);
}

void BattleTexts::ShowRandomDialogueText(const std::vector<CharacterView*>& views) {
    std::vector<CharacterView*> players;
    for (CharacterView* view : views) {
        if (view && view->Model().TeamId == IdTeam::Player &&
            view->GetNode()->ActiveInHierarchy()) {
            players.push_back(view);
        }
    }
    // Besides having nobody to speak, an empty list would make size() - 1 wrap round to a huge
    // upper bound below.
    if (players.empty()) return;
    // The seed is fixed, so the same calls give the same speakers and lines on every run of a
    // given build.
    static thread_local std::mt19937 random(4242);
    CharacterView* speaker =
        players[std::uniform_int_distribution<std::size_t>(0, players.size() - 1)(random)];
    // Both ends are included, so the keys run from BATTLE_CHATTER_1 to BATTLE_CHATTER_8; a new
    // line needs its key and a higher kDialogueLines.
    const int line = std::uniform_int_distribution<int>(1, kDialogueLines)(random);
    dialogue->SetData(Translate("BATTLE_CHATTER_" + std::to_string(line)), speaker->NodePtr());
    dialogue->PlayAnim();
}

void BattleTexts::HideRandomDialogueText() {
    if (dialogue) dialogue->Hide();
}

// The pointers are borrowed from the pool and must not outlive this layer.
std::vector<HpLost*> BattleTexts::ShownNumbers() const {
    std::vector<HpLost*> shown;
    for (const auto& number : numbers) {
        if (!number->IsFree()) shown.push_back(number.get());
    }
    return shown;
}

std::vector<StatusText*> BattleTexts::ShownWords() const {
    std::vector<StatusText*> shown;
    for (const auto& word : words) {
        if (!word->IsFree()) shown.push_back(word.get());
    }
    return shown;
}

}  // namespace Velkar
