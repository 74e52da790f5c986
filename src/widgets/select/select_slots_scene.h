// The slot pickers: popups in which the player fills one or more slots, each from its own list
// of candidates, and confirms or cancels. The hero picker ("s_selectHero") and the item picker
// ("s_selectItems") share every rule; they differ in the amounts the candidates show, the
// label under the list and how the race filter reads an id.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "widgets/filters/filter_character_bar.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct InventoryCharacterCard;
struct Item;

// Open-data fields both pickers take.
struct SelectSlotsOptions {
    // Slot index (0, 1, 2 ... without gaps) to that slot's candidates.
    std::map<int, std::vector<Engine::Ref<Item>>> dicItems;
    // Slot index to the candidate chosen beforehand.
    std::map<int, int> dictChoosed;
    // True when that candidate (item id, candidate index) may not be chosen.
    std::function<bool(const std::string& itemId, int index)> checkExist;
    // Carried for the opener.
    std::function<void(const std::vector<int>& chosen)> onClick;
    bool showInfo = false;
    bool showFilterCharacter = false;
};

// The answer: one candidate index per slot, -1 for none.
class SelectSlotsReturnData : public ReturnedData {
public:
    std::vector<int> listIndexSelected;
};

class SelectSlotsScene : public Controller {
public:
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    Engine::Task<std::shared_ptr<ReturnedData>> OnDataReturned() override;

    void OnTapPlus(int slot, bool forced);
    void OnTapItemInPlus(int slot);
    void OnTabItem(int index);
    void OnTapCancel();
    void OnTapConfirm();
    void OnFilterRace(const std::string& race);

    int SelectingGroupIndex() const { return selectingGroupIndex; }
    bool IsSameSet() const { return isSameSet; }
    const std::vector<int>& Chosen() const;
    bool CanConfirm() const;
    // The candidate cells of the listed slot (pool cells past them stay hidden).
    std::vector<AllItemView*> CandidateCells() const;
    AllItemView& SlotCell(int slot) const { return *listItemSelected.at(slot); }
    Engine::Node& SlotButton(int slot) const { return *listButtonPlus.at(slot); }

protected:
    void OnAwake() override;
    // The fields of the open-data; throws when it is of another kind.
    virtual const SelectSlotsOptions& ReadData(const std::shared_ptr<Data>& data) = 0;
    virtual std::shared_ptr<SelectSlotsReturnData> NewAnswer(std::size_t slots) const = 0;
    // The amount a candidate cell shows.
    virtual float CandidateAmount(const Item& candidate) const = 0;
    // Whether a candidate passes a race filter other than "All".
    virtual bool MatchesRace(const std::string& itemId, const std::string& race) const = 0;
    // After the opening (labels of the concrete picker).
    virtual void AfterOpen() {}
    // Extra set-up of a candidate cell or a filled slot cell.
    virtual void DecorateCell(AllItemView& cell, bool slotCell) {}
    // After a slot's candidates were put in the item area.
    virtual void AfterSlotShown(int slot) {}
    // The item area's cell template (its parent holds the candidates) and the hot heroes.
    AllItemView& CandidateTemplate() const { return *itemCellTemplate; }
    const std::vector<std::string>& HotHeroes() const { return hotHeroes; }

    static std::shared_ptr<SelectSlotsReturnData> FillAnswer(
        std::shared_ptr<SelectSlotsReturnData> answer, std::size_t slots);

    const SelectSlotsOptions* options = nullptr;
    std::shared_ptr<SelectSlotsReturnData> returnedData;

private:
    bool SameSet() const;
    void BuildSlotButtons();
    void ApplyPreselection();
    void SetUpCandidate(AllItemView& cell, const Engine::Ref<Item>& item, int index);
    void FillSlot(int slot, int index);
    void ClearSlot(int slot);
    void RefreshChecks(int chosen);
    void ShowInfo(const std::string& itemId);
    void MoveOn();
    void UpdateConfirm();
    const std::vector<Engine::Ref<Item>>& Candidates(int slot) const;

    std::vector<std::shared_ptr<Engine::Node>> listButtonPlus;
    std::vector<std::shared_ptr<AllItemView>> listItemSelected;
    std::vector<std::shared_ptr<AllItemView>> listItemSelectable;
    std::vector<std::string> hotHeroes;
    int selectingGroupIndex = -1;
    std::size_t shownCandidates = 0;
    bool closed = false;
    bool isSameSet = false;

    VELKAR_BIND(Engine::Node, buttonPlusTemplate);
    VELKAR_BIND(Engine::Node, buttonContainer);
    VELKAR_BIND(Engine::Button, buttonCancel);
    VELKAR_BIND(Engine::Button, buttonConfirm);
    VELKAR_BIND(Engine::Node, buttonConfirmDisable);
    VELKAR_BIND(AllItemView, itemCellTemplate);
    VELKAR_BIND(Engine::ScrollView, scrollRect);
    VELKAR_BIND(Engine::Node, infoObject);
    VELKAR_BIND(Engine::Label, nameItemText);
    VELKAR_BIND(Engine::Label, desItemText);
    VELKAR_BIND(FilterCharacterBar, filterCharacterBar);
};

// The hero picker: candidates show the highest star the player owns of that hero.
class SelectHeroScene : public SelectSlotsScene {
public:
    static constexpr std::string_view kScene = "s_selectHero";
    class SelectHeroData : public Data, public SelectSlotsOptions {
    public:
        // A count line under the candidates when not empty.
        std::string sumonTime;
        // Carried for the opener.
        std::vector<Engine::Ref<InventoryCharacterCard>> listInventory;
    };
    class SelectHeroReturnData : public SelectSlotsReturnData {};

    static SelectHeroScene* Instance;
    ~SelectHeroScene() override;
    std::string SceneName() const override { return std::string(kScene); }

protected:
    void OnAwake() override;
    const SelectSlotsOptions& ReadData(const std::shared_ptr<Data>& data) override;
    std::shared_ptr<SelectSlotsReturnData> NewAnswer(std::size_t slots) const override;
    float CandidateAmount(const Item& candidate) const override;
    bool MatchesRace(const std::string& itemId, const std::string& race) const override;
    void AfterOpen() override;

private:
    std::shared_ptr<SelectHeroData> heroData;
    VELKAR_BIND(Engine::Label, sumonTime);
};

// The item picker: candidates show their own amounts, or none.
class SelectItemScene : public SelectSlotsScene {
public:
    static constexpr std::string_view kScene = "s_selectItems";
    class SelectItemData : public Data, public SelectSlotsOptions {
    public:
        // Whether candidate and slot cells show their amount.
        bool showText = false;
    };
    class SelectItemReturnData : public SelectSlotsReturnData {};

    static SelectItemScene* Instance;
    ~SelectItemScene() override;
    std::string SceneName() const override { return std::string(kScene); }

protected:
    void OnAwake() override;
    const SelectSlotsOptions& ReadData(const std::shared_ptr<Data>& data) override;
    std::shared_ptr<SelectSlotsReturnData> NewAnswer(std::size_t slots) const override;
    float CandidateAmount(const Item& candidate) const override;
    bool MatchesRace(const std::string& itemId, const std::string& race) const override;
    void AfterOpen() override;
    void DecorateCell(AllItemView& cell, bool slotCell) override;
    // The popup's title line, for pickers that name their choice.
    Engine::Label& Title() const { return *txtTitle; }

private:
    std::shared_ptr<SelectItemData> itemData;
    VELKAR_BIND(Engine::Label, txtTitle);
};

}  // namespace Velkar
