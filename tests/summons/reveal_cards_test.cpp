// The reveal's cards: how each rarity turns and sounds, the delayed name, the new-legend mark,
// the single-card deal and the box that a four-star hero drops.

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/state/game_data.h"
#include "engine/render/gl/window.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/ui_image.h"
#include "heroes/skills/popup_skill_tool_tip.h"
#include "heroes/stand/hero_stand.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "summons/reveal/gacha_cinematic.h"
#include "summons/reveal/gacha_cinematic_card.h"
#include "tests/support/game_fixture.h"
#include "widgets/prices/currency_widgets.h"

namespace Velkar::Testing {
namespace {

// FlipLookOf and BorderOf are static lookups, so plain TEST is enough and no game is started.
TEST(RevealCardLook, EachRarityHasItsEffectTriggerAndSound) {
    using E = CardFlipLook::Effect;
    struct Case {
        RarityCharacter rarity;
        E effect;
        std::string_view trigger;
        std::optional<UiClipId> sound;
    };
    // Legendary has no effect but still has a trigger and a sound, so E::None must not be read as
    // "nothing to play". The last three rarities have none of the three, given as an empty trigger
    // and nullopt.
    const Case cases[] = {
        {RarityCharacter::Legendary, E::None, "TriggerLegendCard", UiClipId::gacha_elite_card},
        {RarityCharacter::Elite, E::Elite, "TriggerCardFlip", UiClipId::gacha_rare_card},
        {RarityCharacter::Common, E::Common, "TriggerCardFlip", UiClipId::gacha_commom_card},
        {RarityCharacter::Rare, E::None, "", std::nullopt},
        {RarityCharacter::EliteP, E::None, "", std::nullopt},
        {RarityCharacter::Mythic, E::None, "", std::nullopt},
    };
    for (const Case& c : cases) {
        const CardFlipLook look = FlipLookOf(c.rarity);
        EXPECT_EQ(look.effect, c.effect) << static_cast<int>(c.rarity);
        EXPECT_EQ(look.trigger, c.trigger) << static_cast<int>(c.rarity);
        EXPECT_EQ(look.sound, c.sound) << static_cast<int>(c.rarity);
    }
    EXPECT_EQ(GachaCinamatic::BorderOf(RarityCharacter::Legendary), "rarityLegendary");
    EXPECT_EQ(GachaCinamatic::BorderOf(RarityCharacter::Elite), "rarityEpic");
    // The frame is matched on the exact rarity: LegendaryP does not share Legendary's frame but
    // falls back to the common one.
    EXPECT_EQ(GachaCinamatic::BorderOf(RarityCharacter::LegendaryP), "rarityCommon");
}

// The uv holds left, top, right and bottom with v running down, and the result is width, height,
// left and bottom with v running up. Here that is 0.75 - 0.25 = 0.5, 0.875 - 0.5 = 0.375, 0.25 as
// it stands, and 1 - 0.875 = 0.125.
TEST(RevealCardLook, APictureIsPlacedOnTheFaceByItsPartOfTheTexture) {
    Engine::Sprite part;
    part.uv = {0.25f, 0.5f, 0.75f, 0.875f};
    const glm::vec4 placed = GachaCinematicCard::CharacterSpriteData(&part);
    EXPECT_FLOAT_EQ(placed.x, 0.5f);    // width
    EXPECT_FLOAT_EQ(placed.y, 0.375f);  // height
    EXPECT_FLOAT_EQ(placed.z, 0.25f);   // left edge
    EXPECT_FLOAT_EQ(placed.w, 0.125f);  // bottom edge, measured up
    // Without a sprite the placement is scale 1 and offset 0, which is the whole texture.
    EXPECT_EQ(GachaCinematicCard::CharacterSpriteData(nullptr), glm::vec4(1, 1, 0, 0));
}

class RevealCards : public GameFixture {
protected:
    // Opens the reveal over a started game and returns the live scene, so the reference holds only
    // while that scene exists. With detailOnly the hero view comes up without a card being tapped.
    // The wait uses EXPECT because GoogleTest's ASSERT macros return no value and cannot stand in
    // a function that returns one.
    GachaCinamatic& Reveal(std::vector<GachaCinamatic::GachaDetail> heroes,
                           bool detailOnly = false) {
        UseSave("veteran");
        Start();
        EXPECT_TRUE(RunUntil([this] {
            // Polling starts before the manager need exist, hence TryInstance and the null check.
            // The reveal is requested only when no shield is up and the loading scene is gone.
            auto* manager = SceneManager::TryInstance();
            return manager != nullptr && !manager->ActiveShield() &&
                   !Client().Scenes().IsLoaded("s_loading");
        }));
        auto data = std::make_shared<GachaCinamatic::GachaSummonData>();
        data->ListCharacter = std::move(heroes);
        data->isShowDetailOnly = detailOnly;
        // The view opens asynchronously, so Instance() may be dereferenced only after the wait
        // that follows.
        SceneManager::Instance().AsyncView(std::string(GachaCinamatic::kScene), true, data);
        Wait("s_gacha_cinematic");
        return *GachaCinamatic::Instance();
    }

    // The currencies of the header, in order.
    static std::vector<std::string> Header(const GachaCinamatic& reveal) {
        std::vector<std::string> ids;
        for (const auto& view :
             reveal.GetNode()->FindDeep("currencyHeader")->GetAllInChildren<ItemView>())
            ids.push_back(view->ItemId());
        return ids;
    }

    // Reads the node's own flag and ignores hidden parents. The node must exist, since the result
    // of FindDeep is used unchecked.
    static bool Shown(const GachaCinematicCard& card, std::string_view node) {
        return card.GetNode()->FindDeep(node)->ActiveSelf();
    }
};

TEST_F(RevealCards, ACardTurnsOnceWithItsEffectAndShowsItsNameLater) {
    // Cards keep the order of this list, so "card1" is EH03 and cards[3] is LH11. The third value
    // of each entry tells whether the hero is new to the player.
    GachaCinamatic& reveal =
        Reveal({{"LB05", 4, true}, {"EH03", 3, true}, {"CH01", 1, false}, {"LH11", 5, false}});
    EXPECT_TRUE(reveal.HasLegendaryCard());
    // The state is settled before the box has dropped. Four heroes already take "card_show_10", so
    // the number in the name is not the count of cards.
    EXPECT_EQ(reveal.DealState(), "card_show_10");
    // The cards are read once the drop is over, with 200 ms to spare. The size is asserted next
    // because the indexing below relies on it.
    RunFor(GachaCinamatic::kBoxDropMs + 200);
    const auto& cards = reveal.Cards();
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_TRUE(cards[0]->IsNewCard());
    EXPECT_FALSE(cards[3]->IsNewCard());  // a legend the player had already
    EXPECT_TRUE(cards[3]->IsLegendaryCard());
    EXPECT_FALSE(cards[1]->IsNewCard());  // new, but only Elite

    Tap("card1");
    const GachaCinematicCard& elite = *cards[1];
    EXPECT_TRUE(elite.IsOpened());
    // An opened card refuses further taps, which is what keeps it from turning twice.
    EXPECT_FALSE(elite.TakesTaps());
    EXPECT_TRUE(elite.HasPlayedSound());
    EXPECT_TRUE(Shown(elite, "eliteCardEffect"));
    EXPECT_FALSE(Shown(elite, "commonCardEffect"));
    // The two waits bracket the name's delay: still hidden after 1800 ms, shown by 2000 ms.
    RunFor(1800);
    EXPECT_FALSE(Shown(elite, "nameText"));
    RunFor(200);
    EXPECT_TRUE(Shown(elite, "nameText"));
    EXPECT_TRUE(Shown(elite, "cardRenderer"));
    EXPECT_FALSE(Shown(elite, "cardMeshBack"));
    // A second turn of the same dressing plays no sound again.
    EXPECT_FALSE(cards[1]->ShowSound());

    // The owned legend is turned before the new one, so a hero view that appeared here could not
    // be put down to card0.
    Tap("card3");  // the legend already owned: no hero view, no effect object
    EXPECT_TRUE(cards[3]->IsOpened());
    EXPECT_FALSE(Shown(*cards[3], "legendCardEffect"));
    EXPECT_FALSE(Shown(*cards[3], "eliteCardEffect"));
    RunFor(3000);
    EXPECT_FALSE(reveal.HeroViewShown());
    // The new legend is shown whole once its turn has played.
    Tap("card0");
    RunFor(GachaCinamatic::kNewHeroMs + 100);
    EXPECT_TRUE(reveal.HeroViewShown());
    const auto stand = reveal.GetNode()->FindDeep("heroStand")->Get<HeroStand>();
    EXPECT_EQ(stand->ShownId(), "LB05") << "the new hero stands in 3D";
    // Without a drawing context no model is drawn: the race's emblem stands in for the hero.
    RunFor(1000);
    // The emblem is expected only in place of a model, so the missing model is asserted first.
    ASSERT_EQ(stand->Model(), nullptr);
    EXPECT_TRUE(reveal.EmblemShown());
}

TEST_F(RevealCards, TheEmblemGivesWayOnceTheHerosModelIsDrawn) {
    // SDL reads the driver when video starts, so it is set before the window opens. The final 0
    // keeps a driver the environment already names.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto window = Engine::Window::Open({.width = 256, .height = 256});
    // The context is made current before the reveal opens, and the window lives to the end of the
    // test, so the stand can draw its model.
    window->MakeCurrent();
    GachaCinamatic& reveal = Reveal({{"LH12", 4, true}}, true);
    ASSERT_TRUE(RunUntil([&reveal] { return reveal.HeroViewShown(); }));
    const auto stand = reveal.GetNode()->FindDeep("heroStand")->Get<HeroStand>();
    // The model is not there at once, so it is polled for; the reveal then gets 100 ms to take the
    // emblem away.
    ASSERT_TRUE(RunUntil([&stand] { return stand->Model() != nullptr; }));
    RunFor(100);
    EXPECT_FALSE(reveal.EmblemShown()) << "the emblem would show around the figure";
}

TEST_F(RevealCards, TheNewHerosSkillsOpenTheirTooltips) {
    GachaCinamatic& reveal = Reveal({{"LH12", 4, true}}, true);
    ASSERT_TRUE(RunUntil([&reveal] { return reveal.HeroViewShown(); }));
    Tap("btnPassiveSkill");
    Wait("s_popupSkillToolTip");
    // The cast gives null if some other screen is on top, and the assertion below stops the test
    // before tip is used.
    auto* tip = dynamic_cast<PopupSkillToolTip*>(SceneManager::Instance().Top());
    ASSERT_NE(tip, nullptr);
    // The expected name comes from the popup's own lookup, so the test does not depend on its
    // wording.
    EXPECT_EQ(tip->NameText(), PopupSkillToolTip::GetNameText("LH12", 1, true));
    EXPECT_TRUE(reveal.HeroViewShown()) << "the hero stays behind its tooltip";
}

// The hero view pictures the race, the reach and both skills; over the hero of a chest the header
// shows the summon scrolls and Heart Gems.
TEST_F(RevealCards, TheHeroViewPicturesRaceReachAndSkillsUnderTheSummonCurrencies) {
    GachaCinamatic& reveal = Reveal({{"LH12", 4, true}}, true);
    ASSERT_TRUE(RunUntil([&reveal] { return reveal.HeroViewShown(); }));
    const auto& row = *GameData::Config().FollowerCharacterRef.At("LH12");
    IconManager& icons = IconManager::Instance();
    // A missing node, or one hidden by itself or by a parent, counts as no picture and gives null.
    const auto picture = [&](std::string_view name) -> const Engine::Sprite* {
        const auto node = reveal.GetNode()->FindDeep(name);
        if (!node || !node->ActiveInHierarchy()) return nullptr;
        return node->Get<Engine::UiImage>()->GetSprite();
    };
    // A null icon would equal the null of a hidden picture, so the icon must be known to exist
    // before the two are compared.
    ASSERT_NE(icons.GetRaceIcon(row.race), nullptr);
    EXPECT_EQ(picture("imgHeroRace"), icons.GetRaceIcon(row.race));
    // A distanceAttack of exactly -1 selects the "Far" icon; every other value selects "Close".
    const char* reach = row.distanceAttack == -1 ? "Far" : "Close";
    ASSERT_NE(icons.GetItemIcon(reach), nullptr);
    EXPECT_EQ(picture("imgHeroClass"), icons.GetItemIcon(reach));
    ASSERT_NE(icons.GetActiveSkillIcon(row.skillId), nullptr);
    EXPECT_EQ(picture("imgActiveSkill"), icons.GetActiveSkillIcon(row.skillId));
    EXPECT_EQ(picture("imgPassiveSkill"), icons.GetActiveSkillIcon(row.passiveSkillId));
    EXPECT_EQ(Header(reveal), (std::vector<std::string>{"CUR12", "HG"}));
}

TEST_F(RevealCards, DealtCardsShowEverySummonCurrencyInTheHeader) {
    // Opened without detailOnly, the header is already complete before the box has dropped.
    GachaCinamatic& reveal = Reveal({{"CH01", 3, true}, {"EH03", 4, false}});
    EXPECT_EQ(Header(reveal), (std::vector<std::string>{"CUR4", "CUR13", "CUR12", "HG"}));
}

TEST_F(RevealCards, APictureDressingShowsOnlyTheEffectOfItsRarity) {
    GachaCinamatic& reveal = Reveal({{"CH01", 3, true}});
    RunFor(GachaCinamatic::kBoxDropMs + 200);
    ASSERT_EQ(reveal.Cards().size(), 1u);
    GachaCinematicCard& card = *reveal.Cards()[0];
    // The last argument sets the new mark, not the flag inside the detail: here the detail says
    // false and the card is new, and in the second call both are reversed. An Elite card can
    // therefore be marked here, although the dealt Elite hero was not.
    card.SetRenderTexture(nullptr, "rarityEpic", RarityCharacter::Elite, {"LB05", 6, false}, true);
    EXPECT_TRUE(card.IsNewCard());
    EXPECT_EQ(card.GachaDetail().CharacterId, "LB05");
    EXPECT_EQ(card.GachaDetail().Star, 6);
    EXPECT_EQ(card.SpriteData(), glm::vec4(1, 1, 0, 0));
    EXPECT_TRUE(Shown(card, "eliteCardEffect"));
    EXPECT_FALSE(Shown(card, "commonCardEffect"));
    EXPECT_FALSE(Shown(card, "legendCardEffect"));
    // Dressing the same card again must also switch off the previous rarity's effect. The legend's
    // effect comes on through this call, while a turned legend that was already owned leaves it
    // off.
    card.SetRenderTexture(nullptr, "rarityLegendary", RarityCharacter::Legendary, {"LB05", 6, true},
                          false);
    EXPECT_FALSE(card.IsNewCard());
    EXPECT_TRUE(Shown(card, "legendCardEffect"));
    EXPECT_FALSE(Shown(card, "eliteCardEffect"));
}

TEST_F(RevealCards, OneHeroIsDealtOnTheLargeCardFromTheCommonBox) {
    GachaCinamatic& reveal = Reveal({{"CH01", 3, true}});
    EXPECT_FALSE(reveal.HasLegendaryCard());
    EXPECT_EQ(reveal.DealState(), "card_show_1");
    RunFor(GachaCinamatic::kBoxDropMs + 200);
    ASSERT_EQ(reveal.Cards().size(), 1u);
    // A single hero uses a node of its own, "cardSummon1", rather than "card0", so taps must use
    // that name.
    EXPECT_EQ(reveal.Cards()[0]->GetNode()->Name(), "cardSummon1");
    EXPECT_FALSE(reveal.Cards()[0]->IsOpened());
    Tap("cardSummon1");
    EXPECT_TRUE(reveal.Cards()[0]->IsOpened());
    EXPECT_TRUE(Shown(*reveal.Cards()[0], "commonCardEffect"));
    EXPECT_TRUE(reveal.CanConfirm());
}

TEST_F(RevealCards, ARevealWithNoHeroOffersItsWayOutOnceTheBoxHasDropped) {
    GachaCinamatic& reveal = Reveal({});
    // With no cards left to turn, the drop alone holds back the way out.
    EXPECT_FALSE(reveal.CanConfirm());
    RunFor(GachaCinamatic::kBoxDropMs + 200);
    EXPECT_TRUE(reveal.Cards().empty());
    ASSERT_TRUE(reveal.CanConfirm());
    Tap("btnConfirm");
    // Closing takes time, and afterwards there may be no top screen at all, so null also counts as
    // having left.
    EXPECT_TRUE(RunUntil([] {
        const Controller* top = SceneManager::Instance().Top();
        return !top || top->SceneName() != GachaCinamatic::kScene;
    }));
}

TEST_F(RevealCards, AViewThatCoversTheRevealLeavesItToGoOnWhenItIsShownAgain) {
    // A full-screen view over the reveal hides it and stops its routines, once while the box
    // drops and once when the cards are dealt; each time it must take taps again after.
    GachaCinamatic& reveal = Reveal({{"CH01", 1, false}, {"EH03", 3, false}});
    const auto cover = [this, &reveal] {
        SceneManager::Instance().AsyncView("s_profile", true, nullptr);
        Wait("s_profile");
        // The reveal stays covered for a whole drop's length, so a drop that needed no visible
        // scene would have ended by now.
        RunFor(GachaCinamatic::kBoxDropMs);
        EXPECT_FALSE(reveal.GetNode()->ActiveInHierarchy()) << "the profile hides the reveal";
        SceneManager::Instance().Close("s_profile");
        RunFor(500);
        EXPECT_TRUE(reveal.GetNode()->ActiveInHierarchy());
    };
    RunFor(1000);
    cover();
    // A full drop's time is allowed again, which is enough whether the drop resumes or starts
    // over.
    RunFor(GachaCinamatic::kBoxDropMs + 200);
    EXPECT_FALSE(Client().Scenes().FindDeep("boxStage")->ActiveInHierarchy())
        << "the box has dropped";
    Tap("card0");
    EXPECT_TRUE(reveal.Cards()[0]->IsOpened());
    cover();
    Tap("card1");
    EXPECT_TRUE(reveal.Cards()[1]->IsOpened());
    // Confirming is possible once both cards are open, so card0, turned before the second cover,
    // still counts.
    EXPECT_TRUE(reveal.CanConfirm());
}

}  // namespace
}  // namespace Velkar::Testing
