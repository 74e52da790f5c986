/*
 * Builds battle heroes from three sources: the player's own cards, a server team description and
 * formation text. Owned cards hold only ids for equipment and artifacts, so those are resolved
 * through the bound save; server heroes bring their values along. A null handle in a resulting
 * list stands for an empty slot, so code walking a list must test each element. Relic bonuses are
 * summed from the bound configuration instead.
 */
#include "services/battle_model/character_info.h"

#include <optional>
#include <stdexcept>

#include "engine/values/number.h"
#include "records/battle/team_records.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "records/maze/maze_config.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/config_find.h"

namespace Velkar {

CharacterInfo::CharacterInfo(const InventoryCharacterCard& card)
    : CharacterId(card.characterId), GenId(card.genId), Level(card.level), Star(card.star) {
    IsHeroTrial = card.isTrialHero;
    // Without a save the equipment and the artifact are left out, since the card holds just their
    // ids. The signature is copied from the card itself and needs no save.
    const User* save = BattleData::TrySave();
    if (save && save->inventory) {
        for (const std::string& id : card.equipments) {
            if (id.empty()) continue;
            const auto* owned = save->inventory->equipmentCards.Find(id);
            // Unknown ids and null entries are skipped, so Equipments can be shorter than the
            // card's list and its positions do not match the card's.
            if (!owned || !*owned) continue;
            const InventoryEquipmentCard& piece = **owned;
            Equipments.push_back(
                {piece.equipmentId, piece.level, piece.bonusFaction, piece.bonusHero});
        }
    }
    if (card.signature) {
        Signature =
            SignatureInfo{card.signature->id, card.signature->level, card.signature->active};
    }
    if (!card.artifactId.empty() && save) {
        if (const auto* artifact = save->artifacts.Find(card.artifactId); artifact && *artifact) {
            Artifact = ArtifactInfo{(*artifact)->artifactId, (*artifact)->level};
        }
    }
}

// The result is a new record that is not added to the inventory. Equipment, signature and artifact
// are not carried over.
Ref<InventoryCharacterCard> HeroValueCard(const Ref<Item>& item) {
    const auto hero = Engine::RefCast<CharacterInfo>(item);
    if (!hero) return {};
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->genId = hero->GenId;
    card->level = hero->Level;
    card->star = hero->Star;
    card->characterId = hero->CharacterId;
    card->isTrialHero = hero->IsHeroTrial;
    return card;
}

// Only the first signature and the first artifact count, and either list may be empty. GenId stays
// empty, because no instance id is read from the server hero.
CharacterInfo::CharacterInfo(const HeroDataResponse& hero)
    : CharacterId(hero.followerId), Level(hero.level), Star(hero.star) {
    if (!hero.signatures.empty()) {
        const auto& first = hero.signatures.front();
        Signature = SignatureInfo{first.id, first.level, first.active};
    }
    if (!hero.artifacts.empty()) {
        Artifact = ArtifactInfo{hero.artifacts.front().artifactId, hero.artifacts.front().level};
    }
    HpPercent = hero.currentHp;
    CooldownPercent = hero.cooldown;
}

namespace {

// With entry set, the separators are those between heroes; otherwise those between the fields of
// one hero.
bool IsSeparator(char c, bool entry) {
    return entry ? (c == ';' || c == ' ') : (c == '-' || c == ' ');
}

// The loop runs one step past the end so that the last piece is stored too. Empty pieces are kept:
// "a;;b" gives "a", "" and "b". The pieces are views into the text, which must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, bool entry) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsSeparator(text[i], entry)) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

int ReadInt(std::string_view piece, std::string_view what) {
    const auto value = Engine::ParseInt32(piece);
    if (!value) throw std::runtime_error("a formation entry has a bad " + std::string(what));
    return *value;
}

}  // namespace

// For example "h1-10-3;;h2-5" gives h1 at level 10 with star 3, a null slot, then h2 at level 5
// with star 1. Two separators in a row, as in "h1-10; h2-5", also produce a null slot between the
// heroes. A bad level throws and no list is returned.
CharacterInfoList ParseStringToListCharacter(std::string_view text) {
    CharacterInfoList list;
    if (text.empty()) return list;
    for (std::string_view entry : SplitAt(text, true)) {
        if (entry.empty()) {
            list.emplace_back();
            continue;
        }
        const auto parts = SplitAt(entry, false);
        auto info = Engine::MakeRef<CharacterInfo>();
        info->CharacterId = std::string(parts[0]);
        // The level is required: a missing one fails like an unreadable one.
        info->Level = ReadInt(parts.size() > 1 ? parts[1] : std::string_view(), "level");
        // Star and scale are optional: a missing or unreadable star leaves both at 1, an
        // unreadable scale leaves the scale at 1.
        info->Star = 1;
        info->ScaleBoss = 1;
        // The scale is looked at only once the star was readable, so "h1-10-x-2" keeps both at 1.
        if (const auto star = parts.size() > 2 ? Engine::ParseInt32(parts[2]) : std::nullopt) {
            info->Star = *star;
            if (const auto scale = parts.size() > 3 ? Engine::ParseFloat(parts[3]) : std::nullopt)
                info->ScaleBoss = *scale;
        }
        list.push_back(std::move(info));
    }
    return list;
}

CharacterInfoList ParseListStringToListCharacter(const std::vector<std::string>& arrChar) {
    CharacterInfoList list;
    for (const std::string& entry : arrChar) {
        const auto parsed = ParseStringToListCharacter(entry);
        // Only the first entry of an element is used; further ones are parsed, and can still
        // throw, but are dropped. The result has as many elements as the input, so positions
        // match.
        list.push_back(parsed.empty() ? Ref<CharacterInfo>() : parsed.front());
    }
    return list;
}

CharacterInfoList UserSaveUtilities::GetAllHeroInfo(const User& data) {
    CharacterInfoList list;
    if (!data.inventory) return list;
    for (const auto& [genId, card] : data.inventory->characterCards) {
        // Null cards are skipped, so the list can be shorter than the inventory.
        if (card) list.push_back(Engine::MakeRef<CharacterInfo>(*card));
    }
    return list;
}

CharacterInfoList TeamUtil::GetAllCharacterInfo(const TeamDataResponse& teamData,
                                                bool includeNull) {
    CharacterInfoList list;
    for (const auto& hero : teamData.formation) {
        if (!hero) {
            // Keeping the null holds later heroes at their formation index; without it they move
            // up.
            if (includeNull) list.emplace_back();
            continue;
        }
        list.push_back(Engine::MakeRef<CharacterInfo>(*hero));
    }
    return list;
}

float TeamUtil::GetPercentIncreaseByRelic(const TeamDataResponse& teamData) {
    float sum = 0;
    const ConfigAll* config = BattleData::TryConfig();
    if (!config) return 0;
    for (const std::string& id : teamData.relics) {
        // A relic listed twice is added twice.
        if (const auto row = FindRow(config->MazeRelicsRef, id)) sum += row->cpIncrease;
    }
    return sum;
}

}  // namespace Velkar
