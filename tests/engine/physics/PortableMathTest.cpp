// The float functions the physics turns angles with give the double-precision result rounded
// once, in the game's own code and inside the Box2D library alike, so a desktop and a browser
// simulate the same bits.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Angles over several turns, fine enough to meet the inputs where C libraries round differently.
constexpr int samples = 20000;
float Angle(int i) { return -7.0f + 14.0f * static_cast<float>(i) / samples; }

TEST(PortableMath, FloatFunctionsRoundTheDoubleResultOnce) {
    int differing = 0;
    for (int i = 0; i < samples; ++i) {
        const volatile float a = Angle(i);  // kept from being folded at compile time
        const double d = a;
        float s = 0, c = 0;
        sincosf(a, &s, &c);
        differing += sinf(a) != static_cast<float>(std::sin(d)) || cosf(a) != static_cast<float>(std::cos(d)) ||
                     s != static_cast<float>(std::sin(d)) || c != static_cast<float>(std::cos(d)) ||
                     atan2f(a, 0.75f) != static_cast<float>(std::atan2(d, 0.75)) ||
                     powf(1.5f, a) != static_cast<float>(std::pow(1.5, d));
    }
    EXPECT_EQ(differing, 0);
}

TEST(PortableMath, Box2DTurnsBodiesWithTheSameFunctions) {
    b2World world(b2Vec2(0, -10));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    int differing = 0;
    for (int i = 0; i < samples; ++i) {
        const float a = Angle(i);
        body->SetTransform(b2Vec2(0, 0), a);  // the rotation is set up inside the library
        const b2Rot& q = body->GetTransform().q;
        differing += q.s != static_cast<float>(std::sin(static_cast<double>(a))) ||
                     q.c != static_cast<float>(std::cos(static_cast<double>(a)));
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
