/*
 * Plays short generated WAV clips through an AudioSystem and checks what it reports: playing
 * sources, events, log lines, volumes and positions. Time moves when a test calls Advance, so
 * lengths and fades can be checked to a fraction of a second without waiting. A clip is loaded
 * from bytes, given to a source that belongs to a group, and then played; the source's effective
 * volume combines its own with those of the groups above it. The parameterized tests run once with
 * a device and once without, and expect the same behaviour from both.
 */
#include "engine/audio/audio_system.h"
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Velkar::Engine {
namespace {

// A mono 16-bit WAV of `seconds` of a quiet square wave.
std::vector<std::uint8_t> MakeWav(float seconds, int rate = 22050) {
    // Half a second at the default rate is 11025 samples, which makes 22050 bytes of data at two
    // bytes each.
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    const std::uint32_t dataBytes = samples * 2;
    std::vector<std::uint8_t> out;
    // Appends the bytes as they lie in memory, so the numbers come out little-endian, as WAV wants
    // them, on a little-endian machine.
    auto put = [&out](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    auto put32 = [&put](std::uint32_t v) { put(&v, 4); };
    auto put16 = [&put](std::uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of headers and the data.
    put32(36 + dataBytes);
    put("WAVEfmt ", 8);
    // The format chunk has 16 bytes: PCM, one channel, the sample rate, bytes per second, bytes
    // per sample frame and bits per sample. The rate times 2 and the 2 after it must agree with
    // 16-bit mono.
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    put("data", 4);
    put32(dataBytes);
    // The sign changes every 50 samples, so one wave takes 100 samples, about 220 Hz at the
    // default rate.
    for (std::uint32_t i = 0; i < samples; ++i)
        put16((i / 50) % 2 ? 2000 : static_cast<std::uint16_t>(-2000));
    return out;
}

struct Recorder {
    std::vector<AudioEvent> events;
    void Attach(AudioSystem& audio) {
        // The handler keeps a pointer to this recorder, so the recorder must not move or end while
        // the system can still send events.
        audio.SetEventHandler([this](const AudioEvent& event) { events.push_back(event); });
    }
};

class AudioSystemTest : public ::testing::TestWithParam<AudioSystem::Device> {};

// Both ways of running must behave alike: the dummy driver mixes, no device only keeps time.
TEST_P(AudioSystemTest, PlaysOnceLoopsAndReportsWhatItPlays) {
    const CaptureLog log;
    // The level is shared by the whole program, so it is kept here and put back at the end; the
    // play, end and stop lines are looked for at Debug level.
    const LogLevel level = GetLogLevel();
    SetLogLevel(LogLevel::Debug);
    AudioSystem audio({.device = GetParam()});
    EXPECT_EQ(audio.HasMixer(), GetParam() == AudioSystem::Device::Open);
    Recorder recorder;
    recorder.Attach(audio);

    const auto clip = audio.LoadClip("tap_button", MakeWav(0.5f));
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);

    auto once = audio.CreateSource(audio.Ui());
    once->SetClip(clip);
    once->Play();
    once->SetLoop(true);  // for the next play: this one still ends
    auto looping = audio.CreateSource(audio.Music());
    looping->SetClip(clip);
    looping->SetLoop(true);
    looping->SetVolume(0.5f);
    looping->Play();

    auto playing = audio.Playing();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing[0].clip, "tap_button");
    EXPECT_EQ(playing[0].group, "ui");
    // The loop setting is taken when play starts, so the change made after Play does not show
    // here.
    EXPECT_FALSE(playing[0].loop);
    EXPECT_EQ(playing[1].group, "music");
    EXPECT_FLOAT_EQ(playing[1].volume, 0.5f);
    EXPECT_TRUE(playing[1].loop);

    audio.Advance(0.3f);
    EXPECT_TRUE(once->IsPlaying());
    // Together 0.6 s have passed: the single play of 0.5 s is over, while the looping one has
    // wrapped round to 0.1 s.
    audio.Advance(0.3f);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looping->IsPlaying());
    EXPECT_NEAR(looping->Time(), 0.1f, 0.01f);

    looping->Stop();
    EXPECT_TRUE(audio.Playing().empty());
    // Two plays, one finish and one stop. The wrap of the looping source is no event of its own.
    ASSERT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(recorder.events[0].kind, AudioEvent::Kind::Play);
    EXPECT_EQ(recorder.events[2].kind, AudioEvent::Kind::Finish);
    EXPECT_EQ(recorder.events[2].group, "ui");
    EXPECT_EQ(recorder.events[3].kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(recorder.events[3].group, "music");
    EXPECT_TRUE(log.Contains("play tap_button on ui at 1.00"));
    EXPECT_TRUE(log.Contains("end tap_button on ui"));
    EXPECT_TRUE(log.Contains("stop tap_button on music at 0.50, looping"));
    SetLogLevel(level);
}

TEST_P(AudioSystemTest, RefusesWhatIsNotASound) {
    const CaptureLog log;
    AudioSystem audio({.device = GetParam()});
    const std::vector<std::uint8_t> text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    // Data that cannot be decoded gives an empty handle and a warning instead of an exception, and
    // so does a file that cannot be read.
    EXPECT_FALSE(audio.LoadClip("noise", text));
    EXPECT_FALSE(audio.LoadClip("empty", {}));
    EXPECT_FALSE(audio.LoadClipFile("/nonexistent/clip.wav"));
    auto source = audio.CreateSource();
    source->Play();  // no clip: nothing happens
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("clip \"noise\"", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("cannot read /nonexistent/clip.wav", LogLevel::Warning));
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioSystemTest,
                         ::testing::Values(AudioSystem::Device::Open, AudioSystem::Device::None),
                         [](const auto& info) {
                             // The returned word becomes the end of the test's name, where gtest
                             // allows letters and digits but no spaces or punctuation.
                             return info.param == AudioSystem::Device::Open ? "Dummy" : "None";
                         });

TEST(AudioMixing, GroupsScaleAndMuteTheSourcesBelowThem) {
    AudioSystem audio({.device = AudioSystem::Device::None});
    const auto clip = audio.LoadClip("hit", MakeWav(1.0f));
    const auto team = audio.CreateGroup("my_team", audio.Effects());
    auto source = audio.CreateSource(team);
    source->SetClip(clip);
    source->SetVolume(0.8f);
    audio.Effects()->SetVolume(0.5f);
    team->SetVolume(0.5f);
    // The volumes multiply along the chain of groups: 0.8 * 0.5 * 0.5 = 0.2, with the master at
    // its full 1.
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.2f);
    EXPECT_TRUE(team->IsWithin(*audio.Effects()));
    EXPECT_FALSE(team->IsWithin(*audio.Music()));

    audio.SetMuted(true);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.0f);
    audio.SetMuted(false);
    // Muting a group above the source's own silences it too, and unmuting brings back the old
    // volumes, as the 0.2 below shows.
    audio.Effects()->SetMuted(true);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.0f);
    audio.Effects()->SetMuted(false);
    // If the 2 were not limited to 1, the effective volume would be 0.4.
    audio.Master()->SetVolume(2.0f);  // clamped
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.2f);
}

TEST(AudioMixing, FadesRunOnTheGameClockAndSetVolumeCancelsThem) {
    AudioSystem audio({.device = AudioSystem::Device::Open});
    auto source = audio.CreateSource(audio.Music());
    source->SetClip(audio.LoadClip("Main", MakeWav(2.0f)));
    source->SetLoop(true);
    source->SetVolume(0.0f);
    source->Play();
    // Half of the fade from 0 to 0.5 gives 0.25. The second Advance overshoots its end, and the
    // volume stays at exactly 0.5.
    source->FadeVolume(0.5f, 0.5f);
    audio.Advance(0.25f);
    EXPECT_NEAR(source->Volume(), 0.25f, 1e-5f);
    EXPECT_TRUE(source->IsFading());
    audio.Advance(0.5f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_FALSE(source->IsFading());

    source->FadeVolume(0.0f, 1.0f);
    audio.Advance(0.5f);
    // Set in the middle of a fade to silence; if that fade still ran, the next second would bring
    // the volume down to 0.
    source->SetVolume(1.0f);
    audio.Advance(1.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);

    audio.SetPaused(true);
    const float held = source->Time();
    audio.Advance(0.4f);
    EXPECT_FLOAT_EQ(source->Time(), held);
    audio.SetPaused(false);
    audio.Advance(0.4f);
    // The clip loops every 2 s, so the expected position wraps there as well.
    EXPECT_NEAR(source->Time(), std::fmod(held + 0.4f, 2.0f), 1e-4f);
}

TEST(AudioMixing, OneShotsPlayOutAndManyVoicesCanSoundTogether) {
    AudioSystem audio;
    const auto clip = audio.LoadClip("victory", MakeWav(0.2f));
    // No source is kept for these: every call sounds on its own, even for the same clip, and
    // leaves the list when its 0.2 s are over.
    for (int i = 0; i < 40; ++i) audio.PlayOneShot(clip, audio.Effects(), 0.5f);
    EXPECT_EQ(audio.Playing().size(), 40u);
    audio.Advance(0.25f);
    EXPECT_TRUE(audio.Playing().empty());
    audio.PlayOneShot(nullptr);
    EXPECT_TRUE(audio.Playing().empty());
}

TEST(AudioMixing, OnlyOneSystemDrivesTheMixer) {
    // The first system made takes the mixer. The second goes without, yet still keeps track of
    // what it plays.
    AudioSystem first;
    AudioSystem second;
    EXPECT_TRUE(first.HasMixer());
    EXPECT_FALSE(second.HasMixer());
    auto source = second.CreateSource();
    source->SetClip(second.LoadClip("tap", MakeWav(0.1f)));
    source->Play();
    EXPECT_EQ(second.Playing().size(), 1u);
}

}  // namespace
}  // namespace Velkar::Engine
