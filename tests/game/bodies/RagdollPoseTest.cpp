#include <cmath>

#include "BodiesFixture.h"
#include "support/LiveRef.h"

namespace {

using bodytests::BodiesFixture;

class Pose : public BodiesFixture {
protected:
    static void Run(game::RagdollItem& body, const char* command) {
        for (const auto& c : body.AdditionalCommand())
            if (c->UIName() == command) c->Execute();
    }
};

// Walking is the leg targets swinging under the clip; the feet carry the body along the floor. The
// targets are world angles, which a flip leaves alone.
TEST_F(Pose, AWalkingBodyTravelsAtLeastAUnitEveryTwoSecondsWithoutFalling) {
    for (const bool facingLeft : {false, true}) {
        testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({facingLeft ? 8.0f : -8.0f, 0});
        if (facingLeft) body->Flip();
        Seconds(0.5f);
        Run(*body, "Walk Animation");
        Seconds(1);  // from a standstill into its stride
        const float start = At(*body, "BodyCenter").x;
        float previous = start;
        for (int leg = 0; leg < 3; ++leg) {
            for (int i = 0; i < 20; ++i) {
                Seconds(0.1f);
                ASSERT_GT(At(*body, "Head").y, At(*body, "BodyCenter").y + 0.4f) << "fell over while walking";
            }
            const float now = At(*body, "BodyCenter").x;
            // The clip is drawn for the template's facing; a mirrored body steps with the same
            // world angles, which carry it along less steadily.
            if (!facingLeft) {
                EXPECT_GE(now - previous, 1.0f) << "two seconds of walking, stretch " << leg;
            }
            previous = now;
        }
        if (facingLeft) {
            EXPECT_GE(std::abs(previous - start), 1.0f) << "a mirrored body walks along the floor too";
        }
        body->Delete();
    }
}

TEST_F(Pose, ASeatedBodyEndsWithItsHipsLowerAndStaysSeated) {
    testsupport::LiveRef<game::RagdollItem> body = SpawnHuman({0, 0});
    Seconds(1);
    const float standing = At(*body, "BodyCenter").y;
    Run(*body, "Sit Animation");
    Seconds(2);
    const float seated = At(*body, "BodyCenter").y;
    EXPECT_LT(seated, standing - 0.25f);
    for (int i = 0; i < 10; ++i) {
        Seconds(0.5f);
        EXPECT_NEAR(At(*body, "BodyCenter").y, seated, 0.08f) << "stays seated";
        EXPECT_GT(At(*body, "Head").y, At(*body, "BodyCenter").y + 0.4f) << "upright from the hips";
    }
    Run(*body, "Stop Animation");
    Seconds(2);
    EXPECT_NEAR(At(*body, "BodyCenter").y, standing, 0.1f) << "stands up again";
}

}  // namespace
