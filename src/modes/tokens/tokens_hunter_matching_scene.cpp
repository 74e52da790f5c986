/*
 * Searches for an opponent and leads on to a reroll or to the battle lobby. Two strands run side
 * by side: animation states, whose completion callback moves the screen on, and coroutines that
 * wait a random time, ask the server for a bot and fill in the enemy view. They meet at
 * Find_success, whose end gives input back and shows the team. openRun ties a search to the
 * opening that began it, isMatching keeps the portrait and counter loops going, and
 * tokensHunterEnemyData keeps the last opponent even when a later search fails.
 */
#include "modes/tokens/tokens_hunter_matching_scene.h"
#include "net/endpoints/modes/mode_requests.h"

#include <glm/vec3.hpp>

#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "modes/common/mode_screen.h"
#include "modes/tokens/popup_tokens_hunter_buy_more_chance.h"
#include "modes/tokens/tokens_hunter_manager.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/shortcuts/scene_utilities.h"
#include "services/battle_model/lobby_data.h"
#include "widgets/avatar/avatar_pictures.h"

namespace Velkar {

namespace {

using State = MatchingAnimationState;

// Heroes whose portraits never show while searching.
constexpr std::string_view kHiddenAvatars[] = {"CHAR_LI02", "CHAR_LT02"};

// No manager or no record counts as no attempts, which sends the fight button to the purchase
// popup.
float Chance() {
    const TokensHunterManager* manager = TokensHunterManager::Instance();
    const TokensHunterData* record = manager ? manager->Record() : nullptr;
    return record ? record->chance : 0.f;
}

}  // namespace

// ---- The animation --------------------------------------------------------------------------

double MatchingAnimation::Length(MatchingAnimationState state) {
    // Seconds for one pass. Play waits this long before it reports the end and DrawPass gives its
    // tweens the same length, so a new state needs an entry here to keep picture and callback in
    // step.
    switch (state) {
        case State::Finding:
            return 1.2;
        case State::Find_success:
            return 0.8;
        case State::Idle:
            return 2.0;
        case State::Reroll:
            return 0.8;
        case State::Start:
            return 0.9;
    }
    return 1.0;
}

void MatchingAnimation::SetAnimation(int, MatchingAnimationState state, bool loop) {
    current = state;
    looping = loop;
    // The older Play is not cancelled: it finds a different number when its delay ends and leaves
    // without calling onComplete. The first parameter of this method is ignored.
    ++run;
    StartRoutine(Play(run));
}

void MatchingAnimation::DrawPass() {
    const double length = Length(current);
    switch (current) {
        case State::Finding:
        case State::Reroll:
            seeker->SetActive(true);
            burst->SetActive(false);
            // One full turn takes exactly one pass, so a looping state goes round without a jump.
            Engine::RotateBy(*seeker, {0, 0, -360}, length);
            break;
        case State::Find_success:
        case State::Start:
            burst->SetActive(true);
            // An earlier burst ended at 1.2 or 1.6, so the scale is reset first or the tween would
            // start from there.
            burst->SetLocalScale(glm::vec3(0.4f));
            Engine::ScaleTo(*burst, current == State::Start ? 1.6f : 1.2f, length);
            break;
        case State::Idle:
            seeker->SetActive(false);
            burst->SetActive(false);
            break;
    }
}

Engine::Task<> MatchingAnimation::Play(std::uint64_t playing) {
    // The body runs at least once: a state that does not loop gets one pass and one callback, a
    // looping one reports after each pass.
    do {
        DrawPass();
        co_await Engine::Delay(Length(current) * 1000);
        if (run != playing) co_return;
        // Copied before the call, because the callback may set another animation and so change
        // current. That also raises run, and the loop test then ends this coroutine.
        const State ended = current;
        if (onComplete) onComplete(ended);
    } while (looping && run == playing);
}

// ---- The screen -----------------------------------------------------------------------------

void TokensHunterMatchingScene::OnAwake() {
    // The screen is held weakly so that its own animation does not keep it alive. The second test
    // covers a screen that is still referenced somewhere but already destroyed.
    animation->onComplete = [weak = std::weak_ptr(Self<TokensHunterMatchingScene>())](State s) {
        if (const auto self = weak.lock(); self && !self->IsDestroyed())
            self->AnimationState_Complete(s);
    };
    closeButton->onClick = Call(&TokensHunterMatchingScene::OnKeyBack);
    btnReroll->onClick = Call(&TokensHunterMatchingScene::OnRerollBtnClick);
    btnFight->onClick = Call(&TokensHunterMatchingScene::OnFightBtnClick);
    if (const ConfigAll* config = GameData::TryConfig()) {
        for (const auto& hero : config->FollowerCharacter) {
            if (!hero) continue;
            // The hidden list and the picture lookup use the prefixed form: follower "LI02"
            // becomes "CHAR_LI02" and is skipped. Filtering once here lets RandomAvatar pick from
            // a ready list.
            const std::string id = "CHAR_" + hero->followerId;
            if (std::find(std::begin(kHiddenAvatars), std::end(kHiddenAvatars), id) !=
                std::end(kHiddenAvatars))
                continue;
            if (const auto* sprite = AvatarPictures::GetAvatarById(id))
                avatarSprites.push_back(sprite);
        }
    }
    ShowEnemy(false);
}

void TokensHunterMatchingScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = true;
    // Must rise before Matching starts a search, which copies this number to tell its own opening
    // from a later one.
    ++openRun;
    ShowEnemy(false);
    btnFight->SetInteractable(tokensHunterEnemyData.has_value());
    // The search takes no taps: the end of the found animation gives them back, and a search or
    // a reroll that fails plays that animation too.
    ActiveCanvasEvent(false);
    // Loops because the length of the search is not known yet; the search itself replaces it with
    // Find_success.
    animation->SetAnimation(0, State::Finding, true);
    StartRoutine(Matching(true));
}

void TokensHunterMatchingScene::ShowEnemy(bool shown) {
    enemyContent->SetActive(shown);
    // Until a team is found its place holds an unknown one, not an empty window.
    searchContent->SetActive(!shown);
}

// Runs the portraits and the counter until isMatching drops. With true it also starts the wait and
// the request; after a reroll it gets false, because Reroll starts those itself once the server
// has accepted.
Engine::Task<> TokensHunterMatchingScene::Matching(bool findAfterWait) {
    auto keep = Self<TokensHunterMatchingScene>();
    if (findAfterWait) Engine::RunDetached(RandomMatchingTime(), "the tokens-hunter search");
    // RandomAvatar has to run first: it raises isMatching, and a counter that found it false would
    // leave at once.
    co_await Engine::WhenAll(RandomAvatar(), StartMatchingTimer());
}

void TokensHunterMatchingScene::OnHidden() {
    Controller::OnHidden();
    // A search that is still waiting or asking the server then finds a new number and does not
    // play the found animation on a hidden screen.
    ++openRun;
    ShowEnemy(false);
    StopRandomAvatar();
    StopRoutines();
    // Being hidden also closes the scene unless IsClosePopup is set, since its search has just
    // been stopped. The manager may be null here.
    if (SceneManager* screens = SceneManager::TryInstance(); screens && !IsClosePopup)
        screens->Close(kScene);
}

Engine::Task<> TokensHunterMatchingScene::RandomAvatar() {
    auto keep = Self<TokensHunterMatchingScene>();
    isMatching = true;
    while (isMatching) {
        if (!avatarSprites.empty()) {
            // Both ends are included, hence size - 1; the empty check above keeps that from
            // wrapping round to a huge index.
            std::uniform_int_distribution<std::size_t> pick(0, avatarSprites.size() - 1);
            const Engine::Sprite* sprite = avatarSprites[pick(Utilities::SharedRandom())];
            Engine::FadeTo(*imgEnemyAvatar, 0, kAvatarFadeSeconds);
            imgEnemyAvatar->SetSprite(*sprite);
            Engine::FadeTo(*imgEnemyAvatar, 1, kAvatarFadeSeconds);
        }
        co_await Engine::Delay(kAvatarStepMs);
    }
}

Engine::Task<> TokensHunterMatchingScene::StartMatchingTimer() {
    auto keep = Self<TokensHunterMatchingScene>();
    matchingTime = 0;
    while (isMatching) {
        txtMatching->SetText(
            Engine::FormatText(ScreenTexts::Tr("STRING_MATCHING_COUNT"), matchingTime));
        co_await Engine::Delay(kCounterStepMs);
        // The search may have stopped during the delay. Without this test the count would rise to
        // 1 after StopRandomAvatar had set it back to 0.
        if (!isMatching) break;
        ++matchingTime;
    }
}

Engine::Task<> TokensHunterMatchingScene::RandomMatchingTime() {
    auto keep = Self<TokensHunterMatchingScene>();
    // Copied before the first wait and compared after each one. If this opening is number 1,
    // hiding makes it 2 and reopening 3, so the old search, still holding 1, leaves at its next
    // test.
    const std::uint64_t run = openRun;
    const int seconds = TokensHunterRules::RandomWaitSeconds(Utilities::SharedRandom());
    co_await Engine::Delay(seconds * 1000.0);
    if (run != openRun) co_return;
    // Reports no outcome, so the steps below follow a failed request as well and the screen does
    // not stay in its search.
    co_await PostFindBot();
    if (run != openRun) co_return;
    StopRandomAvatar();
    animation->SetAnimation(0, State::Find_success, false);
}

Engine::Task<> TokensHunterMatchingScene::PostFindBot() {
    auto keep = Self<TokensHunterMatchingScene>();
    const TokensHunterFindBotResponse answer = co_await ModeRequests::TokensHunterFindBot();
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    // An answer without an opponent changes nothing: one found earlier stays in place.
    if (!answer.enemyData) co_return;
    tokensHunterEnemyData = *answer.enemyData;
    SetEnemyData(*tokensHunterEnemyData);
}

void TokensHunterMatchingScene::StopRandomAvatar() {
    // One flag ends both loops, each at its next test.
    isMatching = false;
    txtMatching->SetText(ScreenTexts::Tr("STRING_OPPONENT_FOUND"));
    matchingTime = 0;
}

void TokensHunterMatchingScene::SetEnemyData(const TokensHunterEnemyData& enemy) {
    txtEnemyName->SetText(enemy.name);
    txtGuildName->SetText(enemy.guildName);
    // A lone shield says nothing: an opponent without a guild shows no guild line.
    txtGuildName->GetNode()->Parent()->SetActive(!enemy.guildName.empty());
    const auto& cards = heroCards->Children();
    // Goes by cards, not by heroes, so surplus cards are hidden. With five cards and slots hero,
    // empty, hero, cards 0 and 2 show while 1, 3 and 4 do not.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Ref<UserHeroDetail>* hero =
            i < enemy.botFormations.size() ? &enemy.botFormations[i] : nullptr;
        const bool shown = hero && *hero;
        cards[i]->SetActive(shown);
        if (!shown) continue;
        if (auto card = cards[i]->GetInChildren<CharacterCardViewItem>(true))
            card->SetView((*hero)->characterId, (*hero)->star, (*hero)->level, true);
    }
    if (const auto* sprite = AvatarPictures::GetAvatarById(enemy.avatarId))
        imgEnemyAvatar->SetSprite(*sprite);
    // The search fades the portrait out and in, so it may have been left partly transparent.
    imgEnemyAvatar->colour.a = 1;
    SetAttemptsText();
}

// Counts the cards' own flags, so the number holds while the enemy view around them is hidden.
int TokensHunterMatchingScene::CardsShown() const {
    int shown = 0;
    for (const auto& card : heroCards->Children()) shown += card->ActiveSelf() ? 1 : 0;
    return shown;
}

void TokensHunterMatchingScene::SetAttemptsText() {
    const TokensHunterManager* manager = TokensHunterManager::Instance();
    const TokensHunterData* record = manager ? manager->Record() : nullptr;
    // A default record stands in when there is none, so the label is filled in either case.
    txtAttempts->SetText(TokensHunterRules::AttemptsText(record ? *record : TokensHunterData{}));
}

void TokensHunterMatchingScene::AnimationState_Complete(MatchingAnimationState trackEntry) {
    switch (trackEntry) {
        case State::Find_success:
            ActiveCanvasEvent(true);
            animation->SetAnimation(0, State::Idle, true);
            ShowEnemy(true);
            // After a failed reroll this is still the earlier opponent; after a first search that
            // failed there is none, and the button stays off.
            btnFight->SetInteractable(tokensHunterEnemyData.has_value());
            SetAttemptsText();
            break;
        case State::Reroll:
            ActiveCanvasEvent(false);
            animation->SetAnimation(0, State::Finding, true);
            StartRoutine(Matching(false));
            break;
        case State::Start:
            StartRoutine(OpenLobby());
            break;
        // Finding and Idle report at the end of each loop pass and need no step here.
        default:
            break;
    }
}

Engine::Task<> TokensHunterMatchingScene::OpenLobby() {
    if (!tokensHunterEnemyData) co_return;
    auto data = std::make_shared<LobbyViewData>(BattleState::TokensHunter);
    data->IsNeedLoadMap = true;
    // The lobby gets its own copy, so a later search does not change the team being fought.
    data->tokenPvpData = *tokensHunterEnemyData;
    co_await SceneManager::Instance().AsyncView(std::string(kLobbyBattleScene), true, data, true);
}

Engine::Task<> TokensHunterMatchingScene::OnRerollBtnClick() {
    auto keep = Self<TokensHunterMatchingScene>();
    const float gems =
        TokensHunterRules::Owned(GameData::TrySave(), TokensHunterRules::kPremiumCurrency);
    // Exactly 5 gems are enough, 4 are not. This only spares a request that could not be paid for;
    // nothing is deducted here.
    if (gems < TokensHunterRules::kRerollPrice) {
        co_await SceneUtilitites::ShowAskGotoIAP([] { SceneManager::Instance().Close(kScene); });
        co_return;
    }
    ShowEnemy(false);
    // The animation and the request run side by side: when the Reroll pass ends,
    // AnimationState_Complete goes on to the Finding loop even if the answer is still out.
    animation->SetAnimation(0, State::Reroll, false);
    co_await Reroll();
}

Engine::Task<> TokensHunterMatchingScene::Reroll() {
    auto keep = Self<TokensHunterMatchingScene>();
    ActiveCanvasEvent(false);
    const TokensHunterRerollResponse answer = co_await ModeRequests::TokensHunterReroll();
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        // Back to the opponent found before, with input open, rather than searching forever.
        StopRandomAvatar();
        // If the Reroll pass is still playing, the new run also stops it from reporting, so it
        // cannot start the Finding loop afterwards.
        animation->SetAnimation(0, State::Find_success, false);
        co_return;
    }
    ServerManager::Instance().HandleRewardResponse(answer);
    // The same wait and request as on opening. openRun has not changed, so both of its tests pass
    // for as long as the screen stays open.
    Engine::RunDetached(RandomMatchingTime(), "the tokens-hunter search");
}

Engine::Task<> TokensHunterMatchingScene::OnFightBtnClick() {
    auto keep = Self<TokensHunterMatchingScene>();
    if (Chance() > 0) {
        if (!tokensHunterEnemyData) co_return;
        // The tap only plays Start; the lobby opens from that state's completion, which checks the
        // opponent again.
        ShowEnemy(false);
        animation->SetAnimation(0, State::Start, false);
        co_return;
    }
    co_await SceneManager::Instance().PopupAndClose(
        std::string(PopupTokensHunterBuyMoreChance::kScene), nullptr);
    // Attempts may have been bought in the popup, so the text is read anew from the record. The
    // fight does not start by itself; that takes another tap.
    SetAttemptsText();
}

}  // namespace Velkar
