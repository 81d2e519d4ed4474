// The shared sound effects. All are short, soft-edged and built from tones and filtered noise; the
// generator brings them to one loudness.

#include "registry.h"
#include "synth.h"

#include <cmath>
#include <vector>

namespace {
using namespace gen;

// Equal-tempered note frequencies used by the jingles.
constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.5, D6 = 1174.66, E6 = 1318.5, G6 = 1567.98;

std::vector<float> buffer(double seconds, int rate) {
    return std::vector<float>(samplesFor(seconds, rate));
}

// A soft wooden "tock": the answer to any tap.
std::vector<float> tap(int rate) {
    auto s = buffer(0.14, rate);
    addTone(s, rate, 0, 0.12, 980, 620, 0.8, Envelope{0.001, 0.05});
    addTone(s, rate, 0, 0.06, 1960, 1300, 0.2, Envelope{0.001, 0.02});
    addNoise(s, rate, 0, 0.01, 0.3, Envelope{0.0005, 0.004}, 5000, 500, 11);
    return s;
}

// Play: a quick rising arpeggio with a springy glide on top.
std::vector<float> play(int rate) {
    auto s = buffer(0.6, rate);
    const double notes[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i)
        addTone(s, rate, i * 0.07, 0.3, notes[i], notes[i], 0.5, Envelope{0.004, 0.18}, Wave::Triangle);
    addTone(s, rate, 0.28, 0.28, 600, 1400, 0.25, Envelope{0.01, 0.15});
    return s;
}

// Done: a short happy fanfare, C E G then a held high C with a little vibrato, and a sparkle.
std::vector<float> done(int rate) {
    auto s = buffer(1.5, rate);
    struct Note {
        double at, len, hz;
    };
    const Note notes[] = {{0.0, 0.16, C5}, {0.15, 0.16, E5}, {0.3, 0.16, G5}, {0.45, 0.9, C6}};
    for (const Note& n : notes) {
        addTone(s, rate, n.at, n.len + 0.12, n.hz, n.hz, 0.45, Envelope{0.006, n.len * 0.8, n.len * 0.3},
                Wave::Square);
        addTone(s, rate, n.at, n.len + 0.12, n.hz * 2, n.hz * 2, 0.15, Envelope{0.006, n.len * 0.5});
    }
    // Vibrato on the last note: a second, slightly detuned voice.
    addTone(s, rate, 0.45, 1.0, C6 * 1.006, C6 * 0.996, 0.25, Envelope{0.05, 0.5, 0.2}, Wave::Triangle);
    addBell(s, rate, 0.5, 0.8, E6, 0.12);
    addBell(s, rate, 0.62, 0.7, G6, 0.1);
    fadeEnds(s, rate);
    return s;
}

// Click: picking something up.
std::vector<float> click(int rate) {
    auto s = buffer(0.08, rate);
    addTone(s, rate, 0, 0.03, 2200, 1800, 0.6, Envelope{0.0005, 0.012});
    addNoise(s, rate, 0, 0.006, 0.5, Envelope{0.0002, 0.003}, 8000, 1500, 3);
    return s;
}

// Chack: something dropping into a wicker basket: a soft thud and a short rustle.
std::vector<float> chack(int rate) {
    auto s = buffer(0.4, rate);
    addTone(s, rate, 0, 0.16, 190, 70, 0.9, Envelope{0.002, 0.08});
    addNoise(s, rate, 0, 0.05, 0.5, Envelope{0.001, 0.025}, 2500, 200, 5);
    for (int i = 0; i < 4; ++i)
        addNoise(s, rate, 0.03 + i * 0.045, 0.06, 0.25 - i * 0.04, Envelope{0.002, 0.03}, 5000, 1200,
                 static_cast<uint32_t>(20 + i));
    return s;
}

// Particle sound: a glittering run of little bells.
std::vector<float> sparkles(int rate) {
    auto s = buffer(0.9, rate);
    const double notes[] = {G6, E6, C6 * 2, D6 * 2, E6 * 2, G6 * 1.5};
    for (int i = 0; i < 6; ++i)
        addBell(s, rate, i * 0.06, 0.45, notes[i], 0.25);
    addNoise(s, rate, 0, 0.5, 0.04, Envelope{0.05, 0.3}, 0, 6000, 9);
    return s;
}

// Cream playing: soft chopping on a board, about two seconds.
std::vector<float> chopping(int rate) {
    auto s = buffer(2.1, rate);
    for (int i = 0; i < 8; ++i) {
        const double at = 0.05 + i * 0.25 + (i % 2) * 0.02;
        const double g = 0.7 + 0.2 * std::sin(i * 1.3);
        addTone(s, rate, at, 0.08, 340, 140, g, Envelope{0.001, 0.03});
        addNoise(s, rate, at, 0.05, g * 0.5, Envelope{0.001, 0.02}, 3000, 300, static_cast<uint32_t>(40 + i));
    }
    return s;
}

// Egg: a crisp crack, a few shell crackles, then a tiny wet drop.
std::vector<float> eggCrack(int rate) {
    auto s = buffer(0.35, rate);
    addNoise(s, rate, 0, 0.03, 0.9, Envelope{0.0005, 0.012}, 9000, 1500, 61);
    const double crackles[] = {0.025, 0.045, 0.07, 0.1};
    for (int i = 0; i < 4; ++i)
        addNoise(s, rate, crackles[i], 0.02, 0.5 - i * 0.08, Envelope{0.0003, 0.006}, 10000, 2500,
                 static_cast<uint32_t>(70 + i));
    addTone(s, rate, 0.16, 0.1, 500, 250, 0.3, Envelope{0.003, 0.04});
    return s;
}

// Touch: a bubbly double pop.
std::vector<float> touch(int rate) {
    auto s = buffer(0.22, rate);
    addPop(s, rate, 0, 0.8, 320);
    addPop(s, rate, 0.08, 0.5, 460);
    return s;
}

const AssetRegistration sounds[] = {
    AssetRegistration{sound("Tap.mp3", tap)},
    AssetRegistration{sound("play_btn.mp3", play)},
    AssetRegistration{sound("done.mp3", done)},
    AssetRegistration{sound("click.mp3", click)},
    AssetRegistration{sound("chack.mp3", chack)},
    AssetRegistration{sound("Particle_sound.mp3", sparkles)},
    AssetRegistration{sound("Cream_playing.mp3", chopping)},
    AssetRegistration{sound("egg.mp3", eggCrack)},
    AssetRegistration{sound("touch.mp3", touch)},
};

} // namespace
