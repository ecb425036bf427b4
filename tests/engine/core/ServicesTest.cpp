#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene/Component.h"
#include "engine/core/scene/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace ka::test {
namespace {

// Writes its hooks and its end into a log shared by the test, as "Name:Hook".
class Recorder : public Subsystem {
public:
    Recorder(std::vector<std::string>& log, std::string name, int order)
        : Subsystem(order), _log(log), _name(std::move(name)) {}
    ~Recorder() override { _log.push_back(_name + ":gone"); }
    void FrameBegin() override { _log.push_back(_name + ":FrameBegin"); }
    void Render() override { _log.push_back(_name + ":Render"); }

private:
    std::vector<std::string>& _log;
    std::string _name;
};

// Subsystems keyed apart, so one engine holds several recorders.
struct Late final : Recorder {
    using Recorder::Recorder;
};
struct Early final : Recorder {
    using Recorder::Recorder;
};

// Speaks to a service in its OnDestroy, as physics components do with their world.
class ServiceUser : public Component {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void OnDestroy() override {
        if (Context().Find<Late>()) log->push_back("user:OnDestroy with the service there");
    }
};

TEST(Services, TakeTheirTurnByOrderAndGoInReverseOfTheirMakingAfterTheScene) {
    std::vector<std::string> log;
    {
        Engine engine;
        engine.Emplace<Late>(log, "late", FrameOrder::Render);  // made first, runs last
        engine.Emplace<Early>(log, "early", FrameOrder::Input);
        engine.CreateObject("User")->AddComponent<ServiceUser>()->log = &log;
        engine.Frame(1 / 60.f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"early:FrameBegin", "late:FrameBegin", "early:Render", "late:Render",
                                             "user:OnDestroy with the service there", "early:gone", "late:gone"}));
}

TEST(Services, AreFoundByTheirKeyAndAMissingOrSecondOneIsRefusedByName) {
    std::vector<std::string> log;
    Engine engine;
    EXPECT_EQ(engine.Find<Late>(), nullptr);
    try {
        engine.Get<Late>();
        ADD_FAILURE() << "a missing service was handed out";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Late"), std::string::npos) << e.what();
    }
    Late& late = engine.Emplace<Late>(log, "late", 1);
    EXPECT_EQ(&engine.Get<Late>(), &late);
    EXPECT_THROW(engine.Emplace<Late>(log, "again", 2), std::logic_error);
    // Keyed by an interface, found by it and not by the kind that implements it.
    Early& early = engine.Emplace<Subsystem, Early>(log, "early", 3);
    EXPECT_EQ(engine.Find<Subsystem>(), &early);
    EXPECT_EQ(engine.Find<Early>(), nullptr);
    EXPECT_EQ(&engine.Ensure<ComponentRegistry<Component>>(), &engine.Ensure<ComponentRegistry<Component>>());
}

// Two engines, side by side and one after the other, share nothing: clock, layer names, random
// numbers, services, registries.
TEST(Services, TwoEnginesSeeNothingOfEachOther) {
    Engine first;
    Layers names;
    names.SetName(9, "Wall");
    first.SetLayerNames(names);
    first.Time().SetTimeScale(0.25f);
    first.Ensure<ComponentRegistry<Component>>();
    const float firstDraw = first.Rng().Value();
    first.Frame(1 / 60.f);
    {
        Engine second;
        EXPECT_EQ(second.Time().TimeScale(), 1);
        EXPECT_EQ(second.Time().FrameCount(), 0u);
        EXPECT_EQ(second.LayerNames().NameToLayer("Wall"), -1);
        EXPECT_EQ(second.Find<ComponentRegistry<Component>>(), nullptr);
        EXPECT_EQ(second.Rng().Value(), firstDraw) << "each engine draws its own seeded numbers";
        second.Time().SetTimeScale(3);
    }
    EXPECT_EQ(first.Time().TimeScale(), 0.25f);
    EXPECT_EQ(first.LayerNames().NameToLayer("Wall"), 9);
    Engine third;
    EXPECT_EQ(third.Time().TimeScale(), 1);
}

TEST(Services, AComponentReachesItsEngineOnlyOnceItsObjectIsInTheScene) {
    Engine engine;
    SceneObject loose("Loose");
    Component* c = loose.AddComponent<Component>();
    EXPECT_FALSE(loose.InScene());
    EXPECT_THROW(c->Context(), std::logic_error);
    SceneObject* placed = engine.CreateObject("Placed");
    EXPECT_EQ(&placed->AddComponent<Component>()->Context(), &engine);
}

}  // namespace
}  // namespace ka::test
