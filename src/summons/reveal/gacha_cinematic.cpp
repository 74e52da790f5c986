#include "summons/reveal/gacha_cinematic.h"

#include <algorithm>
#include <stdexcept>

#include "boot/startup/boot_server_ui.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/theme/theme.h"
#include "net/request/server_manager.h"
#include "platform/storage/preferences.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/sound/sound_ids.h"
#include "shop/purchase/shop_notices.h"
#include "summons/screen/gacha_scene.h"

namespace Velkar {

namespace {

GachaCinamatic* current = nullptr;

Engine::Label* LabelAt(Engine::Node& root, std::string_view path) {
    const auto node = root.Find(path);
    return node ? node->Get<Engine::Label>().get() : nullptr;
}

const FollowerCharacter* HeroRow(const std::string& id) {
    if (!ServerManager::HasInstance() || !ServerManager::Instance().DataConfigs) return nullptr;
    const auto* row = ServerManager::Instance().DataConfigs->FollowerCharacterRef.Find(id);
    return row ? row->TryGet() : nullptr;
}

std::string_view FaceStyle(RarityCharacter rarity) {
    if (rarity >= RarityCharacter::Legendary) return "rarityLegendary";
    if (rarity >= RarityCharacter::Elite) return "rarityEpic";
    return "rarityCommon";
}

std::string_view Emblem(RaceCharacterType race) {
    switch (race) {
        case RaceCharacterType::Human:
            return "🦁";
        case RaceCharacterType::Beast:
            return "🐺";
        case RaceCharacterType::Machine:
            return "⚙️";
        case RaceCharacterType::Immortal:
            return "💀";
        default:
            return "☀️";
    }
}

std::string Stars(int star) {
    std::string text;
    for (int i = 0; i < std::clamp(star, 0, 10); ++i) text += "★";
    return text;
}

std::string RaceKey(RaceCharacterType race) {
    std::string name(Engine::EnumName(race));
    std::transform(name.begin(), name.end(), name.begin(), ::toupper);
    return "STRING_RACE_" + name;
}

}  // namespace

GachaCinamatic* GachaCinamatic::Instance() {
    return current;
}

GachaCinamatic::~GachaCinamatic() {
    if (current == this) current = nullptr;
}

void GachaCinamatic::OnObjectDestroyed() {
    if (current == this) current = nullptr;
    Controller::OnObjectDestroyed();
}

void GachaCinamatic::OnAwake() {
    current = this;
    btnOpenAll->onClick = Call(&GachaCinamatic::OnTapOpenAll);
    btnConfirm->onClick = Call(&GachaCinamatic::OnTapConfirm);
    btnSummonAgain->onClick = Call(&GachaCinamatic::SummonAgain);
    btnHeroTap->onClick = Call(&GachaCinamatic::OnTapViewHeroComplete);
    btnHeroBack->onClick = Call(&GachaCinamatic::OnTapViewHeroComplete);
    for (int i = 0; i < kMaxCards; ++i) {
        if (auto* button = CardNode(i).Get<Engine::Button>().get()) {
            button->onClick = [this, i] { OnTapCard(i); };
        }
    }
}

Engine::Node& GachaCinamatic::CardNode(int index) {
    const auto node = cardArea->FindDeep("card" + std::to_string(index));
    if (node == nullptr) throw std::out_of_range("the reveal has no card " + std::to_string(index));
    return *node;
}

void GachaCinamatic::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    summonData = std::dynamic_pointer_cast<GachaSummonData>(data);
    if (!summonData) throw std::invalid_argument("the reveal needs a GachaSummonData");
    if (summonData->ListCharacter.size() > static_cast<std::size_t>(kMaxCards)) {
        throw std::out_of_range("a reveal shows at most ten heroes");
    }
    btnOpenAll->SetInteractable(true);
    cardArea->SetActive(false);
    boxStage->SetActive(false);
    heroView->SetActive(false);
    btnConfirm->GetNode()->SetActive(false);
    btnSummonAgain->GetNode()->SetActive(false);
    btnOpenAll->GetNode()->SetActive(false);
    openingAll = false;
    txtNewTitle->GetNode()->SetActive(summonData->isShowNewTitle);
    btnHeroBack->GetNode()->SetActive(summonData->isUseBackButton);
    txtTapToContinue->GetNode()->SetActive(!summonData->isUseBackButton);
    btnHeroTap->GetNode()->SetActive(!summonData->isUseBackButton);
    if (summonData->isShowDetailOnly) {
        // A hero shown alone has nothing to confirm and brings none of a summon's items.
        cards.clear();
        totalItemGets.Clear();
        IsAsyncComplete = true;
        if (!summonData->ListCharacter.empty()) ShowNewCard(summonData->ListCharacter.front());
        return;
    }
    SetData();
    btnOpenAll->GetNode()->SetActive(cards.size() > 1);
    IsAsyncComplete = true;
    StartRoutine(BoxDrop());
}

void GachaCinamatic::OnHidden() {
    Controller::OnHidden();
    cardsInteractable = false;
}

void GachaCinamatic::SetData() {
    cards.clear();
    hasLegendaryCard = false;
    if (!summonData->IsSummonAgain) totalItemGets.Clear();
    for (const auto& [id, amount] : summonData->ItemGets) totalItemGets[id] += amount;
    for (int i = 0; i < kMaxCards; ++i) CardNode(i).SetActive(false);
    for (const GachaDetail& hero : summonData->ListCharacter) {
        Card card{.hero = hero};
        if (const FollowerCharacter* row = HeroRow(hero.CharacterId)) card.rarity = row->rarity;
        if (hero.Star >= kLegendDropStar) hasLegendaryCard = true;
        const int index = static_cast<int>(cards.size());
        Engine::Node& node = CardNode(index);
        node.SetActive(true);
        if (const auto back = node.Find("back")) back->SetActive(true);
        if (const auto face = node.Find("face")) face->SetActive(false);
        if (auto* name = LabelAt(node, "face/name")) {
            name->SetText(Tr("CHARACTER_" + hero.CharacterId));
            name->GetNode()->SetActive(false);
        }
        cards.push_back(card);
    }
}

Engine::Task<> GachaCinamatic::BoxDrop() {
    {
        BackKeyBlock block{std::string("GachaCinematic")};
        boxStage->SetActive(true);
        txtBox->SetText(hasLegendaryCard ? "🎆" : "📦");
        PlayUiSound(UiClipId::gacha_open_box);
        co_await Engine::Delay(kBoxDropMs);
        boxStage->SetActive(false);
        cardArea->SetActive(true);
    }
    co_await Engine::NextFrame();
    for (Card& card : cards) card.opened = false;
    cardsInteractable = true;
}

void GachaCinamatic::OnTapCard(int index) {
    if (!cardsInteractable || openingAll) return;
    if (index < 0 || index >= static_cast<int>(cards.size()) || cards[index].opened) return;
    OpenCard(index);
    if (AllOpen()) ShowFinished();
    if (cards[index].IsNewCard()) StartRoutine(ShowNewCardAnimation(index));
}

void GachaCinamatic::OpenCard(int index) {
    Card& card = cards[static_cast<std::size_t>(index)];
    card.opened = true;
    ShowCardFace(index);
    if (!card.soundPlayed) {
        card.soundPlayed = true;
        if (card.rarity == RarityCharacter::Legendary) {
            PlayUiSound(UiClipId::gacha_elite_card);
        } else if (card.rarity == RarityCharacter::Elite) {
            PlayUiSound(UiClipId::gacha_rare_card);
        } else if (card.rarity == RarityCharacter::Common) {
            PlayUiSound(UiClipId::gacha_commom_card);
        }
    }
    StartRoutine(ShowName(index));
}

void GachaCinamatic::ShowCardFace(int index) {
    const Card& card = cards[static_cast<std::size_t>(index)];
    Engine::Node& node = CardNode(index);
    if (const auto back = node.Find("back")) back->SetActive(false);
    const auto face = node.Find("face");
    if (face == nullptr) return;
    face->SetActive(true);
    if (auto* panel = face->Get<Engine::Panel>().get()) {
        if (auto* ui = Engine::UiSystem::TryCurrent()) {
            panel->style = ui->GetTheme().Panel(std::string(FaceStyle(card.rarity)));
        }
    }
    const FollowerCharacter* row = HeroRow(card.hero.CharacterId);
    if (auto* emblem = LabelAt(*face, "emblem")) {
        emblem->SetText(std::string(Emblem(row ? row->race : RaceCharacterType::Unknown)));
    }
    if (auto* stars = LabelAt(*face, "stars")) stars->SetText(Stars(card.hero.Star));
    if (const auto mark = face->Find("newMark")) mark->SetActive(card.hero.IsNew);
}

Engine::Task<> GachaCinamatic::ShowName(int index) {
    co_await Engine::Delay(kNameDelayMs);
    if (index < static_cast<int>(cards.size())) {
        if (auto* name = LabelAt(CardNode(index), "face/name")) name->GetNode()->SetActive(true);
    }
}

bool GachaCinamatic::AllOpen() const {
    return std::all_of(cards.begin(), cards.end(), [](const Card& card) { return card.opened; });
}

void GachaCinamatic::ShowFinished() {
    btnConfirm->GetNode()->SetActive(true);
    btnOpenAll->GetNode()->SetActive(false);
    ShowButtonSummonAgain();
}

void GachaCinamatic::OnTapOpenAll() {
    if (!cardsInteractable || openingAll) return;
    StartRoutine(OpenAllAnim());
}

Engine::Task<> GachaCinamatic::OpenAllAnim() {
    openingAll = true;
    btnOpenAll->SetInteractable(false);
    std::vector<int> order;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
            if (cards[static_cast<std::size_t>(i)].IsLegendary() == (pass == 1)) order.push_back(i);
        }
    }
    for (int index : order) {
        if (cards[static_cast<std::size_t>(index)].opened) continue;
        OpenCard(index);
        if (cards[static_cast<std::size_t>(index)].IsNewCard()) {
            co_await ShowNewCardAnimation(index);
        } else {
            co_await Engine::Delay(kOpenAllStepMs);
        }
    }
    btnOpenAll->SetInteractable(true);
    openingAll = false;
    ShowFinished();
}

Engine::Task<> GachaCinamatic::ShowNewCardAnimation(int index) {
    {
        BackKeyBlock block{std::string("Gacha_Cinematic_ShowNewCardAnimation")};
        cardsInteractable = false;
        co_await Engine::Delay(kNewHeroMs);
        cardsInteractable = true;
    }
    ShowNewCard(cards[static_cast<std::size_t>(index)].hero);
    co_await Engine::WaitUntil([this] { return !heroView->ActiveSelf(); });
}

void GachaCinamatic::ShowNewCard(const GachaDetail& hero) {
    const FollowerCharacter* row = HeroRow(hero.CharacterId);
    const RaceCharacterType race = row ? row->race : RaceCharacterType::Unknown;
    txtHeroEmblem->SetText(std::string(Emblem(race)));
    txtHeroName->SetText(Tr("CHARACTER_" + hero.CharacterId));
    txtHeroTitle->SetText(Tr("TITLE_" + hero.CharacterId));
    txtHeroStars->SetText(Stars(hero.Star));
    txtHeroRace->SetText(Tr(RaceKey(race)));
    txtActiveSkill->SetText(Tr("SKILL_ACTIVE_" + hero.CharacterId + "_A1"));
    txtPassiveSkill->GetNode()->SetActive(row != nullptr && !row->passiveSkillId.empty());
    txtPassiveSkill->SetText(Tr("SKILL_PASSIVE_" + hero.CharacterId + "_P1"));
    heroView->SetActive(true);
    cardArea->SetActive(false);
    PlayUiSound(UiClipId::gacha_intro_Hero);
    Pending("battle_view", "show the hero's 3D model in the reveal's hero view");
}

bool GachaCinamatic::CanConfirm() const {
    return btnConfirm->GetNode()->ActiveSelf() && !heroView->ActiveSelf();
}

bool GachaCinamatic::HeroViewShown() const {
    return heroView->ActiveSelf();
}

void GachaCinamatic::OnTapViewHeroComplete() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    heroView->SetActive(false);
    if (summonData && summonData->isShowDetailOnly) {
        Controller::OnKeyBack();
        return;
    }
    cardArea->SetActive(true);
}

void GachaCinamatic::ShowButtonSummonAgain() {
    GachaScene* scene = GachaScene::Instance();
    if (scene == nullptr || summonData == nullptr || summonData->isShowDetailOnly) return;
    const int count = summonData->ListCharacter.size() == 1 ? 1 : 10;
    btnSummonAgain->SetText(Engine::FormatText(Tr("STRING_GACHA_X"), count));
    const auto price = scene->SetPrice(count);
    txtSummonAgainPrice->SetText(
        price ? Tr("ITEM_" + price->itemId) + " " + SummonRules::PriceText(*price) : std::string());
    btnSummonAgain->GetNode()->SetActive(true);
}

void GachaCinamatic::OnKeyBack() {
    Pending("events", "refresh the battle pass state");
    if (heroView->ActiveSelf()) {
        OnTapViewHeroComplete();
        return;
    }
    if (!btnConfirm->GetNode()->ActiveSelf()) return;
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    Controller::OnKeyBack();
    auto* preferences = GameData::TryPreferences();
    const bool again = preferences != nullptr &&
                       preferences->GetInt(std::string(GachaScene::kSummonAgainKey), 0) == 1;
    if (!totalItemGets.Empty() && !again) {
        ShopNotices::ShowRewards(totalItemGets, "STRING_REWARD");
    }
}

void GachaCinamatic::SummonAgain() {
    if (auto* preferences = GameData::TryPreferences()) {
        preferences->SetInt(std::string(GachaScene::kSummonAgainKey), 1);
    }
    PlayUiSound(UiClipId::UI_tap);
    OnKeyBack();
}

}  // namespace Velkar
