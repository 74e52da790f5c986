#include "heroes/roster/formation_scene.h"

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "heroes/popular/popular_heroes.h"
#include "heroes/roster/hero_panels.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"

namespace Velkar {

namespace {

constexpr std::string_view kSquadScene = "s_squadFormation";

bool LibraryHasReward() {
    const User* save = GameData::TrySave();
    if (!save || !save->library) return false;
    for (const auto& entry : save->library->unlockedCharacters) {
        if (entry.second && !entry.second->claimedReward) return true;
    }
    return false;
}

}  // namespace

void FormationScene::OnAwake() {
    listToggle->onTabChanged = Call(&FormationScene::OnToggleChange);
    buttonPopularity->onClick = Call(&FormationScene::OnClickButtonPopular);
    btnOpenPopularity->onClick = [] { ScenePopularHeroes::OpenFromRoster(); };
    btnOpenFormation->onClick = [] {
        SceneManager::Instance().AsyncView(std::string(kSquadScene), true);
    };
}

void FormationScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = true;
    tabIndex = -1;
    const bool popular = Utilities::CheckUnlockFeature("popularity");
    buttonPopularity->GetNode()->SetActive(!popular);
    listToggle->SelectWithoutNotify(kTabHeroes);
    OnToggleChange(kTabHeroes);
    ShowBadges();
}

void FormationScene::OnTopView() {
    Controller::OnTopView();
    if (tabIndex == kTabHeroes) OnCompanionVisible();
    if (tabIndex == kTabLibrary) OnLibraryVisible();
    ShowBadges();
}

void FormationScene::OnToggleChange(int index) {
    if (index == tabIndex) return;
    tabIndex = index;
    if (listToggle->Selected() != index) listToggle->SelectWithoutNotify(index);
    panelFormation->SetActive(index == kTabFormation);
    panelPopularity->SetActive(index == kTabPopularity);
    panelCompanion->SetActive(index == kTabHeroes);
    panelLibrary->SetActive(index == kTabLibrary);
    if (index == kTabHeroes) OnCompanionVisible();
    if (index == kTabLibrary) OnLibraryVisible();
}

void FormationScene::OnCompanionVisible() {
    auto panel = panelCompanion->Get<CompanionPanel>();
    if (!panel) return;
    if (isInitCompanion) {
        panel->RefreshView();
    } else {
        isInitCompanion = true;
        panel->Init();
    }
}

void FormationScene::OnLibraryVisible() {
    auto panel = panelLibrary->Get<LibraryPanel>();
    if (!panel) return;
    if (isInitLibrary) {
        panel->RefreshView();
    } else {
        isInitLibrary = true;
        panel->Init();
    }
}

void FormationScene::OnClickButtonPopular() {
    Pending("social", "tell which stage unlocks the popular heroes");
}

void FormationScene::ShowBadges() {
    libraryRedDot->SetActive(LibraryHasReward());
    Pending("social", "the heroes tab's badge");
    heroesRedDot->SetActive(false);
}

void FormationScene::OnKeyBack() {
    ShowQuitPopup();
}

Engine::Task<> FormationScene::ShowQuitPopup() {
    auto message = std::make_shared<PopupMessage::MessageData>();
    message->Title = "STRING_NOTICE";
    message->Message = "POPUP_EXIT";
    message->Yes = "STRING_CONFIRMATION";
    message->No = "STRING_CANCEL";
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), message);
    if (answer && answer->Result == ReturnedData::YES)
        Pending("app", "quit the application from the roster");
}

}  // namespace Velkar
