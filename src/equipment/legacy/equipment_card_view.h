// The older equipment card, drawn from the older definitions: icon, frame by rarity, faction tag,
// name, rarity, level, the stats and power the piece adds (to a given hero, when there is one)
// and the faction-bonus line. The older detail and upgrade popups place it; a compact card
// shows the face only. Also the bag cell that shows an item or such a card, and the scaler that
// sizes gear panels by the screen's aspect ratio.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/battle/stat_types.h"
#include "widgets/items/base_item_view.h"
#include "widgets/items/item_views.h"

namespace Velkar {

struct EquipmentConfigP2;
struct InventoryCharacterCard;
struct InventoryEquipmentCard;

class EquipmentCardView : public BaseItemView {
public:
    VELKAR_CLONE(EquipmentCardView)

    // The band of screen heights in which the card is drawn when hideOnInvisible is set.
    bool hideOnInvisible = false;
    int yMinHide = 300;
    int yMaxHide = 1876;
    bool calculateStats = true;
    bool calculateCombatPower = true;
    // A tap opens the older detail popup.
    bool cantrigger = false;

    // An owned piece by its id, measured on `refCharacterCard` when one is given.
    void SetViewByCardIdP2(const std::string& genID,
                           Engine::Ref<InventoryCharacterCard> refCharacterCard = {});
    void SetViewByEquipmentId(const std::string& equipmentId, int level,
                              Engine::Ref<InventoryCharacterCard> refCharacterCard = {});
    // A display card at level 1: look and texts only.
    void SetItemView(const std::string& equipmentId);
    void Init(Engine::Ref<Item> item) override;
    void ShowCaculateStarts(const std::string& equipId, int level,
                            Engine::Ref<InventoryCharacterCard> refCharacterCard);
    void SetSelect(bool isSelect);
    void OnClickCard();
    // The face alone, for small cells.
    void SetCompact(bool compact);
    Engine::Selectable* OwnSelectable() const override { return button.Ptr().get(); }

    const Engine::Ref<InventoryEquipmentCard>& InventoryEquipmentCard() const { return card; }
    const std::string& EquipId() const { return mEquipId; }
    int Level() const { return mLevel; }
    std::int64_t Power() const { return power; }
    // The line of a stat as written, empty while it is hidden.
    std::string StatLine(StatType type) const;
    bool TierLabelShown() const;
    std::string TierLabel() const;
    bool FactionShown() const;

    // The stats the piece adds at level 1 and at `level`, and the power at `level`: measured on
    // the hero when one is given (every bonus that acts on the hero included), else the piece's
    // own bonuses.
    struct Measure {
        std::vector<BonusStat> atLevelOne;
        std::vector<BonusStat> atLevel;
        std::int64_t power = 0;
    };
    static Measure MeasurePiece(const std::string& equipmentId, int level,
                                const InventoryCharacterCard* hero);
    // The faction name of a definition's first faction, empty when it has none.
    static std::string GetFactionText(const EquipmentConfigP2& row);
    // The screen-ratio scale between two reference sizes.
    static float ScaleFor(glm::vec2 screen, glm::vec2 baseSize, glm::vec2 limitSize,
                          glm::vec2 limitScale);

protected:
    void OnAwake() override;
    void Update() override;

private:
    const EquipmentConfigP2* Look(const std::string& equipmentId, int level);
    void ShowTextInfor(const EquipmentConfigP2& row);
    void ShowLevelInfo(int level);
    void HideStarts();
    void ShowStats(const std::string& equipmentId, int level,
                   const InventoryCharacterCard* refCharacterCard);
    void ShowStarLine(Engine::Label& line, StatType type, const std::vector<BonusStat>& levelOne,
                      const std::vector<BonusStat>& atLevel);
    void ShowFactionBonus(const EquipmentConfigP2& row);
    Engine::Label* LineOf(StatType type) const;

    Engine::Ref<Velkar::InventoryEquipmentCard> card;
    std::string curentGenid;
    std::string mEquipId;
    int mLevel = 1;
    std::int64_t power = 0;

    VELKAR_BIND(Engine::Node, mainCanvas);
    VELKAR_BIND(Engine::UiImage, borderImage);
    VELKAR_BIND(Engine::UiImage, backgroundImage);
    VELKAR_BIND(Engine::UiImage, tagBgImage);
    VELKAR_BIND(Engine::UiImage, tagIconImage);
    VELKAR_BIND(Engine::UiImage, iconImage);
    VELKAR_BIND(Engine::Node, iconCheckMark);
    VELKAR_BIND(Engine::Node, objectRelitic);
    VELKAR_BIND(Engine::Label, txtRelicticLevel);
    VELKAR_BIND(Engine::Node, infoPanel);
    VELKAR_BIND(Engine::Label, equipmentNameText);
    VELKAR_BIND(Engine::Label, txtPower);
    VELKAR_BIND(Engine::Label, equipmentRarityTypeText);
    VELKAR_BIND(Engine::Label, equipmentLevelText);
    VELKAR_BIND(Engine::Label, equipmentLevelText1);
    VELKAR_BIND(Engine::Label, txtAttack);
    VELKAR_BIND(Engine::Label, txtDefence);
    VELKAR_BIND(Engine::Label, txtCritical);
    VELKAR_BIND(Engine::Label, txtCriticalDamage);
    VELKAR_BIND(Engine::Label, txtCooldown);
    VELKAR_BIND(Engine::Label, txtCurrentHp);
    VELKAR_BIND(Engine::Label, txtMaxHp);
    VELKAR_BIND(Engine::Label, txtAttackRate);
    VELKAR_BIND(Engine::Label, txtDelayAttack);
    VELKAR_BIND(Engine::Label, txtHpPercent);
    VELKAR_BIND(Engine::Node, equipMentFaction);
    VELKAR_BIND(Engine::Label, txtFactionTitle);
    VELKAR_BIND(Engine::Label, txtfactionBonus);
    VELKAR_BIND(Engine::Button, button);
};

// A marker component of the older detail layouts; it holds nothing.
class EquipmentInfoItem : public Engine::Component {
public:
    VELKAR_CLONE(EquipmentInfoItem)
};

// A bag cell: a plain item or an older equipment card.
class BagItem : public Engine::Component {
public:
    VELKAR_CLONE(BagItem)
    enum class ViewType { Item = 0, Equipment = 1 };

    InventoryItem& InitItemView(const std::string& itemId, float number);
    EquipmentCardView& InitEquipmentView(const Velkar::InventoryEquipmentCard& piece,
                                         Engine::Ref<InventoryCharacterCard> refCharacter);
    EquipmentCardView& InitEquipmentView(const std::string& genId);
    void ChangeView(ViewType viewType);
    ViewType Current() const { return current; }

protected:
    void OnAwake() override;

private:
    std::map<ViewType, Engine::Node*> dictView;
    ViewType current = ViewType::Item;
    VELKAR_BIND(InventoryItem, inventoryItem);
    VELKAR_BIND(EquipmentCardView, equipmentItem);
};

// Scales a panel once, between two sizes, by how the screen's ratio lies between two ratios.
class ScalePanelEquipment : public Engine::Component {
public:
    VELKAR_CLONE(ScalePanelEquipment)
    glm::vec2 baseSize{1080, 1920};
    glm::vec2 limitSize{1080, 2400};
    glm::vec2 limitScale{1, 1};

protected:
    void OnStart() override;
};

}  // namespace Velkar
