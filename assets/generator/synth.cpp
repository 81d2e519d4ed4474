/*
 * Builds sounds by adding enveloped tones and filtered noise to a buffer the caller has already
 * sized. Pieces turn their start time into a sample index and mix in through addAt, which drops
 * whatever runs past the end. addPop and addBell are recipes made of these pieces. fadeEnds scales
 * what the buffer already holds, so call it last. Nothing here limits the sum to -1..1.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {
constexpr double kTwoPi = 6.28318530717958647692;

double envelopeAt(const Envelope& e, double t, double duration) {
    if (t < 0 || t > duration)
        return 0;
    double a = e.attack > 0 ? std::min(1.0, t / e.attack) : 1.0;
    // The release begins once attack and hold are over. After one full release time the level is
    // exp(-4), about 0.018, not zero.
    double afterHold = t - e.attack - e.hold;
    double r = 1.0;
    if (afterHold > 0)
        r = e.release > 0 ? std::exp(-4.0 * afterHold / e.release) : 0.0;
    // Reach zero exactly at the end so nothing clicks.
    double tail = std::min(1.0, (duration - t) / 0.003);
    return a * r * tail;
}

double waveAt(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine:
        return std::sin(kTwoPi * p);
    case Wave::Triangle:
        // Starts at its peak: p = 0 gives 1 and p = 0.5 gives -1.
        return 4 * std::abs(p - 0.5) - 1;
    case Wave::Square:
        // Softened square: fewer harsh harmonics for small ears.
        return std::tanh(4 * std::sin(kTwoPi * p));
    case Wave::Saw:
        return 2 * p - 1;
    }
    return 0;
}

void addAt(std::vector<float>& s, std::size_t i, double v) {
    if (i < s.size())
        s[i] += static_cast<float>(v);
}
} // namespace

std::size_t samplesFor(double seconds, int rate) {
    // Adding 0.5 rounds to the nearest sample, and negative times become 0.
    return static_cast<std::size_t>(std::max(0.0, seconds) * rate + 0.5);
}

void addTone(std::vector<float>& s, int rate, double start, double duration, double f0, double f1,
             double gain, Envelope env, Wave wave) {
    const std::size_t first = samplesFor(start, rate);
    const std::size_t n = samplesFor(duration, rate);
    double phase = 0;
    for (std::size_t k = 0; k < n; ++k) {
        double t = static_cast<double>(k) / rate;
        // The ratio needs f0 and f1 to be non-zero and of the same sign. Halfway from 980 to 620
        // Hz the pitch is their geometric mean, about 779 Hz. Summing f / rate keeps the phase
        // continuous while the pitch moves.
        double f = f0 * std::pow(f1 / f0, t / duration);
        phase += f / rate;
        addAt(s, first + k, gain * envelopeAt(env, t, duration) * waveAt(wave, phase));
    }
}

void addNoise(std::vector<float>& s, int rate, double start, double duration, double gain, Envelope env,
              double lowpassHz, double highpassHz, std::uint32_t seed) {
    const std::size_t first = samplesFor(start, rate);
    const std::size_t n = samplesFor(duration, rate);
    // A xorshift state of zero would stay zero forever; the + 1 keeps seed 0 from producing
    // silence.
    std::uint32_t state = seed * 2654435761u + 1;
    double lp = 0, hpPrev = 0, hpOut = 0;
    // A coefficient of 1 makes lp equal to the raw noise, which turns the low-pass off.
    const double lpA = lowpassHz > 0 ? 1 - std::exp(-kTwoPi * lowpassHz / rate) : 1.0;
    const double hpA = highpassHz > 0 ? std::exp(-kTwoPi * highpassHz / rate) : 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        double white = (state / 4294967295.0) * 2 - 1;
        lp += lpA * (white - lp);
        double v = lp;
        if (highpassHz > 0) {
            hpOut = hpA * (hpOut + v - hpPrev);
            hpPrev = v;
            v = hpOut;
        }
        double t = static_cast<double>(k) / rate;
        addAt(s, first + k, gain * envelopeAt(env, t, duration) * v);
    }
}

void addPop(std::vector<float>& s, int rate, double start, double gain, double baseHz) {
    addTone(s, rate, start, 0.09, baseHz, baseHz * 3.2, gain, Envelope{0.002, 0.05});
    addTone(s, rate, start, 0.05, baseHz * 2, baseHz * 5, gain * 0.3, Envelope{0.001, 0.02});
    addNoise(s, rate, start, 0.012, gain * 0.25, Envelope{0.0005, 0.006}, 6000, 800, 7);
}

void addBell(std::vector<float>& s, int rate, double start, double duration, double hz, double gain) {
    // Pairs of frequency ratio and gain. Higher partials fade sooner: the release is 0.9 of the
    // duration at ratio 1 and about 0.26 at 4.97.
    static constexpr double partials[][2] = {{1.0, 1.0}, {2.01, 0.45}, {3.02, 0.22}, {4.97, 0.12}};
    for (const auto& p : partials)
        addTone(s, rate, start, duration, hz * p[0], hz * p[0], gain * p[1],
                Envelope{0.002, duration * (0.8 / p[0] + 0.1)});
}

void fadeEnds(std::vector<float>& s, int rate, double seconds) {
    // Capping at half the buffer keeps the two ramps from overlapping. An empty buffer gives n =
    // 0, so the loop and its division are skipped.
    const std::size_t n = std::min(s.size() / 2, samplesFor(seconds, rate));
    for (std::size_t k = 0; k < n; ++k) {
        float g = static_cast<float>(k) / static_cast<float>(n);
        s[k] *= g;
        s[s.size() - 1 - k] *= g;
    }
}

} // namespace gen
