// Items, the unit of every reward, cost and inventory amount, and the typed collections in which
// configuration cells and responses carry them.
#pragma once

#include <utility>

#include "records/battle/stat_types.h"
#include "records/core/record_types.h"

namespace Velkar {

// An item id and an amount. Equipment, artifact and reward lines derive from it, so lists that
// may hold those keep Ref<Item>.
struct Item {
    std::string itemId;
    float number = 0;

    Item() = default;
    Item(std::string id, float amount) : itemId(std::move(id)), number(amount) {}
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;
    Item(Item&&) = default;
    Item& operator=(Item&&) = default;

    // The id the item stands for in a list of items; a hero value answers its hero's id.
    virtual const std::string& GetItemId() const { return itemId; }

    VELKAR_RECORD_POLY(Item, itemId, number)
};

// The one item of a configuration cell, written "id-amount".
struct ItemFromConfig : Item {
    using Item::Item;
    VELKAR_RECORD_DERIVED(ItemFromConfig, Item)
};

// Items of a configuration cell, written "id-amount;id-amount".
struct ListItemFromConfig : std::vector<Item> {
    using std::vector<Item>::vector;
};

// Items of a server-sent cell in the same compact text.
struct ListItemFromServer : std::vector<Item> {
    using std::vector<Item>::vector;
};

// Groups of items of a configuration cell, groups joined by "|".
struct ListItem2 : std::vector<ListItemFromConfig> {
    using std::vector<ListItemFromConfig>::vector;
};

// Groups of server-sent items, groups joined by "|".
struct ListItem4 : std::vector<ListItemFromServer> {
    using std::vector<ListItemFromServer>::vector;
};

// Whole numbers of a configuration cell joined by ";".
struct ListInt : std::vector<int> {
    using std::vector<int>::vector;
};

// Texts of a configuration cell joined by ";" (empty pieces kept).
struct ListString : std::vector<std::string> {
    using std::vector<std::string>::vector;
};

// Groups of texts of a configuration cell, groups joined by "|", texts by ";".
struct ListString2 : std::vector<std::vector<std::string>> {
    using std::vector<std::vector<std::string>>::vector;
};

// Equipment-style stat bonuses of a configuration cell ("Attack-10;Hp-200").
struct ListBonusStat : std::vector<BonusStat> {
    using std::vector<BonusStat>::vector;
};

// Stat bonuses of a team-buff cell ("attack-0.1;hppercent-0.05").
struct ListBonusStat2 : std::vector<BonusStat> {
    using std::vector<BonusStat>::vector;
};

// Item id to amount: the inventory of the save and the reward maps of responses. The server
// sends it as a list of {itemId, number}.
struct DicItem : OrderedMap<std::string, float> {
    using OrderedMap<std::string, float>::OrderedMap;
};

// Item id to whole amount, equal ids summed.
struct MapItem {
    OrderedMap<std::string, int> data;
    VELKAR_RECORD(MapItem, data)
};

// Two texts written joined by "-".
struct StringWithString {
    std::string Item1;
    std::string Item2;
    VELKAR_RECORD(StringWithString, Item1, Item2)
};

// A point or direction in space; configuration cells write it "x;y;z".
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
    VELKAR_RECORD(Vector3, x, y, z)
};

// A colour with straight alpha, each channel from 0 to 1.
struct ColorRgba {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    VELKAR_RECORD(ColorRgba, r, g, b, a)
};

// Colours of a configuration cell joined by ";" ("#RRGGBB" or a colour name).
struct ListColor : std::vector<ColorRgba> {
    using std::vector<ColorRgba>::vector;
};

// Flags of a JSON list of booleans (std::vector<bool> has no addressable elements).
struct ListBool : std::vector<std::uint8_t> {
    using std::vector<std::uint8_t>::vector;
};

// A secret text such as a session token: read like any text, never written out, so that a
// logged record cannot leak it.
struct SecretText {
    std::string value;
    bool Empty() const { return value.empty(); }
};

VELKAR_CUSTOM_JSON(ItemFromConfig)
VELKAR_CUSTOM_JSON(ListItemFromConfig)
VELKAR_CUSTOM_JSON(ListItemFromServer)
VELKAR_CUSTOM_JSON(ListItem2)
VELKAR_CUSTOM_JSON(ListItem4)
VELKAR_CUSTOM_JSON(ListInt)
VELKAR_CUSTOM_JSON(ListString)
VELKAR_CUSTOM_JSON(ListString2)
VELKAR_CUSTOM_JSON(ListBonusStat)
VELKAR_CUSTOM_JSON(ListBonusStat2)
VELKAR_CUSTOM_JSON(DicItem)
VELKAR_CUSTOM_JSON(MapItem)
VELKAR_CUSTOM_JSON(StringWithString)
VELKAR_CUSTOM_JSON(Vector3)
VELKAR_CUSTOM_JSON(ListColor)
VELKAR_CUSTOM_JSON(ListBool)
VELKAR_CUSTOM_JSON(SecretText)

}  // namespace Velkar
