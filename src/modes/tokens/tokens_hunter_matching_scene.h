// The tokens hunter's matching screen "s_tokensHunterMatching": while it searches it cycles hero
// portraits and counts the seconds, then shows the bot team the server matched; the player may
// re-roll it for gems or fight it in the battle lobby.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/battle/battle_end_records.h"
#include "screens/manager/controller.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

// The animations of the matching screen; a member's name is its clip's name.
enum class MatchingAnimationState {
    Finding = 0,
    Find_success = 1,
    Idle = 2,
    Reroll = 3,
    Start = 4
};
VELKAR_ENUM(MatchingAnimationState, Finding, Find_success, Idle, Reroll, Start)

// One track of named clips drawn with the screen's own parts: a turning seeker while it
// searches, a burst when it finds, a slow breath at rest. It reports the end of every pass.
class MatchingAnimation : public Engine::Component {
public:
    VELKAR_CLONE(MatchingAnimation)
    // Seconds one pass of a clip takes.
    static double Length(MatchingAnimationState state);

    void SetAnimation(int track, MatchingAnimationState state, bool loop);
    MatchingAnimationState Current() const { return current; }
    std::function<void(MatchingAnimationState)> onComplete;

private:
    Engine::Task<> Play(std::uint64_t run);
    void DrawPass();

    VELKAR_BIND(Engine::Node, seeker);
    VELKAR_BIND(Engine::Node, burst);
    MatchingAnimationState current = MatchingAnimationState::Idle;
    bool looping = false;
    std::uint64_t run = 0;
};

class TokensHunterMatchingScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_tokensHunterMatching";
    static constexpr double kAvatarStepMs = 500;
    static constexpr double kAvatarFadeSeconds = 0.25;
    static constexpr double kCounterStepMs = 1000;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;

    Engine::Task<> OnRerollBtnClick();
    Engine::Task<> OnFightBtnClick();
    Engine::Task<> RandomAvatar();
    Engine::Task<> StartMatchingTimer();
    Engine::Task<> RandomMatchingTime();
    Engine::Task<> PostFindBot();
    Engine::Task<> Reroll();
    void AnimationState_Complete(MatchingAnimationState trackEntry);
    void StopRandomAvatar();
    void SetEnemyData(const TokensHunterEnemyData& enemy);
    void SetAttemptsText();
    void ShowEnemy(bool shown);

    bool isMatching = true;
    int matchingTime = 0;
    const std::optional<TokensHunterEnemyData>& Opponent() const { return tokensHunterEnemyData; }
    MatchingAnimationState Animation() const { return animation->Current(); }
    bool EnemyShown() const { return enemyContent->ActiveSelf(); }
    bool UnknownTeamShown() const { return searchContent->ActiveSelf(); }
    const std::string& MatchingText() const { return txtMatching->Text(); }
    const std::string& AttemptsText() const { return txtAttempts->Text(); }
    const std::string& GuildText() const { return txtGuildName->Text(); }
    int CardsShown() const;

protected:
    void OnAwake() override;

private:
    Engine::Task<> Matching(bool findAfterWait);
    Engine::Task<> OpenLobby();

    VELKAR_BIND(MatchingAnimation, animation);
    VELKAR_BIND(Engine::Button, closeButton);
    VELKAR_BIND(Engine::Button, btnReroll);
    VELKAR_BIND(Engine::Button, btnFight);
    VELKAR_BIND(Engine::Label, txtMatching);
    VELKAR_BIND(Engine::Node, enemyContent);
    VELKAR_BIND(Engine::Node, searchContent);
    VELKAR_BIND(Engine::UiImage, imgEnemyAvatar);
    VELKAR_BIND(Engine::Label, txtEnemyName);
    VELKAR_BIND(Engine::Label, txtGuildName);
    VELKAR_BIND(Engine::Label, txtAttempts);
    VELKAR_BIND(Engine::Node, heroCards);

    std::vector<const Engine::Sprite*> avatarSprites;
    std::optional<TokensHunterEnemyData> tokensHunterEnemyData;
    std::uint64_t openRun = 0;
};

}  // namespace Velkar
