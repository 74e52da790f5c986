/*
 * Keeps the union combos' server state in one cached response and turns it into bonuses, names and
 * sprites. The state enters the cache through InitData, Data or a pushed list; ClaimReward and
 * ActiveProgress then patch the cached combo from the server's answer. UnionUtil joins that state
 * with the config rows, where activated step i of a combo earns bonus i of its row.
 * UnionBonusAdder offers the same sum as a bonus source, so a change of activated steps is
 * followed by a reset of the team power.
 */
#include "heroes/union/union_manager.h"
#include "net/endpoints/heroes/hero_requests.h"

#include <algorithm>
#include <cctype>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/text/letter_case.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/heroes/union_config.h"
#include "screens/assets/resource_manager.h"
#include "screens/common/screen_texts.h"
#include "services/power/combat_power.h"

namespace Velkar {

namespace {

// Puts the lower-cased id in place of the markers: "banner_{id}" with "AB" gives "banner_ab". A
// pattern without the marker comes back unchanged.
std::string WithId(std::string pattern, const std::string& comboId) {
    const std::string marker = "{id}";
    for (size_t at = pattern.find(marker); at != std::string::npos; at = pattern.find(marker))
        pattern.replace(at, marker.size(), Engine::ToLowerAscii(comboId));
    return pattern;
}

// Null while no config is loaded as well as for an unknown combo, so callers need one test for
// both.
const UnionCombo* ComboRow(const std::string& comboId) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return nullptr;
    const auto* row = config->UnionComboRef.Find(comboId);
    return row ? row->TryGet() : nullptr;
}

// Answers a copy, default-built when the config or its union part is missing, so the name builders
// need no test of their own.
UnionConst Constants() {
    const ConfigAll* config = GameData::TryConfig();
    return config && config->UnionConst ? *config->UnionConst : UnionConst{};
}

const Engine::Sprite* Sprite(const std::string& name) {
    ResourceManager* resources = ResourceManager::TryInstance();
    return resources ? resources->LoadSprite(name) : nullptr;
}

}  // namespace

// A push that arrives while no manager exists is dropped.
void UnionMessageHandler::HandleMessage(UnionHeroesMessage e) {
    if (auto* manager = UnionManager::TryInstance()) manager->HandleMessage(std::move(e));
}

Engine::Task<> UnionManager::InitData() {
    auto answer = co_await HeroRequests::GetUnionHero();
    if (answer.Failed()) co_return;
    data.SetData(std::string(UNION), std::make_shared<UnionHeroResponse>(std::move(answer)));
}

// A cached null counts as missing and leads to a new request. Callers get the cached object
// itself, so later patches by the actions show through it.
Engine::Task<std::shared_ptr<UnionHeroResponse>> UnionManager::Data() {
    std::shared_ptr<UnionHeroResponse> cached;
    if (data.TryGetTempDataIfNoChange(std::string(UNION), cached) && cached) co_return cached;
    auto answer = co_await HeroRequests::GetUnionHero();
    if (answer.Failed()) {
        ServerManager::Instance().ShowErrorBox(answer);
        co_return nullptr;
    }
    auto fresh = std::make_shared<UnionHeroResponse>(std::move(answer));
    data.SetData(std::string(UNION), fresh);
    co_return fresh;
}

// Reads the cache without asking the server; null until a load has succeeded.
std::shared_ptr<UnionHeroResponse> UnionManager::LocalData() const {
    return data.GetTempData<std::shared_ptr<UnionHeroResponse>>(std::string(UNION))
        .value_or(nullptr);
}

// The result refers to the combo inside the cache, which is how the two actions below write their
// answers back.
Engine::Ref<UnionHeroComboResponse> UnionManager::UnionData(const std::string& comboId) const {
    const auto state = LocalData();
    if (!state) return {};
    for (const auto& combo : state->unionHeroesCombo) {
        if (combo && combo->comboId == comboId) return combo;
    }
    return {};
}

void UnionManager::HandleMessage(UnionHeroesMessage message) {
    const auto state = LocalData();
    // A push only updates a state already loaded. With an empty cache it is ignored, and the next
    // Data call requests the whole state.
    if (!state) return;
    state->unionHeroesCombo = std::move(message);
    // The new list may carry other activated steps, which change the heroes' bonuses.
    CalculatorCombatPower::ResetAllCombatPowerTeam();
}

Engine::Task<std::shared_ptr<ClaimUnionHeroComboResponse>> UnionManager::ClaimReward(
    std::string comboId) {
    ClaimUnionHeroComboRequest request;
    request.comboId = comboId;
    auto answer = co_await HeroRequests::ClaimUnionHeroCombo(std::move(request));
    if (answer.Failed()) {
        ServerManager::Instance().ShowErrorBox(answer);
        co_return nullptr;
    }
    // The combo is looked up after the wait, because a push may have replaced the list meanwhile.
    // The flag is copied before the answer is moved out below. Power is left alone, since AddBonus
    // reads the activated steps and not the claim.
    if (const auto combo = UnionData(comboId)) combo->isClaimed = answer.isClaimed;
    co_return std::make_shared<ClaimUnionHeroComboResponse>(std::move(answer));
}

Engine::Task<std::shared_ptr<ActiveUnionHeroComboResponse>> UnionManager::ActiveProgress(
    std::string comboId, int index) {
    ActiveUnionHeroComboRequest request;
    request.comboId = comboId;
    request.progressNumber = index + 1;
    auto answer = co_await HeroRequests::ActiveUnionHeroCombo(std::move(request));
    if (answer.Failed()) {
        ServerManager::Instance().ShowErrorBox(answer);
        co_return nullptr;
    }
    // Patch first, then reset, so that power worked out afterwards reads the new steps.
    if (const auto combo = UnionData(comboId)) combo->activatedHeroes = answer.activatedHeroes;
    CalculatorCombatPower::ResetAllCombatPowerTeam();
    co_return std::make_shared<ActiveUnionHeroComboResponse>(std::move(answer));
}

// ---- Bonuses, names and pictures -----------------------------------------------------------

void UnionUtil::AddBonus(std::vector<BonusStat>& totalPlusBonus,
                         const UnionHeroResponse* unionData) {
    if (!unionData) return;
    for (const auto& combo : unionData->unionHeroesCombo) {
        if (!combo) continue;
        const UnionCombo* row = ComboRow(combo->comboId);
        if (!row) continue;
        for (size_t i = 0; i < combo->activatedHeroes.size(); ++i) {
            // Steps and bonuses pair by position, and a step beyond the row's bonuses adds
            // nothing: steps {1, 0, 1} against two bonus ids add the first bonus alone.
            if (combo->activatedHeroes[i] && i < row->bonusId.size())
                AddBonus(totalPlusBonus, row->bonusId[i]);
        }
    }
}

void UnionUtil::AddBonus(std::vector<BonusStat>& totalPlusBonus) {
    UnionManager* manager = UnionManager::TryInstance();
    if (!manager) return;
    // The local pointer keeps the state alive while the sum is made.
    const auto state = manager->LocalData();
    AddBonus(totalPlusBonus, state.get());
}

// Adds all stats of one bonus row to the running total; an unknown id leaves the total as it was.
void UnionUtil::AddBonus(std::vector<BonusStat>& totalPlusBonus, const std::string& bonusId) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return;
    const auto* row = config->UnionBonusRef.Find(bonusId);
    if (!row || !*row) return;
    ListBonusUtil::AddBonusToTotalBonus(totalPlusBonus,
                                        {(*row)->detail.begin(), (*row)->detail.end()});
}

std::string UnionUtil::GetComboText(const std::string& comboId) {
    return ScreenTexts::Tr("STRING_TITLE_" + comboId);
}

std::string UnionUtil::BannerName(const std::string& comboId) {
    const UnionCombo* row = ComboRow(comboId);
    if (row && !row->customBanner.empty()) return row->customBanner;
    return WithId(Constants().defaultBanner, comboId);
}

std::string UnionUtil::BackgroundBannerName(const std::string& comboId) {
    const UnionCombo* row = ComboRow(comboId);
    // The custom background is used with a custom banner only.
    if (row && !row->customBanner.empty()) return row->customBannerBackground;
    return WithId(Constants().defaultBannerBackground, comboId);
}

// The sprite is looked up by exactly this name, so the prefix must stay as spelled; hero "ab1"
// gives "Full_Charractor_AB1".
std::string UnionUtil::CharacterBannerName(const std::string& heroId) {
    return "Full_Charractor_" + Engine::ToUpperAscii(heroId);
}

const Engine::Sprite* UnionUtil::GetBannerHeroCombo(const std::string& comboId) {
    return Sprite(BannerName(comboId));
}

const Engine::Sprite* UnionUtil::GetBackgroundBannerHeroCombo(const std::string& comboId) {
    return Sprite(BackgroundBannerName(comboId));
}

// The picture depends on the hero alone; the combo's id is not used.
const Engine::Sprite* UnionUtil::GetCharacterBannerCombo(const std::string&,
                                                         const std::string& heroId) {
    return Sprite(CharacterBannerName(heroId));
}

int UnionUtil::UnlockedCount(const UnionHeroComboResponse& combo) {
    return static_cast<int>(std::count_if(combo.heroes.begin(), combo.heroes.end(),
                                          [](const auto& hero) { return hero && hero->isUnlock; }));
}

int UnionUtil::ActivatedCount(const ListBool& activated) {
    return static_cast<int>(
        std::count_if(activated.begin(), activated.end(), [](auto on) { return on != 0; }));
}

// With 3 of 5 heroes collected and 2 steps activated, 2 < 3 lights the badge. With 5 of 5
// collected and 5 activated, it stays lit until the reward is claimed. A null hero counts towards
// the size but not as unlocked.
bool UnionUtil::HasSomethingToDo(const UnionHeroComboResponse& combo) {
    const int unlocked = UnlockedCount(combo);
    const bool allCollected = unlocked == static_cast<int>(combo.heroes.size());
    return (allCollected && !combo.isClaimed) || ActivatedCount(combo.activatedHeroes) < unlocked;
}

// ---- Bonus source ---------------------------------------------------------------------------

UnionBonusAdder::UnionBonusAdder(std::shared_ptr<UnionHeroResponse> data) : data(std::move(data)) {}

// Wraps a bare list of combos in a response of its own, so a state other than the cached one can
// be summed by the same code.
UnionBonusAdder::UnionBonusAdder(std::vector<Engine::Ref<UnionHeroComboResponse>> combos)
    : data(std::make_shared<UnionHeroResponse>()) {
    data->unionHeroesCombo = std::move(combos);
}

// Shares the cached object instead of copying it, so steps patched in later are counted too.
// Without a manager the source holds null and adds nothing.
std::shared_ptr<UnionBonusAdder> UnionBonusAdder::BuildFromSave() {
    UnionManager* manager = UnionManager::TryInstance();
    return std::make_shared<UnionBonusAdder>(manager ? manager->LocalData() : nullptr);
}

// Union bonuses go into the plus list; the percent list stays untouched.
void UnionBonusAdder::AddToTotal(std::vector<BonusStat>& totalPlus, std::vector<BonusStat>&) const {
    UnionUtil::AddBonus(totalPlus, data.get());
}

// No part of the union bonus depends on range or, below, on race, so both lists stay as they are.
void UnionBonusAdder::AddToTotalWithRange(RangeType, std::vector<BonusStat>&,
                                          std::vector<BonusStat>&) const {}

void UnionBonusAdder::AddToTotalWithRace(RaceCharacterType, std::vector<BonusStat>&,
                                         std::vector<BonusStat>&) const {}

}  // namespace Velkar
