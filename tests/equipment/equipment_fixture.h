// A small gear configuration and a save, held for the equipment rules of one test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/config/config_parser.h"
#include "core/state/game_data.h"
#include "engine/json/json.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"

namespace Velkar::Testing {

// Heroes: LH11 Human close, LH12 Human ranged (-1), LB05 Beast close, CB02 Beast at -0.5,
// CM02 Machine at 0. Two tier lines, "SW" (weapons, close) and "BW" (weapons, far), Relic to
// Tier4, plus two Legendary swords (caps 8 and 25) and a Rare one, close headgear and an
// artifact piece. Tier stones: TS0..TS3 far, TC0..TC3 close, two of each needed.
inline constexpr std::string_view kGearTables = R"(
  "FollowerCharacter": [
    {"followerId": "LH11", "race": "Human", "distanceAttack": 2},
    {"followerId": "LH12", "race": "Human", "distanceAttack": -1},
    {"followerId": "LB05", "race": "Beast", "distanceAttack": 1.5},
    {"followerId": "CB02", "race": "Beast", "distanceAttack": -0.5},
    {"followerId": "CM02", "race": "Machine", "distanceAttack": 0}],
  "EquipmentConfigP3": [
    {"equipmentId": "SWR", "typeEquip": "Weapon", "range": "Close", "rarity": "Relic", "maxLevel": 10},
    {"equipmentId": "SWT1", "typeEquip": "Weapon", "range": "Close", "rarity": "Tier1", "maxLevel": 10},
    {"equipmentId": "SWT2", "typeEquip": "Weapon", "range": "Close", "rarity": "Tier2", "maxLevel": 10},
    {"equipmentId": "SWT3", "typeEquip": "Weapon", "range": "Close", "rarity": "Tier3", "maxLevel": 10},
    {"equipmentId": "SWT4", "typeEquip": "Weapon", "range": "Close", "rarity": "Tier4", "maxLevel": 10},
    {"equipmentId": "BWR", "typeEquip": "Weapon", "range": "Far", "rarity": "Relic", "maxLevel": 10},
    {"equipmentId": "BWT1", "typeEquip": "Weapon", "range": "Far", "rarity": "Tier1", "maxLevel": 10},
    {"equipmentId": "BWT2", "typeEquip": "Weapon", "range": "Far", "rarity": "Tier2", "maxLevel": 10},
    {"equipmentId": "BWT3", "typeEquip": "Weapon", "range": "Far", "rarity": "Tier3", "maxLevel": 10},
    {"equipmentId": "BWT4", "typeEquip": "Weapon", "range": "Far", "rarity": "Tier4", "maxLevel": 10},
    {"equipmentId": "SWL", "typeEquip": "Weapon", "range": "Close", "rarity": "Legendary", "maxLevel": 8,
     "listStats": "Attack-100", "statPerLevel": "Attack-0.1"},
    {"equipmentId": "SWE", "typeEquip": "Weapon", "range": "Close", "rarity": "Rare", "maxLevel": 5},
    {"equipmentId": "SWM", "typeEquip": "Weapon", "range": "Close", "rarity": "Legendary", "maxLevel": 25},
    {"equipmentId": "HGL", "typeEquip": "Headgear", "range": "Close", "rarity": "Legendary", "maxLevel": 8},
    {"equipmentId": "ART", "typeEquip": "Artifact", "range": "Close", "rarity": "Artifact", "maxLevel": 1}],
  "TierUpConfig": [
    {"tier": "Relic", "typeFar": "TS0-2", "typeClose": "TC0-2"},
    {"tier": "Tier1", "typeFar": "TS1-2", "typeClose": "TC1-2"},
    {"tier": "Tier2", "typeFar": "TS2-2", "typeClose": "TC2-2"},
    {"tier": "Tier3", "typeFar": "TS3-2", "typeClose": "TC3-2"}])";

// The configuration wants at least seven artifact rows; these fill a test's own list up.
inline std::string FillerArtifacts(int count) {
    // Every row begins with a comma, so the text can follow rows a test already has. To use it
    // alone, drop the first character, as Hold does. A count of 0 gives an empty string, on which
    // substr(1) would throw.
    std::string rows;
    for (int i = 1; i <= count; ++i)
        rows += fmt::format(R"(,{{"artifactId": "FILL{}", "fragmentId": "FILLF{}"}})", i, i);
    return rows;
}

// Base for tests that need gear rules without screens. A test calls Hold first, then reaches the
// save through user, Piece or Hero; those dereference user, which is empty until Hold has run.
class EquipmentFixture : public testing::Test {
protected:
    // `config`: further members of the configuration document; `save`: the save document.
    void Hold(std::string_view config, std::string_view save = "{}") {
        // Holds the members that follow the gear tables. They come without outer braces, as in
        // "TableName": [...], because the braces are added when the document is put together.
        std::string members(config);
        // Looks for the quoted key in the text. A test that brings its own artifact list gets no
        // fillers and must supply enough rows itself. The comma is added only after existing
        // members; either way the text is no longer empty, so the comma written after the gear
        // tables always has something behind it.
        if (members.find("\"ArtifactConfig\"") == std::string::npos)
            members += (members.empty() ? "" : ",") +
                       fmt::format(R"("ArtifactConfig": [{}])", FillerArtifacts(7).substr(1));
        GameData::SetConfig(
            ConfigParser::DeserializeConfigAll(fmt::format("{{{},{}}}", kGearTables, members)));
        // A new user for every call: references taken with Piece or Hero before a second Hold
        // belong to the earlier save.
        user = Engine::MakeRef<User>();
        Engine::ReadJson(save, *user);
        GameData::SetSave(user);
    }
    void TearDown() override { GameData::Clear(); }

    // Gives the piece itself and not a copy, so a test can change its level or faction in place.
    // The key is the id of the owned piece, not its equipmentId.
    InventoryEquipmentCard& Piece(const std::string& genId) {
        return *user->inventory->equipmentCards.At(genId);
    }
    // The same for a hero, by the genId from the save and not by characterId.
    InventoryCharacterCard& Hero(const std::string& genId) {
        return *user->inventory->characterCards.At(genId);
    }

    // Empty until Hold fills it.
    Engine::Ref<User> user;
};

// A save document with these heroes ("genId:characterId:gen1,gen2") and pieces
// ("genId:equipmentId:level:faction:hero"), and item amounts.
inline std::string SaveWith(std::initializer_list<std::string_view> heroes,
                            std::initializer_list<std::string_view> pieces,
                            std::string_view items = "") {
    // Cuts at each colon and keeps empty parts: "a::b" gives "a", "" and "b". The loop runs one
    // step past the end to add the last part, and tests for the end first so that it does not read
    // beyond the text.
    const auto split = [](std::string_view text) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == ':') {
                parts.emplace_back(text.substr(start, i - start));
                start = i + 1;
            }
        }
        return parts;
    };
    std::string heroJson, pieceJson;
    for (std::string_view hero : heroes) {
        // Needs at least genId and characterId, since p[0] and p[1] are read without a check; the
        // worn list may be left off.
        const auto p = split(hero);
        std::string worn;
        std::size_t start = 0;
        // The conditional yields a temporary string, which the const reference keeps alive to the
        // end of this round.
        const std::string& list = p.size() > 2 ? p[2] : std::string();
        // Turns g1,g2 into quoted ids with a comma between them. The check for an empty list
        // matters: without it the final step would add one empty id, and a hero without gear would
        // seem to wear something.
        for (std::size_t i = 0; i <= list.size() && !list.empty(); ++i) {
            if (i == list.size() || list[i] == ',') {
                worn +=
                    fmt::format("{}\"{}\"", worn.empty() ? "" : ",", list.substr(start, i - start));
                start = i + 1;
            }
        }
        // Star 5 and level 10 are the same for every hero here. The leading comma is left out for
        // the first one, which keeps the array valid.
        heroJson += fmt::format(
            R"({}{{"genId":"{}","characterId":"{}","star":5,"level":10,"equipments":[{}]}})",
            heroJson.empty() ? "" : ",", p[0], p[1], worn);
    }
    for (std::string_view piece : pieces) {
        // Missing fields at the end take defaults: level 1, faction -1 and no hero. So "p1:SWL" is
        // a level 1 piece without bonuses, and "p1:SWL:3:2:LH11" is level 3 with faction 2 and a
        // hero. A field left empty in the middle gets no default and would leave a hole in the
        // JSON.
        const auto p = split(piece);
        pieceJson += fmt::format(
            R"({}{{"id":"{}","equipmentId":"{}","level":{},"bonusFaction":{},"bonusHero":"{}"}})",
            pieceJson.empty() ? "" : ",", p[0], p[1], p.size() > 2 ? p[2] : "1",
            p.size() > 3 ? p[3] : "-1", p.size() > 4 ? p[4] : "");
    }
    // The items text goes between braces as it stands, so it must be JSON members such as "CUR1":
    // 5. Nothing is escaped, so ids must not contain quotes.
    return fmt::format(
        R"({{"inventory": {{"characterCards": [{}], "equipmentCards": [{}], "items": {{{}}}}}}})",
        heroJson, pieceJson, items);
}

}  // namespace Velkar::Testing
