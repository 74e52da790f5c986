#include "services/maze/maze_heroes.h"

#include <charconv>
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
        const auto dash = text.rfind('-');
        piece.equipmentId = text.substr(0, dash);
        if (dash != std::string::npos) {
            const char* begin = text.data() + dash + 1;
            std::from_chars(begin, text.data() + text.size(), piece.level);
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
    std::vector<const CharacterInfo*> team;
    for (const CharacterInfo& info : infos) team.push_back(&info);
    return CalculatorCombatPower::CalculatorCombatPowerTeam(team, nullptr);
}

}  // namespace Velkar::MazeHeroes
