/*
 * Follows particle systems from the plist that describes them to the particles in flight. Parser
 * tests pass XML text straight to parseParticleDefinition; the others create a system from a test
 * data file or from a definition built in code, add it to the running scene and step frames. A
 * missing or broken file must still yield a node that can be used, just with nothing to emit and a
 * line in the log. The motion tests count frames of a sixtieth of a second, so their results can
 * be worked out by hand.
 */
#include "engine/director/director.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

class ParticleSystemTest : public test::EngineTest {
protected:
    void SetUp() override {
        // gtest calls just the most derived SetUp, so the base one is called by hand, before the
        // director is used. Search directories must be set before a test creates a system from a
        // file name.
        EngineTest::SetUp();
        director().assetPaths().setSearchDirs({TEST_DATA_DIR});
        scene = Scene::create();
        director().runWithScene(scene);
    }

    bool loggedStartingWith(const std::string& prefix) const {
        // rfind from position 0 can match only at the start of a line, so this is a prefix test
        // that does not search the rest of it.
        for (const std::string& line : logLines)
            if (line.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    // Not owned: it is good for as long as the director keeps the scene, so a test that replaces
    // the scene should not count on it afterwards.
    Scene* scene = nullptr;
};

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}

TEST_F(ParticleSystemTest, ReadsEveryKey) {
    ParticleSystem* ps = ParticleSystem::create("all_keys.plist");
    ASSERT_FALSE(ps->isEmpty());
    EXPECT_TRUE(logLines.empty());
    EXPECT_EQ(ps->fileName(), "all_keys.plist");
    const ParticleDefinition& d = ps->definition();
    EXPECT_EQ(d.maxParticles, 250);
    // Pairs of parsed field and expected value. A failure prints the index, counted from 0, and
    // not the field's name, so a row inserted here shifts the numbers after it.
    const std::pair<float, float> values[] = {
        {d.duration, 1.5f},
        {d.emissionRate, 120},
        {d.life, 0.8f},
        {d.lifeVariance, 0.2f},
        {d.angle, 45},
        {d.angleVariance, 30},
        {d.speed, 200},
        {d.speedVariance, 50},
        {d.gravity.x, 10},
        {d.gravity.y, -300},
        {d.radialAcceleration, 5},
        {d.radialAccelerationVariance, 1},
        {d.tangentialAcceleration, -7},
        {d.tangentialAccelerationVariance, 2},
        {d.positionVariance.x, 40},
        {d.positionVariance.y, 20},
        {d.startSize, 32},
        {d.startSizeVariance, 8},
        {d.endSize, 4},
        {d.endSizeVariance, 2},
        {d.startColor.r, 1},
        {d.startColor.g, 0.75f},
        {d.startColor.b, 0.25f},
        {d.startColor.a, 0.9f},
        {d.startColorVariance.r, 0.1f},
        {d.startColorVariance.g, 0.2f},
        {d.startColorVariance.b, 0.3f},
        {d.startColorVariance.a, 0.05f},
        {d.endColor.r, 0.5f},
        {d.endColor.g, 0.4f},
        {d.endColor.b, 0.3f},
        {d.endColor.a, 0},
        {d.endColorVariance.r, 0.01f},
        {d.endColorVariance.g, 0.02f},
        {d.endColorVariance.b, 0.03f},
        {d.endColorVariance.a, 0.04f},
        {d.startSpin, -90},
        {d.startSpinVariance, 15},
        {d.endSpin, 270},
        {d.endSpinVariance, 25},
    };
    // EXPECT_FLOAT_EQ allows a few units in the last place, since decimals such as 0.1 have no
    // exact float form.
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_FLOAT_EQ(values[i].first, values[i].second) << "value #" << i;
    EXPECT_EQ(d.blend, BlendMode::Additive);
    EXPECT_EQ(d.textureFile, "spark.png");
}

TEST(ParticleDefinitionTest, DefaultsForKeysLeftOut) {
    std::string error;
    auto d = parseParticleDefinition(plist("<key>maxParticles</key><integer>50</integer>"
                                           "<key>particleLifespan</key><real>2</real>"
                                           "<key>blendAdditive</key><false/>"),
                                     &error);
    // Stops the test with the parser's message, because the checks below dereference d.
    ASSERT_TRUE(d) << error;
    // The rate follows from the two keys given: 50 particles / 2 s = 25 per second, so births
    // balance deaths.
    EXPECT_FLOAT_EQ(d->emissionRate, 25); // as many per second as keep the system full
    EXPECT_FLOAT_EQ(d->duration, -1);
    EXPECT_FLOAT_EQ(d->endSize, -1);
    EXPECT_EQ(d->blend, BlendMode::Alpha);
    EXPECT_EQ(d->textureFile, "");
}

// Malformed XML, wrong nesting, wrong element types and unusable numbers must all be refused with
// a reason. 1e999 is beyond even a double's range and must be rejected, not read as infinity. A
// count fails with the same message whether it is a fraction or negative.
TEST(ParticleDefinitionTest, RejectsWrongStructureAndValueTypes) {
    struct Case {
        std::string xml;
        std::string error;
    };
    const Case cases[] = {
        {plist("<key>maxParticles</key><string>lots</string>"),
         "maxParticles: expected <real> or <integer>, found <string> at offset 73 (line 2, column 52)"},
        {plist("<key>speed</key><real>fast</real>"), "speed: \"fast\" is not a number"},
        {plist("<key>speed</key><real></real>"), "speed: \"\" is not a number"},
        {plist("<key>speed</key><real>1e999</real>"), "speed: \"1e999\" is not a number"},
        {plist("<key>maxParticles</key><real>2.5</real>"), "maxParticles: expected a whole number"},
        {plist("<key>maxParticles</key><integer>-1</integer>"), "maxParticles: expected a whole number"},
        {plist("<key>textureFileName</key><integer>3</integer>"),
         "textureFileName: expected <string>, found <integer>"},
        {plist("<key>blendAdditive</key><integer>2</integer>"),
         "blendAdditive: expected <integer>0</integer>"},
        {plist("<key>emissionRate</key><real>-5</real>"), "emissionRate: must not be negative"},
        {plist("<key>speed</key>"), "key \"speed\" has no value"},
        {plist("<real>1</real>"), "expected <key>, found <real>"},
        {"<dict><key>speed</key><real>1</real></dict>", "the root element is not <plist>"},
        {"<plist><array/></plist>", "<plist> holds no <dict>"},
        {"", "No document element found"},
        {"<plist><dict><key>speed</key><real>1</dict></plist>",
         "Start-end tags mismatch at offset 38 (line 1, column 39)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string error;
        EXPECT_FALSE(parseParticleDefinition(c.xml, &error));
        // Only the start is compared, so a case can leave out the tail of a message, such as its
        // position. substr shortens the length if the message is shorter, and the comparison then
        // fails without an exception.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    }
}

// A missing file gives a node and not null, so the caller can add and step it like any other. It
// never becomes active, and the log names the file.
TEST_F(ParticleSystemTest, MissingFileGivesAnEmptySystem) {
    ParticleSystem* ps = ParticleSystem::create("nowhere.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->isEmpty());
    EXPECT_FALSE(ps->isActive());
    EXPECT_TRUE(logged("missing particle file: nowhere.plist"));
    scene->addChild(ps, 100);
    step(60);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_EQ(ps->getParent(), scene); // it stays where the game put it
}

// The log line joins the file's name, the parser's reason and the position of the fault. The
// position belongs to malformed.plist as it stands, so editing that file can change it.
TEST_F(ParticleSystemTest, MalformedFileLogsItsNameAndTheParserError) {
    ParticleSystem* ps = ParticleSystem::create("malformed.plist");
    EXPECT_TRUE(ps->isEmpty());
    EXPECT_TRUE(
        logged("broken particle file: malformed.plist: Start-end tags mismatch at offset 149 (line 5, "
               "column 33)"))
        << (logLines.empty() ? "" : logLines.back());
    scene->addChild(ps);
    step(30);
    EXPECT_TRUE(ps->particles().empty());
}

// Here the failure comes from a value's type, not from the XML syntax. The test compares a prefix
// because the message goes on with a position in the file.
TEST_F(ParticleSystemTest, WrongValueTypeInAFileGivesAnEmptySystem) {
    ParticleSystem* ps = ParticleSystem::create("wrong_type.plist");
    EXPECT_TRUE(ps->isEmpty());
    EXPECT_TRUE(loggedStartingWith("broken particle file: wrong_type.plist: maxParticles: expected <real> or "
                                   "<integer>, found <string>"));
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    auto run = [this](uint32_t seed) {
        ParticleSystem* ps = ParticleSystem::create("burst.plist");
        // Seeded before the first step, so that every random draw of the 40 frames comes from this
        // seed.
        ps->setSeed(seed);
        ps->setPosition(512, 384);
        scene->addChild(ps);
        step(40);
        // A copy is needed: the pool's reference went during the steps, so the removal below
        // destroys the system together with its list.
        std::vector<Particle> result = ps->particles();
        ps->removeFromParent();
        return result;
    };
    const std::vector<Particle> a = run(7), b = run(7), c = run(8);
    // Two empty runs would be equal and prove nothing, and a[0] is read further down.
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    // Compared exactly, without a tolerance: the same seed over the same frames must repeat the
    // same arithmetic.
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        EXPECT_EQ(a[i].size, b[i].size);
        EXPECT_EQ(a[i].rotation, b[i].rotation);
        EXPECT_EQ(a[i].color.r, b[i].color.r);
        EXPECT_EQ(a[i].color.a, b[i].color.a);
        EXPECT_EQ(a[i].timeLeft, b[i].timeLeft);
    }
    // Another seed must change the count or the first position. The size test comes first so that
    // c[0] is read only when c is as long as a, which is not empty.
    EXPECT_FALSE(a.size() == c.size() && a[0].position == c[0].position);
}

// Shared by the motion tests: one birth every 0.1 s, five at most, rising 1 point per frame. The
// life of 10 s outlasts the tests that keep it, so no particle dies of age there.
ParticleDefinition straightUp() {
    ParticleDefinition d;
    d.maxParticles = 5;
    d.emissionRate = 10;
    d.life = 10;
    d.angle = 90;
    d.speed = 60;
    return d;
}

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsMaximumAndMoves) {
    ParticleSystem* ps = ParticleSystem::createWithDefinition(straightUp());
    scene->addChild(ps);
    step(6);
    ASSERT_EQ(ps->particles().size(), 1u); // one every 0.1 s
    // Births fall in frames 6, 12, 18, 24 and 30. After that all five slots are taken and no
    // particle has died to free one.
    step(54);
    EXPECT_EQ(ps->particles().size(), 5u); // capped
    // The first one has flown for 55 frames (its own included) at 60 points per second.
    EXPECT_NEAR(ps->particles()[0].position.y, 55, 1e-3);
    EXPECT_NEAR(ps->particles()[0].position.x, 0, 1e-3);
}

// One particle is watched at the middle of a one-second life. Size from 20 to 10 gives 15, alpha
// from 1 to 0 gives 0.5, and spin up to 90 gives 45. Gravity gives a velocity of -100 * 0.5 = -50
// and a fall of about 12.5 points, hence the check for below -10.
TEST_F(ParticleSystemTest, GravityAndSizeAndColourChangeOverLife) {
    ParticleDefinition d = straightUp();
    // With a single slot no later birth can join in, so element 0 is the particle being followed.
    d.maxParticles = 1;
    d.life = 1;
    d.speed = 0;
    d.gravity = {0, -100};
    d.startSize = 20;
    d.endSize = 10;
    d.startColor = {1, 1, 1, 1};
    d.endColor = {1, 1, 1, 0};
    d.endSpin = 90;
    ParticleSystem* ps = ParticleSystem::createWithDefinition(d);
    scene->addChild(ps);
    step(5 + 30); // born in frame 6, then half its life
    ASSERT_EQ(ps->particles().size(), 1u);
    const Particle& p = ps->particles()[0];
    EXPECT_LT(p.position.y, -10);
    EXPECT_NEAR(p.velocity.y, -50, 0.5);
    EXPECT_NEAR(p.size, 15, 0.5);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02);
    EXPECT_NEAR(p.rotation, 45, 1);
}

// Emission ends after 0.5 s, at frame 30, but the particles born last live on until about frame
// 60. The system may take itself out of the scene only once they are gone.
TEST_F(ParticleSystemTest, FinitePlayEndsAndAutoRemoves) {
    ParticleDefinition d = straightUp();
    d.duration = 0.5f;
    d.life = 0.5f;
    bool finished = false;
    ParticleSystem* ps = ParticleSystem::createWithDefinition(d);
    ps->setAutoRemoveOnFinish(true);
    scene->addChild(ps, 100);
    // Scheduled on the scene and not on the system, whose own timers end when it is removed. The
    // flag is overwritten each frame, so it holds the latest answer.
    scene->schedule([&](float) { finished = scene->getChildren().empty(); }, "watch");
    step(30);
    EXPECT_FALSE(ps->isActive());
    EXPECT_FALSE(finished);
    step(31); // the last particle dies half a second after emission ended
    // The scene held the last reference to the system, so `ps` can't be used any more; the scene
    // is asked instead.
    EXPECT_TRUE(finished);
    EXPECT_TRUE(scene->getChildren().empty());
}

// Stopping leaves living particles in flight, while a reset clears them and starts the emission
// clock afresh: the next birth comes six frames later, as in a new system.
TEST_F(ParticleSystemTest, StopAndResetSystem) {
    ParticleSystem* ps = ParticleSystem::createWithDefinition(straightUp());
    scene->addChild(ps);
    step(30);
    ps->stopSystem();
    const std::size_t count = ps->particles().size();
    step(30);
    EXPECT_EQ(ps->particles().size(), count);
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    EXPECT_TRUE(ps->particles().empty());
    step(6);
    EXPECT_EQ(ps->particles().size(), 1u);
}

TEST_F(ParticleSystemTest, PausedDirectorFreezesParticles) {
    ParticleSystem* ps = ParticleSystem::createWithDefinition(straightUp());
    scene->addChild(ps);
    step(12);
    // A copy, so that it keeps the values from before the pause. Without the pause, the next 60
    // frames would move the first particle 60 points and add more births.
    const std::vector<Particle> before = ps->particles();
    director().pause();
    step(60);
    ASSERT_EQ(ps->particles().size(), before.size());
    EXPECT_EQ(ps->particles()[0].position, before[0].position);
    director().resume();
    step();
    EXPECT_NE(ps->particles()[0].position, before[0].position);
}

// No frame runs before the scene is replaced, so the particles found can only have been born
// during the transition. After 30 frames the one-second fade is half done, and the old scene,
// which keeps `ps` alive, is still held.
TEST_F(ParticleSystemTest, OutgoingSceneParticlesPlayDuringATransition) {
    ParticleSystem* ps = ParticleSystem::createWithDefinition(straightUp());
    scene->addChild(ps, 100);
    director().replaceScene(Scene::create(), {TransitionKind::Fade, 1});
    step(30);
    EXPECT_NE(director().transition(), nullptr);
    EXPECT_FALSE(ps->particles().empty());
}

} // namespace
} // namespace engine
