// The text service: lookups, formats, switching, whole replacement by a downloaded table, the
// chooser's rows and the composite texts.
#include <gtest/gtest.h>

#include "boot/locale/localized_text.h"
#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/label.h"
#include "records/boot/localization_config.h"
#include "records/core/items.h"
#include "records/equipment/equipment_enums.h"
#include "screens/common/screen_texts.h"
#include "services/locale/localization_manager.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {
namespace {

LocalizationConfig Table(std::vector<LocalizationConfigData> rows) {
    LocalizationConfig table;
    table.LocalizationConfigData = std::move(rows);
    return table;
}

LocalizationConfigData Row(std::string key, std::string english, std::string french = {}) {
    LocalizationConfigData row;
    row.key = std::move(key);
    row.english = std::move(english);
    row.french = std::move(french);
    return row;
}

class LocalizationTest : public ScreenTest {
protected:
    void TearDown() override {
        if (auto* service = LocalizationManager::TryInstance()) service->GetNode()->Destroy();
    }
    LocalizationManager& Texts() {
        return LocalizationManager::Init(Table({
            Row("STRING_HELLO", "Hello", "Bonjour"),
            Row("STRING_EMPTY_FR", "Only English", ""),
            Row("STRING_COUNT", "{0} of {1}", "{0} sur {1}"),
            Row("STRING_ENOUNGH_ITEM_TO_TAKE_ACTION", "You need {0}."),
            Row("TOOLTIP_NAME_CUR1", "Gold"),
            Row("TOOLTIP_NAME_CUR2", "Gems"),
            Row("STRING_LV", "Lv."),
            Row("STRING_ATK", "ATK"),
            Row("STRING_UNLOCK_COMPLETED_STAGE", "Clear stage {0}-{1} to unlock.",
                "Terminez le niveau {1} de la zone {0}."),
            Row("STRING_API_ERROR_403", "Access denied", "Accès refusé"),
        }));
    }
};

TEST_F(LocalizationTest, LookupsFormatsAndMissingKeys) {
    LocalizationManager& texts = Texts();
    EXPECT_EQ(texts.CurrentLanguage(), LocalizationManager::kEnglish);
    EXPECT_EQ(texts.GetString(""), "");
    EXPECT_EQ(texts.GetString("STRING_HELLO"), "Hello");
    EXPECT_EQ(texts.GetString("STRING_NOPE"), "<STRING_NOPE>");
    EXPECT_EQ(texts.GetStringFormat("STRING_COUNT", {3, 10}), "3 of 10");
    EXPECT_EQ(texts.GetStringFormat("STRING_COUNT", {}), "{0} of {1}") << "no values: unchanged";
    EXPECT_EQ(texts.GetStringFormat("STRING_COUNT", std::vector<std::string>{}), "{0} of {1}");
    EXPECT_EQ(texts.GetLocalizeEquipmentStatByStatType(EquipmentStatType::Attack), "ATK");
    EXPECT_THROW(texts.GetLocalizeEquipmentStatByStatType(EquipmentStatType::AttackRate),
                 std::out_of_range);
    // Screens and labels show a missing key between angle brackets too; an empty key is empty.
    EXPECT_EQ(texts.Translate("STRING_NOPE"), "<STRING_NOPE>");
    EXPECT_EQ(ScreenTexts::Tr("STRING_NOPE"), "<STRING_NOPE>");
    EXPECT_EQ(ScreenTexts::Tr("STRING_HELLO"), "Hello");
    EXPECT_EQ(ScreenTexts::Tr(""), "");
    auto label = std::make_shared<Engine::Node>("label")->Add<Engine::Label>();
    label->SetTextKey("STRING_NOPE");
    EXPECT_EQ(label->Text(), "<STRING_NOPE>");
}

TEST_F(LocalizationTest, SwitchingFiresOnceAndAnEmptyCellReadsEmpty) {
    LocalizationManager& texts = Texts();
    std::vector<int> changes;
    auto connection = texts.OnLanguageChanged.Connect([&](int code) { changes.push_back(code); });
    texts.SetCurrentLanguage(LocalizationManager::kEnglish);
    EXPECT_TRUE(changes.empty()) << "the same language fires nothing";
    texts.SetCurrentLanguage(14);
    EXPECT_EQ(changes, std::vector<int>{14});
    EXPECT_EQ(texts.GetString("STRING_HELLO"), "Bonjour");
    // An empty cell is a text of its own, not a missing one: some languages need none.
    EXPECT_EQ(texts.GetString("STRING_EMPTY_FR"), "");
    EXPECT_EQ(texts.GetString("STRING_NOPE"), "<STRING_NOPE>");
    texts.SetCurrentLanguage(999);
    EXPECT_EQ(texts.CurrentLanguage(), 14) << "an unknown language changes nothing";
    // A language the table has no text for would blank every label: it is refused.
    for (const int empty : {39, LocalizationManager::kThai, LocalizationManager::kKorean}) {
        EXPECT_FALSE(texts.HasTexts(empty)) << empty;
        texts.SetCurrentLanguage(empty);
        EXPECT_EQ(texts.CurrentLanguage(), 14) << empty;
    }
    EXPECT_EQ(changes, std::vector<int>{14});
    EXPECT_TRUE(texts.HasTexts(LocalizationManager::kEnglish));
    EXPECT_TRUE(texts.HasTexts(14));
}

TEST_F(LocalizationTest, AStoredHiddenLanguageWithTextsStillShows) {
    LocalizationConfigData thai = Row("STRING_HELLO", "Hello");
    thai.thai = "Sawasdee";
    LocalizationManager& texts =
        LocalizationManager::Init(Table({thai, Row("STRING_BYE", "Goodbye")}));
    // Thai is never offered, but a device that stores it gets its texts as the table has them.
    texts.SetCurrentLanguage(LocalizationManager::kThai);
    EXPECT_EQ(texts.CurrentLanguage(), LocalizationManager::kThai);
    EXPECT_EQ(texts.GetString("STRING_HELLO"), "Sawasdee");
    EXPECT_EQ(texts.GetString("STRING_BYE"), "");
}

TEST_F(LocalizationTest, ALocalizedLabelFollowsTheLanguageWhileShown) {
    LocalizationManager& texts = Texts();
    LocalizedText::RegisterTag(layouts);
    auto node = layouts.LoadString(
        R"(<LocalizedText key="STRING_HELLO" prefix="» " postfix="!" style="title"/>)", "test");
    auto& label = *node->Get<Engine::Label>();
    auto scene = scenes.CreateScene("texts");
    scene->Root()->AddChild(node);
    EXPECT_EQ(label.Text(), "» Hello!");
    EXPECT_EQ(label.StyleName(), "title");
    texts.SetCurrentLanguage(14);
    EXPECT_EQ(label.Text(), "» Bonjour!");
    // Hidden, it lets the language go; shown again, it catches up.
    node->SetActive(false);
    texts.SetCurrentLanguage(LocalizationManager::kEnglish);
    EXPECT_EQ(label.Text(), "» Bonjour!");
    node->SetActive(true);
    EXPECT_EQ(label.Text(), "» Hello!");
    auto& text = *node->Get<LocalizedText>();
    text.Key("STRING_NOPE");
    EXPECT_EQ(label.Text(), "» Hello!") << "a new key waits for Validate";
    text.Validate();
    EXPECT_EQ(label.Text(), "» <STRING_NOPE>!");
}

TEST_F(LocalizationTest, ADownloadedTableReplacesTheShippedOneWhole) {
    Texts();
    ASSERT_TRUE(LocalizationManager::InitFromDocument(
        R"({"LocalizationConfigData":[{"key":"STRING_NEW","english":"Fresh"}]})"));
    LocalizationManager& texts = LocalizationManager::Instance();
    EXPECT_EQ(texts.GetString("STRING_NEW"), "Fresh");
    EXPECT_EQ(texts.GetString("STRING_HELLO"), "<STRING_HELLO>") << "nothing is merged";
    // A table that does not read, or whose texts were lost on the way, leaves the one in use.
    for (const char* broken :
         {"not json", "{}", R"({"LocalizationConfigData":"mistyped"})",
          R"({"LocalizationConfigData":[]})", R"({"LocalizationConfigData":[{"english":"x"}]})"}) {
        EXPECT_FALSE(LocalizationManager::InitFromDocument(broken)) << broken;
        EXPECT_EQ(texts.GetString("STRING_NEW"), "Fresh") << broken;
    }
}

TEST_F(LocalizationTest, CompositeTexts) {
    Texts();
    const std::vector<Item> items{{"CUR1", 1500}, {"CUR2", 20}};
    EXPECT_EQ(LocalizationUtilitites::GetItemText(items), "Gold, Gems");
    EXPECT_EQ(LocalizationUtilitites::GetItemTextWithNumber(items), "1,500 Gold, 20 Gems");
    EXPECT_EQ(LocalizationUtilitites::GetEnoughtTextWithNumber(items),
              "You need 1,500 Gold, 20 Gems.");
    EXPECT_EQ(LocalizationUtilitites::GetLevelText(7), "Lv. 7");
    // Without a configuration the stage before is one less, never below the first stage.
    EXPECT_EQ(LocalizationUtilitites::GetUnlockText(1001), "Clear stage 1-1 to unlock.");
    EXPECT_EQ(LocalizationUtilitites::GetUnlockText(2005), "Clear stage 2-4 to unlock.");
    EXPECT_EQ(LocalizationUtilitites::GetAreaStageText(2005), "2-4");
    EXPECT_EQ(LocalizationUtilitites::Error(), "Access denied");
    LocalizationManager::Instance().SetCurrentLanguage(14);
    EXPECT_EQ(LocalizationUtilitites::Error(), "Accès refusé") << "it follows the language";
    // Area and stage are two places of their own, so a table may put them in any order.
    EXPECT_EQ(LocalizationUtilitites::GetUnlockText(2005), "Terminez le niveau 4 de la zone 2.");
}

}  // namespace
}  // namespace Velkar::Testing
