/*
 * Flies reward icons from where they were shown to an on-screen target, or to the bag when their
 * id has no active target. Targets join the registry by item id, and the scene asks it for the
 * newest active one. Opening the scene draws a session key and starts Run, which chooses the
 * rewards, settles their landing points, launches the icons through Fly and closes the scene after
 * a delay if the key still matches. Icons come from a pool where active means in use, so one must
 * be activated before the next is taken.
 */
#include "widgets/rewards/reward_animation.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "core/util/collections.h"
#include "engine/animation/tween/ease.h"
#include "engine/animation/tween/tween.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/core_enums.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_enums.h"
#include "records/equipment/equipment_save.h"
#include "records/equipment/item_config.h"
#include "records/equipment/signature_artifact_config.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/social/social_config.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "widgets/common/widget_data.h"

namespace Velkar {

namespace {

constexpr double kFlightSeconds = 0.5;
constexpr double kMaxDelaySeconds = 0.2;
// The arc's height in canvas units: a tenth of the design height.
constexpr float kJumpHeight = 192;
constexpr double kBagFadeSeconds = 0.3;
constexpr float kPopScale = 1.5f;

// Joins two 64-bit draws, each padded to 16 hex digits, into a 32-character key. Run compares keys
// to tell whether its opening is still the current one.
std::string NewSessionKey() {
    std::uniform_int_distribution<std::uint64_t> digits;
    return fmt::format("{:016x}{:016x}", digits(Utilities::SharedRandom()),
                       digits(Utilities::SharedRandom()));
}

// The pointer belongs to the save's inventory, so use it at once and do not store it. Null covers
// a missing save or inventory, an unknown id and an entry that holds no card.
const InventoryCharacterCard* OwnedHeroCard(const std::string& id) {
    User* save = WidgetData::Save();
    if (!save || !save->inventory) return nullptr;
    const auto* card = save->inventory->characterCards.Find(id);
    return card && *card ? card->Get() : nullptr;
}

const InventoryEquipmentCard* OwnedEquipmentCard(const std::string& id) {
    User* save = WidgetData::Save();
    if (!save || !save->inventory) return nullptr;
    const auto* card = save->inventory->equipmentCards.Find(id);
    return card && *card ? card->Get() : nullptr;
}

}  // namespace

// ---- Registry -----------------------------------------------------------------------------

void RewardAnimationSingletonIngameHandle::AddRegister(const std::vector<std::string>& items,
                                                       IAnimationRewardRegister* register_) {
    // Repeating an id or a target adds nothing, and the target keeps its earlier place in the
    // list. The list holds bare pointers that it does not own, so a target has to unregister
    // before it is destroyed, as ItemAnimationReward does in OnDestroy.
    for (const std::string& item : items) {
        auto& list = registers[item];
        if (std::find(list.begin(), list.end(), register_) == list.end()) list.push_back(register_);
    }
}

void RewardAnimationSingletonIngameHandle::RemoveRegister(IAnimationRewardRegister* register_) {
    // Goes through the lists of all ids. A list that becomes empty stays in the map under its id.
    for (auto& [item, list] : registers) std::erase(list, register_);
}

void RewardAnimationSingletonIngameHandle::RemoveRegister(const std::vector<std::string>& items,
                                                          IAnimationRewardRegister* register_) {
    for (const std::string& item : items) RemoveRegister(item, register_);
}

void RewardAnimationSingletonIngameHandle::RemoveRegister(const std::string& item,
                                                          IAnimationRewardRegister* register_) {
    // For an id not seen before, the lookup adds an empty list and nothing is erased from it.
    std::erase(registers[item], register_);
}

bool RewardAnimationSingletonIngameHandle::TryGetPosition(const std::string& itemId,
                                                          glm::vec3& position) {
    position = glm::vec3(0);
    const auto& list = registers[itemId];
    // AddRegister appends, so walking backwards tries the newest target first. If A registered
    // before B and B is inactive now, A receives the icons.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!(*it)->IsActive()) continue;
        position = (*it)->GetEndPositionAnimation(itemId);
        return true;
    }
    return false;
}

void RewardAnimationSingletonIngameHandle::PrepareItem(const std::string& item) {
    // The lookup alone creates the empty list; targets already registered for the id are kept.
    registers[item];
}

// ---- ItemAnimationReward ------------------------------------------------------------------

void ItemAnimationReward::OnAwake() {
    Reregister();
}

void ItemAnimationReward::OnDestroy() {
    if (auto* registry = RewardAnimationSingletonIngameHandle::TryInstance())
        registry->RemoveRegister(this);
}

void ItemAnimationReward::SetItems(std::vector<std::string> itemId) {
    listItemId = std::move(itemId);
    Reregister();
}

void ItemAnimationReward::Reregister() {
    auto* registry = RewardAnimationSingletonIngameHandle::TryInstance();
    if (!registry) return;
    // Removing first drops the target from ids that are no longer in listItemId. It also moves the
    // target to the end of its lists, so after SetItems it counts as the newest one for
    // TryGetPosition.
    registry->RemoveRegister(this);
    registry->AddRegister(listItemId, this);
}

bool ItemAnimationReward::IsActive() const {
    const auto node = GetNode();
    // An inactive ancestor rules the target out too, so icons do not fly to a counter on a hidden
    // panel.
    return node && node->ActiveInHierarchy();
}

glm::vec3 ItemAnimationReward::GetEndPositionAnimation(const std::string&) const {
    const auto node = GetNode();
    const auto rect = node ? node->Get<Engine::RectTransform>() : nullptr;
    // Without a RectTransform the node's world position stands in, and without a node the origin.
    if (!rect) return node ? node->WorldPosition() : glm::vec3(0);
    const Engine::Rect& at = rect->WorldRect();
    // The centre of the rectangle: one that starts at x 100 and is 50 wide gives 125.
    return {at.x + at.width / 2, at.y + at.height / 2, 0};
}

// ---- RewardAnimationScene -----------------------------------------------------------------

std::function<std::optional<glm::vec3>()> RewardAnimationScene::GetPositionBag;

void RewardAnimationScene::OnAwake() {
    iconTemplate->SetActive(false);
    for (const auto& effect : vfxIcon->Children()) {
        // Effects stay hidden until Land shows them. They are filed by node name, and Run looks
        // them up by item id, so a child must be named exactly like the id it belongs to.
        effect->SetActive(false);
        dicVfxIcon[effect->Name()] = effect;
    }
}

void RewardAnimationScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // Drawn before Run starts, because Run receives a copy and later compares it with this member.
    session = NewSessionKey();
    PlayUiSound(UiClipId::UI_collect_ItemReward);
    auto flight = std::dynamic_pointer_cast<RewardAnimationSceneData>(data);
    // Data of another kind, or none, becomes an empty list of rewards: nothing flies, but the
    // sounds play and the scene still closes after its delay.
    if (!flight) flight = std::make_shared<RewardAnimationSceneData>();
    StartRoutine(Run(std::move(flight), session));
    IsAsyncComplete = true;
}

void RewardAnimationScene::OnHidden() {
    Controller::OnHidden();
    // Pool icons are switched off rather than destroyed, which makes them free for TakeIcon at the
    // next opening.
    for (const auto& icon : currencies) {
        Engine::KillTweensOf(*icon);
        icon->SetActive(false);
    }
    for (Engine::Node* node : {&*bag, &*mazePosition, &*hero, &*heroMaze}) {
        Engine::KillTweensOf(*node);
        node->SetActive(false);
    }
    inFlight = 0;
}

// Uses the same centre rule as ItemAnimationReward, so the fallback point and the registered
// points can be swapped freely.
glm::vec3 RewardAnimationScene::CanvasPositionOf(Engine::Node& node) const {
    const auto rect = node.Get<Engine::RectTransform>();
    if (!rect) return node.WorldPosition();
    const Engine::Rect& at = rect->WorldRect();
    return {at.x + at.width / 2, at.y + at.height / 2, 0};
}

void RewardAnimationScene::PlaceAt(Engine::Node& node, glm::vec3 canvasPoint) {
    auto rect = node.Get<Engine::RectTransform>();
    auto parent = container->Get<Engine::RectTransform>();
    if (!rect || !parent) return;
    // With both anchors in the parent's corner and the pivot in the middle, the anchored position
    // is the distance from that corner to the node's centre, in the parent's own units. Canvas x
    // 500 in an area that starts at 100 with scale 2 gives (500 - 100) / 2 = 200.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    const glm::vec2 scale = parent->WorldScale();
    const Engine::Rect& area = parent->WorldRect();
    // The lower bound keeps a parent scaled to zero from causing a division by zero.
    rect->SetAnchoredPosition({(canvasPoint.x - area.x) / std::max(scale.x, 1e-6f),
                               (canvasPoint.y - area.y) / std::max(scale.y, 1e-6f)});
}

// The first match wins, in the order hero, equipment, frame, artifact, item. The id of an owned
// card is first turned into its hero or equipment id; if that has no config row, the search goes
// on with the next kind.
const Engine::Sprite* RewardAnimationScene::GetIcon(const std::string& id) {
    IconManager* icons = IconManager::TryInstance();
    if (!icons) return nullptr;
    if (const auto* card = OwnedHeroCard(id))
        if (const auto* row = WidgetData::FindHero(card->characterId))
            return icons->GetCharacterIcon(row->followerId);
    if (const auto* row = WidgetData::FindHero(id)) return icons->GetCharacterIcon(row->followerId);
    if (const auto* card = OwnedEquipmentCard(id))
        if (const auto* row = WidgetData::FindEquipment(card->equipmentId))
            return icons->GetItemIcon(row->itemIcon);
    if (const auto* row = WidgetData::FindEquipment(id)) return icons->GetItemIcon(row->itemIcon);
    if (WidgetData::FindFrame(id)) return icons->GetFrameIcon(id);
    if (WidgetData::FindArtifact(id)) return icons->GetItemIcon(id);
    if (const auto* row = WidgetData::FindItem(id)) {
        const bool consumable = row->typeItem == ItemType::Consumable ||
                                row->typeItem == ItemType::ShardConsumable ||
                                row->typeItem == ItemType::ResourceItem;
        // A consumable that grants a unique hero card shows the hero named in its rewardDetail
        // instead of an item picture.
        if (consumable)
            if (const auto* use = WidgetData::FindConsumable(id);
                use && use->typeConsumableItem == ConsumableItemType::UniqueHeroCard)
                return icons->GetCharacterIcon(use->rewardDetail);
        return icons->GetItemIcon(row->itemId);
    }
    Engine::LogError(Engine::LogChannel::Ui, "Item Invalid => {}", id);
    return nullptr;
}

// Hands out the first inactive icon, or a new copy of the template when all are in use. The caller
// must activate it before the next call, or the same icon is handed out twice.
std::shared_ptr<Engine::Node> RewardAnimationScene::TakeIcon() {
    for (const auto& icon : currencies)
        if (!icon->ActiveSelf()) return icon;
    auto icon = Engine::Instantiate(iconTemplate.Ptr(), container.Ptr());
    currencies.push_back(icon);
    return icon;
}

Engine::Task<> RewardAnimationScene::Run(std::shared_ptr<RewardAnimationSceneData> data,
                                         std::string key) {
    // Just opened, the screen has not been laid out yet: places are taken in its real area.
    if (auto* ui = Engine::UiSystem::TryCurrent()) ui->ForceLayout(*GetNode());
    // ZoomObject leaves its target at scale 0, so a bag used in an earlier run has to be restored
    // first.
    bag->SetLocalScale(glm::vec3(1));
    if (GetPositionBag)
        if (const auto at = GetPositionBag()) PlaceAt(*bag, *at);
    // Taken after the bag has been moved, so that flights without a target aim at its new place.
    const glm::vec3 fallback =
        data->moveTomaze ? CanvasPositionOf(*mazePosition) : CanvasPositionOf(*bag);

    // Which rewards fly, and what each shows.
    std::vector<PrepareAnimationData> prepared;
    for (const auto& [id, start] : data->dicsItemPositions) {
        const ItemConfig* item = WidgetData::FindItem(id);
        // An item without an animationPosition does not fly. An id that is no item at all goes on,
        // with isItem false.
        if (item && item->animationPosition.empty()) continue;
        std::string animated = id;
        // Targets are looked up by hero id, not by the id of the single owned card.
        if (const auto* card = OwnedHeroCard(id)) animated = card->characterId;
        prepared.push_back({animated, start, item != nullptr});
    }

    // Where each lands.
    std::vector<AnimationData> flights;
    auto* registry = RewardAnimationSingletonIngameHandle::TryInstance();
    for (const PrepareAnimationData& reward : prepared) {
        // Starts out as a bag flight; an active target in the registry then replaces the landing
        // point.
        AnimationData flight{reward.startPosition, fallback, reward.Itemid, true, reward.isItem};
        glm::vec3 end;
        if (registry && registry->TryGetPosition(reward.Itemid, end)) {
            flight.endPosition = end;
            flight.isBag = false;
        }
        flights.push_back(flight);
    }

    bool bagShown = false;
    for (const AnimationData& flight : flights) {
        const Engine::Sprite* picture = GetIcon(flight.itemId);
        std::shared_ptr<Engine::Node> target;
        std::string effect;
        if (flight.isBag) {
            target = data->moveTomaze ? mazePosition.Ptr() : bag.Ptr();
            // Bag flights share one target, so only the first of them shows it and starts the
            // fade.
            if (!bagShown) {
                bagShown = true;
                target->SetActive(true);
                target->SetLocalScale(glm::vec3(1));
                if (auto image = target->Get<Engine::UiImage>()) {
                    image->colour.a = 0;
                    Engine::FadeTo(*image, 1, kBagFadeSeconds);
                }
            }
        } else {
            // The picture at the landing point is a pool icon as well. It is activated before Fly
            // runs, so TakeIcon cannot hand it out again as a flying one.
            target = TakeIcon();
            PlaceAt(*target, flight.endPosition);
            target->SetLocalScale(glm::vec3(1));
            target->SetActive(true);
            if (auto image = target->Get<Engine::UiImage>()) {
                image->colour.a = 1;
                if (flight.isItem) {
                    if (picture) image->SetSprite(*picture);
                } else {
                    const auto& placeholder = data->moveTomaze ? heroMaze : hero;
                    if (auto shown = placeholder->Get<Engine::UiImage>();
                        shown && shown->GetSprite())
                        image->SetSprite(*shown->GetSprite());
                }
            }
            if (dicVfxIcon.contains(flight.itemId)) effect = flight.itemId;
        }
        // Two items and one hero make 5 + 5 + 1 = 11 flying icons.
        const int count = flight.isItem ? kIconsPerItem : 1;
        for (int i = 0; i < count; ++i)
            Fly(flight.startPosition, flight.endPosition, picture, target, effect);
    }

    PlayUiSound(UiClipId::UI_collectItem_Bag);
    co_await Engine::Delay(kCloseAfterMs);
    // If the scene was opened again or held still during the wait, the keys differ and this older
    // run leaves it open.
    if (session == key) SceneManager::Instance().CloseToolTip(kScene);
}

void RewardAnimationScene::HoldStill() {
    // A newer session key leaves the closing to a run that never comes.
    session = NewSessionKey();
    for (const auto& icon : currencies) {
        // The jump runs on the RectTransform and the bag's fade on the UiImage, so those are
        // stopped along with the tweens of the nodes themselves.
        if (auto rect = icon->Get<Engine::RectTransform>()) Engine::KillTweensOf(*rect);
        Engine::KillTweensOf(*icon);
    }
    for (Engine::Node* node : {&*bag, &*mazePosition, &*hero, &*heroMaze}) {
        Engine::KillTweensOf(*node);
        if (auto image = node->Get<Engine::UiImage>()) Engine::KillTweensOf(*image);
    }
}

void RewardAnimationScene::Fly(glm::vec3 start, glm::vec3 end, const Engine::Sprite* picture,
                               std::shared_ptr<Engine::Node> target, std::string effect) {
    auto icon = TakeIcon();
    PlaceAt(*icon, start);
    icon->SetLocalScale(glm::vec3(1));
    auto image = icon->Get<Engine::UiImage>();
    if (image) {
        if (picture) image->SetSprite(*picture);
        // Transparent until OnStart, so the icon is not seen sitting at its start while its delay
        // runs.
        image->colour.a = 0;
    }
    icon->SetActive(true);
    ++inFlight;

    std::uniform_real_distribution<double> delays(0, kMaxDelaySeconds);
    const double delay = delays(Utilities::SharedRandom());
    auto rect = icon->Get<Engine::RectTransform>();
    auto parent = container->Get<Engine::RectTransform>();
    const glm::vec2 scale = parent ? parent->WorldScale() : glm::vec2(1);
    const Engine::Rect area = parent ? parent->WorldRect() : Engine::Rect{};
    // The same conversion as in PlaceAt, done once at launch: a target that moves afterwards is
    // not followed.
    const glm::vec2 landing{(end.x - area.x) / std::max(scale.x, 1e-6f),
                            (end.y - area.y) / std::max(scale.y, 1e-6f)};

    Engine::JumpAnchored(*rect, landing, kJumpHeight, 1, kFlightSeconds)
        .SetEase(Engine::Ease::InSine)
        .SetDelay(delay)
        .OnStart([image] {
            if (image) image->colour.a = 1;
        })
        .OnComplete([this, icon, target, effect, end] {
            // The captured shared pointers keep the icon and its target alive until the landing.
            // Only then does the icon go back to the pool.
            Land(target, effect, end);
            icon->SetActive(false);
            --inFlight;
        });
}

// Bag flights pass an empty effect, so for them only the target pops.
void RewardAnimationScene::Land(std::shared_ptr<Engine::Node> target, const std::string& effect,
                                glm::vec3 at) {
    if (target) ZoomObject(*target);
    if (effect.empty()) return;
    const auto found = dicVfxIcon.find(effect);
    if (found == dicVfxIcon.end()) return;
    Engine::Node& vfx = *found->second;
    PlaceAt(vfx, at);
    vfx.SetActive(true);
    ZoomObject(vfx);
}

void RewardAnimationScene::ZoomObject(Engine::Node& target) {
    Engine::KillTweensOf(target);
    // Read before the scale is reset, because it sets the time of the rise: from 1 it takes (1.5 -
    // 1) / 10 = 0.05 s, from 0 it takes 0.15 s. Several icons can land on one target, and each
    // landing cuts off the pop before it and starts anew.
    const float current = target.LocalScale().x;
    target.SetLocalScale(glm::vec3(0));
    Engine::Sequence pop;
    pop.Append(Engine::ScaleTo(target, kPopScale, std::max(0.0f, (kPopScale - current) / 10)));
    // The pop ends at scale 0: the target disappears though its node stays active, and whoever
    // uses it next must set the scale back to 1.
    pop.Append(Engine::ScaleTo(target, 0.0f, 0.3).SetEase(Engine::Ease::InQuint));
}

}  // namespace Velkar
