/*
 * Fills one screen with sample content for the widgets bound in the header. OnActive reads the
 * configuration pointer once, turns row positions into ids through small lambdas, and hands those
 * ids with fixed amounts to the widgets. Where the configuration is null or has too few rows, a
 * fixed id takes its place. The three lists near the end work differently: they receive their
 * builders first and their entries afterwards.
 */
#include "widgets/sheet/widget_sheet.h"

#include <any>

#include <fmt/format.h>

#include "engine/scene/node.h"
#include "engine/ui/graphics/label.h"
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
#include "widgets/common/widget_data.h"

namespace Velkar {

namespace {

// The id of the n-th row of an index, or `fallback` when it has fewer rows.
template <class Index>
std::string RowId(const Index& index, std::size_t n, std::string fallback) {
    // The bound is tested before KeyAt runs: with 2 rows, n = 1 gives the second key and n = 2
    // gives the fallback.
    if (n >= index.Size()) return fallback;
    return index.KeyAt(n);
}

// The sample battle log's chapters: a heading, then four stages.
constexpr int kStagesPerChapter = 5;

}  // namespace

void WidgetSheet::OnAwake() {
    btnBack->onClick = Call(&WidgetSheet::OnKeyBack);
}

void WidgetSheet::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    const ConfigAll* configs = WidgetData::Configs();
    // Both id lambdas capture by reference, which holds only while OnActive runs, so a callback
    // that is kept longer must not use them.
    auto itemId = [&](std::size_t n) {
        return configs ? RowId(configs->ItemConfigRef, n, "CUR1") : std::string("CUR1");
    };
    auto heroId = [&](std::size_t n) {
        return configs ? RowId(configs->FollowerCharacterRef, n, "CH01") : std::string("CH01");
    };
    const std::string equipmentId =
        configs ? RowId(configs->EquipmentConfigP3Ref, 0, "EQ01") : std::string("EQ01");

    cell0->Init(itemId(0), 125000);
    cell1->Init(itemId(1), 48);
    cell1->Bonus(true, 2);
    cell2->Init(itemId(2), 3);
    cell2->Check(true);
    cell3->Init(heroId(0), 1);
    cell4->Init(equipmentId + "_B", 1);
    // The suffix is added after the fallback is chosen, so without a configuration the id is
    // EQ01_B.
    cell4->Hot(true);
    cell5->Init("Beast", 1);
    cell5->Reddot(true);

    // Entry i belongs to card i, so this array, the pointer array below and the loop bound of 5
    // must change together.
    const int stars[] = {3, 5, 7, 12, 15};
    CharacterCardViewItem* heroes[] = {&*hero0, &*hero1, &*hero2, &*hero3, &*hero4};
    for (int i = 0; i < 5; ++i) {
        auto card = Engine::MakeRef<InventoryCharacterCard>();
        // The index makes genId differ per card, sheet0 to sheet4, even when a short configuration
        // gives several cards the same characterId.
        card->genId = "sheet" + std::to_string(i);
        card->characterId = heroId(i);
        card->star = stars[i];
        card->level = 20 + 35 * i;
        heroes[i]->SetData(card);
    }
    hero1->SetSelected(true);
    hero2->SetLock(true);
    hero3->SetMerchant(true);
    hero4->SetEnable(false, false);

    StatusButton* statuses[] = {&*status0, &*status1, &*status2};
    const StatusButton::Status looks[] = {StatusButton::CantActive, StatusButton::CanActive,
                                          StatusButton::Activated};
    for (int i = 0; i < 3; ++i) {
        statuses[i]->configs = StatusButton::ClaimConfigs();
        statuses[i]->Init(looks[i], {});
    }
    status1->RedDot(true);
    smallItem0->SetView(itemId(0), 125000);
    smallItem1->SetView(itemId(1), 48);
    smallItem2->SetView(itemId(2), 3);

    price0->Init(itemId(0), 500);
    price1->InitCost(itemId(1), 10, 3);
    price2->InitNormal(itemId(2), 1200, 3400);
    price3->InitPlusNormal(itemId(0), 250000);

    bar0->SetProgress(0.455f);
    bar1->SetProgress(7, 10);
    stars0->Active(2);
    stars1->Active(8);
    stars2->Active(15);

    bigCard0->SetView(heroId(4), 12);
    // Position 10 asks for the eleventh hero row, so a configuration with ten or fewer shows CH01
    // here.
    bigCard1->SetView(heroId(10), 4);
    bigCard1->SetHighlight(false);
    currencies->Init({"CUR1", "CUR2", "CUR5"});
    exchange0->Init("CUR2", 300);
    gift0->SetView(itemId(1), 5000);
    buttonPrice0->InitPrice("bundle_hg_m");
    buttonPrice0->Highlight(true);
    stat0->Init2(StatType::Attack, 1250, 48);
    stat1->Init2(StatType::Defence, 1840, -12);
    stat2->Init2Percent(StatType::Critical, 0.125f, 0.01f);
    // The key is the entry's number as text, so the 60 entries have distinct keys. Each entry must
    // hold an int, since any_cast throws on another type.
    grid0->InitView([](const std::any& datum) { return std::to_string(std::any_cast<int>(datum)); },
                    [configs](const std::any& datum, std::shared_ptr<Engine::Node> item) {
                        const int n = std::any_cast<int>(datum);
                        // configs is captured by value, so this builder does not depend on the
                        // locals of OnActive. Entry 4 takes row 4 % 3 = 1 with amount 5.
                        const std::string id =
                            configs ? RowId(configs->ItemConfigRef, n % 3, "CUR1") : "CUR1";
                        item->GetInChildren<AllItemView>(true)->Init(id, float(n + 1));
                        return item;
                    });
    std::vector<std::any> cells;
    for (int i = 0; i < 60; ++i) cells.emplace_back(i);
    grid0->DataSet(std::move(cells));

    // A battle log: a heading per chapter, then its stages.
    const auto key = [](const std::any& datum) {
        return std::to_string(std::any_cast<int>(datum));
    };
    rows0->InitView(
        key,
        [](const std::any& datum) {
            // Entries 0, 5, 10 and so on are headings, so the 40 entries below make 8 chapters.
            return std::any_cast<int>(datum) % kStagesPerChapter == 0 ? "heading" : "entry";
        },
        [](const std::any& datum, std::shared_ptr<Engine::Node> item) {
            const int n = std::any_cast<int>(datum);
            // Entry 7 gives chapter 7 / 5 + 1 = 2 and stage 7 % 5 = 2. Its time is 30 + 49 % 40 =
            // 39, so the row reads "Stage 2-2 cleared in 39 s".
            const int chapter = n / kStagesPerChapter + 1;
            const int stage = n % kStagesPerChapter;
            item->FindDeep("rowText")->Get<Engine::Label>()->SetText(
                stage == 0 ? fmt::format("Chapter {}", chapter)
                           : fmt::format("Stage {}-{} cleared in {} s", chapter, stage,
                                         30 + (n * 7) % 40));
            return item;
        });
    std::vector<std::any> log;
    for (int i = 0; i < 40; ++i) log.emplace_back(i);
    rows0->DataSet(std::move(log));
    row0->InitView(key, [](const std::any& datum, std::shared_ptr<Engine::Node> item) {
        item->FindDeep("cellText")
            ->Get<Engine::Label>()
            ->SetText(fmt::format("Day {}", std::any_cast<int>(datum) + 1));
        return item;
    });
    std::vector<std::any> days;
    for (int i = 0; i < 30; ++i) days.emplace_back(i);
    row0->DataSet(std::move(days));
    // Set last, once the widgets above and the lists have been given their content.
    IsAsyncComplete = true;
}

}  // namespace Velkar
