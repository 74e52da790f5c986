// Account-wide bonus sources that the power calculator asks for every hero: the union combos,
// the guild skills and the elder tree.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "records/battle/stat_types.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

struct TeamDataResponse;

// One account-wide bonus source. It only adds into the two lists by stat type (flat values into
// `totalPlus`, fractions into the percent list), never removes or replaces an entry, leaves the
// lists alone when it has nothing for a call, and gives the same result however often it is
// called with fresh lists.
class IBonusAdder {
public:
    virtual ~IBonusAdder() = default;
    // What every hero gets.
    virtual void AddToTotal(std::vector<BonusStat>& totalPlus,
                            std::vector<BonusStat>& totalPercentBonus) const = 0;
    // What heroes of one reach get.
    virtual void AddToTotalWithRange(RangeType rangeType, std::vector<BonusStat>& totalPlus,
                                     std::vector<BonusStat>& totalPercent) const = 0;
    // What heroes of one race get.
    virtual void AddToTotalWithRace(RaceCharacterType raceType, std::vector<BonusStat>& totalPlus,
                                    std::vector<BonusStat>& totalPercent) const = 0;
};

using BonusAdderList = std::vector<std::shared_ptr<const IBonusAdder>>;

// The three kinds of account-wide source, in the order the calculator applies the player's own.
enum class BonusSourceKind { Union = 0, Guild = 1, ElderTree = 2 };

// Builds the sources of each kind. The feature that owns a kind binds its builders when it
// registers; a kind nobody bound yields no source. Builders may throw: the calculator logs the
// failure and goes on with the sources built so far.
class BonusSources {
public:
    using FromSave = std::function<std::shared_ptr<const IBonusAdder>()>;
    using FromTeam = std::function<std::shared_ptr<const IBonusAdder>(const TeamDataResponse&)>;

    static void Bind(BonusSourceKind kind, FromSave fromSave, FromTeam fromTeam);
    static void Unbind(BonusSourceKind kind);

    // The player's own sources: union, guild, elder tree.
    static BonusAdderList BuildFromSave();
    // The sources of a server team description: guild, elder tree, union.
    static BonusAdderList BuildFromTeam(const TeamDataResponse& teamData);
};

}  // namespace Velkar
