// The sound service: the effects gate, the pool of sources, music with fades, and the small
// components that sound on taps and toggles.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "screens/sound/sound_components.h"
#include "screens/sound/sound_manager.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/scratch.h"

namespace Velkar::Testing {
namespace {

// A mono 16-bit WAV of `seconds` of silence.
std::vector<std::uint8_t> SilentWav(float seconds) {
    // A low rate keeps the clips small: the 3 seconds the tests ask for come to 24000 samples, or
    // 48000 bytes of data.
    constexpr std::uint32_t kRate = 8000;
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::vector<std::uint8_t> out;
    // Bytes are copied as they lie in memory, so the numbers come out in the order RIFF expects on
    // a little-endian host. The explicit size also leaves out the closing zero of the text tags.
    const auto put = [&out](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    const auto put32 = [&put](std::uint32_t v) { put(&v, 4); };
    const auto put16 = [&put](std::uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // This size counts what follows it: 36 more header bytes plus two bytes a sample, so 48036 for
    // a 3-second clip.
    put32(36 + samples * 2);
    put("WAVEfmt ", 8);
    // The format block is 16 bytes long: PCM, one channel, the sample rate, the bytes per second,
    // 2 bytes per sample frame and 16 bits per sample. The rate, the byte rate and the data size
    // must agree with one another.
    put32(16);
    put16(1);
    put16(1);
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    put("data", 4);
    put32(samples * 2);
    // Signed 16-bit samples are silent at zero, so growing the buffer with zeros writes the whole
    // sound.
    out.resize(out.size() + samples * 2, 0);
    return out;
}

// Holds a real sound service over a scratch preferences folder and an audio system without a
// device. Each test drives it through `sound`, moves time with Run and reads the result from the
// sources' state.
class SoundTest : public ScreenTest {
public:
    SoundTest() : files(folder.Path(), folder.Path()), preferences(files) {}

    void SetUp() override {
        ScreenTest::SetUp();
        // Any name asked for yields a 3-second clip carrying that name, which is what lets Playing
        // find sounds by name. Only `this` is captured, so the loader stays valid after SetUp
        // returns.
        const auto clips = [this](std::string_view name) {
            return audio.LoadClip(std::string(name), SilentWav(3));
        };
        sound = &SoundManager::Create(scenes, {.audio = &audio,
                                               .preferences = &preferences,
                                               .uiClips = clips,
                                               .musicClips = clips,
                                               .combatClips = clips});
    }

    // Game time and the sound's clock together, as the game's loop runs them.
    void Run(double ms) {
        // Time moves in whole frames, so a run can pass `ms` by less than one frame. The volume
        // checks in mid-fade leave a tolerance for that.
        for (double t = 0; t < ms; t += Engine::Loop::kFrameMs) {
            loop.Step();
            audio.Advance(float(Engine::Loop::kFrameMs / 1000.0));
        }
    }
    // Overlapping plays of one clip are counted separately, one for each source that plays it.
    int Playing(std::string_view clip) const {
        const auto playing = audio.Playing();
        return int(std::ranges::count_if(playing, [&](const auto& p) { return p.clip == clip; }));
    }
    const Engine::AudioSource& Main() const {
        return *sound->Music().AudioSourceOf(BgmPlayer::Source::Main);
    }

    // Members are built in this order: the folder must exist before the files that point into it,
    // and the files before the preferences that use them.
    ScratchFolder folder{"sound"};
    Platform::Files files;
    Platform::Preferences preferences;
    Engine::AudioSystem audio{{.device = Engine::AudioSystem::Device::None}};
    SoundManager* sound = nullptr;
};

TEST_F(SoundTest, TheGateLetsUiSoundsThroughAndBattleSoundsOnlyDuringABattle) {
    // Only the address is handed over, as the identity of whoever plays the sound.
    const int player = 0;
    sound->PlayUiSound(UiClipId::tap_button, &player);
    EXPECT_EQ(Playing("tap_button"), 1);
    sound->PlayHitSound("Slash", 0, &player);
    EXPECT_EQ(Playing("atk_Slash"), 0) << "no battle has switched the teams on";
    // Each team has a switch of its own: turning on the enemy's leaves hits on side 0 silent,
    // while the death on side 1 below is heard.
    sound->SetFxMixerState(FxPlayer::MixerGroupId::EnemyTeam, FxPlayer::MixerGroupState::On);
    sound->PlayHitSound("Slash", 0, &player);
    EXPECT_EQ(Playing("atk_Slash"), 0) << "side 0 is the player's team";
    sound->PlayDieSound("Human", "Female", 1, &player);
    EXPECT_EQ(Playing("death_Human_Female"), 1);

    sound->SetFxStatus(false);
    // The default of -1 tells a stored "off" from a setting that was never written.
    EXPECT_EQ(preferences.GetInt(SoundManager::PrefNameFx, -1), 0);
    sound->PlayUiSound(UiClipId::UI_pop, &player);
    sound->PlayHealSound(1, &player);
    EXPECT_EQ(Playing("UI_pop") + Playing("ActionHeal"), 0) << "effects are off";
}

TEST_F(SoundTest, TheSeventeenthOverlappingSoundAddsOneSourceAndStopsFindTheirPlayer) {
    // Both hold the same value, so only their addresses can tell the two players apart.
    const int one = 0;
    const int other = 0;
    ASSERT_EQ(sound->Pool().Count(), 16u);
    // The sixteen sources made up front serve the first sixteen sounds; the last one finds them
    // all busy and the pool grows to 17.
    for (int i = 0; i < 17; ++i) sound->PlayUiSound(UiClipId::UI_tap, &one);
    EXPECT_EQ(sound->Pool().Count(), 17u);
    EXPECT_EQ(Playing("UI_tap"), 17);
    sound->StopUiSound(UiClipId::UI_tap, &other);
    EXPECT_EQ(Playing("UI_tap"), 17) << "only the sounds handed to that player";
    // One stop ends one sound, not every sound of that player, so 16 of the 17 go on.
    sound->StopUiSound(UiClipId::UI_tap, &one);
    EXPECT_EQ(Playing("UI_tap"), 16);
    // The clips last 3 seconds, so 3.1 seconds finish them all and leave their sources free.
    Run(3100);
    sound->PlayUiSound(UiClipId::UI_tap, &one);
    EXPECT_EQ(sound->Pool().Count(), 17u) << "finished sources are used again";
    sound->SetVolumeFX(0.8f);
    EXPECT_FLOAT_EQ(sound->GetVolumeFx(), 0.8f);
    EXPECT_FLOAT_EQ(preferences.GetFloat(SoundManager::PrefFxVolume), 0.8f);
}

TEST_F(SoundTest, MusicFadesOutTheOldTrackBeforeTheNewOne) {
    using State = BgmPlayer::BgmState;
    sound->SetBgm(BgmId::Main);
    // This is half of the half-second fade, yet the volume is already full: a source that was
    // silent has no old track to give way to.
    Run(250);
    EXPECT_EQ(sound->Music().State(BgmPlayer::Source::Main), State::FadeIn);
    EXPECT_NEAR(Main().Volume(), 0.5f, 1e-3) << "a silent source starts at the stored volume";
    sound->SetBgm(BgmId::Battle);
    EXPECT_EQ(sound->Music().State(BgmPlayer::Source::Main), State::FadeOut);
    // A fade-out from 0.5 over half a second has 0.25 left after 250 ms.
    Run(250);
    EXPECT_NEAR(Main().Volume(), 0.25f, 0.03f) << "half way out";
    // Together with the 250 ms before, this makes 520 ms, just past the end of the fade-out, so
    // the clip has been swapped and the new fade is about 20 ms old.
    Run(270);
    EXPECT_EQ(Main().Clip()->Name(), "Battle");
    EXPECT_EQ(sound->Music().State(BgmPlayer::Source::Main), State::FadeIn);
    // With those 20 ms the fade-in is now about 250 ms old, half of its course, which again gives
    // 0.25.
    Run(230);
    EXPECT_NEAR(Main().Volume(), 0.25f, 0.05f)
        << "half way back in from silence, a frame either way";
    Run(520);
    EXPECT_EQ(sound->Music().State(BgmPlayer::Source::Main), State::Normal);
    EXPECT_NEAR(Main().Volume(), 0.5f, 1e-3);
    sound->SetBgm(BgmId::Battle);
    EXPECT_EQ(sound->Music().State(BgmPlayer::Source::Main), State::Normal) << "already on";

    // Switched off, a track is only remembered; switched on, it plays.
    sound->SetBgmStatus(false);
    // No time has run since the switch, so the music stops at once and without a fade.
    EXPECT_FALSE(Main().IsPlaying());
    sound->SetBgm(BgmId::Shop);
    // Long enough for a full fade-out and fade-in, so a track that was merely delayed would be
    // heard by now.
    Run(1100);
    EXPECT_EQ(Playing("Shop"), 0);
    EXPECT_EQ(preferences.GetInt(SoundManager::PrefNameBgm, -1), 0);
    sound->SetBgmStatus(true);
    Run(600);
    EXPECT_EQ(Playing("Shop"), 1);
    // Unlike StopBgm, which fades, this ends the track before another frame runs.
    sound->ForceStopBgm();
    EXPECT_EQ(Playing("Shop"), 0);
}

// The source still holds a track while it fades it out; asked for again then, the track comes
// back rather than giving way to what the fade was heading for: the latest request wins.
TEST_F(SoundTest, ATrackAskedForAgainWhileItFadesOutComesBack) {
    using State = BgmPlayer::BgmState;
    sound->SetBgm(BgmId::Main);
    Run(1100);
    ASSERT_EQ(sound->Music().State(BgmPlayer::Source::Main), State::Normal);
    sound->StopBgm();
    // 200 ms is less than the half-second fade, so the request below arrives while the track is
    // still on its way out.
    Run(200);
    ASSERT_EQ(sound->Music().State(BgmPlayer::Source::Main), State::FadeOut);
    sound->SetBgm(BgmId::Main);
    Run(1100);
    EXPECT_EQ(sound->Music().State(BgmPlayer::Source::Main), State::Normal) << "not left silent";
    EXPECT_EQ(Main().Clip()->Name(), "Main");
    EXPECT_TRUE(Main().IsPlaying());

    sound->SetBgm(BgmId::Battle);
    Run(200);
    sound->SetBgm(BgmId::Main);
    // Had the change to Battle still been pending, the remaining 300 ms of the fade-out and the
    // 500 ms fade-in would be over by now and Battle would be the clip.
    Run(1100);
    EXPECT_EQ(Main().Clip()->Name(), "Main") << "not the track the fade was heading for";
    EXPECT_EQ(sound->Music().State(BgmPlayer::Source::Main), State::Normal);
}

// Switching music on restarts the track its source holds, with a fade; the track asked for
// afterwards then takes its turn like any other change.
TEST_F(SoundTest, SwitchingMusicOnRestartsTheTrackTheSourceHolds) {
    using State = BgmPlayer::BgmState;
    sound->SetBgm(BgmId::Main);
    Run(1100);
    ASSERT_EQ(sound->Music().State(BgmPlayer::Source::Main), State::Normal);
    sound->SetBgm(BgmId::Battle);
    Run(200);
    ASSERT_EQ(Main().Clip()->Name(), "Main") << "still fading out";
    sound->SetBgmStatus(true);
    // Main comes back in and goes out again before Battle, which the service then asks for.
    EXPECT_EQ(Main().Clip()->Name(), "Main");
    EXPECT_EQ(sound->Music().State(BgmPlayer::Source::Main), State::FadeOut);
    // 400 ms stays inside the new half-second fade-out; the next 200 ms bring the total to 600 and
    // cross the swap to Battle.
    Run(400);
    EXPECT_EQ(Main().Clip()->Name(), "Main") << "the fade-out takes its whole half second";
    Run(200);
    EXPECT_EQ(Main().Clip()->Name(), "Battle");
    EXPECT_EQ(sound->Music().State(BgmPlayer::Source::Main), State::FadeIn);

    // Music already on and playing its own track: switched on again, the track restarts.
    Run(1100);
    ASSERT_EQ(sound->Music().State(BgmPlayer::Source::Main), State::Normal);
    sound->SetBgmStatus(true);
    EXPECT_EQ(sound->Music().State(BgmPlayer::Source::Main), State::FadeOut);
    // The restart takes 500 ms out and 500 ms in, so 1100 ms see the track back at its normal
    // state.
    Run(1100);
    EXPECT_EQ(sound->Music().State(BgmPlayer::Source::Main), State::Normal);
    EXPECT_EQ(Main().Clip()->Name(), "Battle");
}

// One listener hears at a time: a scene's own takes over from the service's, and giving none
// hands the hearing back to the service's, enabled again.
TEST_F(SoundTest, AScenesListenerTakesOverAndNoneGivesTheDefaultBack) {
    const auto fallback = sound->DefaultAudioListener();
    ASSERT_TRUE(fallback);
    EXPECT_EQ(sound->CurrentAudioListener(), fallback);
    EXPECT_TRUE(fallback->IsEnabled());
    auto camera = Make<Engine::Node>("camera");
    const auto own = camera->Add<Engine::AudioListener>();
    // Switched off first, so that finding it enabled below proves that the service did it.
    own->SetEnabled(false);
    sound->SetAudioListener(own);
    EXPECT_EQ(sound->CurrentAudioListener(), own);
    EXPECT_TRUE(own->IsEnabled());
    EXPECT_FALSE(fallback->IsEnabled());
    sound->SetAudioListener(nullptr);
    EXPECT_EQ(sound->CurrentAudioListener(), fallback);
    EXPECT_TRUE(fallback->IsEnabled());
}

TEST_F(SoundTest, TapsAndTogglesSoundTheirClips) {
    auto canvas = Engine::MakeUiNode("canvas", {1080, 1920});
    canvas->Add<Engine::Canvas>();
    scenes.CreateScene("sounds")->Root()->AddChild(canvas);
    auto pad =
        layouts.LoadString(R"(<Button controller="PlaySoundOnTap" size="300,120"/>)", "pad.xml");
    canvas->AddChild(pad);
    auto pop = layouts.LoadString(
        R"(<Button controller="PlaySoundOnTap" clip="UI_pop" size="300,120" pos="0,400"/>)",
        "pop.xml");
    canvas->AddChild(pop);
    auto toggle = layouts.LoadString(
        R"(<Toggle controller="PlayUiSound" uiClipId="UI_switchtab" size="200,100" pos="0,-400"/>)",
        "toggle.xml");
    canvas->AddChild(toggle);
    // A frame passes before the taps ask where the controls stand on the screen.
    Frame();

    TapAt(ui.ScreenPointOf(*pad->Get<Engine::RectTransform>()));
    EXPECT_EQ(Playing("tap_button"), 1) << "a pad without a clip plays the tap";
    TapAt(ui.ScreenPointOf(*pop->Get<Engine::RectTransform>()));
    EXPECT_EQ(Playing("UI_pop"), 1);
    TapAt({5, 5});
    // Both earlier clips are still playing, so a further sound of either would raise the sum to 3.
    EXPECT_EQ(Playing("tap_button") + Playing("UI_pop"), 2) << "a press elsewhere is silent";

    auto& box = *toggle->Get<Engine::Toggle>();
    box.SetIsOn(true);
    EXPECT_EQ(Playing("UI_switchtab"), 1);
    box.SetIsOn(false);
    // The clip from turning on still plays and counts as one; a second sound would make it two.
    EXPECT_EQ(Playing("UI_switchtab"), 1) << "turning off is silent";

    // A clip name that is not known fails while the layout loads, not at the first tap.
    EXPECT_THROW(
        layouts.LoadString(R"(<Box controller="PlaySoundOnTap" clip="boing"/>)", "bad.xml"),
        Engine::LayoutError);
}

}  // namespace
}  // namespace Velkar::Testing
