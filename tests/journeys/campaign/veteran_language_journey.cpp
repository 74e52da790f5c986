// The veteran switches the game to French in the settings; every name on the settings screen
// still fits its button, and the camp's screens the veteran goes through read in French too.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include <boost/json.hpp>

#include "app/install.h"
#include "boot/dev/gm_tools.h"
#include "campaign/grand/grand_util.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "maze/board/hex_pathfinder.h"
#include "maze/panels/maze_infor.h"
#include "maze/panels/maze_views.h"
#include "maze/screen/acamaze_scene.h"
#include "records/maze/maze_wire.h"
#include "tests/journeys/veteran_fixture.h"
#include "tests/support/drawn_rects.h"
#include "tests/support/left_column.h"

namespace Velkar::Testing {
namespace {

// The texts of a loaded scene that run out of their boxes.
std::vector<std::string> Overflowing(Game& client, std::string_view sceneName) {
    std::vector<std::string> found;
    for (const auto& scene : client.Scenes().Scenes()) {
        if (!scene->Root() || scene->Name() != sceneName) continue;
        scene->Root()->Visit(false, [&](const Engine::Node& node) {
            const auto label = node.Get<Engine::Label>();
            if (label && label->Overflows()) found.push_back(label->Text());
            return true;
        });
    }
    return found;
}

// Every text the drawn tree shows, as the player reads it.
std::set<std::string> ShownTexts(const std::string& tree) {
    std::set<std::string> texts;
    static const std::regex text(R"re(\] "(.*)"$)re");
    std::istringstream lines(tree);
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        if (std::regex_search(line, found, text)) texts.insert(found[1]);
    }
    return texts;
}

// The shipped texts of a folder of key-to-text files.
std::map<std::string, std::string> TextsOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream whole;
        whole << in.rdbuf();
        const boost::json::value root = boost::json::parse(whole.str());
        for (const auto& [key, text] : root.as_object()) {
            if (text.is_string()) texts[std::string(key)] = std::string(text.get_string());
        }
    }
    return texts;
}

// The English texts that read otherwise in French: one of them shown whole on a French screen is
// a label that did not follow the language.
std::set<std::string> EnglishOnlyTexts() {
    const std::filesystem::path assets = FindInstall().assets;
    const auto english = TextsOf(assets / "text");
    const auto french = TextsOf(assets / "languages");
    std::set<std::string> frenchTexts;
    for (const auto& [key, text] : french) frenchTexts.insert(text);
    std::set<std::string> englishOnly;
    for (const auto& [key, text] : english) {
        if (french.contains(key) && !frenchTexts.contains(text)) englishOnly.insert(text);
    }
    return englishOnly;
}

// Where a one-line label's text is drawn across the screen: its left and right ends, in the
// screen's design units.
std::pair<float, float> DrawnTextSpan(const Engine::Label& label) {
    const Engine::TextLayout& text = label.Layout();
    const Engine::Rect box = DrawnRect(*label.GetNode());
    if (text.glyphs.empty()) return {box.x, box.x};
    const float scale = box.width / label.GetNode()->Get<Engine::RectTransform>()->Size().x;
    const float left = box.x + text.glyphs.front().pen.x * scale;
    return {left, left + text.size.x * scale};
}

class FrenchVeteran : public VeteranJourney {
protected:
    void SwitchToFrench() {
        StartAtHome("veteran");
        TapShown("avatarButton");
        WaitShown("s_profile");
        TapShown("settingButton");
        WaitShown("s_setting");
        TapShown("languageButton");
        WaitShown("s_popupLanguage");
        TapShown("language14");
        TapShown("confirmButton");
        WaitShown("s_setting");
        Client().Ui().UpdateLayout();
    }
    // From home, the tab of that button ("tabBase"), laid out.
    void OpenTab(std::string_view button, std::string_view scene) {
        TapShown(button);
        WaitShown(scene);
        RunFor(500);
        Client().Ui().UpdateLayout();
    }
    // From home, the wall of honour by the base tab, laid out.
    void OpenWallOfHonour() {
        OpenTab("tabBase", "s_base_menu");
        TapShown("btnHallOfFame");
        WaitShown("s_wallOfHonor");
        RunFor(500);
        Client().Ui().UpdateLayout();
    }
    // Each of `names` is drawn, every name of `sizes` at the size of the first, and no text of
    // `scene` overflows.
    void ExpectOneSize(const std::map<std::string, float>& sizes,
                       const std::vector<std::string>& names, std::string_view scene) {
        for (const std::string& name : names)
            ASSERT_TRUE(sizes.contains(name)) << scene << " lacks " << name;
        for (const auto& [name, size] : sizes) EXPECT_EQ(size, sizes.at(names.front())) << name;
        EXPECT_EQ(Overflowing(Client(), scene), std::vector<std::string>{});
    }
};

TEST_F(FrenchVeteran, TheSettingsButtonsFitTheirFrenchNames) {
    SwitchToFrench();
    ASSERT_NE(Tree().find("Supprimer le compte"), std::string::npos) << "the screen is in French";
    EXPECT_EQ(Overflowing(Client(), "s_setting"), std::vector<std::string>{});
}

// The type size each name under a side column's button is drawn at, by the name.
std::map<std::string, float> SideColumnNameSizes(Game& client) {
    std::map<std::string, float> sizes;
    for (const char* column : {"parrentDropdownLeft", "parrentDropdown"}) {
        const auto root = client.Scenes().FindDeep(column);
        if (!root) continue;
        root->Visit(false, [&](const Engine::Node& node) {
            const auto label = node.Get<Engine::Label>();
            // The name is the lower line of its button; the picture above is a glyph.
            if (label && node.ActiveInHierarchy() && node.Parent() &&
                node.Parent()->Get<Engine::Button>() && label->Style().size < 40)
                sizes[label->Text()] = label->Layout().fontSize;
            return true;
        });
    }
    return sizes;
}

// A French name under a side column's button is drawn as large as its neighbours, however long
// the word, and the events and rewards buttons are named as the screens they open.
TEST_F(FrenchVeteran, TheSideColumnsNamesAreDrawnAtOneSize) {
    SwitchToFrench();
    Back();
    WaitShown("s_profile");
    Back();
    ReachHome();
    Client().Ui().UpdateLayout();
    const auto sizes = SideColumnNameSizes(Client());
    for (const char* name : {"Événements", "Boutique", "Cadeau", "Pass", "Semaine", "Récompenses",
                             "VIP", "Quêtes", "Sac", "Courrier", "Amis", "Élevage"}) {
        ASSERT_TRUE(sizes.contains(name)) << "the columns lack " << name;
    }
    const float neighbours = sizes.at("Sac");
    for (const auto& [name, size] : sizes) EXPECT_EQ(size, neighbours) << name;
    // The longest names keep clear of the screen's edges, as the shorter ones do.
    constexpr float kEdgeMargin = 16;
    const Engine::Rect screen = DrawnRect(*Client().Scenes().FindDeep("popupLeftRoot")->Parent());
    for (const char* column : {"parrentDropdownLeft", "parrentDropdown"}) {
        Client().Scenes().FindDeep(column)->Visit(false, [&](const Engine::Node& node) {
            const auto label = node.Get<Engine::Label>();
            if (label && node.ActiveInHierarchy() && sizes.contains(label->Text())) {
                const auto [left, right] = DrawnTextSpan(*label);
                EXPECT_GE(left, screen.x + kEdgeMargin) << label->Text();
                EXPECT_LE(right, screen.Right() - kEdgeMargin) << label->Text();
            }
            return true;
        });
    }
}

// The type size each title (a subheading) shown under `root` is drawn at, by the title.
std::map<std::string, float> TitleSizes(const Engine::Node& root) {
    std::map<std::string, float> sizes;
    root.Visit(false, [&](const Engine::Node& node) {
        const auto label = node.Get<Engine::Label>();
        if (label && node.ActiveInHierarchy() && label->StyleName() == "subheading")
            sizes[label->Text()] = label->Layout().fontSize;
        return true;
    });
    return sizes;
}

// The type size each card title of the base screen is drawn at, by the title.
std::map<std::string, float> BaseCardTitleSizes(Game& client) {
    const auto cards = client.Scenes().FindDeep("scrollRect");
    return cards ? TitleSizes(*cards) : std::map<std::string, float>{};
}

// Every card of the base names its feature as large as its neighbours, in English and in French,
// however long the name: the long ones take two lines rather than smaller type.
TEST_F(FrenchVeteran, TheBaseCardsTitlesAreDrawnAtOneSize) {
    const auto expectOneSize = [this](const std::vector<std::string>& titles) {
        OpenTab("tabBase", "s_base_menu");
        ExpectOneSize(BaseCardTitleSizes(Client()), titles, "s_base_menu");
    };
    StartAtHome("veteran");
    expectOneSize({"Guild", "Summon Hall", "Spirit Lodge", "Wall of Honour", "Community House"});
    TapShown("tabHome");
    ReachHome();
    ChooseLanguageFromHome("language14");
    expectOneSize(
        {"Guilde", "Salle d’invocation", "Loge des esprits", "Mur d’honneur", "Maison commune"});
}

// The type size each card title of the battle tab is drawn at, by the title.
std::map<std::string, float> ModeCardTitleSizes(Game& client) {
    for (const auto& scene : client.Scenes().Scenes()) {
        if (scene->Root() && scene->Name() == "s_mode_menu") return TitleSizes(*scene->Root());
    }
    return {};
}

// Every card of the battle tab names its mode as large as its neighbours, in English and in
// French: a long name takes two lines rather than smaller type.
TEST_F(FrenchVeteran, TheBattleModesTitlesAreDrawnAtOneSize) {
    const auto expectOneSize = [this](const std::vector<std::string>& titles) {
        OpenTab("tabMode", "s_mode_menu");
        ExpectOneSize(ModeCardTitleSizes(Client()), titles, "s_mode_menu");
        TapShown("tabHome");
        ReachHome();
    };
    StartAtHome("veteran");
    expectOneSize({"Arena", "Towers", "Grand Adventures", "New mode soon"});
    ChooseLanguageFromHome("language14");
    expectOneSize({"Arène", "Grandes aventures", "Nouveau mode bientôt"});
}

// The type size each column title of the wall of honour is drawn at, by the title.
std::map<std::string, float> WallTitleSizes(Game& client) {
    std::map<std::string, float> sizes;
    for (const auto& scene : client.Scenes().Scenes()) {
        if (scene->Root() && scene->Name() == "s_wallOfHonor")
            sizes.merge(TitleSizes(*scene->Root()));
    }
    return sizes;
}

// The wall of honour names its ladders and towers as large as one another, in English and in
// French: a long tower name takes a second line rather than smaller type.
TEST_F(FrenchVeteran, TheWallOfHonoursTowersAreNamedAtOneSize) {
    const auto expectOneSize = [this](const std::vector<std::string>& titles) {
        OpenWallOfHonour();
        ExpectOneSize(WallTitleSizes(Client()), titles, "s_wallOfHonor");
        Back();
        WaitShown("s_base_menu");
        TapShown("tabHome");
        ReachHome();
    };
    StartAtHome("veteran");
    expectOneSize(
        {"Campaign", "Tower of Trials", "Tower of Crowns", "Tower of Fangs", "Tower of Gears"});
    ChooseLanguageFromHome("language14");
    expectOneSize({"Campagne", "Tour des épreuves", "Tour des couronnes", "Tour des crocs",
                   "Tour des rouages"});
}

// The type size each leader's name on the wall of honour is drawn at, by the name and ladder.
std::map<std::string, float> WallLeaderSizes(Game& client) {
    std::map<std::string, float> sizes;
    for (const auto& scene : client.Scenes().Scenes()) {
        if (!scene->Root() || scene->Name() != "s_wallOfHonor") continue;
        scene->Root()->Visit(false, [&](const Engine::Node& node) {
            const auto label = node.Get<Engine::Label>();
            if (label && node.ActiveInHierarchy() && node.Name() == "nickNameText") {
                const Engine::Node* block = node.Parent() ? node.Parent()->Parent() : nullptr;
                sizes[label->Text() + " on " + (block ? block->Name() : "?")] =
                    label->Layout().fontSize;
            }
            return true;
        });
    }
    return sizes;
}

// Every leader on the wall of honour is named as large as the others, on the wide ladders and in
// the narrow towers alike: a long name takes a second line rather than smaller type.
TEST_F(FrenchVeteran, TheWallOfHonoursLeadersAreNamedAtOneSize) {
    StartAtHome("veteran");
    OpenWallOfHonour();
    ExpectOneSize(WallLeaderSizes(Client()),
                  {"Maribel on beastData", "Brannoc the Bold on stageData",
                   "Brannoc the Bold on humanData", "Cogwright on machineData"},
                  "s_wallOfHonor");
}

// The fast reward's button names its action and, under it, its price: in French the free use
// reads "Utiliser" over "Gratuit", never the two side by side as one broken phrase.
TEST_F(FrenchVeteran, TheFastRewardsButtonShowsItsPriceUnderItsAction) {
    SwitchToFrench();
    Back();
    WaitShown("s_profile");
    Back();
    ReachHome();
    TapShown("btnGodSpeed");
    WaitShown("s_fastRewards");
    Client().Ui().UpdateLayout();
    const auto use = Client().Scenes().FindDeep("btnUse");
    ASSERT_TRUE(use);
    const Engine::Label* action = DrawnLabel(*use, "Utiliser");
    const Engine::Label* price = DrawnLabel(*use, "Gratuit");
    ASSERT_TRUE(action && price) << Tree();
    const auto box = [](const Engine::Label& label) {
        return label.GetNode()->Get<Engine::RectTransform>()->WorldRect();
    };
    EXPECT_LE(box(*price).Top(), box(*action).y) << "the price stands under the action";
    EXPECT_FALSE(action->Overflows());
    EXPECT_FALSE(price->Overflows());
}

// Under home's round buttons, a French name is drawn as large as its neighbour's, however long
// it is: Récompenses rapides as Butin passif, and each special offer's name the button shows in
// turn as Tirelire.
TEST_F(FrenchVeteran, TheNamesUnderHomesRoundButtonsAreDrawnAtOneSize) {
    SwitchToFrench();
    Back();
    WaitShown("s_profile");
    Back();
    ReachHome();
    Client().Ui().UpdateLayout();
    const auto home = Client().Scenes().FindDeep("btnGodSpeed");
    ASSERT_TRUE(home && home->Parent() && home->Parent()->Parent());
    const Engine::Node& centre = *home->Parent()->Parent();
    const Engine::Label* loot = DrawnLabel(centre, "Butin passif");
    const Engine::Label* fast = DrawnLabel(centre, "Récompenses rapides");
    const Engine::Label* piggy = DrawnLabel(centre, "Tirelire");
    ASSERT_TRUE(loot && fast && piggy) << Tree();
    EXPECT_EQ(fast->Layout().fontSize, loot->Layout().fontSize)
        << DrawnRect(*fast->GetNode()).width;
    EXPECT_FALSE(fast->Overflows());
    // The special offer's button names another offer every few seconds.
    const auto offer = Client().Scenes().FindDeep("txtSpecialEventName");
    ASSERT_TRUE(offer);
    std::map<std::string, float> offerSizes;
    for (int second = 0; second < 90; ++second) {
        RunFor(1000);
        Client().Ui().UpdateLayout();
        const auto label = offer->Get<Engine::Label>();
        if (offer->ActiveInHierarchy() && !label->Text().empty())
            offerSizes[label->Text()] = label->Layout().fontSize;
    }
    ASSERT_GE(offerSizes.size(), 2u) << "the special offer never changed its name";
    for (const auto& [name, size] : offerSizes) EXPECT_EQ(size, piggy->Layout().fontSize) << name;
}

// The arena's result names its next button "Adversaire suivant" in French as large as Rapport
// and Continuer beside it: the long name takes two lines rather than smaller type.
TEST_F(FrenchVeteran, TheArenaResultsButtonsAreNamedAtOneSize) {
    StartAtHome("veteran");
    ChooseLanguageFromHome("language14");
    OpenArena();
    TapShown("btnFight");
    TapShown("btnChallenge[0]");
    FightToTheResult();
    RunFor(500);
    Client().Ui().UpdateLayout();
    const Engine::Node* result = Client().Scenes().FindDeep("btnNextStage")->Parent();
    ASSERT_NE(result, nullptr);
    const Engine::Label* next = DrawnLabel(*result, "Adversaire suivant");
    ASSERT_TRUE(next) << Tree();
    for (const char* neighbour : {"Rapport", "Continuer"}) {
        const Engine::Label* label = DrawnLabel(*result, neighbour);
        ASSERT_TRUE(label) << neighbour;
        EXPECT_EQ(next->Layout().fontSize, label->Layout().fontSize) << neighbour;
    }
    EXPECT_FALSE(next->Overflows());
}

// The hero trial's offers banner names itself in French beside the lent hero's picture, never
// under it: the picture takes the banner's right quarter (from 0.74 of its width, as its picture
// is drawn).
TEST_F(FrenchVeteran, TheTrialOffersBannerTitleKeepsClearOfItsPicture) {
    constexpr float kPictureFrom = 0.73F;
    StartAtHome("veteran");
    ChooseLanguageFromHome("language14");
    TapShown("eventsButton");
    WaitShown("s_Events");
    TapShown("tabAdventure");
    RunFor(500);
    Client().Ui().UpdateLayout();
    const auto events = Client().Scenes().FindDeep("rootGridItems");
    ASSERT_TRUE(events);
    const Engine::Label* title = DrawnLabel(*events, "Offres de l’épreuve");
    ASSERT_TRUE(title) << Tree();
    const Engine::Node* banner = title->GetNode()->Parent();
    const auto picture = banner->FindDeep("imgbackground");
    ASSERT_TRUE(picture);
    const float textRight = DrawnTextSpan(*title).second;
    const Engine::Rect art = DrawnRect(*picture);
    EXPECT_LE(textRight, art.x + kPictureFrom * art.width)
        << "the title ends " << (textRight - art.x) / art.width << " across the banner";
    EXPECT_FALSE(title->Overflows());
}

// The battle pass's purchase button holds its longer French words on two lines rather than in
// type below the game's smallest size.
TEST_F(FrenchVeteran, ThePassPurchaseButtonReadsAtTheSmallestTextSizeOrMore) {
    constexpr float kSmallestText = 28;
    SwitchToFrench();
    Back();
    WaitShown("s_profile");
    Back();
    ReachHome();
    TapShown("battlePass");
    WaitShown("s_BattlePass");
    RunFor(500);
    Client().Ui().UpdateLayout();
    const auto button = Client().Scenes().FindDeep("btnPurchase");
    ASSERT_TRUE(button);
    const Engine::Label* label = DrawnLabel(*button, "Débloquer le premium");
    ASSERT_TRUE(label) << Tree();
    EXPECT_GE(label->Layout().fontSize, kSmallestText);
    EXPECT_FALSE(label->Overflows());
}

// The first shown label under `under` whose text begins with `start`; none when none does.
const Engine::Label* DrawnLabelStarting(const Engine::Node& under, std::string_view start) {
    const Engine::Label* found = nullptr;
    under.Visit(false, [&](const Engine::Node& node) {
        const auto label = node.Get<Engine::Label>();
        if (label && node.ActiveInHierarchy() && label->Text().starts_with(start))
            found = label.get();
        return found == nullptr;
    });
    return found;
}

const Engine::Node& SceneRoot(Game& client, std::string_view name) {
    for (const auto& scene : client.Scenes().Scenes()) {
        if (scene->Root() && scene->Name() == name) return *scene->Root();
    }
    throw std::runtime_error("no scene " + std::string(name));
}

// The quests' reset countdowns read as large as the fast reward's, the other countdown home
// leads to: the long French text takes more room rather than smaller type.
TEST_F(FrenchVeteran, TheQuestsResetTimesReadAsLargeAsTheFastRewardsOne) {
    StartAtHome("veteran");
    ChooseLanguageFromHome("language14");
    TapShown("btnGodSpeed");
    WaitShown("s_fastRewards");
    Client().Ui().UpdateLayout();
    const Engine::Label* fast = DrawnLabelStarting(SceneRoot(Client(), "s_fastRewards"), "Réinit.");
    ASSERT_TRUE(fast) << Tree();
    const float neighbour = DrawnTextSize(*fast);
    BackHome();
    TapShown("questButton");
    WaitShown("s_quest");
    for (const char* tab : {"tabDaily", "tabWeekly"}) {
        TapShown(tab);
        RunFor(500);
        Client().Ui().UpdateLayout();
        const Engine::Label* reset = DrawnLabelStarting(SceneRoot(Client(), "s_quest"), "Réinit.");
        ASSERT_TRUE(reset) << tab;
        EXPECT_EQ(DrawnTextSize(*reset), neighbour) << tab << ": " << reset->Text();
        EXPECT_FALSE(reset->Overflows()) << tab;
    }
    EXPECT_EQ(Overflowing(Client(), "s_quest"), std::vector<std::string>{});
}

// A grand adventure's intro names its map rewards as large as its chests beside them: the long
// French name takes a second line rather than smaller type.
TEST_F(FrenchVeteran, TheGrandIntrosRewardButtonsAreNamedAtOneSize) {
    StartAtHome("veteran");
    ChooseLanguageFromHome("language14");
    TapShown("tabMode");
    TapShown("btnGrandAdventures");
    TapShown("Cell 0 to 1/slot0/button");
    WaitShown("s_popupGrandIntroLevel");
    Client().Ui().UpdateLayout();
    const Engine::Node& intro = SceneRoot(Client(), "s_popupGrandIntroLevel");
    const Engine::Label* map = DrawnLabel(intro, "Récompenses de carte");
    const Engine::Label* chests = DrawnLabel(intro, "Coffres");
    ASSERT_TRUE(map && chests) << Tree();
    EXPECT_EQ(DrawnTextSize(*map), DrawnTextSize(*chests));
    EXPECT_EQ(Overflowing(Client(), "s_popupGrandIntroLevel"), std::vector<std::string>{});
    // The name's box stays clear of the bar under it.
    EXPECT_FALSE(
        Overlap(DrawnRect(*map->GetNode()), DrawnRect(*intro.FindDeep("bigRewardBarRect"))));
}

// The campsite of a grand adventure's map shows each hero's power as large as the hero's level
// on the same card, never squeezed into its band.
TEST_F(FrenchVeteran, TheGrandCampsitesHeroesShowTheirPowerAsLargeAsTheirLevel) {
    StartAtHome("veteran");
    ChooseLanguageFromHome("language14");
    TapShown("tabMode");
    TapShown("btnGrandAdventures");
    TapShown("Cell 0 to 1/slot0/button");
    TapShown("beginButton");
    WaitShown("s_grand");
    RunFor(1000);
    // Up the empty fourth column of the first map to its campsite.
    for (int row = 0; row <= 4; ++row) {
        TapShown("3-" + std::to_string(row) + "/button");
        ASSERT_TRUE(RunUntil([row] {
            return GrandUtil::Instance().GetCurrentPosition("1") == CellPosition{3, row};
        })) << row;
        RunFor(1500);
    }
    TapShown("3-5/button");
    WaitShown("s_popupCampsite");
    Client().Ui().UpdateLayout();
    int cards = 0;
    SceneRoot(Client(), "s_popupCampsite").Visit(false, [&](const Engine::Node& node) {
        if (node.Name() != "cardTemplate" || !node.ActiveInHierarchy()) return true;
        const auto power = node.FindDeep("combatPowerText");
        const auto level = node.FindDeep("levelText");
        if (!power || !level || !power->ActiveInHierarchy()) return true;
        ++cards;
        EXPECT_EQ(DrawnTextSize(*power->Get<Engine::Label>()),
                  DrawnTextSize(*level->Get<Engine::Label>()))
            << power->Get<Engine::Label>()->Text();
        return true;
    });
    EXPECT_EQ(cards, 3) << Tree();
}

// Each panel of a maze cell that explains itself under its title does so at the hint's size,
// over as many lines as the French takes: the campsite, the guards and the mini boss's house.
TEST_F(FrenchVeteran, TheMazePanelsHintsReadAtTheirOwnSize) {
    StartAtHome("veteran");
    ChooseLanguageFromHome("language14");
    TapShown("tabMode");
    TapShown("btnArcaneMaze");
    WaitShown(AcamazeScene::kScene);
    RunFor(1500);  // the board takes taps a second after it shows
    const auto* maze =
        dynamic_cast<AcamazeScene*>(Screens()->Find(std::string(AcamazeScene::kScene)));
    ASSERT_TRUE(maze);
    // A finger on the middle of a board cell.
    const auto tapCell = [&](const Vector3Int& cell) {
        HexPathfinder& board = maze->Board();
        const auto rect = board.GetNode()->FindDeep("map")->Get<Engine::RectTransform>();
        const glm::vec2 centre = board.CellCentre(cell);
        const glm::vec2 size = rect->Size();
        const glm::vec2 point = Client().Ui().ScreenPointOf(
            *rect, {(centre.x + size.x / 2) / size.x, centre.y / size.y});
        Client().PointerDown(point);
        RunFor(50);
        Client().PointerUp(point);
        RunFor(500);
        Client().Ui().UpdateLayout();
    };
    const auto expectHintAtItsSize = [&](std::string_view text) {
        const Engine::Label* hint = DrawnLabel(SceneRoot(Client(), AcamazeScene::kScene), text);
        ASSERT_TRUE(hint) << text << "\n" << Tree();
        EXPECT_EQ(DrawnTextSize(*hint), hint->Style().size) << text;
        EXPECT_GE(hint->Style().size, 28) << text;
        EXPECT_FALSE(hint->Overflows()) << text;
    };
    // A panel refuses a new cell for a second after one closes, and the token takes its time.
    constexpr double kSettleMs = 2500;
    tapCell({0, 1, 0});
    expectHintAtItsSize("Vos héros gardent leurs blessures après le combat.");
    Tap("btnClose");
    RunFor(kSettleMs);
    tapCell({0, 5, 0});
    expectHintAtItsSize("Victoire ou défaite, la maison est passée après un combat.");
    Tap("btnClose");
    RunFor(kSettleMs);
    // The campsite lies in the dark until the token has passed the shrine and the merchant.
    tapCell({1, 1, 0});
    TapShown("btnUse");
    RunFor(kSettleMs);
    tapCell({1, 2, 0});
    expectHintAtItsSize("Approchez-vous du marchand pour commercer.");
    TapShown("btnGo");
    RunFor(kSettleMs);
    tapCell({1, 2, 0});
    TapShown("btnAbandon");
    RunFor(kSettleMs);
    tapCell({0, 3, 0});
    expectHintAtItsSize("Choisissez un héros pour rejoindre votre équipe du dédale.");
}

// Home's week countdown under its button reads as large as the names of the column it stands in.
TEST_F(FrenchVeteran, TheWeeksCountdownOnHomeReadsAsLargeAsTheColumnsNames) {
    StartAtHome("veteran");
    ChooseLanguageFromHome("language14");
    Client().Ui().UpdateLayout();
    const auto countdown = Client().Scenes().FindDeep("coodownSevenday");
    ASSERT_TRUE(countdown && countdown->ActiveInHierarchy()) << Tree();
    const auto label = countdown->Get<Engine::Label>();
    ASSERT_FALSE(label->Text().empty());
    const auto names = SideColumnNameSizes(Client());
    ASSERT_TRUE(names.contains("Semaine"));
    EXPECT_EQ(DrawnTextSize(*label), names.at("Semaine")) << label->Text();
    EXPECT_FALSE(label->Overflows());
}

// The names a screen shows side by side (a row of buttons, the headers of two offers), reached by
// taps from home, drawn at one size however long the French word: a long one takes a second line
// rather than smaller type. A row of one name reads at its own style's size.
TEST_F(FrenchVeteran, LongFrenchNamesKeepTheirRowsSize) {
    StartAtHome("veteran");
    ChooseLanguageFromHome("language14");
    struct Stop {
        std::function<void()> reach;
        const char* scene;
        std::vector<std::string> names;
    };
    const std::vector<Stop> stops{
        {[this] { OpenArena(); }, "s_arena", {"Prix", "Historique", "Défense", "Chasse aux prix"}},
        {[this] { TapShown("btnTeam"); }, "s_defenceFormationPvp", {"Bonus d’équipe"}},
        {[this] {
             BackHome();
             TapShown("battlePass");
             WaitShown("s_BattlePass");
             TapShown("btnUnlock");  // a quest page's offer, with the premium pass beside it
         },
         "s_BattlePass",
         {"Récompense de la page", "Récompenses premium de la saison"}},
        {[this] {
             BackHome();
             TapShown("tabFormation");
             WaitShown("s_formation");
             TapShown("tabSquad");
         },
         "s_formation",
         {"Bonus d’équipe"}},
    };
    for (const Stop& stop : stops) {
        stop.reach();
        WaitShown(stop.scene);
        RunFor(1000);
        Client().Ui().UpdateLayout();
        const Engine::Node& root = SceneRoot(Client(), stop.scene);
        std::map<std::string, float> sizes;
        for (const std::string& name : stop.names) {
            const Engine::Label* label = DrawnLabel(root, name);
            ASSERT_TRUE(label) << stop.scene << " lacks " << name;
            EXPECT_FALSE(label->Overflows()) << name;
            sizes[name] = DrawnTextSize(*label);
            if (stop.names.size() == 1) EXPECT_EQ(sizes[name], label->Style().size) << name;
        }
        for (const auto& [name, size] : sizes)
            EXPECT_EQ(size, sizes.at(stop.names.front())) << stop.scene << ": " << name;
    }
}

// Beside a figure or a row of buttons, a long French name keeps the size of what it stands with:
// the explorer's depths as large as their numbers and its collect-all as its neighbours, the
// bounty board's reset at its caption's size.
TEST_F(FrenchVeteran, LongFrenchNamesKeepTheSizeOfWhatTheyStandWith) {
    StartAtHome("veteran");
    ChooseLanguageFromHome("language14");
    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::DeepBottomExplorer);
    WaitShown("s_menuDeepBottomExplorer");
    RunFor(1000);
    Client().Ui().UpdateLayout();
    {
        const Engine::Node& root = SceneRoot(Client(), "s_menuDeepBottomExplorer");
        int depths = 0;
        root.Visit(false, [&](const Engine::Node& node) {
            const auto number = node.Name() == "currentMilestoneText" && node.ActiveInHierarchy()
                                    ? node.Get<Engine::Label>()
                                    : nullptr;
            if (!number || number->Text().empty()) return true;
            const Engine::Label* depth = DrawnLabel(*node.Parent(), "Profondeur");
            EXPECT_TRUE(depth) << "no depth beside " << number->Text();
            if (!depth) return true;
            ++depths;
            EXPECT_EQ(DrawnTextSize(*depth), DrawnTextSize(*number)) << number->Text();
            // The name stands before its number, clear of it.
            EXPECT_LE(DrawnTextSpan(*depth).second, DrawnTextSpan(*number).first) << number->Text();
            return true;
        });
        EXPECT_GE(depths, 3);
        const Engine::Label* collect = DrawnLabel(root, "Tout récupérer");
        const Engine::Label* exchange = DrawnLabel(root, "Échanger");
        ASSERT_TRUE(collect && exchange) << Tree();
        EXPECT_EQ(DrawnTextSize(*collect), DrawnTextSize(*exchange));
        EXPECT_EQ(Overflowing(Client(), "s_menuDeepBottomExplorer"), std::vector<std::string>{});
    }
    BackHome();
    TapShown("tabMode");
    TapShown("btnBounty");
    WaitShown("s_bounty");
    Client().Ui().UpdateLayout();
    const Engine::Label* reset =
        DrawnLabel(SceneRoot(Client(), "s_bounty"), "Nouveau tableau dans");
    ASSERT_TRUE(reset) << Tree();
    EXPECT_EQ(DrawnTextSize(*reset), reset->Style().size);
    EXPECT_FALSE(reset->Overflows());
}

// The names the maze's board shows under the cells within reach read at their style's size, never
// squeezed into their band.
TEST_F(FrenchVeteran, TheMazeBoardsCellNamesReadAtTheirOwnSize) {
    StartAtHome("veteran");
    ChooseLanguageFromHome("language14");
    TapShown("tabMode");
    TapShown("btnArcaneMaze");
    WaitShown(AcamazeScene::kScene);
    RunFor(1500);
    Client().Ui().UpdateLayout();
    std::vector<std::string> names;
    SceneRoot(Client(), AcamazeScene::kScene).Visit(false, [&](const Engine::Node& node) {
        if (node.Name() != "nameProp" || !node.ActiveInHierarchy()) return true;
        const auto label = node.Get<Engine::Label>();
        names.push_back(label->Text());
        EXPECT_EQ(DrawnTextSize(*label), label->Style().size) << label->Text();
        EXPECT_FALSE(label->Overflows()) << label->Text();
        return true;
    });
    EXPECT_EQ(names, (std::vector<std::string>{"Gardes", "Soins"}));
}

// The arena's history says how long ago each fight was at its caption's size, beside the
// revenge button too.
TEST_F(FrenchVeteran, TheArenaHistoryReadsEachFightsTimeAtItsCaptionsSize) {
    StartAtHome("veteran");
    ChooseLanguageFromHome("language14");
    OpenArena();
    TapShown("btnRecord");
    WaitShown("s_historyPvp");
    RunFor(1000);
    Client().Ui().UpdateLayout();
    int rows = 0;
    SceneRoot(Client(), "s_historyPvp").Visit(false, [&](const Engine::Node& node) {
        if (node.Name() != "txtTime" || !node.ActiveInHierarchy()) return true;
        const auto label = node.Get<Engine::Label>();
        if (label->Text().empty()) return true;
        ++rows;
        EXPECT_EQ(DrawnTextSize(*label), label->Style().size) << label->Text();
        EXPECT_FALSE(label->Overflows()) << label->Text();
        return true;
    });
    EXPECT_GE(rows, 5);
    EXPECT_EQ(Overflowing(Client(), "s_historyPvp"), std::vector<std::string>{});
}

// Each stop: what to tap to get there, the scene it shows, the French names it must draw and
// the English ones that must be gone, then whether all of them fit.
struct FrenchStop {
    const char* tap;
    const char* scene;
    std::vector<std::string> french;
    std::vector<std::string> english;
};

TEST_F(FrenchVeteran, TheCampsScreensReadInFrench) {
    SwitchToFrench();
    Back();
    WaitShown("s_profile");
    Client().Ui().UpdateLayout();
    {
        const auto texts = ShownTexts(Tree());
        for (const char* french :
             {"Profil", "À propos de moi", "Équipe du profil", "Paramètres", "Modifier l’équipe"}) {
            EXPECT_TRUE(texts.contains(french)) << "the profile lacks " << french;
        }
    }
    Back();
    ReachHome();
    const std::vector<FrenchStop> stops{
        {nullptr,
         "s_idle_menu",
         {"Événements", "Boutique", "Cadeau", "Semaine", "Quêtes", "Sac", "Courrier", "Amis",
          "Élevage", "Carte", "Butin passif", "Récompenses rapides", "Combat", "Tirelire",
          "Bientôt"},
         // The last tab tells of what is to come: "Plus" would promise more of something.
         {"Events", "Shop", "Quests", "Bag", "Mail", "Friends", "World Map", "Idle loot", "Battle",
          "Piggy Bank", "Soon", "Plus"}},
        {"tabBase",
         "s_base_menu",
         {"Salle d’invocation", "Loge des esprits", "Marché noir", "Mur d’honneur", "Guilde",
          "Maison commune"},
         {"Summon Hall", "Spirit Lodge", "Black Market", "Wall of Honour", "Guild",
          "Community House"}},
        {"tabMode",
         nullptr,
         {"Modes de combat", "Tours", "Tableau des primes", "Arène", "Dédale arcanique",
          "Grandes aventures"},
         {"Battle modes", "Towers", "Bounty Board", "Arena", "Arcane Maze", "Grand Adventures"}},
        {"btnTower",
         nullptr,
         {"Tours", "Tour des épreuves", "Tour des couronnes", "Tour des crocs", "Tour des rouages",
          "Étage 18"},
         {"Tower of Trials", "Floor 18"}},
    };
    for (const FrenchStop& stop : stops) {
        if (stop.tap) TapShown(stop.tap);
        RunFor(1500);
        Client().Ui().UpdateLayout();
        const auto texts = ShownTexts(Tree());
        const std::string where = stop.tap ? stop.tap : "home";
        for (const std::string& french : stop.french) {
            EXPECT_TRUE(texts.contains(french)) << where << " lacks " << french;
        }
        for (const std::string& english : stop.english) {
            EXPECT_FALSE(texts.contains(english)) << where << " still reads " << english;
        }
        const std::string scene = stop.scene ? stop.scene : Top();
        EXPECT_EQ(Overflowing(Client(), scene), std::vector<std::string>{}) << where;
        EXPECT_EQ(Overflowing(Client(), "s_overlay_menu"), std::vector<std::string>{}) << where;
    }

    // Back to English from the profile: home, hidden meanwhile, reads English again.
    BackHome();
    ChooseLanguageFromHome("language10");
    Client().Ui().UpdateLayout();
    const auto texts = ShownTexts(Tree());
    for (const char* english : {"World Map", "Idle loot", "Shop", "Events", "Quests"}) {
        EXPECT_TRUE(texts.contains(english)) << "back in English, the screen lacks " << english;
    }
}

// The screens a French player meets first, opened by taps from home: each reads in French, with
// no English name left over and nothing running out of its box, and home comes back after each.
TEST_F(FrenchVeteran, TheScreensMetFirstReadInFrenchAndFit) {
    const std::set<std::string> englishOnly = EnglishOnlyTexts();
    ASSERT_GT(englishOnly.size(), 1000u);
    SwitchToFrench();
    Back();
    WaitShown("s_profile");
    Back();
    ReachHome();
    struct Visit {
        std::vector<const char*> taps;
        const char* scene;
        std::vector<std::string> french;
    };
    const std::vector<Visit> visits{
        // The store quest counts a purchase in any store, as its English says.
        {{"questButton"},
         "s_quest",
         {"Quêtes", "Quotidiennes", "Hebdomadaires", "Réclamer",
          "Acheter un article dans une boutique"}},
        {{"mailButton"}, "s_popupMailbox", {"Boîte aux lettres", "Reçus", "Tout réclamer"}},
        {{"iapShopButton"}, "s_iap", {"Boutique", "Marchand", "De passage"}},
        {{"eventsButton"}, "s_Events", {"Événements", "Connexion du mois"}},
        {{"tabBase", "btnGacha"},
         "s_gacha",
         {"Salle d’invocation", "Invoquer x1", "Invoquer x10", "Liste de souhaits", "Taux"}},
    };
    for (const Visit& visit : visits) {
        for (const char* tap : visit.taps) TapShown(tap);
        WaitShown(visit.scene);
        RunFor(1500);
        Client().Ui().UpdateLayout();
        const auto texts = ShownTexts(Tree());
        for (const std::string& french : visit.french) {
            EXPECT_TRUE(texts.contains(french)) << visit.scene << " lacks " << french;
        }
        for (const std::string& text : texts) {
            EXPECT_FALSE(englishOnly.contains(text)) << visit.scene << " still reads " << text;
        }
        EXPECT_EQ(Overflowing(Client(), visit.scene), std::vector<std::string>{}) << visit.scene;
        BackHome();
    }
}

// The free-ad rewards' sentence ("Vidéos à regarder : 1. Récompense : 20 Minerai brillant")
// wraps inside its row wherever a row is drawn: on the free rewards of the left column, and on
// the ad rewards that a developer opens from the panel.
TEST_F(FrenchVeteran, TheFreeAdRewardsSentencesFitTheirRows) {
    RegisterExtra([](Game&) { GMTools::developerConfiguration = true; });
    SwitchToFrench();
    Back();
    WaitShown("s_profile");
    Back();
    ReachHome();
    struct Route {
        const char* scene;
        std::function<void()> open;
    };
    const Route routes[] = {
        {"s_Free_Reward",
         [this] {
             ScrollLeftColumnTo(Driver(), Client(), "freeRewardButton");
             Tap("freeRewardButton");
         }},
        {"s_popupwatchads",
         [this] {
             Client().DeveloperInput({.controlD = true});
             WaitShown(GMTools::kScene);
             TapShown("btnAdRewards");
         }},
    };
    for (const Route& route : routes) {
        route.open();
        WaitShown(route.scene);
        Client().Ui().UpdateLayout();
        const std::string tree = Tree();
        for (const char* sentence :
             {"Vidéos à regarder : 1. Récompense : 20 Minerai brillant",
              "Vidéos à regarder : 5. Récompense : 1 Parchemin d’invocation"})
            EXPECT_NE(tree.find(sentence), std::string::npos)
                << route.scene << " lacks " << sentence;
        EXPECT_EQ(Overflowing(Client(), route.scene), std::vector<std::string>{}) << route.scene;
        BackHome();
    }
}

// The labels before an id, a server and a guild are written in the shown language, with its
// colon: "Serveur : 1" in a French friend row or guild member row, never "Server: 1".
TEST_F(FrenchVeteran, TheIdServerAndGuildLabelsReadInFrench) {
    SwitchToFrench();
    Back();
    WaitShown("s_profile");
    Back();
    ReachHome();
    const std::string colon = "\u00a0: ";  // French sets its colon after a space that never breaks
    struct Visit {
        std::vector<const char*> taps;
        const char* scene;
        std::vector<std::string> french;
        std::vector<std::string> english;
    };
    const std::vector<Visit> visits{
        {{"friendButton"}, "s_friends", {"Serveur" + colon}, {"Server: "}},
        {{"tabBase", "btnGuild", "buildingHall/mainButton"},
         "s_guildInfo",
         {"ID" + colon, "Serveur" + colon},
         {"ID: ", "Server: "}},
        {{"avatarButton"}, "s_profile", {"ID" + colon, "Guilde" + colon}, {"ID: ", "Guild: "}},
    };
    for (const Visit& visit : visits) {
        for (const char* tap : visit.taps) TapShown(tap);
        WaitShown(visit.scene);
        RunFor(1500);
        const auto texts = ShownTexts(Tree());
        const auto begins = [&](const std::string& start) {
            return std::ranges::any_of(texts, [&](const std::string& text) {
                return text.starts_with(start) && text.size() > start.size();
            });
        };
        for (const std::string& label : visit.french)
            EXPECT_TRUE(begins(label)) << visit.scene << " lacks a text after " << label;
        for (const std::string& label : visit.english)
            EXPECT_FALSE(begins(label)) << visit.scene << " still reads " << label;
        BackHome();
    }
}

}  // namespace
}  // namespace Velkar::Testing
