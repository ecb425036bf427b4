// A seeded storm of fingers over the real play screen, through the real router: on and off the
// screen, two at a time, pinches of no distance and of absurd distance, points that are no number
// at all, with spawns, deletions and time-scale changes between, and a stored zoom sensitivity of
// infinity. Under the sanitizers nothing may be reported, and every body and the camera stay
// finite and within their limits.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "engine/core/scene/Lifetime.h"
#include "engine/core/reflection/TypeInfo.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Settings.h"
#include "game/input/CameraController.h"
#include "PlayFixture.h"

namespace testsupport {
namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

class TouchStorm : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The settings were read when the scene loaded: a fresh copy reads the poisoned store.
        Context().Get<ka::KeyValueStore>().SetFloat("ZOOMSENSATIVITY", inf);
        game::Settings::Instanse(Context())->Object().Destroy();
        Frames(1);
        ka::SetLogQuiet(true);
        Load("Play");
        Frames(2);
    }
    void TearDown() override {
        ka::SetLogQuiet(false);
        Context().Get<ka::KeyValueStore>().DeleteKey("ZOOMSENSATIVITY");
        Time().SetTimeScale(1);
        PlayFixture::TearDown();
    }

    // A limit of the camera controller as the scene's data set it.
    static float Limit(const game::CameraController& controller, const char* field) {
        return controller.Type()->FindField(field)->write(controller).get<float>();
    }

    glm::vec2 Point() {
        const glm::vec2 size = runtime->Input().ScreenSize();
        switch (std::uniform_int_distribution<int>(0, 19)(random)) {
        case 0: return {nan, 100};
        case 1: return {inf, -inf};
        case 2: case 3: return {Between(-1e7f, 1e7f), Between(-1e7f, 1e7f)};  // far off the screen
        default: return {Between(0, size.x), Between(0, size.y)};
        }
    }
    float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }

    std::mt19937 random{20261223};
};

TEST_F(TouchStorm, LeavesEveryBodyAndTheCameraFiniteAndWithinLimits) {
    ka::Camera& camera = *ka::Camera::Main(Context());
    const auto& controller = *camera.Object().GetComponent<game::CameraController>();
    const float smallest = Limit(controller, "_maxZoom"), largest = Limit(controller, "_maxUnZoom");
    const char* templates[] = {"Crate", "Ball", "Tyre", "Plank", "Weight", "Barrel"};
    const float scales[] = {0, 0.3f, 1, 4, nan, inf, -1, 1e30f};
    std::vector<ka::Ref<ka::SceneObject>> spawned;  // the game may delete them first
    bool down[2] = {false, false};
    float seenSmallest = largest, seenLargest = smallest;

    for (int frame = 0; frame < 3000; ++frame) {
        const int action = std::uniform_int_distribution<int>(0, 99)(random);
        const int finger = action % 2;
        if (action < 55) {
            const ka::TouchPhase phase = !down[finger] ? ka::TouchPhase::Down : action < 45 ? ka::TouchPhase::Move : ka::TouchPhase::Up;
            down[finger] = phase != ka::TouchPhase::Up;
            TouchScreen(finger, phase, Point());
        } else if (action < 62) {
            // A pinch: both fingers on one spot, then thrown apart (or together) absurdly far.
            const glm::vec2 at = Point(), gap(Between(-1e9f, 1e9f), 0);
            for (int f = 0; f < 2; ++f) TouchScreen(f, down[f] ? ka::TouchPhase::Move : ka::TouchPhase::Down, at);
            Frames(1);
            TouchScreen(0, ka::TouchPhase::Move, at + gap);
            TouchScreen(1, ka::TouchPhase::Move, at - gap);
            down[0] = down[1] = true;
        } else if (action < 70) {
            const glm::vec2 world(camera.ScreenToWorldPoint(Point()));
            if (Finite(world)) spawned.push_back(ka::Instantiate(Context(), templates[frame % std::size(templates)], world, Between(-720, 720)));
        } else if (action < 74 && !spawned.empty()) {
            const size_t which = std::uniform_int_distribution<size_t>(0, spawned.size() - 1)(random);
            if (ka::SceneObject* object = spawned[which].Get()) object->Destroy();
            spawned.erase(spawned.begin() + static_cast<long>(which));
        } else if (action < 77) {
            Time().SetTimeScale(scales[std::uniform_int_distribution<size_t>(0, std::size(scales) - 1)(random)]);
        }
        Frames(1);

        ASSERT_TRUE(std::isfinite(camera.OrthographicSize)) << "frame " << frame;
        ASSERT_GE(camera.OrthographicSize, smallest) << "frame " << frame;
        ASSERT_LE(camera.OrthographicSize, largest) << "frame " << frame;
        ASSERT_TRUE(Finite(camera.GetTransform().Position2D())) << "frame " << frame;
        seenSmallest = std::min(seenSmallest, camera.OrthographicSize);
        seenLargest = std::max(seenLargest, camera.OrthographicSize);
        for (ka::RigidBody* body : Context().FindComponents<ka::RigidBody>()) {
            ASSERT_TRUE(Finite(body->Position()) && Finite(body->Velocity())) << body->Object().Path() << " at frame " << frame;
            ASSERT_TRUE(Finite(body->GetTransform().Position2D())) << body->Object().Path() << " at frame " << frame;
        }
    }
    EXPECT_LT(seenSmallest, seenLargest) << "the pinches zoomed at all";
    for (int f = 0; f < 2; ++f)
        if (down[f]) TouchScreen(f, ka::TouchPhase::Up, {10, 10});
    Frames(2);
}

}  // namespace
}  // namespace testsupport
