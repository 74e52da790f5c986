/*
 * Wires the two storage panels to one shared result layer and switches between them. OnAwake does
 * the wiring, and each activation starts on the egg tab through ShowData. Back key, back button
 * and result close button all end in ListenerBtnBack.
 */
#include "summons/breed/breed_storage_scene.h"

#include "services/menu/overlay_menu_service.h"
#include "summons/breed/breed_storage_boxes.h"
#include "summons/breed/breed_storage_eggs.h"
#include "summons/breed/breed_storage_result.h"

namespace Velkar {

namespace {

// The scene now alive, set in OnAwake. It is cleared only by its owner, so an old scene that goes
// late cannot wipe a newer one.
BreedBoxStorageScene* current = nullptr;

}  // namespace

BreedBoxStorageScene* BreedBoxStorageScene::Instance() {
    return current;
}

BreedBoxStorageScene::~BreedBoxStorageScene() {
    if (current == this) current = nullptr;
}

void BreedBoxStorageScene::OnObjectDestroyed() {
    if (current == this) current = nullptr;
    Controller::OnObjectDestroyed();
}

void BreedBoxStorageScene::OnAwake() {
    current = this;
    btnBack->onClick = Call(&BreedBoxStorageScene::ListenerBtnBack);
    listToggle->onTabChanged = [this](int index) { OnToggleChange(index, true); };
    pnEgglock->SetResultView(resultView.Ptr().get());
    pnOpenBox->SetResultView(resultView.Ptr().get());
    resultView->CloseButton().onClick = Call(&BreedBoxStorageScene::ListenerBtnBack);
    resultView->Popup().SetActive(false);
}

void BreedBoxStorageScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    if (auto* menu = IOverlayMenu::TryInstance()) {
        menu->ChangeShowSetting(OverlayShowSetting::None);
    }
    IsAsyncComplete = true;
    ShowData();
}

void BreedBoxStorageScene::ShowData() {
    listToggle->SelectWithoutNotify(kEggTab);
    OnToggleChange(kEggTab, true);
    // On a later activation tabIndex may already be kEggTab, and OnToggleChange returns early;
    // this call still reaches the panel.
    pnEgglock->OnLockBoxVisible(true);
}

void BreedBoxStorageScene::OnToggleChange(int index, bool isOn) {
    // tabIndex starts at -1, so the first selection gets through.
    if (!isOn || index == tabIndex) return;
    tabIndex = index;
    pnOpenBox->GetNode()->SetActive(index == kBoxTab);
    pnEgglock->GetNode()->SetActive(index == kEggTab);
    if (index == kBoxTab) pnOpenBox->OnLockBoxVisible(true);
    if (index == kEggTab) pnEgglock->OnLockBoxVisible(true);
}

void BreedBoxStorageScene::ListenerBtnBack() {
    if (!resultView->Popup().ActiveSelf()) {
        // The base version is named outright: this class's OnKeyBack calls ListenerBtnBack, which
        // would recurse without end.
        Controller::OnKeyBack();
        return;
    }
    if (pnEgglock->GetNode()->ActiveSelf()) pnEgglock->OnClosePanelResultButtonClicked();
    if (pnOpenBox->GetNode()->ActiveSelf()) pnOpenBox->OnClosePanelResultButtonClicked();
}

}  // namespace Velkar
