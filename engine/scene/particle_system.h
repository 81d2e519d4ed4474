#pragma once

#include "engine/scene/node.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {

enum class BlendMode { Alpha, Additive };

/// What a particle definition file says. Units: seconds, points, degrees
/// (0 = +x, counter-clockwise), points per second (squared for accelerations),
/// colours 0..1. The keys of the file format are listed in engine/scene/PARTICLES.md.
struct ParticleDefinition {
    int maxParticles = 100;
    float duration = -1;     ///< emission time; -1 = endless
    float emissionRate = 10; ///< particles per second; default maxParticles / life
    float life = 1, lifeVariance = 0;
    float angle = 90, angleVariance = 0;
    float speed = 100, speedVariance = 0;
    Vec2 gravity;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    Vec2 positionVariance;
    float startSize = 20, startSizeVariance = 0;
    float endSize = -1; ///< -1 = same as start size
    float endSizeVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    BlendMode blend = BlendMode::Alpha;
    std::string textureFile; ///< an image name, resolved like any other image
};

/// Parses a definition (XML property list). On failure returns nullopt and
/// fills `error` with the reason (and offset where there is one).
std::optional<ParticleDefinition> parseParticleDefinition(const std::string& xml, std::string* error);

struct Particle {
    Vec2 position; ///< in the system's node space
    Vec2 velocity;
    float size = 0, sizeDelta = 0;
    float rotation = 0, rotationDelta = 0;
    Color4F color, colorDelta;
    float radialAccel = 0, tangentialAccel = 0;
    float timeLeft = 0;
};

/// A particle emitter node. It schedules its own per-frame step on the
/// director's scheduler, so it stops while the director is paused. Deterministic
/// for a given seed. A missing or broken file logs its name and the error and
/// gives an empty system that never emits.
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithDefinition(const ParticleDefinition& def);
    bool init(const std::string& plistFile);
    bool initWithDefinition(const ParticleDefinition& def);
    ~ParticleSystem() override;

    void setSeed(uint32_t seed) { m_rng.seed(seed); }
    /// Remove itself from its parent once emission has ended and the last particle died.
    void setAutoRemoveOnFinish(bool r) { m_autoRemove = r; }
    void stopSystem();
    void resetSystem();
    bool isActive() const { return m_active; }
    bool isEmpty() const { return !m_valid; }
    void update(float dt);

    const ParticleDefinition& definition() const { return m_def; }
    const std::vector<Particle>& particles() const { return m_particles; }
    const std::string& fileName() const { return m_file; }

    const char* kindName() const override { return "ParticleSystem"; }
    std::string imageName() const override { return m_file; }

private:
    void startUpdates();
    void emitParticle();
    /// Uniform in -1..1, from the seeded generator only.
    float random11();

    ParticleDefinition m_def;
    std::string m_file;
    std::vector<Particle> m_particles;
    std::mt19937 m_rng{12345};
    float m_elapsed = 0;
    float m_emitCounter = 0;
    bool m_active = true;
    bool m_valid = false;
    bool m_autoRemove = false;
};

} // namespace engine
