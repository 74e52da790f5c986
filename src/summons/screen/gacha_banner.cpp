// The summon hall's banner: the chosen group's title, hint and emblem, its short dim between two
// groups, the sparkles, and the countdowns of the offered faction and the empowered allowance.
#include "summons/screen/gacha_scene.h"

#include <algorithm>

#include "engine/animation/clip/animator.h"
#include "engine/animation/clip/clip.h"
#include "engine/animation/tween/ease.h"
#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/task/cancellation.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "net/endpoints/account/account_requests.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/net/server_records.h"
#include "records/summons/summon_save.h"
#include "screens/common/screen_texts.h"
#include "summons/screen/gacha_support.h"
#include "summons/screen/summon_emblems.h"
#include "widgets/animations/ui_animations.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

using namespace GachaSupport;
using ScreenTexts::Tr;

namespace {

constexpr float kResetPlateMargin = 30;
constexpr std::string_view kDecorationState = "animation";
constexpr float kDecorationRestSeconds = 0.8f;

// A sparkle swells and turns a little, then rests until its next twinkle.
Engine::AnimatorControllerPtr DecorationController() {
    // Built on the first call and then shared by all sparkles, so a change to the clip or its
    // state reaches every one of them.
    static const Engine::AnimatorControllerPtr controller = [] {
        auto plan = std::make_shared<Engine::AnimatorController>("gacha_sparkle");
        auto twinkle = std::make_shared<Engine::Clip>(std::string(kDecorationState), 1.2f, true);
        // The first and last keys of both curves are equal, so the 1.2 second loop closes without
        // a jump.
        twinkle->Curve("", Engine::ClipProperty::Scale, Engine::Interpolation::Cubic)
            .Key(0, glm::vec4(1, 1, 1, 0))
            .Key(0.6f, glm::vec4(1.25f, 1.25f, 1, 0))
            .Key(1.2f, glm::vec4(1, 1, 1, 0));
        twinkle->Curve("", Engine::ClipProperty::Euler, Engine::Interpolation::Cubic)
            .Key(0, glm::vec4(0))
            .Key(0.6f, glm::vec4(0, 0, 18, 0))
            .Key(1.2f, glm::vec4(0));
        plan->State(std::string(kDecorationState), twinkle);
        return plan;
    }();
    return controller;
}

}  // namespace

void GachaScene::SetUpDecorations() {
    // Has to run before RestartDecorations, which finds these two components by their type and
    // passes over a sparkle that lacks them. It adds them without looking for earlier ones, so it
    // should run once per set of sparkles.
    for (const auto& sparkle : spineAnimation->Children()) {
        sparkle->Add<Engine::Animator>()->SetController(DecorationController());
        sparkle->Add<SkeletonAnimationDelay>()->delayBetweenLoops = kDecorationRestSeconds;
    }
}

void GachaScene::FitBanner() {
    auto* follow = GetNode()->Get<Engine::RectTransform>().get();
    // Before its first layout the screen has no width yet; it fits once shown.
    if (follow == nullptr || follow->Size().x <= 0) return;
    auto* banner = bannerPanel->GetNode()->Get<Engine::RectTransform>().get();
    const glm::vec2 size = banner->SizeDelta();
    // The width alone follows the screen, and the height stays as the layout set it: a screen 1000
    // wide gives the banner 952.
    banner->SetSizeDelta({SummonRules::MidPanelWidth(follow->Size().x), size.y});
}

// Chooses between three ways: a banner that is already right just gets its countdowns renewed, the
// first banner is set at once, and a later change goes through the fade.
void GachaScene::InitBanner(Engine::CancellationToken token) {
    FitBanner();
    // The faction banner follows the faction on offer even when the group stays.
    const int race = Save().gacha && Save().gacha->factionSummon
                         ? static_cast<int>(Save().gacha->factionSummon->currentFaction)
                         : -1;
    // For the other groups the race is left out, so a new faction on offer does not redraw a
    // banner that doesn't show it.
    const bool same = currentSummon == ESummonGroupType::FactionSummon
                          ? bannerType == static_cast<int>(currentSummon) && bannerRace == race
                          : bannerType == static_cast<int>(currentSummon);
    if (same) {
        UpdateCountdowns();
        return;
    }
    // A bannerType of -1 means that no banner has been set yet, so there is nothing to fade from.
    const bool shownBefore = bannerType != -1;
    // Noted before the fade starts, so another call during the fade takes the new group as shown
    // and does not start a second fade for it.
    bannerType = static_cast<int>(currentSummon);
    bannerRace = currentSummon == ESummonGroupType::FactionSummon ? race : -1;
    if (!shownBefore || !GetNode()->IsRunning()) {
        RefreshBanner();
        RestartDecorations();
        return;
    }
    StartRoutine(CrossFadeBanner(std::move(token)));
}

// The token is taken by value so that the coroutine owns a copy that outlasts the caller's across
// the wait.
Engine::Task<> GachaScene::CrossFadeBanner(Engine::CancellationToken token) {
    constexpr double kFadeSeconds = 0.1;
    constexpr float kDim = 0.5f;
    Engine::FadeTo(*blackMidPanel, kDim, kFadeSeconds).SetEase(Engine::Ease::OutCubic);
    co_await Engine::Delay(kSwitchDelayMs, token);
    if (token.IsCanceled()) co_return;
    // Reads currentSummon now and not when the fade began, so the texts are those of the group
    // chosen by this time. The swap happens while the dark panel lies over the banner.
    RefreshBanner();
    // Sets the dim outright, so the fade back starts from 0.5 wherever the first tween has got to.
    blackMidPanel->colour.a = kDim;
    Engine::FadeTo(*blackMidPanel, 0, kFadeSeconds).SetEase(Engine::Ease::InCubic);
    RestartDecorations();
}

void GachaScene::RestartDecorations() {
    for (const auto& sparkle : spineAnimation->Children()) {
        if (auto delay = sparkle->Get<SkeletonAnimationDelay>()) delay->RefreshAnimation();
        if (auto animator = sparkle->Get<Engine::Animator>()) {
            animator->Play(std::string(kDecorationState));
        }
    }
}

// Needs the save's gacha record, which it dereferences without a test. The group's general look is
// set first, and the faction and empowered parts then refine it.
void GachaScene::RefreshBanner() {
    const GroupLook look = LookOf(currentSummon);
    const GachaData& gacha = *Save().gacha;
    txtBannerTitle->SetTextKey(std::string(look.title));
    txtBannerHint->SetTextKey(std::string(look.hint));
    if (auto* emblem = LabelAt(*bannerPanel->GetNode(), "txtBannerIcon")) {
        emblem->SetText(std::string(look.emblem));
    }
    const bool faction = currentSummon == ESummonGroupType::FactionSummon;
    const bool empowered = currentSummon == ESummonGroupType::EmpoweredSummon;
    btnChangeFaction->GetNode()->SetActive(faction);
    // This has to be switched before the call to UpdateCountdowns at the end, which leaves out the
    // faction time while its node is inactive.
    txtFactionTime->GetNode()->SetActive(faction);
    empoweredInfo->SetActive(empowered);
    objSelectCharactor->SetActive(empowered);
    // Replaces the general title and emblem set above with those of the faction on offer; without
    // a faction record the general ones stay.
    if (faction && gacha.factionSummon) {
        const RaceCharacterType race = gacha.factionSummon->currentFaction;
        txtBannerTitle->SetText(
            Engine::FormatText(Tr("STRING_GROUP_FACTION_OF"), Tr(RaceKey(HeaderFaction(race)))));
        if (auto* emblem = LabelAt(*bannerPanel->GetNode(), "txtBannerIcon")) {
            emblem->SetText(std::string(RaceEmblem(race)));
        }
    }
    if (empowered && gacha.empoweredSummon) {
        const EmpoweredSummonHero& summon = *gacha.empoweredSummon;
        txtSummonsLeft->SetText(Engine::FormatText(
            Tr("STRING_EMPOWER_INFOR_SUB"), std::to_string(summon.timesGachaHeroSelected) + "/" +
                                                std::to_string(summon.maxTimeGachaHeroSelected)));
        // Both tests are needed: the list may be empty, or its first entry may be an empty id. In
        // either case the button asks for a choice.
        const bool chosen = !summon.heroesSelected.empty() && !summon.heroesSelected[0].empty();
        btnEmpoweredHero->SetText(chosen ? HeroName(summon.heroesSelected[0])
                                         : Tr("STRING_CHOOSE_EMPOWERED_HERO"));
    }
    UpdateCountdowns();
}

void GachaScene::UpdateCountdowns() {
    // SaveData is tested before Save() is called, and that order has to stay. Without data the
    // texts keep what they showed.
    if (!Server().SaveData || !Save().gacha) return;
    const GachaData& gacha = *Save().gacha;
    if (gacha.factionSummon && txtFactionTime->GetNode()->ActiveSelf()) {
        TextLabelUtilities::SetTimeColor(*txtFactionTime, gacha.factionSummon->timeResetFaction,
                                         kTimeColour, "STRING_TIME_LEFT", false);
    }
    // Not tied to the group on show, so the end of the allowance is noticed while another group's
    // banner is up.
    if (gacha.empoweredSummon) {
        const bool timeUp =
            TextLabelUtilities::SetTimeColor(*txtEmpowerTime, gacha.empoweredSummon->resetTime,
                                             kTimeColour, "STRING_TIME_LEFT", true);
        // The countdown's plate hugs its text, a margin of kResetPlateMargin around it.
        const glm::vec2 text = TextLabelUtilities::SetWidthTextEqualWords(*txtEmpowerTime);
        auto plate = img_reset_banner->Get<Engine::RectTransform>();
        // The margin is added once to the whole width: a text 200 wide gets a plate of 230. The
        // height is left alone.
        plate->SetSizeDelta({text.x + kResetPlateMargin, plate->SizeDelta().y});
        if (timeUp) OutOfTimeEmpower();
    }
}

void GachaScene::OutOfTimeEmpower() {
    // The allowance's week is over: the server renews it. A few tries per opening, one at a
    // time, so a server that has not renewed it yet is not asked every second.
    if (isLoadAgain || tryingTime < 0) return;
    // Set before the routine starts, because further countdown updates arrive while the requests
    // are still under way. It is released after both of them, which lets the next try begin.
    isLoadAgain = true;
    // Since the test above stops below 0, a start value of 2 allows three tries, at 2, 1 and 0.
    --tryingTime;
    // The screen is passed as a parameter and not captured. A parameter is kept in the coroutine's
    // own frame, while a capture belongs to the lambda object, a temporary that is gone once this
    // statement ends.
    StartRoutine([](GachaScene* self) -> Engine::Task<> {
        ServerManager& server = Server();
        co_await AccountRequests::RefreshTime({});
        // Waits for the time refresh first, so the tavern data is asked for after it.
        co_await server.LoadTavenData();
        self->isLoadAgain = false;
        // The save is tested again, since the waits above leave time for it to change.
        if (Server().SaveData && Save().gacha) self->LoadUI();
    }(this));
}

}  // namespace Velkar
