// The in-battle menu: the layer over the 3D battle of every battle, the idle one included. It owns
// the pools of health bars, level badges, damage and heal numbers and status words, shows the
// idle battle's speech bubble, and forwards the hero panels' skill presses to the battle core.
// The character views take their bars and badges here and report what to show.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle_view/texts/floating_texts.h"
#include "engine/scene/component.h"
#include "records/battle/battle_enums.h"
#include "records/battle/stat_types.h"

namespace Velkar {

namespace Engine {
class Node;
}

class CharacterView;
class CharacterBar;
class CharacterLevel;

// Which skill types and stat changes float a word over their character, and the key heads of
// those words.
struct StatusTextShowData {
    static constexpr std::string_view InstanceSkillLocalizeHead = "STRING_SKILL_TYPE_";
    static constexpr std::string_view StatTypeLocalizeHead = "STRING_STAT_";
    static constexpr std::string_view StatusLocalizeHead = "STRING_STATUS_";
    static constexpr std::string_view Reduction = "_REDUCTION";

    // One flag per value, by the value's number.
    std::vector<bool> InstanceSkillTypeShowList;
    std::vector<bool> StatTypeShowList;

    // Every skill type and stat shows its word.
    static StatusTextShowData ShowAll();
    bool IsInstanceSkillTypeShowText(InstanceSkillType type) const;
    bool IsStatTypeShowText(StatType type) const;
};

class InGameMenu : public Engine::Component {
public:
    VELKAR_CLONE(InGameMenu)
    static constexpr int kSortOrder = -50;
    // Interface units from the top of the screen to the top of the boss bar.
    static constexpr float kBossBarTop = 500;
    // Widgets of each kind made up front, so that ordinary battles make none during play.
    static constexpr int kPoolSize = 10;
    // Speech lines are looked for up to this index.
    static constexpr int kMaxGenericDialogue = 200;

    // Makes one character's status words appear one after the other.
    class QueueBlock {
    public:
        using Callback = std::function<void()>;
        void Add(Callback callback);
        void Next();
        void Reset();
        bool IsPlaying() const { return isPlaying; }
        std::size_t Waiting() const { return queue.size(); }

    private:
        std::deque<Callback> queue;
        bool isPlaying = false;
    };

    // The menu of the running main game scene, or null.
    static InGameMenu* TryInstance();
    // A canvas node carrying the menu, ready to be put in a scene.
    static std::shared_ptr<Engine::Node> Create();

    // How many generic speech lines there are, given which indexes have a text: probes downwards
    // from the limit, then counts up by tens and by ones.
    static int CountGenericDialogue(const std::function<bool(int)>& exists);
    // The lines below `count` that exist: the ones a generic speech is drawn from.
    static std::vector<int> GenericDialogueLines(int count, const std::function<bool(int)>& exists);
    // The chance that the idle speech is a generic line rather than the hero's own.
    static float GenericDialogueChance(int playerViews);
    static std::string GenericDialogueKey(int index);

    static constexpr float kStatusWordScatter = 500;
    // Heroes stand close in a melee: their numbers scatter past the width of one figure, and a
    // critical one grows no more than it takes to stand out among ten fighters.
    HpLostConfig hpLostConfigPlayer{.ColorNormal = {1, 0.45f, 0.4f, 1},
                                    .FontSize = 36,
                                    .FontSizeCritical = 44,
                                    .RandomValue = 450};
    // Five heroes strike one boss at once: their numbers scatter wide enough to stay readable,
    // and pop in from a size that leaves the numbers beside them in sight.
    HpLostConfig hpLostConfigEnemy{.FontSize = 36,
                                   .FontSizeCritical = 46,
                                   .RandomValue = 1000,
                                   .BeginScale = 1.3f,
                                   .TopMove = 100};
    HpHealConfig hpHealConfig{};
    // Status words rise from the spot where the hits' numbers do, and a stun or a shield often
    // lands on several neighbours at once: they scatter a little, so that stacked words part.
    StatusTextConfig statusTextConfigStatusNegative{.Color = {1, 0.45f, 0.45f, 1},
                                                    .RandomValue = kStatusWordScatter};
    StatusTextConfig statusTextConfigStatusPositive{.Color = {0.5f, 0.95f, 1, 1},
                                                    .RandomValue = kStatusWordScatter};
    StatusTextConfig statusTextConfigModifyStat{.Color = {1, 0.9f, 0.5f, 1},
                                                .RandomValue = kStatusWordScatter};
    StatusTextConfig statusTextConfigInstanceSkill{
        .Color = {1, 1, 1, 1}, .FontSize = 44, .RandomValue = kStatusWordScatter};
    StatusTextShowData statusTextShowData = StatusTextShowData::ShowAll();

    // Fills the pools, shows the current amounts in the top bar and counts the speech lines.
    void InitAllData();
    std::shared_ptr<CharacterBar> InitCharacterBar(bool isMainBoss);
    std::shared_ptr<CharacterLevel> InitCharacterLevel();
    HpLost& InitHpLost(IdTeam teamId);
    HpLost& InitHpHeal();
    StatusText& InitStatusText();
    // Both give the number they show.
    HpLost& OnHpLost(const ActionTakeDamage& data, CharacterView& view);
    HpLost& OnHealHp(const ActionHealHP& data, CharacterView& view);
    void ShowStatusText(const std::string& statusId, int stack, CharacterView& view);
    void ShowStatusText(InstanceSkillType instanceSkillType, CharacterView& view);
    void ShowStatusText(StatType statType, bool isIncrease, CharacterView& view);
    // Gives the view an empty word queue; words still queued for it are dropped.
    void InitStatusTextQueueBlock(CharacterView& view);
    // A line of a random player hero in `views`.
    void ShowRandomDialogueText(const std::vector<CharacterView*>& views);
    void HideRandomDialogueText();
    // The hero panels' presses.
    void ListenerClickPlaySkill(const std::string& playerId);
    // The hero's auto state after the press.
    bool ListenerClickAutoPlaySkill(const std::string& playerId);

    Engine::Node& CharacterBarParent() const { return *characterBarParent; }
    Engine::Node& MainCanvas() const { return *GetNode(); }
    // Counted when the pools are filled; asked earlier, counted then.
    int GenericDialogueCount();
    std::string DrawGenericDialogueKey();
    void SeedRandom(std::uint32_t seed) { random.seed(seed); }

    // What is on screen, for the tests and the pictures.
    std::vector<HpLost*> ShownNumbers() const;
    std::vector<StatusText*> ShownWords() const;
    RandomDialogueText& Dialogue() const { return *randomDialogueText; }
    std::size_t BarCount() const { return listCharacterBar.size() + (mainBossBar ? 1 : 0); }
    std::size_t NumberCount(IdTeam teamId) const;

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void QueueWord(const std::string& text, const StatusTextConfig& config, CharacterView& view);
    QueueBlock* QueueOf(CharacterView& view);
    static glm::vec3 WordPoint(CharacterView& view);

    std::shared_ptr<Engine::Node> characterBarParent, characterLevelParent, hpLostParent,
        statusAddParent;
    std::vector<std::shared_ptr<CharacterBar>> listCharacterBar;
    std::vector<std::shared_ptr<CharacterLevel>> listCharacterLevel;
    std::shared_ptr<CharacterBar> mainBossBar;
    std::vector<std::shared_ptr<HpLost>> listHpLostPlayer, listHpLostEnemy, listHpHeal;
    std::vector<std::shared_ptr<StatusText>> listStatusAdd;
    std::shared_ptr<RandomDialogueText> randomDialogueText;
    // One word queue per character view (by its in-battle id).
    std::unordered_map<std::string, QueueBlock> dicStatusTextQueueBlock;
    int genericDialogueCount = -1;
    std::vector<int> genericLines;
    bool filled = false;
    std::mt19937 random{4242};
};

}  // namespace Velkar
