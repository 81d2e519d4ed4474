/*
 * Loads particle effects from XML property lists and simulates them. Reader checks each known key
 * and stores its value in a ParticleDefinition; the first error stops the parse, and init then
 * leaves a system that emits nothing. A valid definition goes through initWithDefinition, which
 * resets the state and schedules update. Each step emits new particles, advances the living ones
 * and drops the expired ones. Start values, end values and lifetime are drawn once per particle in
 * emitParticle and turned into per-second changes, so update needs no random numbers for particles
 * already in flight.
 */
#include "engine/scene/particle_system.h"

#include "engine/base/log.h"
#include "engine/director/director.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <numbers>
#include <pugixml.hpp>

namespace engine {

// ---------------------------------------------------------------------------
// Definition file. The keys and their units are documented in PARTICLES.md.

namespace {

/// "offset 123 (line 5, column 9)" for a byte offset into the text.
std::string describeOffset(const std::string& xml, std::ptrdiff_t offset) {
    if (offset < 0)
        return "unknown offset";
    const auto end = xml.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(xml.size()));
    const auto line = std::count(xml.begin(), end, '\n') + 1;
    const auto lastBreak = std::find(std::make_reverse_iterator(end), xml.rend(), '\n');
    const auto column = std::distance(lastBreak.base(), end) + 1;
    return format("offset %td (line %td, column %td)", offset, line, column);
}

// An empty optional<Fail> means success throughout the reader, so a caller tests for a Fail and
// passes it up.
struct Fail {
    std::string message;
};

// Holds references to the text and the definition, so both must outlive it. A failed read may
// leave the definition partly filled; parseParticleDefinition then discards it.
class Reader {
public:
    Reader(const std::string& xml, ParticleDefinition& def) : m_xml(xml), m_def(def) {}

    std::optional<Fail> read(pugi::xml_node dict);

private:
    using Setter = std::function<std::optional<Fail>(pugi::xml_node value)>;

    std::optional<Fail> fail(pugi::xml_node at, const std::string& what) const {
        return Fail{what + " at " + describeOffset(m_xml, at.offset_debug())};
    }
    std::optional<Fail> number(pugi::xml_node v, const char* key, float& out) const;
    std::optional<Fail> whole(pugi::xml_node v, const char* key, int& out) const;
    std::optional<Fail> flag(pugi::xml_node v, const char* key, bool& out) const;
    std::optional<Fail> text(pugi::xml_node v, const char* key, std::string& out) const;
    std::map<std::string, Setter> setters();

    const std::string& m_xml;
    ParticleDefinition& m_def;
};

std::optional<Fail> Reader::number(pugi::xml_node v, const char* key, float& out) const {
    const std::string type = v.name();
    if (type != "real" && type != "integer")
        return fail(v, format("%s: expected <real> or <integer>, found <%s>", key, type.c_str()));
    const std::string s = v.text().as_string();
    char* end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    // The whole text must be consumed: "12" passes, "12px" stops at the 'p' and fails, as do "inf"
    // and "nan". out is written only after these checks.
    if (s.empty() || end == s.c_str() || *end != '\0' || !std::isfinite(value))
        return fail(v, format("%s: \"%s\" is not a number", key, s.c_str()));
    out = static_cast<float>(value);
    return std::nullopt;
}

std::optional<Fail> Reader::whole(pugi::xml_node v, const char* key, int& out) const {
    float value = 0;
    if (auto f = number(v, key, value))
        return f;
    // A real 3.0 passes as 3, while 2.5 and -1 fail. The upper limit lies well inside the range
    // where float holds whole numbers exactly, so the cast loses nothing.
    if (value != std::floor(value) || value < 0 || value > 1e6f)
        return fail(v, format("%s: expected a whole number from 0 to 1000000", key));
    out = static_cast<int>(value);
    return std::nullopt;
}

std::optional<Fail> Reader::flag(pugi::xml_node v, const char* key, bool& out) const {
    const std::string type = v.name();
    if (type == "true" || type == "false") {
        out = type == "true";
        return std::nullopt;
    }
    float value = 0;
    // A real 1 is refused: among numbers, only an integer element may stand for a flag. The order
    // matters, since number() fills value before it is compared.
    if (type != "integer" || number(v, key, value) || (value != 0 && value != 1))
        return fail(
            v, format("%s: expected <integer>0</integer>, <integer>1</integer>, <true/> or <false/>", key));
    out = value == 1;
    return std::nullopt;
}

std::optional<Fail> Reader::text(pugi::xml_node v, const char* key, std::string& out) const {
    if (std::string(v.name()) != "string")
        return fail(v, format("%s: expected <string>, found <%s>", key, v.name()));
    out = v.text().as_string();
    return std::nullopt;
}

// The setters capture this and references to fields of m_def, so the table is valid only as long
// as both exist.
std::map<std::string, Reader::Setter> Reader::setters() {
    ParticleDefinition& d = m_def;
    auto num = [this](const char* key, float& field) {
        return std::pair<std::string, Setter>(
            key, [this, key, &field](pugi::xml_node v) { return number(v, key, field); });
    };
    return {
        {"maxParticles", [this, &d](pugi::xml_node v) { return whole(v, "maxParticles", d.maxParticles); }},
        num("duration", d.duration),
        num("emissionRate", d.emissionRate),
        num("particleLifespan", d.life),
        num("particleLifespanVariance", d.lifeVariance),
        num("angle", d.angle),
        num("angleVariance", d.angleVariance),
        num("speed", d.speed),
        num("speedVariance", d.speedVariance),
        num("gravityx", d.gravity.x),
        num("gravityy", d.gravity.y),
        num("radialAcceleration", d.radialAcceleration),
        num("radialAccelerationVariance", d.radialAccelerationVariance),
        num("tangentialAcceleration", d.tangentialAcceleration),
        num("tangentialAccelerationVariance", d.tangentialAccelerationVariance),
        num("sourcePositionVariancex", d.positionVariance.x),
        num("sourcePositionVariancey", d.positionVariance.y),
        num("startParticleSize", d.startSize),
        num("startParticleSizeVariance", d.startSizeVariance),
        num("finishParticleSize", d.endSize),
        num("finishParticleSizeVariance", d.endSizeVariance),
        num("startColorRed", d.startColor.r),
        num("startColorGreen", d.startColor.g),
        num("startColorBlue", d.startColor.b),
        num("startColorAlpha", d.startColor.a),
        num("startColorVarianceRed", d.startColorVariance.r),
        num("startColorVarianceGreen", d.startColorVariance.g),
        num("startColorVarianceBlue", d.startColorVariance.b),
        num("startColorVarianceAlpha", d.startColorVariance.a),
        num("finishColorRed", d.endColor.r),
        num("finishColorGreen", d.endColor.g),
        num("finishColorBlue", d.endColor.b),
        num("finishColorAlpha", d.endColor.a),
        num("finishColorVarianceRed", d.endColorVariance.r),
        num("finishColorVarianceGreen", d.endColorVariance.g),
        num("finishColorVarianceBlue", d.endColorVariance.b),
        num("finishColorVarianceAlpha", d.endColorVariance.a),
        num("rotationStart", d.startSpin),
        num("rotationStartVariance", d.startSpinVariance),
        num("rotationEnd", d.endSpin),
        num("rotationEndVariance", d.endSpinVariance),
        {"blendAdditive",
         [this, &d](pugi::xml_node v) {
             bool additive = false;
             auto f = flag(v, "blendAdditive", additive);
             d.blend = additive ? BlendMode::Additive : BlendMode::Alpha;
             return f;
         }},
        {"textureFileName",
         [this, &d](pugi::xml_node v) { return text(v, "textureFileName", d.textureFile); }},
    };
}

std::optional<Fail> Reader::read(pugi::xml_node dict) {
    const auto table = setters();
    bool rateGiven = false;
    // A dict alternates <key> and value elements; comments and whitespace are not nodes here.
    for (pugi::xml_node key = dict.first_child(); key; key = key.next_sibling()) {
        if (std::string(key.name()) != "key")
            return fail(key, format("expected <key>, found <%s>", key.name()));
        // The loop moves on by pairs: its body ends by stepping to the value, and next_sibling
        // then leads to the next key.
        const pugi::xml_node value = key.next_sibling();
        const std::string name = key.text().as_string();
        if (!value)
            return fail(key, format("key \"%s\" has no value", name.c_str()));
        if (auto it = table.find(name); it != table.end()) {
            if (auto f = it->second(value))
                return f;
            rateGiven = rateGiven || name == "emissionRate";
        }
        // Unknown keys are skipped so that files may carry notes for other tools.
        key = value;
    }
    if (m_def.emissionRate < 0)
        return Fail{"emissionRate: must not be negative"};
    // Without a given rate, one is chosen that fills the system within one mean lifetime: 100
    // particles living 2 s give 50 per second. A life of 0 gives rate 0, which emits nothing.
    if (!rateGiven)
        m_def.emissionRate = m_def.life > 0 ? static_cast<float>(m_def.maxParticles) / m_def.life : 0;
    return std::nullopt;
}

} // namespace

std::optional<ParticleDefinition> parseParticleDefinition(const std::string& xml, std::string* error) {
    auto report = [error](std::string message) -> std::optional<ParticleDefinition> {
        if (error)
            *error = std::move(message);
        return std::nullopt;
    };
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed)
        return report(std::string(parsed.description()) + " at " + describeOffset(xml, parsed.offset));
    const pugi::xml_node plist = doc.child("plist");
    if (!plist)
        return report("the root element is not <plist>");
    const pugi::xml_node dict = plist.child("dict");
    if (!dict)
        return report("<plist> holds no <dict>");
    ParticleDefinition def;
    if (auto f = Reader(xml, def).read(dict))
        return report(f->message);
    return def;
}

// ---------------------------------------------------------------------------
// The emitter.

namespace {

constexpr const char* kUpdateKey = "ParticleSystem::update";

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// Float sums of 1/60 s drift by a few ulps; without slack a rate of 10 per
// second or a 0.5 s duration could land one frame late.
constexpr float kSlack = 1e-5f;

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    // Never null: a broken file gives an empty system the game can still place.
    auto* system = new ParticleSystem();
    system->init(plistFile);
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithDefinition(const ParticleDefinition& def) {
    auto* system = new ParticleSystem();
    system->initWithDefinition(def);
    system->autorelease();
    return system;
}

bool ParticleSystem::init(const std::string& plistFile) {
    m_file = plistFile;
    const AssetPaths& assets = Director::instance().assetPaths();
    std::optional<std::string> xml;
    // A scene may start the same broken effect at every touch: one report is enough.
    const bool report = assets.firstReport("particle file " + plistFile);
    if (!assets.resolve(plistFile)) {
        if (report)
            log("missing particle file: %s", plistFile.c_str());
    } else if (!(xml = assets.readText(plistFile))) {
        if (report)
            log("unreadable particle file: %s", plistFile.c_str());
    } else {
        std::string error;
        if (auto def = parseParticleDefinition(*xml, &error)) {
            return initWithDefinition(*def);
        }
        if (report)
            log("broken particle file: %s: %s", plistFile.c_str(), error.c_str());
    }
    // Updates are started even for a broken file: the system is inactive and empty, so update can
    // still remove it from its parent when m_autoRemove is set.
    m_valid = false;
    m_active = false;
    startUpdates();
    return false;
}

bool ParticleSystem::initWithDefinition(const ParticleDefinition& def) {
    m_def = def;
    // Any negative end size becomes -1; emitParticle tests for endSize >= 0 and otherwise computes
    // no size change.
    if (m_def.endSize < 0)
        m_def.endSize = -1;
    m_valid = true;
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
    // Reserves at most 4096 entries up front, as a file may ask for a million particles; beyond
    // that the vector grows as needed.
    m_particles.reserve(static_cast<std::size_t>(std::min(m_def.maxParticles, 4096)));
    startUpdates();
    return true;
}

ParticleSystem::~ParticleSystem() {
    // The scheduled callback captures a bare this. ~Node would drop it too, but only after the
    // particle members are destroyed.
    unscheduleAll();
}

void ParticleSystem::startUpdates() {
    if (isScheduled(kUpdateKey))
        return;
    schedule(
        [this](float dt) {
            // Finishing may remove this system from its parent, which may be
            // its last owner: keep it alive until the step is over.
            RefPtr<ParticleSystem> hold(this);
            update(dt);
        },
        kUpdateKey);
}

// Ends emission only: update keeps moving the living particles until they expire.
void ParticleSystem::stopSystem() {
    m_active = false;
    m_emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    // m_valid keeps a system with a broken file inactive. The generator is not reseeded, so a
    // restarted effect continues its random sequence instead of repeating it.
    m_active = m_valid;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

float ParticleSystem::random11() {
    // Our own mapping from the generator's bits: the standard distributions
    // differ between library versions, which would break determinism.
    const uint32_t bits = static_cast<uint32_t>(m_rng()) >> 8; // 24 bits
    // 24 bits fit a float exactly, so the range is -1 up to but not including 1: bits of 0 give
    // -1, 8388608 gives 0 and 16777215 gives just under 1.
    return static_cast<float>(bits) * (2.f / 16777216.f) - 1.f;
}

// The order of the random11() calls is part of the result: adding, removing or moving one changes
// what later particles draw from the same sequence. Braced lists keep it fixed, as C++ evaluates
// their elements left to right; function arguments carry no such promise. A negative end size
// skips one draw.
void ParticleSystem::emitParticle() {
    const ParticleDefinition& d = m_def;
    Particle p;
    // A life of 2 with variance 0.5 gives 1.5 up to 2.5 s. The floor of 0 makes a particle that
    // expires in the step that emits it.
    p.timeLeft = std::max(0.f, d.life + d.lifeVariance * random11());
    p.position = {d.positionVariance.x * random11(), d.positionVariance.y * random11()};

    const float angle = (d.angle + d.angleVariance * random11()) * std::numbers::pi_v<float> / 180;
    const float speed = d.speed + d.speedVariance * random11();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = d.radialAcceleration + d.radialAccelerationVariance * random11();
    p.tangentialAccel = d.tangentialAcceleration + d.tangentialAccelerationVariance * random11();

    const float life = p.timeLeft > 0 ? p.timeLeft : 1; // only to keep the deltas finite
    p.size = std::max(0.f, d.startSize + d.startSizeVariance * random11());
    if (d.endSize >= 0) {
        const float endSize = std::max(0.f, d.endSize + d.endSizeVariance * random11());
        // Going from size 10 to 30 over 2 s gives 10 per second.
        p.sizeDelta = (endSize - p.size) / life;
    }

    // Start and end are clamped before the difference is taken, so the change leads to a colour
    // that can be reached.
    const Color4F start{clamp01(d.startColor.r + d.startColorVariance.r * random11()),
                        clamp01(d.startColor.g + d.startColorVariance.g * random11()),
                        clamp01(d.startColor.b + d.startColorVariance.b * random11()),
                        clamp01(d.startColor.a + d.startColorVariance.a * random11())};
    const Color4F end{clamp01(d.endColor.r + d.endColorVariance.r * random11()),
                      clamp01(d.endColor.g + d.endColorVariance.g * random11()),
                      clamp01(d.endColor.b + d.endColorVariance.b * random11()),
                      clamp01(d.endColor.a + d.endColorVariance.a * random11())};
    p.color = start;
    p.colorDelta = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.rotation = d.startSpin + d.startSpinVariance * random11();
    const float endSpin = d.endSpin + d.endSpinVariance * random11();
    p.rotationDelta = (endSpin - p.rotation) / life;
    m_particles.push_back(p);
}

// Emission comes first, so a new particle is already advanced by the whole dt in its first step.
void ParticleSystem::update(float dt) {
    if (m_valid && m_active) {
        const auto capacity = static_cast<std::size_t>(m_def.maxParticles);
        if (m_def.emissionRate > 0) {
            const float interval = 1 / m_def.emissionRate;
            if (m_particles.size() < capacity)
                m_emitCounter += dt;
            // At 10 per second the interval is 0.1 s: a dt of 0.25 emits two particles and carries
            // 0.05 into the next step.
            while (m_particles.size() < capacity && m_emitCounter + kSlack >= interval) {
                emitParticle();
                m_emitCounter -= interval;
            }
            // A full system does not bank emissions for later.
            if (m_particles.size() >= capacity)
                m_emitCounter = std::min(m_emitCounter, interval);
        }
        m_elapsed += dt;
        // A negative duration never ends. Emission above has already run, so a duration of 0 still
        // gets one step of it.
        if (m_def.duration >= 0 && m_elapsed + kSlack >= m_def.duration)
            stopSystem();
    }

    for (Particle& p : m_particles) {
        p.timeLeft -= dt;
        if (p.timeLeft <= 0)
            continue;
        // Radial acceleration points away from the emitter; tangential is
        // perpendicular to it, counter-clockwise.
        Vec2 radial;
        // A particle exactly on the emitter has no outward direction; the test avoids dividing by
        // a zero length.
        if (p.position.x != 0 || p.position.y != 0) {
            const float length = p.position.length();
            radial = {p.position.x / length, p.position.y / length};
        }
        // Outward (1, 0) gives tangential (0, 1), a quarter turn counter-clockwise.
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_def.gravity;
        p.velocity += accel * dt;
        // Uses the velocity just updated: from rest under a gravity of -100 with dt 0.1, the
        // velocity is -10 and the particle has already moved by -1. Swapping the two lines would
        // change the paths.
        p.position += p.velocity * dt;
        p.size = std::max(0.f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        p.color = {clamp01(p.color.r + p.colorDelta.r * dt), clamp01(p.color.g + p.colorDelta.g * dt),
                   clamp01(p.color.b + p.colorDelta.b * dt), clamp01(p.color.a + p.colorDelta.a * dt)};
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.timeLeft <= 0; });

    // Checked at each step, so a system that finishes before it has a parent is removed once it
    // gets one.
    if (m_autoRemove && !m_active && m_particles.empty() && getParent())
        removeFromParent(); // may destroy this system: nothing after it
}

} // namespace engine
