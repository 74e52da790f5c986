// Test fixture for widgets: the screen fixture with the widget layouts, and a server service
// holding a small configuration and save that tests fill row by row.
#pragma once

#include <memory>
#include <string>

#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "net/request/server_manager.h"
#include "platform/storage/keyring.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/item_config.h"
#include "records/equipment/signature_artifact_config.h"
#include "records/guild/guild_boss_config.h"
#include "records/heroes/hero_config.h"
#include "records/social/social_config.h"
#include "tests/screens/screen_fixture.h"
#include "widgets/register.h"

namespace Velkar::Testing {

// The base fixture brings the layouts, scenes, loop and input. This class adds the server's
// records, which the Add and Own helpers fill directly, with no request to a server. Rows of the
// configuration and cards of the save are separate: owning a hero does not add its configuration
// row.
class WidgetTest : public ScreenTest {
public:
    WidgetTest() {
        RegisterWidgets(layouts, scenes, nullptr);
        // The widgets read the server service's configuration and save.
        GameData::Clear();
        server = ServerManager::Create({.keyring = &keyring});
        // Configs() and Inventory() dereference these records without a check, so each of them
        // must exist before a test body runs.
        server->SaveData = Engine::MakeRef<User>();
        server->SaveData->inventory = Engine::MakeRef<InventoryData>();
        server->DataConfigs = Engine::MakeRef<ConfigAll>();
    }
    // The service is shut down while the keyring it was given by address still exists.
    ~WidgetTest() override { server->Destroy(); }

    ConfigAll& Configs() { return *server->DataConfigs; }
    InventoryData& Inventory() { return *server->SaveData->inventory; }

    // Makes an empty row, stores it under the key and returns it to be filled in place. A key used
    // twice gets a new row, which replaces the old one. The index owns the row, so the reference
    // is good while the row stays there. The key must have the index's own key type, because both
    // arguments deduce Key: a string literal does not match std::string.
    template <class Key, class Row>
    static Row& Put(Index<Key, Row>& index, const Key& key) {
        auto row = Engine::MakeRef<Row>();
        index[key] = row;
        return *row;
    }

    // The id is both the key in the index and a field of the row, so that the two agree. The
    // remaining fields keep the record's defaults until the test sets them on the returned row.
    ItemConfig& AddItem(const std::string& id, RarityItem rarity = RarityItem::Blue,
                        ItemType type = ItemType::Currency) {
        auto& row = Put(Configs().ItemConfigRef, id);
        row.itemId = id;
        row.rarity = rarity;
        row.typeItem = type;
        row.race = RaceCharacterType::Unknown;
        return row;
    }
    // The race comes from the argument and not from the letters of the id, so a hero of another
    // race needs it passed.
    FollowerCharacter& AddHero(const std::string& id, RarityCharacter rarity,
                               RaceCharacterType race = RaceCharacterType::Beast) {
        auto& row = Put(Configs().FollowerCharacterRef, id);
        row.followerId = id;
        row.rarity = rarity;
        row.race = race;
        return row;
    }
    EquipmentConfigP3& AddEquipment(const std::string& id) {
        auto& row = Put(Configs().EquipmentConfigP3Ref, id);
        row.equipmentId = id;
        row.rarity = RarityEquipmentV2::Elite;
        return row;
    }
    // Cards are stored by genId, so one hero can be owned several times under different ones; a
    // genId used again replaces the earlier card. The returned Ref shares the card with the
    // inventory, so later changes to it show in the save.
    Engine::Ref<InventoryCharacterCard> OwnHero(const std::string& genId, const std::string& heroId,
                                                int star, int level = 10) {
        auto card = Engine::MakeRef<InventoryCharacterCard>();
        card->genId = genId;
        card->characterId = heroId;
        card->star = star;
        card->level = level;
        Inventory().characterCards[genId] = card;
        return card;
    }
    // The inventory owns the card, and the reference lasts while the card stays under its genId.
    InventoryEquipmentCard& OwnEquipment(const std::string& genId, const std::string& id) {
        auto card = Engine::MakeRef<InventoryEquipmentCard>();
        card->genId = genId;
        card->equipmentId = id;
        Inventory().equipmentCards[genId] = card;
        return *card;
    }

    // The full-screen canvas of the test scene, made on first use.
    Engine::Node& Canvas() {
        if (!canvas) {
            auto scene = scenes.CreateScene("widgets");
            canvas = Engine::MakeUiNode("canvas", {1080, 1920});
            canvas->Add<Engine::Canvas>();
            scene->Root()->AddChild(canvas);
        }
        return *canvas;
    }

    // Loads a layout onto the canvas and runs a frame.
    std::shared_ptr<Engine::Node> Show(std::string_view layout, glm::vec2 size = {0, 0}) {
        auto node = layouts.Load(layout);
        Canvas().AddChild(node);
        // The width alone decides whether the size is set: with x at 0 the layout keeps its own
        // size, whatever y says.
        if (size.x > 0) node->Get<Engine::RectTransform>()->SetSizeDelta(size);
        Frame();
        return node;
    }

    // A tap on the centre of a node found by component.
    void TapNode(Engine::Node& node) {
        // A failed ASSERT leaves this function and not the test that called it, so the tap is
        // skipped and the test goes on.
        ASSERT_TRUE(ui.IsReachable(node)) << node.Path() << " cannot be tapped";
        TapAt(ui.ScreenPointOf(*node.Get<Engine::RectTransform>()));
    }

    // Declared before the server, so it is destroyed after it.
    Platform::MemoryKeyring keyring;
    std::shared_ptr<ServerManager> server;
    // Null until Canvas() or Show has been called, so a test that uses this member directly must
    // call one of them first.
    std::shared_ptr<Engine::Node> canvas;
};

}  // namespace Velkar::Testing
