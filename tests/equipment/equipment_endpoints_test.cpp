/*
 * Checks the equipment requests at the level of HTTP, with queued answers in place of a server.
 * The first test sends each operation in a table and compares method, address, token and body with
 * the expected text. The second goes the other way: it feeds in answers and refusals and reads the
 * parsed results and the error boxes. In both, an answer is queued first, then the call is made
 * and run to its end with Finish, and only then are the results read.
 */
#include <functional>
#include <string>
#include <vector>

#include "net/endpoints/heroes/equipment_requests.h"
#include "records/equipment/equipment_requests.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

using EquipmentEndpointsTest = NetFixture;

// Bodies are compared as exact text, so member order, number format and the way unset members are
// written are all part of what is tested.
TEST_F(EquipmentEndpointsTest, EachOperationPostsItsRecordToItsPath) {
    // Set once before the loop; each request must then carry it in its x-access-token header.
    service->SetAuthorizationToken("session-1");
    // One operation, with the path after the host and the body it must send.
    struct Case {
        std::function<Engine::Task<>()> call;
        std::string path;
        std::string body;
    };
    // The operations return tasks of different result types; this wraps each in a task without a
    // result, so they fit one table. The callable is passed to the inner coroutine as a parameter
    // because parameters are copied into the coroutine's frame, while captures would stay in a
    // temporary lambda that is gone before the coroutine finishes.
    const auto send = [](auto task) -> std::function<Engine::Task<>()> {
        return [task]() mutable {
            return [](decltype(task) t) -> Engine::Task<> { (void)co_await t(); }(task);
        };
    };
    // Most paths start with this versioned prefix. The un-equip-all case spells out its own path
    // because it has no version in it.
    const std::string game = "/api/v2.20.0/marketplace/game/";
    const std::vector<Case> cases{
        {send([&] {
             // Here type is text and goes out as "Weapon"; in the edit request further down it is
             // an enum and goes out as a number.
             return EquipmentRequests::ChangeWeapon(
                 {.equipmentId = "g1", .characterId = "h1", .type = "Weapon"});
         }),
         game + "equipment-card/change",
         R"({"equipmentId":"g1","characterId":"h1","type":"Weapon"})"},
        {send([&] {
             return EquipmentRequests::AutoEquipGear(
                 {.equipmentIds = {"g1", "g2"}, .characterId = "h1"});
         }),
         game + "equipment-card/mass-equip", R"({"equipmentIds":["g1","g2"],"characterId":"h1"})"},
        {send([&] { return EquipmentRequests::RemoveAllEquip({.characterId = "h1"}); }),
         "/api/marketplace/game/equipment-card/un-equip-all", R"({"characterId":"h1"})"},
        {send([&] {
             // Items are written as objects with itemId and number, while the pieces used as
             // material are plain ids.
             return EquipmentRequests::LevelupEquipment({.equipmentId = "g1",
                                                         .listEquipmentMaterials = {"g2"},
                                                         .listMaterials = {Item("MAT_HTK01", 3)},
                                                         .lockRelicMaterial = true});
         }),
         game + "equipment-card/level-up",
         R"({"equipmentId":"g1","listEquipmentMaterials":["g2"],)"
         R"("listMaterials":[{"itemId":"MAT_HTK01","number":3}],"lockRelicMaterial":true})"},
        {send([&] { return EquipmentRequests::TierUpEquipment({.id = "g1"}); }),
         game + "equipment-card/tier-up", R"({"id":"g1"})"},
        {send([&] { return EquipmentRequests::ResetFactionEquipment({.id = "g1"}); }),
         game + "equipment-card/reset-faction", R"({"id":"g1"})"},
        {send([&] { return EquipmentRequests::SaveFactionEquipment({}); }),
         game + "equipment-card/save-faction", "{}"},
        {send([&] {
             // EquipType::Armor is sent as 3. The unset lvlUpDetail still appears, as an empty
             // object, unlike the members of the save-faction request above, which leave just {}.
             return EquipmentRequests::EditEquipment({.changeId = "c", .type = EquipType::Armor});
         }),
         game + "equipment-card/edit", R"({"changeId":"c","type":3,"lvlUpDetail":{}})"},
        {send([&] {
             return EquipmentRequests::SignatureEquipmentActivate(
                 {.heroId = "h1", .signatureId = "S1"});
         }),
         game + "signature-system/active", R"({"heroId":"h1","signatureId":"S1"})"},
        {send([&] {
             // The call does not set levelAmount, yet the body carries 1, so the record's default
             // is one level.
             return EquipmentRequests::SignatureEquipmentLevelUp(
                 {.heroId = "h1", .signatureId = "S1"});
         }),
         game + "signature-system/level-up",
         R"({"heroId":"h1","signatureId":"S1","levelAmount":1})"},
        {send([&] {
             return EquipmentRequests::ChangeArtifact({.artifactId = "a1", .heroIds = {"h1"}});
         }),
         game + "artifact/change", R"({"artifactId":"a1","heroIds":["h1"]})"},
        {send([&] {
             return EquipmentRequests::LevelUpArtifact({.artifactId = "a1", .newLevel = 4});
         }),
         game + "artifact/level-up", R"({"artifactId":"a1","newLevel":4})"},
        {send([&] {
             return EquipmentRequests::SellArtifactFragment({.fragmentId = "ARF1", .amount = 2});
         }),
         game + "artifact/sell-fragment", R"({"fragmentId":"ARF1","amount":2})"},
        {send([&] {
             return EquipmentRequests::UseChoiceConsumable(
                 {.itemId = "CH1", .quantity = 2, .rewards = {Item("CUR1", 2)}});
         }),
         game + "item/choose-rewards",
         R"({"itemId":"CH1","quantity":2,"rewards":[{"itemId":"CUR1","number":2}]})"},
        {send([&] {
             return EquipmentRequests::ExpandInventorySlot(
                 {.slotExpand = 10, .inventoryType = "Equipment"});
         }),
         game + "inventory/expand", R"({"slotExpand":10,"inventoryType":"Equipment"})"},
        {send([&] {
             // Inside a consumed item the unset rewards and raceCharacters are written as null and
             // not left out.
             return EquipmentRequests::UseConsumableItemMultiple(
                 {.consumedItems = {{.itemId = "BOX", .quantity = 1, .followerId = "LH11"}}});
         }),
         game + "item/consume-multiple",
         R"({"consumedItems":[{"itemId":"BOX","quantity":1,"rewards":null,"followerId":"LH11",)"
         R"("raceCharacters":null}]})"},
    };
    // The cases share one transport, whose list of sent requests keeps growing, so case i is found
    // at index i.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Queued before the call, so the request finds its answer waiting.
        http.Answer(200, "{}");
        auto task = cases[i].call();
        Finish(task);
        // Each call must send exactly one request. An extra or missing one would shift the index
        // and compare later cases with the wrong request, so the test stops here.
        ASSERT_EQ(http.sent.size(), i + 1);
        const auto& request = http.sent[i];
        EXPECT_EQ(request.method, "POST") << cases[i].path;
        EXPECT_EQ(request.url, std::string(kApiHost) + cases[i].path);
        EXPECT_EQ(http.Header(i, "x-access-token"), "session-1") << cases[i].path;
        EXPECT_EQ(request.body, cases[i].body) << cases[i].path;
    }
    // A plain {} answer counts as success for all these operations, and none may open a box.
    EXPECT_TRUE(ui.boxes.empty());
}

// Covers two successes, then the same refusal for two operations. The order matters: the box count
// must still be 0 after the tier-up refusal for the final 1 to belong to the item use.
TEST_F(EquipmentEndpointsTest, AnswersArriveWholeAndOnlyServiceRowsShowTheBox) {
    // The faction arrives as a number, 2 for Human, and the rewards as an object of amounts by
    // item id.
    http.Answer(200, R"({"equipment":{"id":"g1","equipmentId":"SWT2","level":3,"exp":7,
                         "bonusFaction":2,"bonusHero":"LH11"},"rewards":{"CUR1":5}})");
    auto tiered = EquipmentRequests::TierUpEquipment({.id = "g1"});
    Finish(tiered);
    EXPECT_EQ(tiered.Result().equipment.equipmentId, "SWT2");
    EXPECT_EQ(tiered.Result().equipment.bonusFaction, RaceCharacterType::Human);
    // Get falls back to 0 for an absent item, so a lost reward would fail the comparison with 5.
    EXPECT_FLOAT_EQ(tiered.Result().rewards.Get("CUR1", 0), 5);

    http.Answer(200,
                R"({"lostItems":{"BOX":4},"rewardEquipments":[{"id":"n1","equipmentId":"SWL"}]})");
    auto used = EquipmentRequests::UseConsumableItem({.itemId = "BOX", .quantity = 1});
    Finish(used);
    EXPECT_FLOAT_EQ(used.Result().lostItems.Get("BOX", 0), 4);
    // The answer lists the new pieces in an array, but the result is looked up by each piece's id,
    // here n1.
    EXPECT_EQ(used.Result().rewardEquipments.At("n1")->equipmentId, "SWL");

    // The task still completes when refused: the error text is in its result, and it is left to
    // the caller to show it.
    http.Answer(401, R"({"errorMessage":"NOT_ENOUGH","errorCode":0})");
    auto refusedTier = EquipmentRequests::TierUpEquipment({.id = "g1"});
    Finish(refusedTier);
    EXPECT_EQ(refusedTier.Result().errorMessage, "NOT_ENOUGH");
    EXPECT_TRUE(ui.boxes.empty()) << "the caller decides";

    http.Answer(401, R"({"errorMessage":"NOT_ENOUGH","errorCode":0})");
    // The same status and body as for the tier-up, but this operation also opens a box. The result
    // carries the error text all the same.
    auto refusedUse = EquipmentRequests::UseConsumableItem({.itemId = "BOX", .quantity = 1});
    Finish(refusedUse);
    EXPECT_EQ(refusedUse.Result().errorMessage, "NOT_ENOUGH");
    EXPECT_EQ(ui.boxes.size(), 1u);
}

}  // namespace
}  // namespace Velkar::Testing
