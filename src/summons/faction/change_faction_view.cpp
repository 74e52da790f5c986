/*
 * Lets the player switch the faction of the faction summon, paying first if that faction has not
 * been bought. ChangeFactionView holds a row of cards, and a card's index is also its place in
 * SummonRules::kFactionCards. Show refreshes the cards and starts the countdown loop; a tap runs
 * OnItemClick, which asks, checks the funds, sends the change and writes the answer into the save.
 * Cards and popup both read the state through Faction, so they follow the save and keep no copy.
 */
#include "summons/faction/change_faction_view.h"
#include "net/endpoints/heroes/summon_requests.h"

#include <algorithm>
#include <cctype>

#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/object/flag_on_exit.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/graphic.h"
#include "engine/values/number.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/summons/summon_config.h"
#include "records/summons/summon_records.h"
#include "records/summons/summon_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "summons/rules/summon_rules.h"
#include "summons/screen/summon_emblems.h"
#include "widgets/overlay/overlay_popup.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

constexpr std::string_view kTimeColour = "#b2d175";

// Builds the text key from the enumerator's name in capitals: a name spelled Abc would give
// STRING_RACE_ABC.
std::string RaceKey(RaceCharacterType race) {
    std::string name(Engine::EnumName(race));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "STRING_RACE_" + name;
}

// Null while the server service, the save, its summon record or the faction part is absent. The
// pointer reaches into the save, so fetch it anew after a wait: a reload of the summon data
// replaces the record.
const FactionSummonHero* Faction() {
    if (!ServerManager::HasInstance() || !ServerManager::Instance().SaveData) return nullptr;
    const User& save = *ServerManager::Instance().SaveData;
    return save.gacha && save.gacha->factionSummon ? save.gacha->factionSummon.TryGet() : nullptr;
}

bool Bought(const FactionSummonHero& faction, RaceCharacterType race) {
    return std::find(faction.factionBought.begin(), faction.factionBought.end(), race) !=
           faction.factionBought.end();
}

}  // namespace

// ---- One card ------------------------------------------------------------------------------

void ChangeFactionItem::OnAwake() {
    mainCanvasGroup = GetNode()->Get<Engine::CanvasGroup>();
    // The fade in OnEnable needs a canvas group, so one is added if the node has none.
    if (!mainCanvasGroup) mainCanvasGroup = GetNode()->Add<Engine::CanvasGroup>();
    // The offered card counts down in its own place, the others under their names.
    frameActives = {frameActive.Ptr().get(), txtResetTime2->GetNode()};
    frameBoughts = {frameBought.Ptr().get()};
    frameUnactives = {frameUnactive.Ptr().get()};
    imgChangeColor = {tintGroup->Get<Engine::CanvasGroup>().get()};
}

void ChangeFactionItem::OnEnable() {
    // Guards against being enabled before OnAwake has set the group.
    if (!mainCanvasGroup) return;
    mainCanvasGroup->alpha = 0;
    Engine::FadeTo(*mainCanvasGroup, 1, kFadeInSeconds);
}

void ChangeFactionItem::SetRace(RaceCharacterType race) {
    raceIcon->SetText(std::string(RaceEmblem(race)));
    raceName->SetText(Tr(RaceKey(race)));
}

// Puts the card in one of three states: active, bought or not bought. Active wins, so a card that
// is both active and bought shows just the active frame and is not greyed.
void ChangeFactionItem::OnActive(bool isActive, bool bought) {
    for (Engine::Node* node : frameActives) node->SetActive(isActive);
    txtResetTime->GetNode()->SetActive(!isActive);
    effect->SetActive(isActive);
    for (Engine::Node* node : frameBoughts) node->SetActive(bought && !isActive);
    for (Engine::Node* node : frameUnactives) node->SetActive(!bought && !isActive);
    const bool grey = !bought && !isActive;
    for (Engine::CanvasGroup* image : imgChangeColor) image->greyed = grey;
    // The faction in use cannot be chosen again; its button turns into a label saying so.
    btnChoose->SetInteractable(!isActive);
    btnChoose->SetTextKey(isActive ? "STRING_FACTION_ACTIVE" : "STRING_CHOOSE");
}

bool ChangeFactionItem::ShowsActive() const {
    return frameActive->ActiveSelf() && effect->ActiveSelf();
}
bool ChangeFactionItem::ShowsBought() const {
    return frameBought->ActiveSelf();
}
// Needs OnAwake to have run, since it reads the first entry of imgChangeColor.
bool ChangeFactionItem::ShowsUnactive() const {
    return frameUnactive->ActiveSelf() && imgChangeColor.front()->greyed;
}

// Writes both time labels, though OnActive shows just one of them, so the visible one is right
// after a change of state. Without faction data the old texts stay.
void ChangeFactionItem::SetTextCountDown() {
    const FactionSummonHero* faction = Faction();
    if (faction == nullptr) return;
    isOutOftime = TextLabelUtilities::SetTimeColor(*txtResetTime, faction->timeResetFaction,
                                                   kTimeColour, "", false);
    TextLabelUtilities::SetTimeColor(*txtResetTime2, faction->timeResetFaction, kTimeColour, "",
                                     false);
}

// ---- The popup -----------------------------------------------------------------------------

void ChangeFactionView::OnAwake() {
    items.clear();
    // Cards are found by name, faction0 upwards. A missing one throws at once, because the other
    // methods index items without checking.
    for (int i = 0; i < kCards; ++i) {
        const auto card = contain->FindDeep("faction" + std::to_string(i));
        auto item = card ? card->Get<ChangeFactionItem>() : nullptr;
        if (!item) throw std::logic_error("the faction change lacks card " + std::to_string(i));
        item->Button().onClick = [this, i] { OnItemClick(i); };
        items.push_back(item);
    }
    btnFactionBack->onClick = [this] { OnBackClick(); };
}

bool ChangeFactionView::IsShown() const {
    return GetNode()->ActiveSelf();
}

void ChangeFactionView::Show(std::function<void(int)> onChooseFaction) {
    OnFactionClick = std::move(onChooseFaction);
    // The node must be active before Countdown starts, as that loop ends as soon as IsShown is
    // false.
    GetNode()->SetActive(true);
    RefreshCards();
    StartRoutine(Countdown());
}

// Gives each card its race and state from the save. With no faction data the cards keep what they
// showed before.
void ChangeFactionView::RefreshCards() {
    const FactionSummonHero* faction = Faction();
    if (faction == nullptr) return;
    const int active = SummonRules::FactionCardOf(faction->currentFaction);
    for (int i = 0; i < kCards; ++i) {
        const RaceCharacterType race = SummonRules::kFactionCards[i];
        ChangeFactionItem& item = *items[static_cast<size_t>(i)];
        item.SetRace(race);
        item.OnActive(i == active, Bought(*faction, race));
        item.SetTextCountDown();
    }
}

// Refreshes the times every kCountdownMs. Nothing cancels it on closing: the loop sees the hidden
// node after its current wait and ends.
Engine::Task<> ChangeFactionView::Countdown() {
    while (IsShown()) {
        for (const auto& item : items) item->SetTextCountDown();
        co_await Engine::DelayRealtime(kCountdownMs);
    }
}

void ChangeFactionView::OnBackClick() {
    GetNode()->SetActive(false);
}

// Changes to the tapped card's faction. A decline, a lack of funds or a server error leaves the
// save unchanged and the popup open, so the player can try again.
Engine::Task<> ChangeFactionView::OnItemClick(int itemId) {
    SoundManager::PlayUi(UiClipId::UI_pop, this);
    const FactionSummonHero* faction = Faction();
    // A second tap during an open question or request is dropped here; only its sound is played.
    if (busy || faction == nullptr) co_return;
    if (itemId == SummonRules::FactionCardOf(faction->currentFaction)) co_return;
    const RaceCharacterType race = SummonRules::kFactionCards[itemId];
    busy = true;
    // Clears busy on every way out, including the early returns and an exception.
    const Engine::FlagOnExit release(busy);
    ServerManager& server = ServerManager::Instance();
    // A bought faction skips price, question and funds check and goes straight to the request.
    if (!Bought(*faction, race)) {
        const GachaCost* cost = SummonRules::CostRow(*server.DataConfigs);
        // Without a price the change cannot be offered, so the tap does nothing.
        if (cost == nullptr || cost->changeFaction.empty()) co_return;
        // Copied out of the config, because it is used again after the player's answer. Only the
        // first entry counts as the price.
        const Velkar::Item price = cost->changeFaction.front();
        const std::string body = Engine::FormatText(
            Tr("STRING_CHANGE_FACTION_ASKING"), Engine::FloatText(price.number), Tr(RaceKey(race)));
        const int answer = co_await OverlayPopup::Instance().Show(
            Tr("STRING_NOTICE"), body, Tr("STRING_OK"), Tr("STRING_CANCEL"), false);
        if (answer != 1) co_return;
        // Checked after the player agrees, against what is owned at that moment.
        if (!server.CheckEnoughResource(price.itemId, price.number)) {
            auto lack = PopupMessage::Notice("POPUP_NOT_ENOUGH_CURRENCY");
            const auto shop =
                co_await SceneManager::Instance().PopupWithReturnedData("s_popupMessage", lack);
            // Opening the shop is a hook that may be unset.
            if (shop && shop->Result == ReturnedData::YES && SceneUtilitites::openGemShop) {
                co_await SceneUtilitites::openGemShop();
            }
            // The change does not resume after a visit to the shop; the player has to tap the card
            // again.
            co_return;
        }
    }
    const FactionResponse answer = co_await SummonRequests::ChangeFaction(
        {.factionToChange = std::string(Engine::EnumName(race))});
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    User& save = *server.SaveData;
    // Looked up again rather than reusing the earlier pointer, since the record may have been
    // replaced or dropped during the waits.
    if (!save.gacha || !save.gacha->factionSummon) co_return;
    FactionSummonHero& saved = *save.gacha->factionSummon;
    saved.currentFaction = answer.currentFaction;
    saved.timeResetFaction = answer.timeResetFaction;
    saved.factionBought = answer.factionBought;
    server.HandleRewardResponse(answer);
    // Runs after the save is updated, so the listener already reads the new faction; it receives
    // the card index, not the race.
    if (OnFactionClick) OnFactionClick(itemId);
    // Hiding the node also lets the countdown loop run out.
    GetNode()->SetActive(false);
}

}  // namespace Velkar
