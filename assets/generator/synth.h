#pragma once

// Small vocabulary for synthesised sound effects. A sound is a mono buffer of samples in -1..1;
// pieces are mixed into it at a start time. The generator normalises every sound to one loudness
// and encodes it, so recipes need not care about the absolute level.
//
//   std::vector<float> s(gen::samplesFor(0.3, rate));
//   gen::addTone(s, rate, 0.0, 0.25, 880, 660, 0.8, gen::Envelope{0.005, 0.2});
//   gen::addNoise(s, rate, 0.0, 0.05, 0.3, gen::Envelope{0.001, 0.04}, 4000);

#include <cstdint>
#include <vector>

namespace gen {

/// Attack then exponential-ish release; hold is the flat part between them (seconds).
struct Envelope {
    double attack = 0.005;
    double release = 0.2;
    double hold = 0.0;
};

enum class Wave { Sine, Triangle, Square, Saw };

std::size_t samplesFor(double seconds, int rate);

/// Adds a tone from start for duration seconds, frequency gliding from f0 to f1 (exponentially).
void addTone(std::vector<float>& s, int rate, double start, double duration, double f0, double f1,
             double gain, Envelope env, Wave wave = Wave::Sine);

/// Adds noise; lowpassHz > 0 softens it (one-pole), highpassHz > 0 removes rumble. The seed keeps
/// the output identical from build to build.
void addNoise(std::vector<float>& s, int rate, double start, double duration, double gain, Envelope env,
              double lowpassHz = 0, double highpassHz = 0, std::uint32_t seed = 1);

/// A bubbly pop: a fast upward sine chirp with a click.
void addPop(std::vector<float>& s, int rate, double start, double gain, double baseHz = 300);

/// A bell-like partial stack (sparkles, chimes).
void addBell(std::vector<float>& s, int rate, double start, double duration, double hz, double gain);

/// Gentle fade-in/out of the ends to avoid clicks.
void fadeEnds(std::vector<float>& s, int rate, double seconds = 0.004);

} // namespace gen
