// Main-character creation: the class kits and the cards they take, the colour options read from
// the configuration, the saved request, and the screen played by taps against the sandbox.
#include <gtest/gtest.h>

#include "boot/character/custom_character_view.h"
#include "boot/character/look_rules.h"
#include "engine/json/json.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/boot/look_config.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/net/account_records.h"
#include "screens/manager/scene_manager.h"
#include "services/battle_model/character_model.h"
#include "services/tutorial/tutorial_manager.h"
#include "tests/boot/popup_over_game.h"
#include "widgets/model3d/model_library.h"

namespace Velkar {
namespace {

// Checks the creation of the main character from the rules up to the screen. The first tests call
// the look rules directly with small hand-made inventories, tables and saves: kits, colours, the
// request and its way back into the save. The later ones open the screen over a started game and
// play it by taps, then compare the requests sent with the player's save. A restart shows that the
// sandbox kept the look, and scripted answers stand in for the server's refusals.
Ref<InventoryEquipmentCard> Card(std::string genId, std::string equipmentId) {
    auto card = Engine::MakeRef<InventoryEquipmentCard>();
    card->genId = std::move(genId);
    card->equipmentId = std::move(equipmentId);
    return card;
}

// A kit names equipment ids, while the character stores the inventory's own ids. FirstCardOf goes
// from one to the other and gives an empty string when no card of that kind is owned.
TEST(CharacterLook, EachClassTakesTheFirstOwnedCardOfItsKit) {
    DicEquipmentCard cards;
    for (const auto& [gen, id] : {std::pair{"g1", "W0101"},
                                  {"g2", "W0501"},
                                  {"g3", "A0101"},
                                  {"g4", "W0501"},
                                  {"g5", "H0301"}}) {
        cards.Set(gen, Card(gen, id));
    }
    // A class index with the three inventory ids and the description key expected for it.
    struct Case {
        int index;
        const char* weapon;
        const char* armor;
        const char* headGear;
        const char* description;
    };
    const Case cases[] = {
        {2, "g2", "g3", "g5", "CLASS_DESC_MAGE"},  // the first W0501 in the inventory's order
        {0, "g1", "", "", "CLASS_DESC_WARRIOR"},   // A0201 and H0101 are not owned
        {1, "", "", "", "CLASS_DESC_RANGER"},
    };
    for (const Case& c : cases) {
        // The class index is added to the message of any failure inside the loop, which would
        // otherwise not tell which row failed.
        SCOPED_TRACE(c.index);
        const ClassKit& kit = StartingKit(c.index);
        EXPECT_EQ(FirstCardOf(cards, kit.weapon), c.weapon);
        EXPECT_EQ(FirstCardOf(cards, kit.armor), c.armor);
        EXPECT_EQ(FirstCardOf(cards, kit.headGear), c.headGear);
        EXPECT_EQ(kit.descriptionKey, c.description);
    }
    // For the ranger all three lookups above are empty, and any ids that are not owned would pass
    // there. So the ids of this kit are compared directly.
    EXPECT_EQ(StartingKit(1).weapon, "W0201");
    EXPECT_EQ(StartingKit(1).armor, "A0301");
    EXPECT_EQ(StartingKit(1).headGear, "H0201");
    // The classes are 0, 1 and 2. An index beyond them throws instead of falling back to some kit.
    EXPECT_THROW(StartingKit(3), std::out_of_range);
}

TEST(CharacterLook, EachClassKitDressesTheFigureAsItsClass) {
    // Called before any recipe is read, since the looks checked below are those of the class kits.
    DescribeClassKitLooks();
    struct Case {
        int index;
        Engine::FigureRole role;
        Engine::FigureWeapon weapon;
    };
    // The ranger's hood and bow, not a hat drawn from the ids.
    const Case cases[] = {
        {0, Engine::FigureRole::Warrior, Engine::FigureWeapon::Sword},
        {1, Engine::FigureRole::Archer, Engine::FigureWeapon::Bow},
        {2, Engine::FigureRole::Mage, Engine::FigureWeapon::Staff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const ClassKit& kit = StartingKit(c.index);
        // The resource names are built from the sex as well as the id, so each kit has to be
        // checked for both.
        for (const Sex sex : {Sex::Male, Sex::Female}) {
            EXPECT_EQ(ModelLibrary::GearRecipe(HairResource(sex, kit.headGear)).role, c.role);
            EXPECT_EQ(ModelLibrary::GearRecipe(BodyResource(sex, kit.armor)).role, c.role);
            EXPECT_EQ(ModelLibrary::Instance().LoadWeapon(WeaponResource(sex, kit.weapon))->kind,
                      c.weapon);
        }
    }
}

// The rows are mixed on purpose: skin colours stand apart in the list, one colour cannot be read,
// and one tattoo row names a skin that does not exist.
TEST(CharacterLook, ColoursAndTattooPresetsFollowTheTables) {
    ConfigAll config;
    Engine::ReadJson(R"({
      "CustomizeColor": [
        {"id": "S1", "type": 0, "color": "FF0000"},
        {"id": "E1", "type": 1, "color": "00FF00"},
        {"id": "S2", "type": 0, "color": "0000FF"},
        {"id": "H1", "type": 2, "color": "nothex"}],
      "TattooColor": [
        {"id": "TC001-S2", "tattooColorId": "TC001", "skinColorId": "S2", "color": "111111"},
        {"id": "TC001-S1", "tattooColorId": "TC001", "skinColorId": "S1", "color": "222222"},
        {"id": "TC002-S2", "tattooColorId": "TC002", "skinColorId": "S2", "color": "333333"},
        {"id": "TC001-XX", "tattooColorId": "TC001", "skinColorId": "XX", "color": "444444"}]
    })",
                     config);
    // The JSON fills only the list. The table by id is built here by hand, because the tattoo rows
    // name their skin colour by id.
    for (const auto& row : config.CustomizeColor) config.CustomizeColorRef.Set(row->id, row);
    const LookOptions options = BuildLookOptions(config);
    // The type sorts the colours: 0 is skin, 1 is eyes and 2 is hair. Within a type the order of
    // the table is kept, so S1 comes before S2 although E1 stands between them.
    EXPECT_EQ(options.skinColorIDs, (std::vector<std::string>{"S1", "S2"}));
    EXPECT_EQ(options.eyeColorIDs, (std::vector<std::string>{"E1"}));
    EXPECT_EQ(options.hairColorIDs, (std::vector<std::string>{"H1"}));
    EXPECT_EQ(options.skinColorSwatches[1], glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(options.hairColorSwatches[0], glm::vec4(1)) << "a colour that does not read is white";
    // One preset per skin colour in the order first named; an unknown skin files under white.
    ASSERT_EQ(options.skinTattooColorPresets.size(), 3u);
    // The first tattoo row names S2, so blue comes first here although S1 leads the list of skin
    // colours. S2 has two rows, and the second, "333333", gives 0x33 / 255 = 0.2 for red.
    EXPECT_EQ(options.skinTattooColorPresets[0].SkinColor, glm::vec4(0, 0, 1, 1));
    ASSERT_EQ(options.skinTattooColorPresets[0].TattooColors.size(), 2u);
    EXPECT_NEAR(options.skinTattooColorPresets[0].TattooColors[1].r, 0x33 / 255.0f, 1e-4);
    EXPECT_EQ(options.skinTattooColorPresets[1].SkinColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(options.skinTattooColorPresets[2].SkinColor, glm::vec4(1));

    // The number in the id counts from 1 and the index from 0, so TC007 gives 6. An id without a
    // readable number gives 0, the first colour.
    for (const auto& [id, index] : {std::pair{"TC001", 0}, {"TC007", 6}, {"", 0}, {"TCX", 0}}) {
        EXPECT_EQ(TattooColorIndexOf(id), index) << id;
    }
    // The way back adds the 1 again and pads to three digits: 4 becomes TC005.
    EXPECT_EQ(TattooColorIdOf(4), "TC005");
    EXPECT_EQ(ShapeIndexOf("7"), 6);
    // A shape past the last one falls back to the first instead of giving an index outside the
    // list.
    EXPECT_EQ(ShapeIndexOf("8"), 0);
}

TEST(CharacterLook, TheRequestCarriesTheLookTheKitAndTheName) {
    // The values all differ, so a field copied into the wrong place would show in the checks
    // below. Several names are spelled differently on the two sides, such as tattoId and tattooId.
    CustomSkinConfig look;
    look.faceId = "3";
    look.hairId = "5";
    look.tattoId = "2";
    look.eyeColorId = "EC02";
    look.skinColorId = "SC03";
    look.hairColorId = "HC04";
    look.tattoColorId = "TC004";
    MainCharacterData character;
    character.weaponInventoryId = "g2";
    character.armorInventoryId = "";
    character.headGearInventoryId = "g5";
    const CustomizeMainCharacterRequest request =
        BuildCustomizeRequest(look, Sex::Female, character, "Mira");
    EXPECT_EQ(request.tattooId, "2");
    EXPECT_EQ(request.tattooColorId, "TC004");
    // Female is sent as 1.
    EXPECT_EQ(request.sexIndex, 1);
    EXPECT_EQ(request.nickName, "Mira");
    EXPECT_EQ(request.weaponInventoryId, "g2");
    EXPECT_EQ(request.headGearInventoryId, "g5");

    MainCharacterData saved;
    saved.avatarId = "AV1";
    // Writes the request's look into the save record. The avatar id was set beforehand because the
    // request does not carry it, so it has to survive.
    ApplySavedLook(request, saved);
    EXPECT_EQ(saved.faceId, "3");
    EXPECT_EQ(saved.tattooColorId, "TC004");
    EXPECT_EQ(saved.sexIndex, 1);
    EXPECT_EQ(saved.headGearInventoryId, "g5");
    EXPECT_EQ(saved.avatarId, "AV1") << "what the look does not name stays";

    // An empty saved look starts from the first option of every list.
    LookOptions options;
    options.skinColorIDs = {"SC01", "SC02"};
    options.eyeColorIDs = {"EC01"};
    // Skin and eyes take the first entry of their lists. The hair list was left empty, and its id
    // has to come out empty rather than the read running past the end.
    const CustomSkinConfig initial = InitialLook(MainCharacterData{}, options);
    EXPECT_EQ(initial.faceId, "1");
    EXPECT_EQ(initial.skinColorId, "SC01");
    EXPECT_EQ(initial.eyeColorId, "EC01");
    EXPECT_EQ(initial.hairColorId, "");
    EXPECT_EQ(initial.tattoColorId, "TC001");
}

// The four slots are told apart by position: in the second answer the fourth id becomes the
// trinket. A shorter list could not fill every slot, so reading it throws.
TEST(CharacterLook, AMainCharacterWithFewerThanFourSlotsIsABrokenAnswer) {
    MainCharacterData character;
    EXPECT_THROW(Engine::ReadJson(R"({"equipmentCardIds": ["w", "a", "h"]})", character),
                 std::exception);
    Engine::ReadJson(R"({"equipmentCardIds": ["w", "a", "h", "t"]})", character);
    EXPECT_EQ(character.trinketInventoryId, "t");
}

}  // namespace

namespace Testing {
namespace {

// The path keeps its version placeholder. Path() fills it in before the path is used to script an
// answer.
constexpr std::string_view kCheck =
    "/api/v{version}/marketplace/game/main-character/check-duplicate-name";
constexpr std::string_view kCustomize = "/api/v{version}/marketplace/game/main-character/customize";

// Opens the screen over a started game and gathers the helpers for counting requests and naming
// paths.
class CharacterCreation : public PopupOverGame {
protected:
    CustomCharacterView* Open() {
        return OpenOverStartedGame<CustomCharacterView>(CustomCharacterView::kScene);
    }
    // Works on a list taken earlier, so that one list can be searched for several paths. Each
    // comparison adds 0 or 1, and the path may be any part of the address.
    static int Sent(const std::vector<Drive::SentMessage>& sent, std::string_view path) {
        int count = 0;
        for (const auto& message : sent) count += message.url.find(path) != std::string::npos;
        return count;
    }
    // The 9 is the length of "{version}". The path must contain the placeholder: without it find
    // gives npos, and replace throws out_of_range.
    static std::string Path(std::string_view path) {
        std::string out(path);
        out.replace(out.find("{version}"), 9, "2.20.0");
        return out;
    }
};

// Follows one character through the whole screen: class, look, a refused name, an accepted one,
// the save and a restart. The choices avoid the first options, so a default left in place would be
// noticed.
TEST_F(CharacterCreation, AChosenLookAndNameAreSavedAndTheScreenCloses) {
    CustomCharacterView* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsChoosingClass());
    EXPECT_EQ(screen->MainCharacterModel().CustomSkin->weaponId, "W0101") << "warrior first";
    Tap("toggleMage");
    // The figure shows the kit of the chosen class even when the player owns none of it; only the
    // inventory ids stay empty.
    EXPECT_EQ(screen->MainCharacterModel().CustomSkin->armorId, "A0101");
    EXPECT_EQ(screen->Character().weaponInventoryId, "") << "the sample player owns no kit";
    Tap("nextButton");
    Tap("toggleFemale");
    // The toggles count from 1. Template 4 of the faces is saved as "4", while the second skin
    // colour has index 1 and is saved as SC02.
    Tap("faceToggleTemplate4");
    Tap("skinColorToggleTemplate2");
    Tap("tattooColorToggleTemplate3");
    EXPECT_EQ(screen->Gender(), "female");
    EXPECT_EQ(screen->SelectedSkinColorIndex(), 1);

    // Two letters are no name: the notice opens and nothing is sent.
    Type("nameInputField", "Al");
    // Clears the messages sent while the screen was opened, so that the count after the short name
    // starts from nothing.
    TakeSent();
    Tap("enterButton");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupMessage"); }));
    EXPECT_NE(Tree().find("3 to 16 letters"), std::string::npos);
    // "main-character" is part of both the name check and the save, so one count rules out both
    // requests.
    EXPECT_EQ(Sent(TakeSent(), "main-character"), 0);
    Tap("yesButton0");
    ASSERT_TRUE(RunUntil([] { return Shown(CustomCharacterView::kScene); }));

    Type("nameInputField", "Aurelia");
    Tap("enterButton");
    ASSERT_TRUE(RunUntil([] { return !Shown(CustomCharacterView::kScene); }));
    Sleep(300);
    // The messages are taken once into a list, because two paths are counted in it. One check and
    // one save are expected for one tap on enter.
    const auto sent = TakeSent();
    EXPECT_EQ(Sent(sent, "check-duplicate-name"), 1);
    EXPECT_EQ(Sent(sent, "main-character/customize"), 1);
    const User& save = *ServerManager::Instance().SaveData;
    EXPECT_EQ(save.name, "Aurelia");
    const MainCharacterData& look = *save.inventory->mainCharacter;
    EXPECT_EQ(look.faceId, "4");
    EXPECT_EQ(look.sexIndex, 1);
    EXPECT_EQ(look.skinColorId, "SC02");
    EXPECT_EQ(look.tattooColorId, "TC003");

    // The sandbox kept it: a fresh start reads the same look.
    Restart();
    // During the restart the scene manager may not exist yet, so it is asked for with TryInstance.
    // The game counts as ready once the overlay menu is there and no shield covers it.
    ASSERT_TRUE(RunUntil([] {
        auto* manager = SceneManager::TryInstance();
        return manager && manager->Find("s_overlay_menu") && !manager->ActiveShield();
    }));
    EXPECT_EQ(ServerManager::Instance().SaveData->inventory->mainCharacter->faceId, "4");
}

TEST_F(CharacterCreation, ATakenNameOrAFailedCheckKeepsTheScreenOpen) {
    ASSERT_NE(Open(), nullptr);
    Tap("nextButton");
    Type("nameInputField", "Aurelia");
    // The refusal comes inside a successful answer: status 200, error code 0 and only the
    // duplicate flag set. The screen must therefore read the flag and not rely on the status.
    Answer(Path(kCheck), 200, R"({"errorMessage": null, "errorCode": 0, "duplicate": true})");
    Tap("enterButton");
    ASSERT_TRUE(RunUntil([this] { return Tree().find("already taken") != std::string::npos; }));
    Tap("confirmButton");
    Sleep(300);
    EXPECT_TRUE(Shown(CustomCharacterView::kScene));
    // A taken name has to stop the flow after the check, before any look is saved.
    EXPECT_EQ(Sent(TakeSent(), "main-character/customize"), 0);

    // The save is refused as a taken name too: the screen stays, the save keeps its name.
    const std::string before = ServerManager::Instance().SaveData->name;
    // This time the save itself is refused, through a flag with another name, duplicateName, again
    // with status 200.
    Answer(Path(kCustomize), 200,
           R"({"errorMessage": null, "errorCode": 0, "duplicateName": true})");
    Tap("enterButton");
    ASSERT_TRUE(RunUntil([this] { return Tree().find("already taken") != std::string::npos; }));
    Tap("confirmButton");
    Sleep(300);
    EXPECT_TRUE(Shown(CustomCharacterView::kScene));
    // The name in the local save must change only after the server has accepted it.
    EXPECT_EQ(ServerManager::Instance().SaveData->name, before);
}

}  // namespace
}  // namespace Testing
}  // namespace Velkar
