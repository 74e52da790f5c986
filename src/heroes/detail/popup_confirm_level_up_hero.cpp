/*
 * Asks the player to confirm a cost and hands the answer back through returnedData. OnActive keeps
 * a copy of the costs and lists each one against the amount held. The result stays WAITING until a
 * button or the closing of the popup settles it: confirming gives YES only if the costs can be
 * paid at that moment, and every other way out gives NO. Nothing is spent here.
 */
#include "heroes/detail/popup_confirm_level_up_hero.h"

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

// Zero without a save, so any price above zero then counts as unaffordable.
float Held(const std::string& itemId) {
    const User* save = GameData::TrySave();
    return save ? UserSaveUtilities::GetItemAmount(*save, itemId) : 0;
}

}  // namespace

// Only a shortfall is red: 50 held against a cost of 200 colours the 50, while 200 against 200
// stays plain, in line with Check, which accepts an exact match.
std::string PopupConfirmLevelUpHero::PriceText(float owned, float cost) {
    const std::string held = IOverlayMenu::ForMatMoney(static_cast<double>(owned));
    const std::string need = IOverlayMenu::ForMatMoney(static_cast<double>(cost));
    return owned < cost ? Engine::FormatText("<color=red>{0}</color>/{1}", held, need)
                        : Engine::FormatText("{0}/{1}", held, need);
}

void PopupConfirmLevelUpHero::ShowPrice(PriceItem& view, const std::string& itemId, float owned,
                                        float cost) {
    // InitCost takes the cost before the amount held, the reverse of this method's own order. The
    // text is set after it so that the coloured form is what remains in amountText.
    view.InitCost(itemId, cost, owned);
    view.GetNode()->Require("amountText")->Get<Engine::Label>()->SetText(PriceText(owned, cost));
}

// Fails at the first item that falls short; an empty cost list passes.
bool PopupConfirmLevelUpHero::Check(const Engine::OrderedMap<std::string, float>& itemsCost) {
    for (const auto& [itemId, price] : itemsCost) {
        if (price > Held(itemId)) return false;
    }
    return true;
}

void PopupConfirmLevelUpHero::OnAwake() {
    confirmButton->onClick = Call(&PopupConfirmLevelUpHero::OnConfirmClicked);
    cancelButton->onClick = Call(&PopupConfirmLevelUpHero::OnTapButtonCancel);
    priceTemplate->GetNode()->SetActive(false);
}

void PopupConfirmLevelUpHero::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    IsAsyncComplete = true;
    const auto open = std::dynamic_pointer_cast<ConfirmMergeHerroData>(data);
    if (!open) throw std::invalid_argument("the cost confirmation needs its costs");
    PlayUiSound(UiClipId::UI_pop);
    std::string message = open->messageString;
    // A key takes precedence over messageString, and is shown untranslated when isUseLocalize is
    // off.
    if (!open->messageKey.empty())
        message = open->isUseLocalize ? ScreenTexts::Tr(open->messageKey) : open->messageKey;
    itemsCost = open->itemCourse;
    std::vector<std::pair<std::string, float>> lines(itemsCost.begin(), itemsCost.end());
    ContainerUtilities::UpdateContainer<PriceItem, std::pair<std::string, float>>(
        itemPrices, priceTemplate.Ptr(), *priceList, lines,
        [](PriceItem& view, const std::pair<std::string, float>& line) {
            ShowPrice(view, line.first, Held(line.first), line.second);
        });
    messageText->SetText(message);
    cancelButton->GetNode()->SetActive(true);
}

void PopupConfirmLevelUpHero::OnConfirmClicked() {
    // The amounts are read from the save again, since they may have changed after the lines were
    // drawn. On a shortfall the popup stays open and the result stays WAITING.
    if (!Check(itemsCost)) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_INSUFFICIENT_ITEMS"));
        return;
    }
    // Must be set before closing, because OnHidden turns a result that is still WAITING into NO.
    returnedData->Result = ReturnedData::YES;
    OnKeyBack();
}

void PopupConfirmLevelUpHero::OnTapButtonCancel() {
    if (returnedData->Result == ReturnedData::WAITING) returnedData->Result = ReturnedData::NO;
    OnKeyBack();
}

void PopupConfirmLevelUpHero::OnHidden() {
    // Closed by the back key or the shield: the answer is no.
    if (returnedData->Result == ReturnedData::WAITING) returnedData->Result = ReturnedData::NO;
    ReturnController::OnHidden();
}

}  // namespace Velkar
