/*
 * Exercises the object tree of an Engine: how transforms compose, how objects and components are
 * looked up, and when destroyed things really go. The SceneGraph fixture gives each test its own
 * engine and, through BuildCar, a small tree whose raw pointers the scene owns. Probe components
 * write their hooks as "Name:Hook" into Journal(), which outlives a single test, so both fixtures
 * empty it first. The destruction tests call Destroy(), look at the tree before and after the next
 * Frame, and compare Ref handles and the journal.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "engine/core/Engine.h"

namespace ka::test {
namespace {

// Compares axis by axis, so a failure names the axis. The tolerance is needed because a 90 degree
// turn can leave a tiny remainder where exactly 0 is expected.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Adds no behaviour; lookups find it by type and the tests tell instances apart by address.
class Marker : public Component {};

class SceneGraph : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    // Car{Body{Head}, Wheel}
    void BuildCar() {
        // A parent has to exist before it can be passed to its child. Creating Body before Wheel
        // also fixes the sibling order that the list in ComponentLookupUpAndDownTheTree expects.
        car = engine.CreateObject("Car");
        body = engine.CreateObject("Body", car);
        head = engine.CreateObject("Head", body);
        wheel = engine.CreateObject("Wheel", car);
    }
    Engine engine;
    // Null until BuildCar runs, and dangling once the object is destroyed, so tests that outlive
    // an object hold a Ref instead.
    SceneObject* car = nullptr;
    SceneObject* body = nullptr;
    SceneObject* head = nullptr;
    SceneObject* wheel = nullptr;
};

TEST_F(SceneGraph, WorldPlacementComposesParentPositionRotationAndScale) {
    BuildCar();
    car->GetTransform().SetLocalPosition({2, 0, 0});
    car->GetTransform().SetLocalAngle(90);
    car->GetTransform().SetLocalScale({2, 2, 1});
    body->GetTransform().SetLocalPosition({1, 0, 0});
    body->GetTransform().SetLocalAngle(30);

    Transform& t = body->GetTransform();
    // The parent scales, then turns, then shifts: (1, 0) doubles to (2, 0), turns by 90 degrees to
    // (0, 2) and moves by (2, 0) to (2, 2). The angles simply add up, 90 + 30 = 120.
    ExpectNear(t.Position(), {2, 2, 0});
    EXPECT_NEAR(t.Angle(), 120, 1e-3f);
    ExpectNear(t.LossyScale(), {2, 2, 1});
    ExpectNear(t.TransformPoint({1, 0, 0}), t.Position() + 2.0f * t.Right());
    ExpectNear(t.InverseTransformPoint(t.TransformPoint({0.3f, -0.7f, 0})), {0.3f, -0.7f, 0});

    // Head is two levels below the car and is not touched itself, so a changed version shows that
    // the move reaches the whole subtree.
    const uint64_t before = head->GetTransform().Version();
    car->GetTransform().SetLocalPosition({0, 0, 0});
    EXPECT_NE(head->GetTransform().Version(), before) << "a move of an ancestor is a move of the child";
    ExpectNear(t.Position(), {0, 2, 0});
}

TEST_F(SceneGraph, NegativeXScaleMirrors) {
    BuildCar();
    car->GetTransform().SetLocalPosition({1, 1, 0});
    car->GetTransform().SetLocalScale({-1, 1, 1});
    body->GetTransform().SetLocalPosition({2, 0.5f, 0});

    // The mirror acts before the shift: (2, 0.5) becomes (-2, 0.5), and adding (1, 1) gives (-1,
    // 1.5).
    ExpectNear(car->GetTransform().TransformPoint({2, 0.5f, 0}), {-1, 1.5f, 0});
    ExpectNear(body->GetTransform().Position(), {-1, 1.5f, 0});
    ExpectNear(car->GetTransform().InverseTransformPoint({-1, 1.5f, 0}), {2, 0.5f, 0});
    // Setting a world position has to undo the mirror: (3, 1) less (1, 1) is (2, 0), and dividing
    // x by -1 gives the local (-2, 0).
    body->GetTransform().SetPosition({3, 1, 0});
    ExpectNear(body->GetTransform().LocalPosition(), {-2, 0, 0});
}

TEST_F(SceneGraph, SetParentKeepsOrDropsTheWorldPlacement) {
    SceneObject* holder = engine.CreateObject("Holder");
    holder->GetTransform().SetLocalPosition({1, 1, 0});
    holder->GetTransform().SetLocalAngle(90);
    holder->GetTransform().SetLocalScale({2, 2, 1});

    SceneObject* kept = engine.CreateObject("Kept");
    kept->GetTransform().SetLocalPosition({5, 3, 0});
    kept->GetTransform().SetLocalAngle(10);
    // With true the world placement stays and the local one is worked out anew. Holder doubles
    // sizes and is turned by 90 degrees, so Kept needs a local scale of 0.5 and a local angle of
    // -80 to look unchanged.
    kept->SetParent(holder, true);
    ExpectNear(kept->GetTransform().Position(), {5, 3, 0});
    EXPECT_NEAR(kept->GetTransform().Angle(), 10, 1e-3f);
    ExpectNear(kept->GetTransform().LossyScale(), {1, 1, 1});
    EXPECT_EQ(kept->Parent(), holder);
    EXPECT_EQ(engine.Roots().size(), 1u);

    SceneObject* moved = engine.CreateObject("Moved");
    moved->GetTransform().SetLocalPosition({5, 3, 0});
    // With false the local numbers stay, so the object jumps: (5, 3) doubles to (10, 6), turns to
    // (-6, 10) and lands at (-5, 11).
    moved->SetParent(holder, false);
    ExpectNear(moved->GetTransform().LocalPosition(), {5, 3, 0});
    ExpectNear(moved->GetTransform().Position(), holder->GetTransform().TransformPoint({5, 3, 0}));

    kept->SetParent(nullptr, true);
    ExpectNear(kept->GetTransform().Position(), {5, 3, 0});
    EXPECT_EQ(engine.Roots().size(), 2u);

    holder->SetParent(moved);  // into its own child: refused
    EXPECT_EQ(holder->Parent(), nullptr);
}

TEST_F(SceneGraph, FindsObjectsByPath) {
    BuildCar();
    EXPECT_EQ(engine.Find("Car/Body/Head"), head);
    EXPECT_EQ(car->Find("Body/Head"), head);
    // An empty path names the object the search starts from.
    EXPECT_EQ(car->Find(""), car);
    EXPECT_EQ(engine.Find("Car"), car);
    EXPECT_EQ(car->Find("Body/Nose"), nullptr);
    EXPECT_EQ(engine.Find("Body"), nullptr) << "a path starts at a root";
    EXPECT_EQ(head->Path(), "Car/Body/Head");
}

TEST_F(SceneGraph, ComponentLookupUpAndDownTheTree) {
    BuildCar();
    auto* onCar = car->AddComponent<Marker>();
    auto* onBody = body->AddComponent<Marker>();
    auto* onHead = head->AddComponent<Marker>();
    auto* onWheel = wheel->AddComponent<Marker>();
    // The upward search begins at the object itself, so Head's own marker wins over those of Body
    // and Car.
    EXPECT_EQ(head->GetComponentInParent<Marker>(), onHead);
    head->AddComponent<LifeProbe>();
    EXPECT_EQ(head->GetComponent<LifeProbe>()->GetComponentInParent<Marker>(), onHead);
    EXPECT_EQ(wheel->GetComponentInParent<LifeProbe>(), nullptr);

    SceneObject* bare = engine.CreateObject("Bare", head);
    EXPECT_EQ(bare->GetComponentInParent<Marker>(), onHead) << "the nearest ancestor";

    EXPECT_EQ(car->GetComponentInChildren<Marker>(), onCar);
    EXPECT_EQ(body->GetComponentInChildren<Marker>(), onBody);
    EXPECT_EQ(car->GetComponentInChildren<LifeProbe>(), head->GetComponent<LifeProbe>());
    // The order is depth first with a parent before its children, which is why Head comes before
    // Wheel.
    EXPECT_EQ(car->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{onCar, onBody, onHead, onWheel}));

    body->SetActive(false);
    // Switching Body off hides Head as well, although Head's own flag was not changed. Passing
    // true includes inactive objects.
    EXPECT_EQ(car->GetComponentInChildren<LifeProbe>(), nullptr);
    EXPECT_EQ(car->GetComponentInChildren<LifeProbe>(true), head->GetComponent<LifeProbe>());
    EXPECT_EQ(car->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{onCar, onWheel}));
}

TEST_F(SceneGraph, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    BuildCar();
    for (SceneObject* o : {car, body, head}) o->AddComponent<LifeProbe>()->logUpdates = false;
    // Lets the probes go through their start before the journal is cleared, so that only teardown
    // entries are compared below.
    engine.Frame(1 / 60.f);
    Journal().clear();
    Ref<SceneObject> headRef(head);
    Ref<LifeProbe> probeRef(head->GetComponent<LifeProbe>());
    // A handle converted to the base type must go null along with the one it was made from.
    Ref<Component> asBase(probeRef);

    body->Destroy();
    EXPECT_TRUE(head->IsDestroying() || body->IsDestroying());
    EXPECT_EQ(engine.Find("Car/Body/Head"), head) << "still there until the end of the frame";
    EXPECT_TRUE(headRef);
    EXPECT_TRUE(Journal().empty());

    engine.Frame(1 / 60.f);
    EXPECT_FALSE(headRef);
    EXPECT_EQ(probeRef.Get(), nullptr);
    EXPECT_EQ(asBase.Get(), nullptr);
    EXPECT_EQ(engine.Find("Car/Body"), nullptr);
    EXPECT_EQ(car->Children().size(), 1u);
    // Children are torn down before their parent, and on each object OnDisable comes before
    // OnDestroy.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Head:OnDisable", "Head:OnDestroy", "Body:OnDisable",
                                                   "Body:OnDestroy"}));
}

// Destroys another object when it is destroyed itself.
class TakesAlong : public Component {
public:
    // A Ref rather than a pointer, because in a ring the target may already be gone when OnDestroy
    // runs.
    Ref<SceneObject> other;

protected:
    void OnDestroy() override {
        if (other) other->Destroy();
    }
};

class SelfDestructs : public Component {
protected:
    void Update() override { Object().Destroy(); }
};

TEST_F(SceneGraph, DestroyFromOnDestroyAndFromOwnUpdate) {
    SceneObject* first = engine.CreateObject("First");
    SceneObject* second = engine.CreateObject("Second");
    SceneObject* third = engine.CreateObject("Third");
    first->AddComponent<TakesAlong>()->other = second;
    second->AddComponent<TakesAlong>()->other = third;
    third->AddComponent<TakesAlong>()->other = first;  // a ring: each goes once
    second->AddComponent<LifeProbe>()->logUpdates = false;
    third->AddComponent<LifeProbe>()->logUpdates = false;

    Ref<SceneObject> selfRef(engine.CreateObject("Self"));
    Ref<SelfDestructs> selfComponent(selfRef->AddComponent<SelfDestructs>());

    first->Destroy();
    // One frame has to finish the whole chain: destroying First asks for Second, Second asks for
    // Third, and Third asks for First again. Self joins them from within its own Update.
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(engine.Roots().empty());
    EXPECT_FALSE(selfRef);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Second:OnDestroy"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Third:OnDestroy"), 1);
}

TEST_F(SceneGraph, PersistentObjectsSurviveASceneChange) {
    SceneObject* keeper = engine.CreateObject("Keeper");
    keeper->DontDestroyOnLoad();
    SceneObject* level = engine.CreateObject("Level");
    SceneObject* carried = engine.CreateObject("Carried", level);
    carried->GetTransform().SetLocalPosition({1, 0, 0});
    level->GetTransform().SetLocalPosition({4, 0, 0});
    // Leaving Level must keep the world placement, so the local x of 1 becomes 4 + 1 = 5.
    carried->DontDestroyOnLoad();
    EXPECT_EQ(carried->Parent(), nullptr) << "only roots persist, so it moves up";
    ExpectNear(carried->GetTransform().Position(), {5, 0, 0});
    level->AddComponent<LifeProbe>()->logUpdates = false;
    Ref<SceneObject> levelRef(level);

    std::vector<std::unique_ptr<SceneObject>> next;
    // These objects are built outside the engine, which takes them over through the move.
    next.push_back(std::make_unique<SceneObject>("Fresh"));
    next.back()->AddComponent<LifeProbe>()->logUpdates = false;
    Journal().clear();
    engine.ReplaceScene("Next", std::move(next));

    // No Frame is run in between: replacing a scene tears the old one down at once.
    EXPECT_FALSE(levelRef);
    EXPECT_EQ(engine.SceneName(), "Next");
    EXPECT_EQ(engine.Find("Keeper"), keeper);
    EXPECT_EQ(engine.Find("Carried"), carried);
    ASSERT_NE(engine.Find("Fresh"), nullptr);
    // The old scene is finished before the new one wakes. Fresh wakes on entering the engine, not
    // when its component was added.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Level:OnDisable", "Level:OnDestroy", "Fresh:Awake",
                                                   "Fresh:OnEnable"}));
}

}  // namespace
}  // namespace ka::test

namespace ka::test {
namespace {

class ComponentDestroy : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Engine engine;
};

TEST_F(ComponentDestroy, OneComponentLeavesAtTheEndOfTheFrameAndItsObjectStays) {
    SceneObject* box = engine.CreateObject("Box");
    auto* probe = box->AddComponent<LifeProbe>();
    probe->logUpdates = false;
    Ref<LifeProbe> ref(probe);
    box->AddComponent<Marker>();
    engine.Frame(1 / 60.f);
    probe->Destroy();
    EXPECT_TRUE(ref) << "still there until the frame ends";
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(box->GetComponent<LifeProbe>(), nullptr);
    EXPECT_NE(box->GetComponent<Marker>(), nullptr);
    // Looks only at the last two entries, since the journal still holds those from the probe's
    // start.
    EXPECT_EQ(Journal().back(), "Box:OnDestroy");
    EXPECT_EQ(Journal()[Journal().size() - 2], "Box:OnDisable");
}

TEST_F(ComponentDestroy, AComponentWhoseObjectGoesTooIsTornDownOnce) {
    SceneObject* box = engine.CreateObject("Box");
    auto* probe = box->AddComponent<LifeProbe>();
    probe->logUpdates = false;
    engine.Frame(1 / 60.f);
    // Three requests reach the same component, two direct and one through its object, yet its
    // OnDestroy may run only once.
    probe->Destroy();
    probe->Destroy();
    box->Destroy();
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(engine.Roots().empty());
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Box:OnDestroy"), 1);
}

}  // namespace
}  // namespace ka::test
