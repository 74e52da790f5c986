/*
 * Runs the overlay of a battle: it builds the layers, keeps pools of numbers, words, bars and
 * level badges, and turns battle events into animated widgets. OnAwake makes the layers that the
 * pools hang on, and InitAllData then fills the pools once. Numbers start at once in a free or new
 * widget, while status words wait in a queue per character that InitStatusTextQueueBlock must have
 * opened. Idle speech picks a random player hero and either a generic numbered line or the hero's
 * own. Skill clicks are handed on to the battle core.
 */
#include "battle_view/texts/in_game_menu.h"

#include <algorithm>
#include <cctype>

#include "battle/core/core_manager.h"
#include "battle_view/effects/status_manager.h"
#include "battle_view/texts/character_bar.h"
#include "battle_view/view/character_view.h"
#include "core/events/events.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/overlay/toast_message.h"
#include "services/battle_model/actions.h"
#include "services/battle_model/battle_data.h"
#include "services/locale/localization_manager.h"
#include "widgets/model3d/character_3d_model.h"

namespace Velkar {

namespace {

// Does not own the menu: OnAwake sets it, and the destruction of the same menu clears it.
InGameMenu* liveMenu = nullptr;
constexpr float kWordRaise = 2.75f;
// The generic speech chance: a base plus a share per player hero on the field.
constexpr float kGenericChanceBase = 0.05f;
constexpr float kGenericChancePerHero = 0.07f;
// Number of halvings tried from the upper limit down; the tenth probe is the limit divided by 512,
// rounded down.
constexpr int kGenericProbes = 10;
constexpr int kGenericCoarseStep = 10;

// Asked quietly of the game's texts, or of the interface's before they are loaded: counting the
// speech lines probes keys that do not exist.
bool HasText(const std::string& key) {
    // Once the localization manager exists its answer is final, even for a missing key. With
    // neither source present no key exists, and the generic count comes out as 0.
    if (const auto* texts = LocalizationManager::TryInstance()) return texts->HasKey(key);
    if (const auto* ui = Engine::UiSystem::TryCurrent()) return ui->HasText(key);
    return false;
}

// Layers cover the whole parent, and a later one lies over an earlier one, so the order of the
// calls decides what covers what.
std::shared_ptr<Engine::Node> Layer(Engine::Node& parent, const char* name) {
    auto node = Engine::MakeUiNode(name);
    parent.AddChild(node);
    node->Get<Engine::RectTransform>()->Stretch(0, 0, 0, 0);
    return node;
}

// Build has to run before the widget is handed out, because it makes the label and hides the node.
// The returned reference names the widget and not its slot in the vector, so it stays good when
// the pool grows.
template <typename Widget>
Widget& MakeWidget(std::vector<std::shared_ptr<Widget>>& pool, Engine::Node& parent,
                   const char* name) {
    auto node = Engine::MakeUiNode(name);
    parent.AddChild(node);
    auto widget = node->Add<Widget>();
    widget->Build();
    pool.push_back(widget);
    return *widget;
}

// Does not mark the widget as taken: it stays free until its node is shown, so a caller must
// activate it before asking for another. When none is free, the pool grows by one.
template <typename Widget>
Widget& FreeOrNew(std::vector<std::shared_ptr<Widget>>& pool, Engine::Node& parent,
                  const char* name) {
    for (const auto& widget : pool) {
        if (widget->IsFree()) return *widget;
    }
    return MakeWidget(pool, parent, name);
}

// An index outside the list reads as false: with three flags, index 3 or -1 gives false, and an
// empty list shows nothing.
bool FlagAt(const std::vector<bool>& flags, int index) {
    return index >= 0 && index < int(flags.size()) && flags[std::size_t(index)];
}

}  // namespace

// ---- Show lists ---------------------------------------------------------------------------------

StatusTextShowData StatusTextShowData::ShowAll() {
    StatusTextShowData data;
    // The enum values serve as indices, hence the plus one for the size. A type numbered above
    // MultiShot would fall outside the list and show no text; the same goes for DeltaAttackRate
    // below.
    data.InstanceSkillTypeShowList.assign(int(InstanceSkillType::MultiShot) + 1, true);
    data.StatTypeShowList.assign(int(StatType::DeltaAttackRate) + 1, true);
    return data;
}

bool StatusTextShowData::IsInstanceSkillTypeShowText(InstanceSkillType type) const {
    return FlagAt(InstanceSkillTypeShowList, int(type));
}

bool StatusTextShowData::IsStatTypeShowText(StatType type) const {
    return FlagAt(StatTypeShowList, int(type));
}

// ---- Word queue ---------------------------------------------------------------------------------

void InGameMenu::QueueBlock::Add(Callback callback) {
    // On an idle queue the word runs inside this call; otherwise it waits until the running word
    // calls Next.
    queue.push_back(std::move(callback));
    if (!isPlaying) Next();
}

void InGameMenu::QueueBlock::Next() {
    if (queue.empty()) {
        isPlaying = false;
        return;
    }
    // Taken out of the queue before it runs, because the word may call Next itself and must not
    // find itself at the front again.
    Callback next = std::move(queue.front());
    queue.pop_front();
    // Raised before the word runs: a word that cannot show releases the next one at once.
    isPlaying = true;
    next();
}

// Drops the waiting words only; one already on screen plays to its end.
void InGameMenu::QueueBlock::Reset() {
    queue.clear();
    isPlaying = false;
}

// ---- Menu ---------------------------------------------------------------------------------------

InGameMenu* InGameMenu::TryInstance() {
    return liveMenu;
}

std::shared_ptr<Engine::Node> InGameMenu::Create() {
    auto node = Engine::MakeUiNode("InGameMenu");
    auto canvas = node->Add<Engine::Canvas>();
    canvas->SetSortOrder(kSortOrder);
    node->Add<InGameMenu>();
    return node;
}

int InGameMenu::CountGenericDialogue(const std::function<bool(int)>& exists) {
    int found = -1;
    for (int probe = kMaxGenericDialogue, tries = 0; tries < kGenericProbes; ++tries, probe /= 2) {
        if (exists(probe)) {
            found = probe;
            break;
        }
    }
    if (found < 0) return 0;
    int index = found;
    while (true) {
        // All lines present up to the limit: the probe's index stands.
        if (index >= kMaxGenericDialogue) return found;
        if (!exists(index)) break;
        index += kGenericCoarseStep;
    }
    // The loop broke on a missing index after at least one hit, as the probe had already found its
    // key. Ten lower is therefore an existing line, and the single steps start from there.
    index -= kGenericCoarseStep;
    while (exists(index)) ++index;
    return index;
}

std::vector<int> InGameMenu::GenericDialogueLines(int count,
                                                  const std::function<bool(int)>& exists) {
    // The count takes the lines to start at 1; a table whose lines start later, or have a gap,
    // would otherwise draw a line it lacks.
    std::vector<int> lines;
    for (int index = 1; index < count; ++index)
        if (exists(index)) lines.push_back(index);
    return lines;
}

int InGameMenu::GenericDialogueCount() {
    // Negative means not counted yet. Zero is a valid result and is kept, so a table without lines
    // is not probed again on every call. The count and genericLines are filled together.
    if (genericDialogueCount < 0) {
        const auto exists = [](int index) { return HasText(GenericDialogueKey(index)); };
        genericDialogueCount = CountGenericDialogue(exists);
        genericLines = GenericDialogueLines(genericDialogueCount, exists);
    }
    return genericDialogueCount;
}

// genericLines must not be empty: its size minus one would wrap round to a huge upper bound.
// ShowRandomDialogueText checks this before it calls.
std::string InGameMenu::DrawGenericDialogueKey() {
    return GenericDialogueKey(genericLines[std::uniform_int_distribution<std::size_t>(
        0, genericLines.size() - 1)(random)]);
}

// Three heroes give 0.05 + 3 * 0.07 = 0.26, so a fuller field speaks generic lines more often.
float InGameMenu::GenericDialogueChance(int playerViews) {
    return kGenericChanceBase + kGenericChancePerHero * float(playerViews);
}

// The index is padded to two digits: 7 gives DIALOGUE_GENERIC_07 and 12 gives DIALOGUE_GENERIC_12.
std::string InGameMenu::GenericDialogueKey(int index) {
    return Engine::FormatText("{0}{1:D2}", std::string("DIALOGUE_GENERIC_"), index);
}

void InGameMenu::OnAwake() {
    liveMenu = this;
    // Numbers and words float beneath the bars: in a crowded melee a big critical number would
    // otherwise cover the health of the characters around it.
    hpLostParent = Layer(*GetNode(), "HpLost");
    statusAddParent = Layer(*GetNode(), "StatusTexts");
    characterBarParent = Layer(*GetNode(), "CharacterBars");
    characterLevelParent = Layer(*GetNode(), "CharacterLevels");
    // The idle speech stays on top of everything.
    auto bubble = Engine::MakeUiNode("RandomDialogueText");
    Layer(*GetNode(), "Speech")->AddChild(bubble);
    randomDialogueText = bubble->Add<RandomDialogueText>();
    randomDialogueText->Build();
}

void InGameMenu::OnObjectDestroyed() {
    // If another menu woke before this one was destroyed, the pointer already names the newer menu
    // and must be left alone.
    if (liveMenu == this) liveMenu = nullptr;
    Component::OnObjectDestroyed();
}

void InGameMenu::InitAllData() {
    // A second call stops here, so the pools, the events from the save and the count of speech
    // lines are not repeated.
    if (filled) return;
    // Kind by kind: the heals, made last, float over the damage numbers.
    for (int i = 0; i < kPoolSize; ++i) MakeWidget(listHpLostPlayer, *hpLostParent, "HpLostPlayer");
    for (int i = 0; i < kPoolSize; ++i) MakeWidget(listHpLostEnemy, *hpLostParent, "HpLostEnemy");
    for (int i = 0; i < kPoolSize; ++i) MakeWidget(listHpHeal, *hpLostParent, "HpHeal");
    for (int i = 0; i < kPoolSize; ++i) MakeWidget(listStatusAdd, *statusAddParent, "StatusText");
    // Taken one after another, so that each call makes a new one; then all given back.
    for (int i = 0; i < kPoolSize; ++i) {
        InitCharacterBar(false);
        InitCharacterLevel();
    }
    // Bars and badges carry their own IsFree flag, unlike numbers and words, so hiding the node
    // alone would not give them back.
    for (const auto& bar : listCharacterBar) {
        bar->IsFree = true;
        bar->GetNode()->SetActive(false);
    }
    for (const auto& level : listCharacterLevel) {
        level->IsFree = true;
        level->GetNode()->SetActive(false);
    }
    // Made ahead and kept hidden; the boss bar lives outside the pooled list, so the loop above
    // does not reach it.
    InitCharacterBar(true)->GetNode()->SetActive(false);
    // Only from here on does a widget taken when none is free count as the pool running short.
    filled = true;

    // The top bar over the battle starts from the save's amounts and level.
    if (const User* save = GameData::TrySave()) {
        EventObsever& bus = EventObsever::Instance();
        for (const char* currency : {"CUR1", "CUR2"}) {
            bus.BroadcastEvent(
                EventItemChange(currency, UserSaveUtilities::GetItemAmount(*save, currency), 0));
        }
        // A save may lack a progress record; the level event is then left out while the currency
        // events still go out.
        if (save->progress) {
            bus.BroadcastEvent(
                EventLvlChange(save->progress->currentLevel, save->progress->currentExp));
        }
    }

    // The speech lines are counted once per battle scene, in the language of its start.
    genericDialogueCount = -1;
    // Counting here spares the first spoken line the probing.
    GenericDialogueCount();
    randomDialogueText->Hide();
}

// There is one boss bar per menu, made on first request and returned each time without a look at
// its IsFree flag. A normal bar is claimed by clearing IsFree and can be handed out again only
// after the flag is set back to true. When none is free, a new one joins the pool.
std::shared_ptr<CharacterBar> InGameMenu::InitCharacterBar(bool isMainBoss) {
    if (isMainBoss) {
        if (!mainBossBar) {
            auto node = Engine::MakeUiNode("BossBar");
            characterBarParent->AddChild(node);
            mainBossBar = node->Add<CharacterBar>();
            mainBossBar->Build(true);
            // The boss bar stays near the top of the screen, its name clear of the battle
            // screen's panels there (the guild boss's drops and fury reach furthest down).
            auto rect = node->Get<Engine::RectTransform>();
            // Anchor and pivot both lie at the top centre, so the negative y puts the bar's upper
            // edge kBossBarTop units below the top of its layer.
            rect->SetAnchors({0.5f, 1}, {0.5f, 1});
            rect->SetPivot({0.5f, 1});
            rect->SetAnchoredPosition({0, -kBossBarTop});
        }
        return mainBossBar;
    }
    for (const auto& bar : listCharacterBar) {
        if (bar->IsFree) {
            bar->IsFree = false;
            return bar;
        }
    }
    if (filled) Engine::LogInfo(Engine::LogChannel::Battle, "cannot find free characterBar");
    auto node = Engine::MakeUiNode("CharacterBar");
    characterBarParent->AddChild(node);
    auto bar = node->Add<CharacterBar>();
    bar->Build(false);
    bar->IsFree = false;
    listCharacterBar.push_back(bar);
    return bar;
}

// Claims a badge through IsFree, as InitCharacterBar does, but does not show it: badges from the
// filled pool come back with their node still hidden.
std::shared_ptr<CharacterLevel> InGameMenu::InitCharacterLevel() {
    for (const auto& level : listCharacterLevel) {
        if (level->IsFree) {
            level->IsFree = false;
            return level;
        }
    }
    if (filled) Engine::LogInfo(Engine::LogChannel::Battle, "cannot find free characterBar");
    auto node = Engine::MakeUiNode("CharacterLevel");
    characterLevelParent->AddChild(node);
    auto level = node->Add<CharacterLevel>();
    level->Build();
    level->IsFree = false;
    listCharacterLevel.push_back(level);
    return level;
}

// A team other than Player draws from the enemy pool.
HpLost& InGameMenu::InitHpLost(IdTeam teamId) {
    return teamId == IdTeam::Player ? FreeOrNew(listHpLostPlayer, *hpLostParent, "HpLostPlayer")
                                    : FreeOrNew(listHpLostEnemy, *hpLostParent, "HpLostEnemy");
}

HpLost& InGameMenu::InitHpHeal() {
    return FreeOrNew(listHpHeal, *hpLostParent, "HpHeal");
}

StatusText& InGameMenu::InitStatusText() {
    return FreeOrNew(listStatusAdd, *statusAddParent, "StatusText");
}

// Counts the whole pool, hidden numbers included; heals are left out.
std::size_t InGameMenu::NumberCount(IdTeam teamId) const {
    return teamId == IdTeam::Player ? listHpLostPlayer.size() : listHpLostEnemy.size();
}

HpLost& InGameMenu::OnHpLost(const ActionTakeDamage& data, CharacterView& view) {
    const bool player = data.TeamId == IdTeam::Player;
    HpLost& number = InitHpLost(data.TeamId);
    const HpLostConfig& config = player ? hpLostConfigPlayer : hpLostConfigEnemy;
    // Passes the bare node position, because the number adds the height for its side itself.
    number.InitDataLostHp(data, config, view.GetNode()->WorldPosition());
    // Shown before the routine starts, so the number counts as taken whenever the coroutine first
    // runs.
    number.GetNode()->SetActive(true);
    StartRoutine(player ? number.PlayAnimPlayerLost(config) : number.PlayAnimEnemyLost(config));
    return number;
}

// Heals of both sides share one pool, one configuration and one animation; only the starting
// height differs by side.
HpLost& InGameMenu::OnHealHp(const ActionHealHP& data, CharacterView& view) {
    HpLost& number = InitHpHeal();
    number.InitDataHealHp(data, hpHealConfig, view.GetNode()->WorldPosition());
    number.GetNode()->SetActive(true);
    StartRoutine(number.PlayAnimHealHp(hpHealConfig));
    return number;
}

// Status words get their height here, since StatusText::SetText adds none.
glm::vec3 InGameMenu::WordPoint(CharacterView& view) {
    return view.GetNode()->WorldPosition() + glm::vec3(0, kWordRaise, 0);
}

void InGameMenu::InitStatusTextQueueBlock(CharacterView& view) {
    // Opens a queue for a new character, or empties the one it already has. Words queued for a
    // character without this call are dropped in QueueWord.
    dicStatusTextQueueBlock[view.Model().IdInGame].Reset();
}

InGameMenu::QueueBlock* InGameMenu::QueueOf(CharacterView& view) {
    // Looked up with find, because the index operator would silently open a queue for an unknown
    // character.
    const auto found = dicStatusTextQueueBlock.find(view.Model().IdInGame);
    return found == dicStatusTextQueueBlock.end() ? nullptr : &found->second;
}

// Puts one word in its character's queue. Text and configuration are copied into the callback,
// since it may run long after this call has returned.
void InGameMenu::QueueWord(const std::string& text, const StatusTextConfig& config,
                           CharacterView& view) {
    QueueBlock* queue = QueueOf(view);
    if (!queue) return;
    // The view can be destroyed while its word waits, so the callback must not keep it alive or
    // rely on it.
    std::weak_ptr<CharacterView> weak = view.Self<CharacterView>();
    queue->Add([this, weak, text, config, queue] {
        const auto target = weak.lock();
        if (!target || target->IsDestroyed()) {
            // Without this call the queue would stay marked as playing, and the words behind this
            // one would not start.
            queue->Next();
            return;
        }
        // The widget is claimed and the position read only when the word's turn comes, so waiting
        // words hold no widget and a moved character is still met.
        StatusText& word = InitStatusText();
        word.SetText(text, config, WordPoint(*target));
        word.GetNode()->SetActive(true);
        // The release comes 200 ms into the animation: three words queued together start at about
        // 0, 200 and 400 ms.
        StartRoutine(word.PlayAnim(config, [queue] { queue->Next(); }));
    });
}

void InGameMenu::ShowStatusText(const std::string& statusId, int stack, CharacterView& view) {
    StatusManager* statuses = StatusManager::Instance();
    if (!statuses || !statuses->IsStatusShowName(statusId)) return;
    std::string key;
    // A status may bring its own text key; otherwise the key is the common head followed by the
    // status id.
    if (!statuses->TryGetLocalizationText(statusId, key)) {
        key = std::string(StatusTextShowData::StatusLocalizeHead) + statusId;
    }
    std::string text = ScreenTexts::Tr(key);
    // A stack of 3 adds x3 and a stack of 1 adds x1; zero or less adds nothing.
    if (stack > 0) text += Engine::FormatText("x{0}", stack);
    QueueWord(text,
              statuses->IsNegativeStatus(statusId) ? statusTextConfigStatusNegative
                                                   : statusTextConfigStatusPositive,
              view);
}

void InGameMenu::ShowStatusText(InstanceSkillType instanceSkillType, CharacterView& view) {
    if (!statusTextShowData.IsInstanceSkillTypeShowText(instanceSkillType)) return;
    // The text key is the head plus the type's name in capitals, so renaming an enum entry also
    // changes the key it looks up.
    QueueWord(ScreenTexts::Tr(std::string(StatusTextShowData::InstanceSkillLocalizeHead) +
                              Engine::ToUpperAscii(Engine::EnumName(instanceSkillType))),
              statusTextConfigInstanceSkill, view);
}

void InGameMenu::ShowStatusText(StatType statType, bool isIncrease, CharacterView& view) {
    if (!statusTextShowData.IsStatTypeShowText(statType)) return;
    std::string key = std::string(StatusTextShowData::StatTypeLocalizeHead) +
                      Engine::ToUpperAscii(Engine::EnumName(statType));
    // An increase uses the bare key and a decrease adds a suffix, so a stat that moves both ways
    // needs two texts.
    if (!isIncrease) key += StatusTextShowData::Reduction;
    QueueWord(ScreenTexts::Tr(key), statusTextConfigModifyStat, view);
}

void InGameMenu::ShowRandomDialogueText(const std::vector<CharacterView*>& views) {
    std::vector<CharacterView*> players;
    for (CharacterView* view : views) {
        // Null views, the other side and characters hidden in the scene cannot speak, and do not
        // count towards the generic chance either.
        if (view && view->Model().TeamId == IdTeam::Player &&
            view->GetNode()->ActiveInHierarchy()) {
            players.push_back(view);
        }
    }
    if (players.empty()) return;
    CharacterView* speaker =
        players[std::uniform_int_distribution<std::size_t>(0, players.size() - 1)(random)];
    const float p = std::uniform_real_distribution<float>(0, 1)(random);
    // Called for its side effect: it makes sure genericLines is filled before it is read below.
    GenericDialogueCount();
    const bool hasGeneric = !genericLines.empty();
    std::string key;
    // With two heroes the chance is 0.19: a draw of 0.1 gives a generic line, and 0.5 tries the
    // speaker's own.
    if (hasGeneric && p < GenericDialogueChance(int(players.size()))) {
        key = DrawGenericDialogueKey();
    } else {
        const Character3DModel* model = speaker->CurrentCharacter3DModel();
        // Without a model the key is the bare prefix. If there are no generic lines to fall back
        // on, the key goes to Tr as it is.
        key = "DIALOGUE_" + (model ? model->FollowerId() : std::string());
        // A hero without lines of its own (the main character among them) says a generic one.
        if (!HasText(key) && hasGeneric) key = DrawGenericDialogueKey();
    }
    // The data must be set first, because PlayAnim places the bubble over the current target at
    // once.
    randomDialogueText->SetData(ScreenTexts::Tr(key), speaker->NodePtr());
    randomDialogueText->PlayAnim();
}

void InGameMenu::HideRandomDialogueText() {
    // The bubble does not exist before OnAwake.
    if (randomDialogueText) randomDialogueText->Hide();
}

void InGameMenu::ListenerClickPlaySkill(const std::string& playerId) {
    // Without a running core the click does nothing.
    if (ICoreManager* core = CoreManager::BaseInstance()) core->RequestPlaySkill(playerId);
}

// Returns false without a core and otherwise the core's own answer. In a simulation the request is
// not passed on: a toast tells the player, and the result is true.
bool InGameMenu::ListenerClickAutoPlaySkill(const std::string& playerId) {
    ICoreManager* core = CoreManager::BaseInstance();
    if (!core) return false;
    if (BattleUtilitites::IsSimulation(core->CurrentBattleState())) {
        // The server plays replayed battles: their skills always fire by themselves.
        ToastMessageController::Show(ScreenTexts::Tr("STRING_CANT_TURN_OFF_AUTO_SKILL"));
        return true;
    }
    return core->RequestAutoPlaySkill(playerId);
}

// The pointers are borrowed from the pools, player numbers first, then enemy numbers, then heals.
// An entry may be hidden and reused soon after, so the list describes only the moment of the call.
std::vector<HpLost*> InGameMenu::ShownNumbers() const {
    std::vector<HpLost*> shown;
    for (const auto* pool : {&listHpLostPlayer, &listHpLostEnemy, &listHpHeal}) {
        for (const auto& number : *pool) {
            if (!number->IsFree()) shown.push_back(number.get());
        }
    }
    return shown;
}

std::vector<StatusText*> InGameMenu::ShownWords() const {
    std::vector<StatusText*> shown;
    for (const auto& word : listStatusAdd) {
        if (!word->IsFree()) shown.push_back(word.get());
    }
    return shown;
}

}  // namespace Velkar
