// Name patterns of icons, the portrait cut from a card, and the frame arrays' slots.
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/text/letter_case.h"
#include "screens/icons/frame_border_manager.h"
#include "screens/icons/icon_manager.h"

namespace Velkar::Testing {
namespace {

// PortraitUv takes the card's uv rectangle, its size in pixels and the texture's size. In all
// three cases the expected top equals the card's height minus 256, so 306 gives 50 at either width
// and 256 gives 0.
TEST(IconNames, PortraitIsTheSquareAtTheTopOfTheCard) {
    // uv in a 512 x 612 texture: a card at pixel (0, 0) from the top-left.
    const glm::vec2 texture{512, 612};
    struct Case {
        glm::vec2 size;
        float top;  // expected pixel row of the square's top, from the texture's top
    };
    for (const Case c : {Case{{256, 306}, 50}, Case{{200, 306}, 50}, Case{{256, 256}, 0}}) {
        SCOPED_TRACE(c.size.x);
        // The rectangle holds left, top, right and bottom as fractions of the texture. The 256 x
        // 306 card becomes (0, 0, 0.5, 0.5), since 256 / 512 and 306 / 612 are both one half.
        const glm::vec4 card{0, 0, c.size.x / texture.x, c.size.y / texture.y};
        const glm::vec4 uv = PortraitUv(card, c.size, texture);
        EXPECT_FLOAT_EQ(uv.y * texture.y, c.top);
        // Square in pixels, not in uv: the texture is not square, so the two uv spans differ while
        // height times 612 must give back the card's width.
        EXPECT_FLOAT_EQ((uv.w - uv.y) * texture.y, c.size.x) << "square";
        EXPECT_FLOAT_EQ(uv.z, card.z);
    }
    // The bottom-up form: a 200 x 306 card at (0, 0) gives the square (0, 56, 200, 200).
    const glm::vec4 uv = PortraitUv({0, 0, 200 / 512.0f, 1}, {200, 306}, {512, 306});
    // The card fills the 306 pixel high texture. Its square runs from row 50 to row 250 from the
    // top, and 306 - 250 leaves the 56 rows below it.
    EXPECT_FLOAT_EQ(306 - uv.w * 306, 56);
}

TEST(IconNames, SkillsRacesAndLowerCase) {
    // The first and third ids lose the character after the dash, while "B12-3" keeps it, so a dash
    // alone does not shorten an id. "A123" has no dash and comes back whole.
    EXPECT_EQ(IconManager::ActiveSkillIconName("A12-3"), "A12-");
    EXPECT_EQ(IconManager::ActiveSkillIconName("B12-3"), "B12-3");
    EXPECT_EQ(IconManager::ActiveSkillIconName("LH01-A1"), "LH01-A");
    EXPECT_EQ(IconManager::ActiveSkillIconName("A123"), "A123");
    EXPECT_EQ(IconManager::RaceIconName(RaceCharacterType::Human), "Race_Human");
    EXPECT_EQ(Engine::ToLowerAscii("Leader"), "leader");
}

// Fills every array with pointers to the fixture's own sprites, so the pointer a getter returns
// can be turned back into a slot number.
class FrameSlots : public ::testing::Test {
public:
    FrameSlots() {
        std::array<FrameBorderManager::Sprites, FrameBorderManager::kArrayCount> arrays;
        for (int a = 0; a < FrameBorderManager::kArrayCount; ++a) {
            // Eleven slots, because the highest slot expected below is 10.
            for (int slot = 0; slot < 11; ++slot) arrays[a].push_back(&sprites[a][slot]);
        }
        frames = std::make_unique<FrameBorderManager>(std::move(arrays));
    }
    int SlotOf(FrameBorderManager::Array array, const Engine::Sprite* sprite) const {
        if (!sprite) return -1;
        // The distance from the start of the array's row is the slot, so the sprite must come from
        // the same array that the caller names.
        return int(sprite - &sprites[array][0]);
    }
    // Declared before the manager and so destroyed after it, as the manager is built from pointers
    // into these rows.
    Engine::Sprite sprites[FrameBorderManager::kArrayCount][11];
    std::unique_ptr<FrameBorderManager> frames;
};

TEST_F(FrameSlots, RaritiesStarsAndLevelsPickTheirSlots) {
    using F = FrameBorderManager;
    const F& f = *frames;
    EXPECT_EQ(SlotOf(F::equipmentBorderByRarity, f.GetSpriteEquipmentBorder(RarityEquipment::Epic)),
              3);
    EXPECT_EQ(
        SlotOf(F::equipmentBorderByRarity, f.GetSpriteEquipmentBorder(RarityEquipment::Elite)), 3);
    // A rarity without a border gives null instead of a slot, so users of the getter have to
    // expect it.
    EXPECT_EQ(f.GetSpriteEquipmentBorder(RarityEquipment::Tier1), nullptr);
    EXPECT_EQ(SlotOf(F::characterBackgroundByStar, f.GetSpriteCharacterBackground(12)), 10);
    EXPECT_EQ(SlotOf(F::characterBackgroundByStar, f.GetSpriteCharacterBackground(3)), 2);
    EXPECT_EQ(SlotOf(F::characterBorderByStar, f.GetSpriteCharacterBorder(0)), 0);
    // A star count past the slots falls back to the first one here; it is not held at the last.
    EXPECT_EQ(SlotOf(F::characterBorderByStar, f.GetSpriteCharacterBorder(40)), 0);
    // The overload by rarity reads the same array as the one by stars.
    EXPECT_EQ(SlotOf(F::characterBorderByStar, f.GetSpriteCharacterBorder(RarityCharacter::Mythic)),
              7);
    // Level 40 is the last to get slot 2; one level higher drops to slot 0.
    EXPECT_EQ(SlotOf(F::signatureBorder, f.GetSignatureBorderByLevel(41)), 0);
    EXPECT_EQ(SlotOf(F::signatureBorder, f.GetSignatureBorderByLevel(40)), 2);
    EXPECT_EQ(SlotOf(F::signatureBorder, f.GetSignatureBorderByLevel(15)), 1);
    EXPECT_EQ(
        SlotOf(F::characterTagBgByRace, f.GetSpriteCharacterTagBg(RaceCharacterType::Machine)), 2);
    EXPECT_EQ(f.GetSpriteCharacterTagBg(RaceCharacterType::Unknown), nullptr);
    EXPECT_EQ(SlotOf(F::equipmentBorderV2, f.GetEquipmentBorderV2(RarityEquipmentV2::Tier3)), 9);
    EXPECT_EQ(SlotOf(F::equipmentBorderV2, f.GetEquipmentBorderV2(RarityEquipmentV2::Artifact)),
              10);
    EXPECT_EQ(SlotOf(F::equipmentBackgroundV2,
                     f.GetEquipmentBackgroundV2(RarityEquipmentV2::LegendaryPlus)),
              4);
    EXPECT_EQ(
        SlotOf(F::itemTagByConsumableType, f.GetSpriteItemTag(ConsumableItemType::HeroRandomTable)),
        0);
    EXPECT_EQ(f.GetSpriteItemTag(ConsumableItemType::Material), nullptr);
    EXPECT_EQ(SlotOf(F::itemBorderRaceByRarity, f.GetBoderWithRaceByRarity(RarityItem::Red)), 2);
    EXPECT_EQ(SlotOf(F::equipmentTagIconByType, f.GetSpriteEquipmentTagIcon(EquipType::Armor)), 1);
}

}  // namespace
}  // namespace Velkar::Testing
