/*
 * Runs the test purchase sheet from the store's question to its reply. Ask opens the scene with
 * the product's texts, waits for it to close and passes the choice on. While the sheet is up it
 * sits above the loading overlay and takes over the back key, which ReleaseBackKey gives up again.
 * The three buttons and the back key meet in Choose, which fills the shared answer that Ask reads.
 */
#include "shop/purchase/popup_test_purchase.h"

#include <stdexcept>

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/canvas.h"
#include "records/core/config_all.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/sound/sound_ids.h"

namespace Velkar {

using ScreenTexts::Tr;

void PopupTestPurchase::OnAwake() {
    btnBuy->onClick = Call(&PopupTestPurchase::OnBuyClicked);
    btnDecline->onClick = Call(&PopupTestPurchase::OnDeclineClicked);
    btnCancel->onClick = Call(&PopupTestPurchase::OnCancelClicked);
}

void PopupTestPurchase::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    const auto sheet = std::dynamic_pointer_cast<TestPurchaseData>(data);
    if (!sheet) throw std::invalid_argument("the test purchase needs a TestPurchaseData");
    // Cancel stands until a button sets another choice, so a sheet closed in some other way does
    // not read as bought.
    answer->choice = Platform::TestPurchaseChoice::Cancel;
    txtBundleName->SetText(sheet->bundleName);
    txtPrice->SetText(sheet->price);
    IsAsyncComplete = true;
}

void PopupTestPurchase::OnShown() {
    ReturnController::OnShown();
    // The back key cancels, as a phone's store sheet does, although the loading under the sheet
    // holds the key from every screen below it.
    if (auto* supporter = SceneManagerSupporter::TryInstance()) {
        // Only while it is in front: a window shown over it keeps the key blocked.
        supporter->SetSheetOverLoading(this, [weak = std::weak_ptr(Self<PopupTestPurchase>())] {
            // The supporter holds this callback, so the sheet is referenced weakly: once it is
            // gone, the key does nothing.
            const auto self = weak.lock();
            auto* manager = SceneManager::TryInstance();
            if (self && manager && manager->Top() == self.get()) self->OnCancelClicked();
        });
    }
    LiftAboveLoading();
    // The lift is repeated a frame later, for canvases added or reordered in between. The pointer
    // is a parameter because a coroutine keeps its parameters in its frame, but not the captures
    // of a temporary lambda.
    StartRoutine([](PopupTestPurchase* self) -> Engine::Task<> {
        co_await Engine::NextFrame();
        self->LiftAboveLoading();
    }(this));
}

void PopupTestPurchase::OnHidden() {
    ReleaseBackKey();
    ReturnController::OnHidden();
}

void PopupTestPurchase::OnObjectDestroyed() {
    // Covers a sheet that is destroyed without being hidden first.
    ReleaseBackKey();
    ReturnController::OnObjectDestroyed();
}

void PopupTestPurchase::ReleaseBackKey() {
    if (auto* supporter = SceneManagerSupporter::TryInstance()) {
        supporter->ClearSheetOverLoading(this);
    }
}

void PopupTestPurchase::LiftAboveLoading() {
    int order = kSortOrder;
    GetNode()->Visit(false, [&order](const Engine::Node& node) {
        // Canvases are numbered in the order of the visit, so three of them get 25000, 25001 and
        // 25002 and stay layered among themselves.
        if (auto canvas = node.Get<Engine::Canvas>()) canvas->SetSortOrder(order++);
        return true;
    });
}

void PopupTestPurchase::Choose(Platform::TestPurchaseChoice choice) {
    // One answer only: a second key press while the sheet slides out goes nowhere.
    ReleaseBackKey();
    answer->choice = choice;
    answer->Result =
        choice == Platform::TestPurchaseChoice::Buy ? ReturnedData::YES : ReturnedData::NO;
    PlayUiSound(choice == Platform::TestPurchaseChoice::Buy ? UiClipId::UI_collect_btn
                                                            : UiClipId::UI_back_cancel_btn);
    OnKeyBack();
}

// Both arguments are taken by value, since the coroutine still needs them after the caller's own
// objects may be gone.
Engine::Task<> PopupTestPurchase::Ask(Platform::StoreProduct product,
                                      std::function<void(Platform::TestPurchaseChoice)> reply) {
    auto data = std::make_shared<TestPurchaseData>();
    data->productId = product.id;
    data->bundleName = Tr("IAP_BUNDLE_NAME_" + product.id);
    data->price = product.localizedPrice;
    Platform::TestPurchaseChoice choice = Platform::TestPurchaseChoice::Cancel;
    try {
        const auto returned =
            co_await SceneManager::Instance().PopupWithReturnedData(std::string(kScene), data);
        if (const auto sheet = std::dynamic_pointer_cast<Answer>(returned)) choice = sheet->choice;
    } catch (const Engine::TaskCanceled&) {
        // The code after the try block does not run on this path, so the reply has to be given
        // before the exception goes on.
        reply(Platform::TestPurchaseChoice::Cancel);
        throw;
    } catch (const std::exception& error) {
        // The choice is still Cancel here, so a sheet that failed is reported to the store as
        // cancelled.
        LogWarning(Engine::LogChannel::Platform, "test purchase sheet failed: {}", error.what());
    }
    reply(choice);
}

}  // namespace Velkar
