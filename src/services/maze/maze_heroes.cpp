/*
 * Turns maze heroes into the CharacterInfo form that the power calculator takes, and asks it for
 * the power of one hero or of a team. Both power functions go through ToCharacterInfo, so an
 * equipment text with a malformed level makes them throw too. Nothing is stored between calls.
 */
#include "services/maze/maze_heroes.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "records/maze/maze_wire.h"
#include "services/battle_model/character_info.h"
#include "services/power/combat_power.h"

namespace Velkar::MazeHeroes {

CharacterInfo ToCharacterInfo(const MazeHero& hero) {
    CharacterInfo info;
    info.CharacterId = hero.followerId;
    info.GenId = hero.id;
    info.Level = hero.level;
    info.Star = hero.star;
    info.HpPercent = hero.currentHp;
    info.CooldownPercent = hero.cooldowns.empty() ? 0 : hero.cooldowns.front();
    info.IsMerchant = hero.typeHero == TypeHero::Merchant;
    for (const std::string& text : hero.equipments) {
        if (text.empty()) continue;
        EquipmentInfo piece;
        // The last dash separates the id from the level, so an id may hold dashes itself:
        // "sword-fire-12" gives "sword-fire" and 12. Without a dash the whole text is the id and
        // the level keeps its default.
        const auto dash = text.rfind('-');
        piece.equipmentId = text.substr(0, dash);
        if (dash != std::string::npos) {
            const char* begin = text.data() + dash + 1;
            const char* end = text.data() + text.size();
            const auto read = std::from_chars(begin, end, piece.level);
            // A level that is no number is bad data: it ends what asked, as any bad row does.
            if (read.ec != std::errc() || read.ptr != end || begin == end)
                throw std::invalid_argument("maze equipment '" + text + "' has no whole level");
        }
        info.Equipments.push_back(std::move(piece));
    }
    return info;
}

std::int64_t CombatPower(const MazeHero& hero) {
    return CalculatorCombatPower::CalculatorCombatPowerFollower(ToCharacterInfo(hero), nullptr);
}

std::int64_t TeamCombatPower(const std::vector<Engine::Ref<MazeHero>>& heroes) {
    std::vector<CharacterInfo> infos;
    infos.reserve(heroes.size());
    for (const auto& hero : heroes)
        if (hero && !hero->followerId.empty()) infos.push_back(ToCharacterInfo(*hero));
    // Pointers are taken only after infos is complete, since a growing vector could move its
    // elements; infos must stay alive until the calculator returns.
    std::vector<const CharacterInfo*> team;
    for (const CharacterInfo& info : infos) team.push_back(&info);
    return CalculatorCombatPower::CalculatorCombatPowerTeam(team, nullptr);
}

}  // namespace Velkar::MazeHeroes
