// The union hero combos: the cached server state with its push handler and two actions, the
// bonus arithmetic and names of a combo, and the union as a bonus source.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/containers/temporary.h"
#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "net/realtime/notification_handler.h"
#include "records/heroes/progression_wire.h"
#include "services/power/bonus_adder.h"

namespace Velkar {

namespace Engine {
struct Sprite;
}

// Receives "UnionHeroes": the whole list of combo states.
class UnionMessageHandler
    : public NotificationModelHandler<UnionMessageHandler, UnionHeroesMessage> {
public:
    static constexpr std::string_view kType = "UnionHeroes";
    std::string GetTypeMessage() const override { return std::string(kType); }

protected:
    void HandleMessage(UnionHeroesMessage e) override;
};

// Holds the one cached state that the screens and the bonus source share; the actions patch it
// in place. An Object, so that an action running at log-out keeps it alive until it ends.
class UnionManager : public Engine::Object, public SingletonIngameHandler<UnionManager> {
public:
    static constexpr std::string_view UNION = "Union";

    // Loads the state at log-in; a failure leaves the cache empty and shows nothing.
    Engine::Task<> InitData();
    // The cached state, loaded when missing (a failure shows the error box and answers none).
    Engine::Task<std::shared_ptr<UnionHeroResponse>> Data();
    std::shared_ptr<UnionHeroResponse> LocalData() const;
    Engine::Ref<UnionHeroComboResponse> UnionData(const std::string& comboId) const;
    void HandleMessage(UnionHeroesMessage message);
    Engine::Task<std::shared_ptr<ClaimUnionHeroComboResponse>> ClaimReward(std::string comboId);
    // `index` counts from 0; the server hears the step from 1.
    Engine::Task<std::shared_ptr<ActiveUnionHeroComboResponse>> ActiveProgress(std::string comboId,
                                                                               int index);

private:
    Temporary data;
};

// Bonus arithmetic, names and pictures of the combos.
class UnionUtil : public SingletonIngameHandler<UnionUtil> {
public:
    static void AddBonus(std::vector<BonusStat>& totalPlusBonus,
                         const UnionHeroResponse* unionData);
    static void AddBonus(std::vector<BonusStat>& totalPlusBonus);
    static void AddBonus(std::vector<BonusStat>& totalPlusBonus, const std::string& bonusId);

    static std::string GetComboText(const std::string& comboId);
    static std::string BannerName(const std::string& comboId);
    static std::string BackgroundBannerName(const std::string& comboId);
    static std::string CharacterBannerName(const std::string& heroId);
    static const Engine::Sprite* GetBannerHeroCombo(const std::string& comboId);
    static const Engine::Sprite* GetBackgroundBannerHeroCombo(const std::string& comboId);
    static const Engine::Sprite* GetCharacterBannerCombo(const std::string& comboId,
                                                         const std::string& heroId);
    // Whether the combo's badge lights: all collected and unclaimed, or a step to activate.
    static bool HasSomethingToDo(const UnionHeroComboResponse& combo);
    static int UnlockedCount(const UnionHeroComboResponse& combo);
    static int ActivatedCount(const ListBool& activated);
};

// The union's flat bonus, the same for every hero.
class UnionBonusAdder : public IBonusAdder {
public:
    explicit UnionBonusAdder(std::shared_ptr<UnionHeroResponse> data);
    explicit UnionBonusAdder(std::vector<Engine::Ref<UnionHeroComboResponse>> combos);
    static std::shared_ptr<UnionBonusAdder> BuildFromSave();

    void AddToTotal(std::vector<BonusStat>& totalPlus,
                    std::vector<BonusStat>& totalPercentBonus) const override;
    void AddToTotalWithRange(RangeType rangeType, std::vector<BonusStat>& totalPlus,
                             std::vector<BonusStat>& totalPercent) const override;
    void AddToTotalWithRace(RaceCharacterType race, std::vector<BonusStat>& totalPlus,
                            std::vector<BonusStat>& totalPercent) const override;

private:
    std::shared_ptr<UnionHeroResponse> data;
};

}  // namespace Velkar
