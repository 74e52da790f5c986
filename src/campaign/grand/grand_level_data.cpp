/*
 * Turns a level answer from the server into the client's LevelData and builds the string keys
 * under which cells are stored and looked up. LevelData::Build walks the answer once, heroes first
 * and then each stage with its slots. Level heroes, campsite heroes and enemies go through
 * ToCharacterInfo, so they end up in one form. The player's save is read as well, to tell owned
 * heroes from hired ones.
 */
#include "campaign/grand/grand_level_data.h"

#include <stdexcept>

#include <fmt/format.h>

#include "campaign/grand/grand_define.h"
#include "core/state/game_data.h"
#include "records/core/save_records.h"
#include "records/core/user.h"

namespace Velkar::Grand {

// The column comes first, so column 3 and row 1 give "3-1", a different cell from "1-3".
std::string GenCellKey(int col, int row) {
    return fmt::format("{0}-{1}", col, row);
}

std::string GenMapCellKey(const std::string& mapId, int col, int row) {
    return fmt::format("{0}-{1}-{2}", mapId, col, row);
}

namespace {

// Without a save or an inventory the answer is false, and ToCharacterInfo then marks the hero as a
// merchant.
bool OwnsHero(const std::string& genId) {
    const User* save = GameData::TrySave();
    if (!save || !save->inventory) return false;
    return save->inventory->characterCards.Find(genId) != nullptr;
}

}  // namespace

Engine::Ref<CharacterInfo> ToCharacterInfo(const GrandHeroResponse& hero) {
    auto info = Engine::MakeRef<CharacterInfo>();
    info->GenId = hero.id;
    info->CharacterId = hero.followerId;
    info->Level = hero.level;
    info->Star = hero.star;
    // CharacterInfo has room for one signature and one artifact, so the first of each list is
    // taken. The checks are needed because front() on an empty vector is undefined.
    if (!hero.signatures.empty()) {
        const SignatureEquipment& signature = hero.signatures.front();
        info->Signature = SignatureInfo{signature.id, signature.level, signature.active};
    }
    if (!hero.artifacts.empty()) {
        const ArtifactModel& artifact = hero.artifacts.front();
        info->Artifact = ArtifactInfo{artifact.artifactId, artifact.level};
    }
    for (const InventoryEquipmentCard& piece : hero.equipments)
        info->Equipments.push_back(
            {piece.equipmentId, piece.level, piece.bonusFaction, piece.bonusHero});
    info->HpPercent = hero.currentHp;
    info->CooldownPercent = hero.cooldown;
    info->IsMerchant = !OwnsHero(hero.id);
    return info;
}

CharacterInfoList ToCharacterInfos(const std::vector<GrandHeroResponse>& heroes) {
    CharacterInfoList list;
    list.reserve(heroes.size());
    for (const GrandHeroResponse& hero : heroes) list.push_back(ToCharacterInfo(hero));
    return list;
}

Engine::Ref<LevelData> LevelData::Build(std::string levelId, const GrandResponse& response) {
    auto level = Engine::MakeRef<LevelData>();
    level->LevelId = std::move(levelId);
    level->HealingPotion = response.healingPotionNumber;
    level->CurrentProgressMap = response.currentStage;
    level->Relics = response.relics;
    level->Formation = response.formation;
    for (const GrandHeroResponse& hero : response.heroes) {
        // The throw leaves Build before a level is returned, so StoreLevel keeps the copy it
        // already held.
        if (level->AllHeroes.Contains(hero.id))
            throw std::invalid_argument("the level lists hero " + hero.id + " twice");
        level->AllHeroes.Set(hero.id, ToCharacterInfo(hero));
    }
    for (size_t index = 0; index < response.stages.size(); ++index) {
        const GrandStageResponse& stage = response.stages[index];
        auto map = Engine::MakeRef<Grand::MapData>();
        map->MapId = stage.mapId;
        map->CurrentPosition = response.currentPosition;
        map->ReceivedReward = stage.receivedReward;
        // With currentStage 1, the second stage alone is current. There the slot under the player
        // is unlocked whatever its status; other slots must be Completed.
        const bool current = static_cast<int>(index) == response.currentStage;
        for (const GrandSlotResponse& slot : stage.slots) {
            auto cell = Engine::MakeRef<Grand::CellData>();
            cell->Column = slot.position.x;
            cell->Row = slot.position.y;
            cell->Status = slot.status;
            cell->ReceivedReward = slot.receivedReward;
            cell->Relics = slot.relics;
            cell->CampsiteHeroes = ToCharacterInfos(slot.campsiteHeroes);
            cell->ListEnemy = ToCharacterInfos(slot.enemies);
            cell->Unlocked = slot.status == GrandDefine::CellStatus::COMPLETED ||
                             (current && slot.position == response.currentPosition);
            map->Data.Set(GenCellKey(cell->Column, cell->Row), cell);
        }
        level->MapData.push_back(map);
    }
    return level;
}

}  // namespace Velkar::Grand
