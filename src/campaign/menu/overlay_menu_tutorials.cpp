// The pass the menu runs each time the bottom bar shows: the offer to skip the tutorial, the
// next intro step, the first feature tutorial that is due, else one forced popup.
#include "campaign/menu/overlay_menu.h"

#include <algorithm>
#include <set>

#include "battle/core/core_manager.h"
#include "campaign/home/idle_scene.h"
#include "campaign/menu/menu_rules.h"
#include "core/local/local_save_support.h"
#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/canvas.h"
#include "net/endpoints/account/account_requests.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "net/flags/flag_manager.h"
#include "net/request/server_manager.h"
#include "records/battle/team_records.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "records/net/account_records.h"
#include "records/shop/bundle_config.h"
#include "records/shop/shop_save.h"
#include "records/social/social_save.h"
#include "screens/manager/scene_manager.h"
#include "services/battle_model/area_manager.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/features/first_purchase_gift.h"
#include "shop/offers/flash_sale_helper.h"
#include "shop/piggy/piggy_bank.h"
#include "summons/reveal/gacha_cinematic.h"
#include "widgets/overlay/overlay_popup.h"

namespace Velkar {
namespace {

constexpr int kNoStage = -1;
constexpr int kIntroDoneStage = 1006;
constexpr int kIntroDone = 999;
constexpr int kSkippedPart = 9999;
constexpr int kFormationSize = 5;
constexpr std::string_view kIntro = "intro";
constexpr std::string_view kFirstHero = "LH12";
constexpr int kFirstHeroStar = 4;
constexpr int kCinematicDelayFrames = 10;
// The upgrade reminder's hints: its guide speaks from the right, the screen clear behind it.
constexpr std::string_view kRemindSpeaker = "char_tut_5";
constexpr float kRemindBackground = 0;

// A save without stage data counts as 0, which differs from kNoStage, so such a save is not
// offered the skip.
int ClearedStage() {
    const User* save = GameData::TrySave();
    return save && save->lb ? save->lb->currentAreaStage : 0;
}

// Creates the tutorial record when the save has none, and overwrites whatever progress the intro
// had.
void MarkIntroDone(User& save) {
    if (!save.tutorial) save.tutorial = Engine::MakeRef<TutorialData>();
    save.tutorial->features[std::string(kIntro)] = kIntroDone;
}

}  // namespace

// Picks the first card of each hero, in the order of the collection, until five are found. Cards
// of heroes A, A and B give the first A, then B, then three empty strings, so the result has five
// places even for an empty collection.
std::vector<std::string> SkipFormation(const DicCharacterCard& cards) {
    std::vector<std::string> formation;
    std::set<std::string> heroes;
    for (auto it = cards.begin(); it != cards.end() && int(formation.size()) < kFormationSize;
         ++it) {
        // Null cards are passed over before they are read, and insert reports false for a hero
        // already taken.
        if (!it->second || !heroes.insert(it->second->characterId).second) continue;
        formation.push_back(it->second->genId);
    }
    formation.resize(kFormationSize);
    return formation;
}

void OverlayMenu::SkipTutorial() {
    StartRoutine(SkipTutorialPass());
}

// Offers the skip, then runs either PerformSkip or the normal tutorial pass. Agreeing twice skips;
// declining and confirming that goes on to the tutorials; cancelling the second question starts
// the loop again.
Engine::Task<> OverlayMenu::SkipTutorialPass() {
    auto keep = Self<OverlayMenu>();
    while (true) {
        // Read again on each turn of the loop, because the questions awaited in between give the
        // save time to change or go away.
        User* save = GameData::TrySave();
        if (!save) co_return;
        const int stage = ClearedStage();
        TutorialManager* tutorial = TutorialManager::Instance();
        Engine::LogInfo(Engine::LogChannel::General, "Passage stage Curent part {}",
                        tutorial ? tutorial->CurrentPart() : 0);
        bool canSkip = false;
        // The server is asked only while no stage is cleared; for everyone else the skip stays
        // refused and the pass goes straight to the tutorials.
        if (stage == kNoStage && ServerManager::HasInstance())
            canSkip = co_await ServerManager::Instance().CheckSkipTutorial();
        // Stage 1007 marks the intro as done, while 1006 itself does not yet.
        if (stage > kIntroDoneStage) MarkIntroDone(GameData::Save());
        if (!canSkip || stage != kNoStage || !OverlayPopup::TryInstance()) {
            CheckTutorials();
            co_return;
        }
        OverlayPopup& ask = OverlayPopup::Instance();
        // An answer of 1 is agreement; any other result counts as cancel.
        if (co_await ask.Show("STRING_NOTICE", "STRING_CAN_SKIP", "STRING_OK", "STRING_CANCEL",
                              true) == 1) {
            if (co_await ask.Show("STRING_NOTICE", "STRING_CONFIRM_SKIP", "STRING_OK",
                                  "STRING_CANCEL", true) == 1) {
                co_await PerformSkip();
                co_return;
            }
        } else if (co_await ask.Show("STRING_NOTICE", "STRING_CONFIRM_NOT_SKIP", "STRING_OK",
                                     "STRING_CANCEL", true) == 1) {
            CheckTutorials();
            co_return;
        }
        // Cancel on the second question asks again from the start.
    }
}

// Asks the server first and changes the local save only after an answer that has not failed. From
// there the order matters: rewards, formation, intro mark, stage, and then the core and home
// screen that work from them.
Engine::Task<> OverlayMenu::PerformSkip() {
    auto keep = Self<OverlayMenu>();
    ServerManager& server = ServerManager::Instance();
    SkipTutorialRequest request;
    request.tutorials.push_back({.part = kIntroDone, .feature = std::string(kIntro)});
    const SkipTutorialResponse answer =
        co_await AccountRequests::SkipTutorialRequest(std::move(request));
    // A refusal ends the pass with the save untouched; the tutorials are not started from here
    // either.
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    // Handled before the formation is chosen, so that cards this answer puts into the inventory
    // can be picked.
    server.HandleRewardResponse(answer);
    User& save = GameData::Save();
    std::vector<std::string> formation = save.inventory
                                             ? SkipFormation(save.inventory->characterCards)
                                             : std::vector<std::string>(kFormationSize);
    if (!save.formationHeroes) save.formationHeroes = Engine::MakeRef<FormationData>();
    // Copied into the save here, because the next request moves the list away and leaves nothing
    // dependable in it.
    save.formationHeroes->mainFormation = formation;
    ChangeFormationRequest change;
    change.formation = std::move(formation);
    (void)co_await HeroRequests::ChangeFormation(std::move(change));
    MarkIntroDone(GameData::Save());
    if (TutorialManager* tutorial = TutorialManager::Instance())
        tutorial->ForceCompletePart(kSkippedPart);
    // Fetched again rather than reusing the reference taken before the formation request was
    // awaited.
    User& now = GameData::Save();
    if (!now.lb) now.lb = Engine::MakeRef<LbData>();
    // The server's answer decides the stage. It is stored before the areas are refreshed and the
    // core is moved, so that they do not work from the old stage.
    now.lb->currentAreaStage = answer.stage;
    // The core moves to the area of the stage now ahead, where the idle battle fights.
    if (CoreManager* core = CoreManager::TryInstance()) {
        AreaManager::Instance().RefreshData();
        core->ChangeStage(AreaManager::Instance().NextArea());
    }
    if (IdleScene* home = IdleScene::Instance()) home->UpdateFollowCurrentStage();
    if (CoreManager* core = CoreManager::TryInstance()) (void)core->RequestChangeFormationPlayer();
    CheckUnlockFeature();
    if (IdleScene* home = IdleScene::Instance()) home->CallInEnable();
}

// The names must stay in the order of MainTab, since the tab's number is the index. A name missing
// from the bar gives null, which the callers that set a highlight test for.
Engine::Node* OverlayMenu::TabNode(MainTab tab) const {
    static constexpr std::array<std::string_view, kTabCount> kTabNodes{
        "tabBase", "tabMode", "tabHome", "tabFormation", "tabComingSoon"};
    const auto node = tabsMain->GetNode()->FindDeep(std::string(kTabNodes[std::size_t(tab)]));
    return node.get();
}

// Works down a fixed order of priority and stops at the first lesson that claims the pass. True
// means that something was shown or is being waited for, so nothing of lower rank runs; false
// means that the pass had nothing to do.
bool OverlayMenu::CheckTutorials() {
    // The destructor clears the first-login flag on every way out, the early returns included,
    // while checks made during the pass still see its old value.
    struct FirstLoginDone {
        ~FirstLoginDone() { LocalSaveSupport::CheckFirstLogin = false; }
    } done;
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || !GameData::TrySave()) return false;
    IdleScene* home = IdleScene::Instance();
    // Null when the home screen does not exist, so each use below tests it.
    Engine::Node* battleButton = home ? home->BattleButton() : nullptr;
    const int stage = ClearedStage();

    if (tutorial->CurrentPart() == 4) {
        // ShowCinematicFlow stores 1 here, so the first pass on part 4 plays the reveal and later
        // ones go to the lesson.
        if (LocalSaveSupport::GetIntData(LocalSaveKey::ShowCinematicFirstTime) != 0) {
            // The new ally's lesson points at home's battle button: run over another tab, its
            // veil would hold that tab with nothing to tap. The pass back at home runs it.
            if (battleButton && battleButton->ActiveInHierarchy()) tutorial->QuickCheckTutorial(4);
        } else {
            firsttime = true;
            ShowCinematic();
        }
        return true;
    }
    // The battle button is pressed on the player's behalf, and the pass ends even if there is no
    // home screen to press it on.
    if (tutorial->IfQuickCheckSuccess(3)) {
        if (home) home->OnTapBattleButton();
        return true;
    }
    // The stage is compared first, so part 5 is not even tried at any other stage.
    if (stage == 1003 && tutorial->QuickCheckTutorial(5)) {
        if (Engine::Node* tab = TabNode(MainTab::Formation))
            tutorial->SetHighlightObject(5001, *tab);
        return true;
    }
    // Stage 1002 ends the pass whether or not the pointer could be shown, which keeps feature
    // lessons and popups from coming in while it waits.
    if (stage == 1002) {
        // Only over home: raised while another tab or a screen over home is shown, the hidden
        // button would take the one touch that screen lets through. The pass run on coming
        // back home points at it.
        if (battleButton && battleButton->ActiveInHierarchy())
            tutorial->ShowHandPointNotTurnOff(battleButton, 1, "", "", 0.6f, false);
        return true;
    }
    if (tutorial->QuickCheckTutorial(6)) {
        if (Engine::Node* tab = TabNode(MainTab::Home)) tutorial->SetHighlightObject(6001, *tab);
        return true;
    }
    // Nothing below runs at this stage: feature lessons and forced popups wait until the cleared
    // stage has moved on.
    if (stage == 1003) {
        if (tutorial->QuickCheckTutorial(6)) {
            tutorial->ResumeTutorial(6002);
            if (Engine::Node* tab = TabNode(MainTab::Home))
                tutorial->SetHighlightObject(6001, *tab);
            if (battleButton) tutorial->SetHighlightObject(6002, *battleButton);
            return true;
        }
        return false;
    }
    // The first call only asks whether part 7 is due; the part itself is run below once the button
    // can be seen. Until then the pass still counts as taken.
    if (tutorial->IfQuickCheckSuccess(7)) {
        // The intro's last lesson points at the same button, so it too waits for home: a lost
        // fight's advice can open the team or star screen with the part still to run.
        if (battleButton && battleButton->ActiveInHierarchy() && tutorial->QuickCheckTutorial(7))
            tutorial->SetHighlightObject(7001, *battleButton);
        return true;
    }
    const auto due = [tutorial](std::string_view feature) {
        return tutorial->IsFeatureTutorialActive(feature);
    };
    const auto show = [this, tutorial](const std::string& feature, MainTab tab) {
        return tutorial->ShowStageTutorial(feature, 1, TabNode(tab));
    };
    // When the guild lesson cannot be shown here the pass goes on, and it is tried once more
    // further down.
    if (due("guild") && show("guild", MainTab::Base)) return true;
    if (CheckTutorialGacha()) return true;
    if (due("generalTower") && show("generalTower", MainTab::Mode)) return true;
    if (CheckTutorialBounty()) return true;
    // Walks over a copy of the list, so a checker may register or remove itself during its call
    // without upsetting the loop.
    for (ICheckTutorial* checker : std::vector<ICheckTutorial*>(registedCheckTutorial))
        if (checker->CheckTutorials()) return true;
    if (due("arena") && show("arena", MainTab::Mode)) return true;
    if (due("arcanemaze") && show("arcanemaze", MainTab::Mode)) return true;
    // The call is made for its effect and its result is dropped: once this feature is due the pass
    // ends here, shown or not. The other lines ending in "|| true" work the same way, while those
    // using "&&" let the pass continue after a failed show.
    if (due("totem")) return show("totem", MainTab::Base) || true;
    if (due("guild")) return show("guild", MainTab::Base) || true;
    if (due("raceTower") && show("raceTower", MainTab::Base)) return true;
    if (due("elderTree")) return show("elderTree", MainTab::Base) || true;
    if (due("grandAdventures")) return show("grandAdventures", MainTab::Mode) || true;
    // No tutorial: at most one forced popup.
    return CheckRemindUpgrade() || ShowFlashSaleFirstTime() || CheckForceFirstPurchaseGift() ||
           CheckForcePiggyBank();
}

// Tries the lesson from its first stage if the player holds at least one CUR12, then from stage 7
// on the home tab. If neither can be shown the trigger is removed, so later passes do not stop to
// try again.
bool OverlayMenu::CheckTutorialGacha() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial->IsFeatureTutorialActive("gacha")) return false;
    // Read without a test: CheckTutorials has already returned if the tutorial manager or the save
    // is absent, and a new caller must make the same check.
    const User& save = *GameData::TrySave();
    if (UserSaveUtilities::GetItemAmount(save, "CUR12") >= 1 &&
        tutorial->ShowStageTutorial("gacha", 1, TabNode(MainTab::Base)))
        return true;
    if (tutorial->ShowStageTutorial("gacha", 7, TabNode(MainTab::Home))) return true;
    tutorial->RemoveFeatureTrigger("gacha");
    return false;
}

bool OverlayMenu::CheckTutorialBounty() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial->IsFeatureTutorialActive("bounty")) return false;
    const User& save = *GameData::TrySave();
    // A start time of 0 marks a quest not yet started. Missing bounty data or a list with none of
    // these drops the trigger, as the lesson would have no quest to start.
    bool unstarted = false;
    if (save.bounty)
        for (auto it = save.bounty->quests.begin(); it != save.bounty->quests.end(); ++it)
            if (it->second && it->second->startTime == 0) unstarted = true;
    if (!unstarted) {
        tutorial->RemoveFeatureTrigger("bounty");
        return false;
    }
    return tutorial->ShowStageTutorial("bounty", 1, TabNode(MainTab::Mode));
}

// Returns true for as long as the reminder is on, even when no hint is drawn, and so holds back
// the forced popups that come after it.
bool OverlayMenu::CheckRemindUpgrade() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial->remindTutorial) return false;
    IdleScene* home = IdleScene::Instance();
    if (tutorial->remindTutorialStep == 0) {
        // Only over home, as the battle button's lessons: a lost fight's advice leads to another
        // tab, where the hint would point at a button that is not there. The pass run on coming
        // back home shows it.
        Engine::Node* loot = home ? home->IdleLootButton() : nullptr;
        if (loot && loot->ActiveInHierarchy())
            tutorial->ShowHighLightOnly(loot, TutorialManager::Position_Right,
                                        std::string(kRemindSpeaker),
                                        "NEW_TUTORIAL_REMIND_UPGRADE_01", kRemindBackground, false);
    } else if (tutorial->remindTutorialStep == 1) {
        // Moved on before the hint is shown, so the next pass does not show it again. Step 0 is
        // not advanced here, and its hint may return on a later pass.
        tutorial->remindTutorialStep = 2;
        tutorial->ShowHighLightOnly(TabNode(MainTab::Formation), TutorialManager::Position_Right,
                                    std::string(kRemindSpeaker), "NEW_TUTORIAL_REMIND_UPGRADE_03",
                                    kRemindBackground, false);
    }
    return true;
}

// Opens at most one offer, with the booster bundle ahead of the selectable one, and holds off
// while home is the current screen. The flag is only read here, not cleared.
bool OverlayMenu::ShowFlashSaleFirstTime() {
    if (!LocalSaveSupport::CheckFirstFlashSale) return false;
    const auto* screens = SceneManager::TryInstance();
    if (screens && screens->CurrentSceneView() == IdleScene::kScene) return false;
    if (FlashSaleHelper::CheckAvailableBoosterBundle()) {
        OnTapBostterBundle();
    } else if (FlashSaleHelper::CheckAvailableBoosterSelectBundle()) {
        OnTapBostterBundleSelect();
    }
    return true;
}

bool OverlayMenu::CheckForceFirstPurchaseGift() {
    auto* gift = FirstPurchaseGiftLocalData::TryInstance();
    if (!gift || !gift->ShowInNext) return false;
    // Cleared before the view opens, so a pass that runs while it is still loading does not open
    // it a second time.
    gift->ShowInNext = false;
    (void)OpenBlocked(std::string(FirstPurchaseGiftScene::kScene));
    return true;
}

// Opens a view at once with the menu's and the current screen's controls off until it is up.
Engine::Task<> OverlayMenu::OpenBlocked(std::string sceneName) {
    auto keep = Self<OverlayMenu>();
    SceneManager& screens = SceneManager::Instance();
    // Taken before the opening, because the new view may then be the one on top.
    Controller* below = screens.Top();
    auto block = [](Engine::Node* node, bool on) {
        if (!node) return;
        // A node without a canvas group gets one on first use, and later calls reuse it.
        auto group = node->Get<Engine::CanvasGroup>();
        if (!group) group = node->Add<Engine::CanvasGroup>();
        group->interactable = on;
    };
    block(GetNode(), false);
    if (below) block(below->GetNode(), false);
    try {
        co_await screens.AsyncView(std::move(sceneName), true, nullptr, true);
    } catch (const Engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::General, "forced view: {}", error.what());
    }
    // Also reached after a failed opening, since the error is logged and not passed on; otherwise
    // the menu would stay deaf to taps.
    block(GetNode(), true);
    if (below && !below->IsDestroyed()) block(below->GetNode(), true);
}

// Shows the piggy bank once per trigger, when the feature is configured, unlocked, active and not
// yet bought, and enough has been saved up.
bool OverlayMenu::CheckForcePiggyBank() {
    const User& save = *GameData::TrySave();
    const ConfigAll* config = GameData::TryConfig();
    if (!config || !config->PiggyBankConfig || !Utilities::CheckUnlockFeature("piggyBank") ||
        !FlagManager::IsPiggyBankActive())
        return false;
    if ((save.iapData && save.iapData->piggyBankPurchased) ||
        !LocalSaveSupport::CheckPiggyBankTrigger)
        return false;
    const int amount = save.progress ? save.progress->piggyBank : 0;
    const PiggyBankConfig& bank = *config->PiggyBankConfig;
    // The order of the tests matters, and the second branch is reached only where maxAmount is
    // below enoughAmount. With 100 and 200, an amount of 250 stores 2, 150 stores 3, and 50 shows
    // nothing.
    if (amount >= bank.enoughAmount) {
        LocalSaveSupport::SetIntData(LocalSaveKey::Show, "piggyBank", 2);
    } else if (amount >= bank.maxAmount) {
        LocalSaveSupport::SetIntData(LocalSaveKey::Show, "piggyBank", 3);
    } else {
        return false;
    }
    // Spent only when the popup really opens; an amount still too low leaves the trigger for a
    // later pass.
    LocalSaveSupport::CheckPiggyBankTrigger = false;
    (void)SceneManager::Instance().Popup(std::string(PopupPiggyBank::kScene),
                                         std::make_shared<ConsumableSceneData>());
    return true;
}

void OverlayMenu::ShowCinematic() {
    StartRoutine(ShowCinematicFlow());
}

Engine::Task<> OverlayMenu::ShowCinematicFlow() {
    // Stored before the frames are waited out, so a pass of CheckTutorials in that time does not
    // start a second reveal.
    LocalSaveSupport::SetIntData(LocalSaveKey::ShowCinematicFirstTime, 1);
    for (int i = 0; i < kCinematicDelayFrames; ++i) co_await Engine::NextFrame();
    auto reveal = std::make_shared<GachaCinamatic::GachaSummonData>();
    // The hero shown is fixed in the code; this reveal adds nothing to the save itself.
    reveal->ListCharacter.push_back(
        {.CharacterId = std::string(kFirstHero), .Star = kFirstHeroStar, .IsNew = true});
    reveal->isShowDetailOnly = true;
    co_await SceneManager::Instance().AsyncView(std::string(GachaCinamatic::kScene), true, reveal,
                                                true);
}

}  // namespace Velkar
