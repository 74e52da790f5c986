#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Velkar::Baker {

// Sample rate of every baked sound: ample for short tones, and small.
inline constexpr int kSampleRate = 22050;

// Mono samples in -1..1.
using Samples = std::vector<float>;

// A short effect: notes played one after another (",") or together ("+") with one waveform.
struct ToneRecipe {
    std::string wave = "sine";  // sine, triangle, square, saw, noise, bell, pluck
    std::string notes = "C5";   // "C5+E5,G5": note names with octave, or frequencies in Hz
    float step = 0.08f;         // seconds between the starts of successive notes
    float length = 0.15f;       // seconds each note sounds
    float attack = 0.004f;
    float decay = 0.0f;  // time constant of the fall after the attack; 0 = a third of the length
    float sweep = 0.0f;  // semitones of glide over each note
    float noise = 0.0f;  // share of a noise burst mixed into each note
    float echo = 0.0f;   // strength of a short echo
    float volume = 0.35f;
};

// A seamless loop: a chord progression with pad, bass, arpeggio and, for some styles, drums.
struct MusicRecipe {
    std::string key = "C";
    std::string mode = "major";  // major, minor, dorian, mixolydian, lydian, phrygian
    float tempo = 90;            // beats per minute, four beats a bar
    std::string chords = "I,V,vi,IV";
    std::string style = "calm";  // calm, bright, march, battle, mystic, epic
    float volume = 0.3f;
};

// Frequency of a note name such as "A4" (440 Hz), "C#5" or "Bb3", or a number in Hz.
float NoteFrequency(const std::string& note);

Samples SynthesizeTone(const ToneRecipe& recipe);
Samples SynthesizeMusic(const MusicRecipe& recipe);

// 16-bit mono PCM WAV bytes.
std::vector<std::uint8_t> EncodeWav(const Samples& samples, int rate = kSampleRate);

}  // namespace Velkar::Baker
