/*
 * Synthesises short sounds and looping music as float samples and packs them as WAV bytes. Note
 * names become frequencies, and one shared routine adds each note into a sample buffer, so
 * overlapping notes simply sum. Levels may go past 1 while mixing, which is why both synthesisers
 * normalise as their last step. Each run starts its own noise source from the same state and hands
 * it from note to note, so changing the order of rendering can change the noise heard.
 */
#include "tools/baker/synth.h"

#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace Velkar::Baker {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) {
        // Empty parts are dropped: "C4,,E4" gives two steps, not a rest between them.
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

// A small deterministic noise source, so that a recipe always bakes the same bytes.
struct Noise {
    // An xorshift generator: the state must not be zero, or it would stay zero for good.
    std::uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it on zero.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

float Oscillator(const std::string& wave, float phase, Noise& noise) {
    // Phase counts whole cycles, not radians, so only its fraction matters: 3.25 is a quarter of
    // the way through a cycle.
    const float t = phase - std::floor(phase);
    if (wave == "sine") return std::sin(kTau * t);
    if (wave == "triangle") return 4.0f * std::abs(t - 0.5f) - 1.0f;
    if (wave == "square") return (t < 0.5f ? 1.0f : -1.0f) * 0.6f;
    if (wave == "saw") return (2.0f * t - 1.0f) * 0.6f;
    // Ignores the phase and advances the shared source by one draw per sample.
    if (wave == "noise") return noise.Next();
    if (wave == "bell") {
        // Two inharmonic partials give a glassy bell.
        return 0.7f * std::sin(kTau * t + 1.2f * std::sin(kTau * 3.5f * t)) +
               0.3f * std::sin(kTau * 2.76f * t);
    }
    if (wave == "pluck") return 0.8f * std::sin(kTau * t) + 0.2f * std::sin(2.0f * kTau * t);
    throw std::runtime_error("unknown wave " + wave);
}

// Renders one note into `out` starting at sample `start`.
void RenderNote(Samples& out, std::size_t start, float frequency, const ToneRecipe& r,
                Noise& noise) {
    const auto count = static_cast<std::size_t>(r.length * kSampleRate);
    // Grows the buffer but never shrinks it, so a short note can be added under a longer one.
    if (out.size() < start + count) out.resize(start + count, 0.0f);
    // A decay of zero or less means a third of the note's length.
    const float decay = r.decay > 0 ? r.decay : r.length / 3.0f;
    // The closing fade lasts 10 ms, or a fifth of the note when it is shorter than 50 ms: a 30 ms
    // note fades over 6 ms.
    const float tail = std::min(0.01f, r.length * 0.2f);
    float phase = 0;
    float lowpass = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / kSampleRate;
        // Rises in a straight line to 1, then falls exponentially. With no attack the first branch
        // is never taken, so nothing is divided by zero.
        float envelope = time < r.attack ? time / r.attack : std::exp(-(time - r.attack) / decay);
        const float left = r.length - time;
        // The exponential never reaches zero by itself; without this fade the note would end in a
        // click.
        if (left < tail) envelope *= left / tail;
        // `sweep` is the number of semitones travelled by the end of the note: -12 ends at half
        // the starting frequency.
        const float glide = std::pow(2.0f, r.sweep * (time / r.length) / 12.0f);
        // Phase is summed sample by sample because the frequency moves; multiplying the current
        // frequency by the time would bend the pitch wrongly.
        phase += frequency * glide / kSampleRate;
        float value = Oscillator(r.wave, phase, noise);
        if (r.noise > 0) {
            // Moves a quarter of the way to each new random value, which dulls the hiss. Without
            // noise in the recipe, nothing is drawn here.
            lowpass += 0.25f * (noise.Next() - lowpass);
            value = value * (1.0f - r.noise) + lowpass * 2.0f * r.noise;
        }
        out[start + i] += value * envelope;
    }
}

void Normalise(Samples& samples, float peak) {
    float highest = 0;
    for (float s : samples) highest = std::max(highest, std::abs(s));
    // Silent or empty input is left alone, which also avoids dividing by zero.
    if (highest <= 0) return;
    const float scale = peak / highest;
    for (float& s : samples) s *= scale;
}

int ScaleStep(const std::string& mode, int degree) {
    static const std::map<std::string, std::array<int, 7>> modes = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},  {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}}, {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}}, {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
    };
    const auto found = modes.find(mode);
    if (found == modes.end()) throw std::runtime_error("unknown mode " + mode);
    // Rounds down for negative degrees, where plain division would round towards zero. Degree -1
    // in major gives octave -1 and index 6, so 11 - 12 = -1 semitone; degree 8 gives 2 + 12 = 14.
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return found->second[degree - octave * 7] + 12 * octave;
}

int RomanDegree(std::string numeral) {
    // Case is ignored, so "vi" and "VI" are the same chord; whether it sounds major or minor
    // follows from the mode.
    for (char& c : numeral) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const std::array<const char*, 7> names = {"I", "II", "III", "IV", "V", "VI", "VII"};
    for (int i = 0; i < 7; ++i) {
        if (numeral == names[i]) return i;
    }
    throw std::runtime_error("unknown chord " + numeral);
}

float Midi(float note) {
    // Note 69 is 440 Hz and twelve notes double the frequency, so note 60 is about 261.6 Hz.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

}  // namespace

float NoteFrequency(const std::string& note) {
    if (note.empty()) throw std::runtime_error("empty note");
    // Text that starts with a digit is a frequency in hertz, not a note name.
    if (std::isdigit(static_cast<unsigned char>(note[0]))) return std::stof(note);
    static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                              {'G', 7}, {'A', 9}, {'B', 11}};
    const auto base =
        steps.find(static_cast<char>(std::toupper(static_cast<unsigned char>(note[0]))));
    if (base == steps.end()) throw std::runtime_error("not a note: " + note);
    std::size_t at = 1;
    int semitone = base->second;
    if (at < note.size() && note[at] == '#') semitone++, at++;
    if (at < note.size() && note[at] == 'b') semitone--, at++;
    if (at >= note.size()) throw std::runtime_error("a note needs its octave: " + note);
    const int octave = std::stoi(note.substr(at));
    // "Bb3" is 11 - 1 = 10 semitones above C, so 12 * 4 + 10 = 58, about 233 Hz.
    return Midi(static_cast<float>(12 * (octave + 1) + semitone));
}

Samples SynthesizeTone(const ToneRecipe& recipe) {
    Samples out;
    Noise noise;
    const auto steps = Split(recipe.notes, ',');
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto start =
            static_cast<std::size_t>(static_cast<float>(i) * recipe.step * kSampleRate);
        // Notes joined by '+' start together: "C4+E4,G4" plays two at once and the third one step
        // later.
        for (const auto& note : Split(steps[i], '+')) {
            RenderNote(out, start, NoteFrequency(note), recipe, noise);
        }
    }
    if (recipe.echo > 0) {
        const auto delay = static_cast<std::size_t>(0.09f * kSampleRate);
        out.resize(out.size() + delay * 3, 0.0f);
        // Runs forwards in place, so each echo feeds the next: 0.5 gives repeats at 0.5, 0.25 and
        // 0.125. The three added delays leave room for them after the last note.
        for (std::size_t i = delay; i < out.size(); ++i) out[i] += out[i - delay] * recipe.echo;
    }
    Normalise(out, recipe.volume);
    return out;
}

Samples SynthesizeMusic(const MusicRecipe& recipe) {
    const auto chords = Split(recipe.chords, ',');
    if (chords.empty()) throw std::runtime_error("music without chords");
    // Four beats make a bar: at tempo 120 a beat is 0.5 s, a bar 2 s and four chords loop after 8
    // s.
    const float beat = 60.0f / recipe.tempo;
    const float bar = 4 * beat;
    const auto loopLength =
        static_cast<std::size_t>(bar * static_cast<float>(chords.size()) * kSampleRate);
    // Two spare seconds catch notes that ring past the loop's end.
    Samples out(loopLength + static_cast<std::size_t>(2.0f * kSampleRate), 0.0f);
    Noise noise;
    // Counts the semitones from middle C to the key and adds them to 48: C gives 48, A gives 57.
    const float root = 48.0f + static_cast<float>(std::lround(
                                   12.0f * std::log2(NoteFrequency(recipe.key + "4") / Midi(60))));
    const std::string& style = recipe.style;
    const bool drums = style == "march" || style == "battle" || style == "epic";
    const bool busy = style == "bright" || style == "battle";

    auto note = [&](float midi, float start, float length, const char* wave, float attack,
                    float decay, float gain) {
        // Rendered into its own buffer so that the gain touches this note alone, then mixed in and
        // cut at the end of `out`, whose size must not change.
        ToneRecipe tone{.wave = wave, .length = length, .attack = attack, .decay = decay};
        Samples part;
        RenderNote(part, 0, Midi(midi), tone, noise);
        const auto at = static_cast<std::size_t>(start * kSampleRate);
        for (std::size_t i = 0; i < part.size() && at + i < out.size(); ++i)
            out[at + i] += part[i] * gain;
    };

    for (std::size_t c = 0; c < chords.size(); ++c) {
        const int degree = RomanDegree(chords[c]);
        // Stacks every other scale step: in C major "I" gives 48, 52, 55 and "ii" gives 50, 53,
        // 57.
        std::array<float, 3> triad{};
        for (int k = 0; k < 3; ++k)
            triad[k] = root + static_cast<float>(ScaleStep(recipe.mode, degree + 2 * k));
        const float start = bar * static_cast<float>(c);
        // Pad: the chord held through the bar, soft attack.
        for (float n : triad) note(n + 12, start, bar + 0.4f, "triangle", 0.35f, bar * 0.9f, 0.10f);
        // Bass: the root on the first and third beat.
        for (int b = 0; b < 4; b += 2) {
            note(triad[0] - 12, start + b * beat, beat * 1.6f, "sine", 0.01f, beat * 0.8f, 0.32f);
        }
        // Arpeggio through the chord, an octave up, in eighths (sixteenths when busy).
        const int perBeat = busy ? 4 : 2;
        const char* lead = style == "mystic" ? "bell" : "pluck";
        static const std::array<int, 8> pattern = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int i = 0; i < 4 * perBeat; ++i) {
            const int tone = pattern[i % pattern.size()];
            // Groups of four notes alternate between one and two octaves up. In C major's "I",
            // note 5 takes pattern entry 2, the 55, and plays 55 + 24 = 79.
            const float octave = (i / 4) % 2 ? 24.0f : 12.0f;
            note(triad[tone] + octave, start + static_cast<float>(i) * beat / perBeat, beat * 0.9f,
                 lead, 0.004f, beat * 0.35f, 0.11f);
        }
        if (drums) {
            for (int b = 0; b < 4; ++b) {
                const float t = start + static_cast<float>(b) * beat;
                // Falls 18 semitones in 0.18 s, from 110 Hz to about 39 Hz, which makes the thump.
                ToneRecipe kick{.wave = "sine",
                                .length = 0.18f,
                                .attack = 0.002f,
                                .decay = 0.06f,
                                .sweep = -18};
                Samples part;
                RenderNote(part, 0, 110.0f, kick, noise);
                const auto at = static_cast<std::size_t>(t * kSampleRate);
                // The kick falls on the first and third beat, or on all four in "battle".
                if (b % 2 == 0 || style == "battle") {
                    for (std::size_t i = 0; i < part.size() && at + i < out.size(); ++i)
                        out[at + i] += part[i] * 0.45f;
                }
                for (int h = 0; h < 2; ++h) {
                    // Two ticks per beat, on it and halfway to the next; the note number has no
                    // effect on a noise wave.
                    note(100, t + static_cast<float>(h) * beat / 2, 0.05f, "noise", 0.001f, 0.015f,
                         0.05f);
                }
            }
        }
    }
    // Wrap the ringing tail onto the start so that the loop has no seam.
    for (std::size_t i = loopLength; i < out.size(); ++i) out[i - loopLength] += out[i];
    // The tail already sounds at the start, so it is cut off here. Normalising waits until now
    // because the wrapped tail can raise the peak.
    out.resize(loopLength);
    Normalise(out, recipe.volume);
    return out;
}

std::vector<std::uint8_t> EncodeWav(const Samples& samples, int rate) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + samples.size() * 2);
    auto put32 = [&out](std::uint32_t v) {
        // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&out](const char* text) { out.insert(out.end(), text, text + 4); };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per sample frame, then bits per sample: one channel of two
    // bytes each.
    put32(static_cast<std::uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (float s : samples) {
        // Clamped before scaling so that the result fits 16 bits: 0.5 becomes 16384, and anything
        // below -1 becomes -32767.
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(static_cast<std::uint16_t>(value));
    }
    return out;
}

}  // namespace Velkar::Baker
