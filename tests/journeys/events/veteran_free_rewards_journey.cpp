// The veteran watches the video that fills a row of the free rewards in the daily events; the
// count and the reward it pays are kept by the server.
#include <string>
#include <vector>

#include "engine/ui/graphics/label.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AVideoForAFreeRewardIsCountedAndPaidAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    OpenEventBanner("tabDaily", EventsScene::kDaily, EventId::FreeRewards);
    WaitShown("s_Free_Reward");
    // The first row is collected already: its "Collect" button no longer takes a tap. The second
    // wants three videos and has seen two.
    TapShown("rowTemplate/btnClaim[1]");
    ASSERT_TRUE(RunUntil([this] { return Tree().find("\"3/3\"") != std::string::npos; }))
        << "the video counts\n"
        << Tree();
    // The third video fills the row, which pays at once.
    WaitShown("s_popupReward");
    Back();
    WaitShown("s_Free_Reward");
    BackHome();
    ExpectTheServerKeptIt("the free rewards");
}

// Each row's sentence is drawn at the full size of its text, in English and in French, on a
// phone and on a tablet: a long one takes another line, never smaller type.
class FreeRewardRows : public VeteranJourney, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    struct Sentence {
        std::string text;
        float size = 0;
        float styleSize = 0;
        bool overflows = false;
    };
    std::vector<Sentence> Sentences() {
        std::vector<Sentence> sentences;
        for (const auto& scene : Client().Scenes().Scenes()) {
            if (!scene->Root() || scene->Name() != "s_Free_Reward") continue;
            scene->Root()->Visit(false, [&](const Engine::Node& node) {
                const auto label = node.Get<Engine::Label>();
                if (label && node.ActiveInHierarchy() && node.Name() == "txtContent")
                    sentences.push_back({label->Text(), label->Layout().fontSize,
                                         label->Style().size, label->Overflows()});
                return true;
            });
        }
        return sentences;
    }
    void ExpectWholeSentences(const char* language) {
        OpenEventBanner("tabDaily", EventsScene::kDaily, EventId::FreeRewards);
        WaitShown("s_Free_Reward");
        RunFor(500);
        Client().Ui().UpdateLayout();
        const std::vector<Sentence> sentences = Sentences();
        ASSERT_EQ(sentences.size(), 3u) << language;
        for (const Sentence& sentence : sentences) {
            SCOPED_TRACE(std::string(language) + ": " + sentence.text);
            EXPECT_EQ(sentence.size, sentence.styleSize) << "the sentence keeps its size";
            EXPECT_FALSE(sentence.overflows);
        }
        BackHome();
    }
};

TEST_P(FreeRewardRows, SayTheirSentenceAtTheFullSizeOfTheirText) {
    UseScreen(GetParam());
    StartAtHome("veteran");
    ExpectWholeSentences("English");
    ChooseLanguageFromHome("language14");
    ExpectWholeSentences("French");
}

INSTANTIATE_TEST_SUITE_P(Screens, FreeRewardRows,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(768, 1024)));

}  // namespace
}  // namespace Velkar::Testing
