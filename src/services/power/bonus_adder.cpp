/*
 * Keeps one pair of builders per kind of account-wide bonus in a static table and turns them into
 * lists of adders on request. Bind fills a slot and Unbind empties it; the two Build functions
 * walk the kinds in a fixed order and hand each bound builder to Append. A failing builder is
 * logged there and ends the walk, so the list keeps what was appended before it.
 */
#include "services/power/bonus_adder.h"

#include <array>
#include <exception>

#include "engine/log/log.h"

namespace Velkar {

namespace {

struct Builders {
    BonusSources::FromSave fromSave;
    BonusSources::FromTeam fromTeam;
};

// Indexed by the enum's value, so a further kind needs a larger array. As a function's static, the
// table is constructed on first use, however early the first Bind runs.
std::array<Builders, 3>& Bound() {
    static std::array<Builders, 3> bound;
    return bound;
}

template <class Build>
void Append(BonusAdderList& adders, BonusSourceKind kind, const Build& build) {
    try {
        if (auto adder = build()) adders.push_back(std::move(adder));
    } catch (const std::exception& error) {
        LogError(Engine::LogChannel::General, "Exepttion: {}", error.what());
        LogError(Engine::LogChannel::General, "StackTrace: bonus source {}",
                 static_cast<int>(kind));
        // Rethrown so that the loop in the caller ends; swallowing it here would let the later
        // kinds still build.
        throw;
    }
}

}  // namespace

void BonusSources::Bind(BonusSourceKind kind, FromSave fromSave, FromTeam fromTeam) {
    Bound()[static_cast<size_t>(kind)] = {std::move(fromSave), std::move(fromTeam)};
}

void BonusSources::Unbind(BonusSourceKind kind) {
    Bound()[static_cast<size_t>(kind)] = {};
}

BonusAdderList BonusSources::BuildFromSave() {
    BonusAdderList adders;
    try {
        for (BonusSourceKind kind :
             {BonusSourceKind::Union, BonusSourceKind::Guild, BonusSourceKind::ElderTree}) {
            const Builders& builders = Bound()[static_cast<size_t>(kind)];
            // A kind nobody bound (a test client without the feature) gives nothing.
            if (!builders.fromSave) continue;
            Append(adders, kind, builders.fromSave);
        }
    } catch (const std::exception&) {
        // A source that cannot be built ends the list; the sources before it still count.
    }
    return adders;
}

BonusAdderList BonusSources::BuildFromTeam(const TeamDataResponse& teamData) {
    BonusAdderList adders;
    try {
        for (BonusSourceKind kind :
             {BonusSourceKind::Guild, BonusSourceKind::ElderTree, BonusSourceKind::Union}) {
            const Builders& builders = Bound()[static_cast<size_t>(kind)];
            if (!builders.fromTeam) continue;
            Append(adders, kind, [&] { return builders.fromTeam(teamData); });
        }
    } catch (const std::exception&) {
        // As for the player's own sources.
    }
    return adders;
}

}  // namespace Velkar
