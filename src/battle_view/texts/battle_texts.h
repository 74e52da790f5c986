// The battle's heads-up layer: pools of health bars, level badges, damage and heal numbers and
// status words over the 3D battle, and the idle battle's speech bubble. The character views take
// their bars and badges here and report what to show; the in-battle menu holds this layer.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle_view/texts/floating_texts.h"
#include "engine/scene/component.h"
#include "engine/values/ordered_map.h"
#include "records/battle/battle_enums.h"
#include "records/battle/stat_types.h"

namespace Velkar {

namespace Engine {
class Node;
}

class CharacterView;
class CharacterBar;
class CharacterLevel;

// On a full-screen canvas of the main game scene.
class BattleTexts : public Engine::Component {
public:
    VELKAR_CLONE(BattleTexts)
    static constexpr int kSortOrder = -50;
    static constexpr int kBarPool = 10;
    static constexpr int kTextPool = 20;

    // The layer of the running main game scene, or null.
    static BattleTexts* TryInstance();
    // A canvas node carrying the layer, ready to be put in a scene.
    static std::shared_ptr<Engine::Node> Create();

    HpLostConfig playerHpLost{.ColorNormal = {1, 0.45f, 0.4f, 1}};
    HpLostConfig enemyHpLost{};
    HpHealConfig healConfig{};
    StatusTextConfig negativeStatus{.Color = {1, 0.45f, 0.45f, 1}};
    StatusTextConfig positiveStatus{.Color = {0.5f, 0.95f, 1, 1}};
    StatusTextConfig statChange{.Color = {1, 0.9f, 0.5f, 1}};
    StatusTextConfig instantSkill{.Color = {1, 1, 1, 1}, .FontSize = 44};

    // Fills the pools (ten bars, ten badges, twenty numbers and words).
    void InitAllData();
    std::shared_ptr<CharacterBar> InitCharacterBar(bool isMainBoss);
    std::shared_ptr<CharacterLevel> InitCharacterLevel();
    void OnHpLost(const ActionTakeDamage& data, CharacterView& view);
    void OnHealHp(const ActionHealHP& data, CharacterView& view);
    void ShowStatusText(const std::string& statusId, int stack, CharacterView& view);
    void ShowStatusText(InstanceSkillType instanceSkillType, CharacterView& view);
    void ShowStatusText(StatType statType, bool isIncrease, CharacterView& view);
    void InitStatusTextQueueBlock(CharacterView& view);
    // A random line of a random player hero in `views`.
    void ShowRandomDialogueText(const std::vector<CharacterView*>& views);
    void HideRandomDialogueText();

    // What is on screen, for the tests and the pictures.
    std::vector<HpLost*> ShownNumbers() const;
    std::vector<StatusText*> ShownWords() const;
    RandomDialogueText& Dialogue() const { return *dialogue; }
    std::size_t BarCount() const { return bars.size() + bossBars.size(); }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    struct WordQueue {
        std::deque<std::function<void()>> waiting;
        bool busy = false;
    };
    HpLost& FreeNumber();
    StatusText& FreeWord();
    void QueueWord(const std::string& text, const StatusTextConfig& config, CharacterView& view);
    void ReleaseWord(const std::string& idInGame);
    static glm::vec3 WordPoint(CharacterView& view);

    std::shared_ptr<Engine::Node> barsRoot, textsRoot;
    std::vector<std::shared_ptr<CharacterBar>> bars, bossBars;
    std::vector<std::shared_ptr<CharacterLevel>> levels;
    std::vector<std::shared_ptr<HpLost>> numbers;
    std::vector<std::shared_ptr<StatusText>> words;
    std::shared_ptr<RandomDialogueText> dialogue;
    std::unordered_map<std::string, WordQueue> queues;
    bool filled = false;
};

}  // namespace Velkar
