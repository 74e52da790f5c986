// A screen with three buttons, a toggle and a tab bar under the tutorial overlay, a short script,
// and a configuration and save for the tutorial to read.
#pragma once

#include <fmt/format.h>

#include <string>

#include "core/config/config_parser.h"
#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/social/social_save.h"
#include "services/tutorial/tutorial_manager.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/started_analytics.h"

namespace Velkar::Testing {

// Gives each test a tutorial manager running over a small real screen, fed from JSON instead of a
// server. SetUp installs the configuration and script through static calls and puts the screen in
// a scene; a test then calls Start, which builds a save, publishes it through GameData and only
// then creates and starts the manager. Calling Start again in one test swaps in a new save and
// manager over the same screen and configuration. The remaining helpers read the saved progress
// back, reach buttons by name and lay a second screen on top.
class TutorialTest : public ScreenTest {
protected:
    // txtPlain is a label rather than a control, for the case where a step is asked to raise
    // something that cannot answer it.
    static constexpr std::string_view kScreen = R"(
<Canvas sortOrder="10">
  <Column anchor="stretch" padding="80" gap="60">
    <Button name="btnFirst" style="primary" width="400" height="120" rawText="First"/>
    <Button name="btnSecond" style="secondary" width="400" height="120" rawText="Second"/>
    <Button name="btnThird" style="secondary" width="400" height="120" rawText="Third"/>
    <Toggle name="toggleTab" width="400" height="120" rawText="Tab"/>
    <Tabs name="barTabs" style="main" width="800" height="104" selected="0">
      <Tab name="tabLeft" rawText="Left" flexWidth="1"/>
      <Tab name="tabRight" rawText="Right" flexWidth="1"/>
    </Tabs>
    <Label name="txtPlain" style="body" width="400" height="120" rawText="Plain"/>
  </Column>
</Canvas>)";

    // Intro part 2 of three steps, a one-step part 3, and feature rows.
    static constexpr std::string_view kScript = R"({
  "IntroTutorialConfig": [
    {"partId": 2001, "characterId": "char_tut_1", "avatarPosition": 1, "message": "NEW_TUTORIAL_2001", "buttonFocus": true, "background": 0.6},
    {"partId": 2002, "characterId": "char_tut_1", "avatarPosition": 1, "message": "NEW_TUTORIAL_2002", "buttonFocus": true, "background": 0.6},
    {"partId": 2003, "characterId": "char_tut_1", "avatarPosition": 1, "message": "NEW_TUTORIAL_2003", "buttonFocus": true, "background": 0.6},
    {"partId": 3001, "characterId": "char_tut_5", "avatarPosition": 0, "message": "", "buttonFocus": false, "background": 0.3}],
  "StageTriggerTutorialConfig": [
    {"featurePartId": "gacha-1", "message": "NEW_TUTORIAL_GACHA_1", "buttonFocus": false, "background": 0.6},
    {"featurePartId": "gacha-2", "message": "NEW_TUTORIAL_GACHA_2", "buttonFocus": true, "background": 0.6},
    {"featurePartId": "battleSpeedx2-1", "message": "NEW_TUTORIAL_GACHA_3", "buttonFocus": true, "background": 0.6},
    {"featurePartId": "gacha-3", "message": "NEW_TUTORIAL_GACHA_3", "buttonFocus": true, "background": 0.6},
    {"featurePartId": "totem-1", "message": "NEW_TUTORIAL_GACHA_4", "buttonFocus": true, "background": 0.6},
    {"featurePartId": "bounty-1", "message": "NEW_TUTORIAL_GACHA_5", "buttonFocus": true, "background": 0.6},
    {"featurePartId": "bounty-2", "message": "NEW_TUTORIAL_GACHA_6", "buttonFocus": true, "background": 0.6}]
})";

    void SetUp() override {
        ScreenTest::SetUp();
        layouts.RegisterController<TutorialManager>("TutorialManager");
        std::string artifacts;
        // The comma goes before every row but the first, so the joined text is a valid JSON list
        // body: {"artifactId": "ART1"},{"artifactId": "ART2"} and so on to ART7.
        for (int i = 1; i <= 7; ++i) {
            artifacts += fmt::format("{}{{\"artifactId\": \"ART{}\"}}", i > 1 ? "," : "", i);
        }
        std::string stages;
        // Rows 1001 to 1020 cover every stage that UnlockConfig requires below (1004, 1008 and
        // 1010).
        for (int stage = 1001; stage <= 1020; ++stage) {
            stages += fmt::format("{}{{\"id\": {}}}", stage > 1001 ? "," : "", stage);
        }
        // gacha and totem both require stage 1008, so the tests can check which of two features
        // keeps a shared trigger stage. Doubled braces are literal ones for fmt; the two single
        // pairs take the rows built above.
        GameData::SetConfig(ConfigParser::DeserializeConfigAll(fmt::format(
            R"({{"ArtifactConfig": [{}], "WorldMapConfig": [{}], "UnlockConfig": [
                {{"feature": "gacha", "require": 1008}}, {{"feature": "totem", "require": 1008}},
                {{"feature": "bounty", "require": 1010}}, {{"feature": "battleSpeedx2", "require": 1004}}]}})",
            artifacts, stages)));
        TutorialManager::SetScript(TutorialManager::LoadScript(std::string(kScript)));
        screen = layouts.LoadString(kScreen, "test/tutorial_screen.xml");
        scenes.CreateScene("screen")->Root()->AddChild(screen);
    }
    // The configuration and save are reached through static functions, so they are cleared here
    // rather than left for the next test.
    void TearDown() override { GameData::Clear(); }

    // Starts the tutorial for a player whose progress is `progress` (the server's list of
    // {feature, part}) and whose
    // last cleared stage is `stage`.
    TutorialManager& Start(std::string_view progress, int stage = 1001) {
        auto user = Engine::MakeRef<User>();
        // With stage 1009 this reads {"id": "7", "lb": {"currentAreaStage": 1009}}.
        Engine::ReadJson(fmt::format(R"({{"id": "7", "lb": {{"currentAreaStage": {}}}}})", stage),
                         *user);
        // Progress is parsed into its own record, since it arrives as a bare list; "[]" stands for
        // a player with no saved progress.
        user->tutorial = Engine::MakeRef<TutorialData>();
        Engine::ReadJson(progress, *user->tutorial);
        // The save must be in place before the manager starts, because its intro part and feature
        // triggers follow from it.
        GameData::SetSave(user);
        tutorial = TutorialManager::Create();
        tutorial->InitTutorialStart();
        Frame(2);
        return *tutorial;
    }
    int Progress(const std::string& feature) {
        // A feature with no entry gives -1, which keeps it apart from an entry that exists with
        // part 0.
        return GameData::Save().tutorial->features.Get(feature, -1);
    }
    // The lookup result is dereferenced unchecked, so the name must belong to a node that carries
    // a Button.
    Engine::Button& ButtonOf(std::string_view name) { return *Node(name).Get<Engine::Button>(); }
    // A second screen over the first with one button, "btnAway", that can leave by itself.
    std::shared_ptr<Engine::Node> AddAwayScreen() {
        auto away = layouts.LoadString(R"(
<Canvas sortOrder="20">
  <Button name="btnAway" style="primary" anchor="bottom" width="400" height="120" rawText="Away"/>
</Canvas>)",
                                       "test/away_screen.xml");
        // It joins the same root as the first screen, and its sort order of 20 against 10 puts it
        // in front.
        scenes.Find("screen")->Root()->AddChild(away);
        return away;
    }

    std::shared_ptr<Engine::Node> screen;
    // Start returns a plain reference, so this pointer keeps the manager alive for the test. The
    // next Start replaces it, so don't use a reference from an earlier call after that.
    std::shared_ptr<TutorialManager> tutorial;
    // The tutorial reports its steps as the game does.
    StartedAnalytics analytics{loop};
};

}  // namespace Velkar::Testing
