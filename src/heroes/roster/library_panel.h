// The library tab of the roster: every hero of the game under its rarity title, in rows of
// five big cards; heroes ever owned are lit, an unclaimed library reward shows a dot and the
// list glides to the first of them. A tap opens the hero's library page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "engine/values/ordered_map.h"
#include "records/heroes/hero_enums.h"
#include "widgets/heroes/character_big_card_view.h"
#include "widgets/lists/recycling_list_view.h"

namespace Velkar {

struct FollowerCharacter;
struct InventoryCharacterCard;

// The rows of the catalogue.
struct LibraryitemDataBase {
    virtual ~LibraryitemDataBase() = default;
};
struct LibraryItemTitleData : LibraryitemDataBase {
    RarityCharacter rarity = RarityCharacter::Common;
};
struct LibraryItemCharacterData : LibraryitemDataBase {
    std::vector<std::string> characterIds;  // at most five
};
struct LibraryItemEmptyData : LibraryitemDataBase {};

using LibraryRows = std::vector<std::shared_ptr<LibraryitemDataBase>>;

class LibraryItemTitleView : public Engine::Component {
public:
    VELKAR_CLONE(LibraryItemTitleView)
    void Init(RarityCharacter rarity);

private:
    VELKAR_BIND(Engine::Label, titleText);
};

class LibraryItemEmptyView : public Engine::Component {
public:
    VELKAR_CLONE(LibraryItemEmptyView)
};

class LibraryItemCharacterCellView : public Engine::Component {
public:
    VELKAR_CLONE(LibraryItemCharacterCellView)
    static constexpr int kCards = 5;

    void Init(const std::vector<std::string>& characterIds,
              std::function<void(const std::string&)> onLibraryItemClicked);
    CharacterBigCardView& Card(int index) const;

private:
    VELKAR_BIND(CharacterBigCardView, card0);
    VELKAR_BIND(CharacterBigCardView, card1);
    VELKAR_BIND(CharacterBigCardView, card2);
    VELKAR_BIND(CharacterBigCardView, card3);
    VELKAR_BIND(CharacterBigCardView, card4);
};

class LibraryPanel : public Engine::Component, public RecyclingListView::Delegate {
public:
    VELKAR_CLONE(LibraryPanel)
    static constexpr int kCardsPerRow = 5;
    static constexpr double kJumpDelayMs = 100;
    // The gap between rows, and the room beside and above and below them.
    static constexpr float kRowGap = 8;
    static constexpr float kListSide = 8;
    static constexpr float kListEnd = 12;

    // The catalogue's rows for the heroes of `races` and reach `range` (0 for every reach):
    // rarity groups Legendary, Elite, Common, each after a spacer but the first, under its
    // title, in rows of five ordered by race and hero id. Fills which row shows each hero.
    static LibraryRows BuildRows(
        const std::vector<RaceCharacterType>& races, float range,
        Engine::OrderedMap<RarityCharacter, std::vector<const FollowerCharacter*>>&
            dictRarityToListCharacter,
        Engine::OrderedMap<std::string, int>& dictCharacterIdToIndexCell);

    void Init();
    void OnFilterUpdated(const std::string& race, float range);
    void InitViewData();
    void RefreshView();
    void OnLibraryItemClicked(const std::string& characterId);
    float GetCellViewSize(const LibraryitemDataBase& row) const;
    // The list builds views only for the rows in sight and hands them on as it scrolls.
    int NumberOfCells(RecyclingListView& list) override;
    float CellSize(RecyclingListView& list, int dataIndex) override;
    std::shared_ptr<Engine::Node> CellView(RecyclingListView& list, int dataIndex) override;

    const LibraryRows& Rows() const { return dataView; }
    // The hero ids of the catalogue in display order.
    std::vector<std::string> Catalogue() const;
    // The hero the list glides to: the first with an unclaimed reward, or empty.
    const std::string& JumpTarget() const { return jumpTarget; }
    int JumpRow() const;

    float titleSize = 80;
    float characterSize = 250;
    float emptySize = 24;
    float timeScrollToReddot = 1;

protected:
    void OnAwake() override;

private:
    Engine::Task<> WaitToJump(std::string session);
    void JumpToRow(int row);
    void OnFilterTabs();

    VELKAR_BIND(Engine::Tabs, filterLibrary);
    VELKAR_BIND(Engine::Tabs, filterLibraryRange);
    VELKAR_BIND(Engine::ScrollView, libraryScroll);
    VELKAR_BIND(LibraryItemCharacterCellView, libCharacterCardView);
    VELKAR_BIND(LibraryItemTitleView, libTitleLegendartyCardView);
    VELKAR_BIND(LibraryItemTitleView, libTitleEliteCardView);
    VELKAR_BIND(LibraryItemTitleView, libTitleCommonCardView);
    VELKAR_BIND(LibraryItemEmptyView, libEmptyCardView);

    std::string jumpSesson;
    LibraryRows dataView;
    Engine::OrderedMap<RarityCharacter, std::vector<const FollowerCharacter*>>
        dictRarityToListCharacter;
    Engine::OrderedMap<std::string, int> dictCharacterIdToIndexCell;
    Engine::OrderedMap<std::string, Engine::Ref<InventoryCharacterCard>> dicLibraryCards;
    std::vector<RaceCharacterType> currentCharacterRace;
    float currentRange = 0;
    std::string jumpTarget;
    RecyclingListView* scroller = nullptr;
};

}  // namespace Velkar
