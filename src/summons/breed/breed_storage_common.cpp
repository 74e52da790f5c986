#include "summons/breed/breed_storage_common.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "net/request/server_manager.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "summons/breed/breed_storage_result.h"
#include "widgets/fitting/fitted_height.h"

namespace Velkar::BreedStorage {

namespace {

// A storage tab's list as its layout draws it: three 300 x 340 cells a row, 24 apart, under the
// tab's hint (84 above the list and 20 below it); with nothing in it, the notice keeps a row's
// room.
constexpr std::size_t kStorageColumns = 3;
constexpr RowsFit kStorageRows{.rowHeight = 340, .gap = 24, .chrome = 104, .fewest = 1};

}  // namespace

InventoryData& Inventory() {
    return *ServerManager::Instance().SaveData->inventory;
}

void FitStorageFrame(Engine::Node& tab, std::size_t entries) {
    const auto frame = tab.Find("listFrame");
    const auto room = tab.Get<Engine::RectTransform>();
    if (!frame || !room) return;
    const int rows = static_cast<int>((entries + kStorageColumns - 1) / kStorageColumns);
    float height = kStorageRows.Height(rows);
    if (room->Size().y > 0) height = std::min(height, room->Size().y);
    FittedHeight::SetRectHeight(*frame, height);
}

void StopRevealSound(const void* player) {
    if (auto* sound = SoundManager::TryInstance())
        sound->StopUiSound(UiClipId::starup_character, player);
}

}  // namespace Velkar::BreedStorage

namespace Velkar {

void StorageTab::OnLockBoxVisible(bool /*isVisible*/) {
    if (!isInitCompanion) {
        StartRoutine([](StorageTab* self) -> Engine::Task<> {
            co_await self->InitLockBox();
            self->isInitCompanion = true;
        }(this));
        return;
    }
    RefreshLockBox();
}

void StorageTab::OnClosePanelResultButtonClicked() {
    if (!GetNode()->ActiveInHierarchy() || isShowingResultFx || result == nullptr) return;
    result->Popup().SetActive(false);
    BreedStorage::StopRevealSound(this);
}

}  // namespace Velkar
