/*
 * Checks that a signal stays in order when its listeners change it, or the scene, in the middle of
 * a call. Listeners write to shared logs, so the order of calls and the skipped ones can be read
 * off after Invoke. A listener added with an owner goes when that component or object does; one
 * added without an owner stays until its id is removed.
 */
#include <gtest/gtest.h>

#include "engine/core/scene/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/scene/Signal.h"

namespace ka::test {
namespace {

class Listener : public Component {
public:
    std::vector<int> heard;
    void OnPing(int value) { heard.push_back(value); }
};

class Signals : public ::testing::Test {
protected:
    // The engine owns the component, so the pointer dangles once its object has been destroyed.
    Listener* MakeListener(const std::string& name) {
        return engine.CreateObject(name)->AddComponent<Listener>();
    }
    Engine engine;
    Signal<int> ping;
    std::vector<std::string> calls;
};

TEST_F(Signals, ListenersOfADestroyedComponentAreSkipped) {
    Listener* kept = MakeListener("Kept");
    Listener* gone = MakeListener("Gone");
    ping.Add(kept, &Listener::OnPing);
    ping.Add(gone, &Listener::OnPing);
    // Bound to the object instead of a component on it; it has to fall silent in the same way.
    ping.Add(&gone->Object(), [this](int) { calls.push_back("object-bound"); });
    ping.Invoke(1);
    EXPECT_EQ(ping.Count(), 3u);

    gone->Object().Destroy();
    // Destroy takes effect at the end of a frame, so one must pass before the owner is really
    // gone.
    engine.Frame(1 / 60.f);
    ping.Invoke(2);  // would touch freed memory if the listener were called
    EXPECT_EQ(kept->heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(calls, (std::vector<std::string>{"object-bound"}));
    EXPECT_EQ(ping.Count(), 1u);
}

TEST_F(Signals, ListenerMayRemoveItselfOrALaterOne) {
    // Declared ahead of the lambdas, which capture them by reference: an id is known only after
    // Add has returned.
    ListenerId self = 0, later = 0;
    self = ping.Add([&](int) {
        calls.push_back("self");
        ping.Remove(self);
    });
    ping.Add([&](int) {
        calls.push_back("remover");
        ping.Remove(later);
    });
    later = ping.Add([&](int) { calls.push_back("later"); });
    ping.Add([&](int) { calls.push_back("last"); });

    ping.Invoke(0);
    // The third listener is removed before its turn and so is skipped within the same call.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "remover", "last"}));
    calls.clear();
    ping.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "last"}));
    EXPECT_EQ(ping.Count(), 2u);
}

TEST_F(Signals, ListenerAddedDuringACallWaitsForTheNext) {
    bool added = false;
    ping.Add([&](int) {
        calls.push_back("adder");
        if (!added) {
            added = true;
            // Growth may move the stored listeners while this very lambda is running, and it must
            // survive that.
            for (int i = 0; i < 64; ++i) ping.Add([&](int) { calls.push_back("new"); });  // grows the list
        }
    });
    ping.Add([&](int) { calls.push_back("old"); });
    ping.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "old"}));
    calls.clear();
    ping.Invoke(0);
    // The adder, the old one and 64 new ones; the flag keeps the adder from adding again.
    EXPECT_EQ(calls.size(), 66u);
}

TEST_F(Signals, ListenerMayInvokeRecursively) {
    ListenerId once = ping.Add([&](int depth) {
        calls.push_back("once@" + std::to_string(depth));
        ping.Remove(once);
    });
    ping.Add([&](int depth) {
        calls.push_back("recurse@" + std::to_string(depth));
        if (depth < 2) ping.Invoke(depth + 1);
    });
    ping.Add([&](int depth) { calls.push_back("tail@" + std::to_string(depth)); });
    ping.Invoke(0);
    // The first listener removes itself at depth 0, so the nested calls no longer reach it. Each
    // tail waits for the deeper call to return, hence 2, 1, 0.
    EXPECT_EQ(calls, (std::vector<std::string>{"once@0", "recurse@0", "recurse@1", "recurse@2", "tail@2", "tail@1",
                                               "tail@0"}));
    EXPECT_EQ(ping.Count(), 2u);
}

TEST_F(Signals, ListenerMayDestroyAnotherListenersOwner) {
    Listener* victim = MakeListener("Victim");
    ping.Add([&](int) {
        victim->Object().Destroy();
        engine.FlushDestroyed();  // gone right away, in the middle of the call
    });
    // Added after the destroyer, so its turn comes when its owner is already freed.
    ping.Add(victim, &Listener::OnPing);
    ping.Add([&](int) { calls.push_back("after"); });
    ping.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(engine.Roots().empty());
}

TEST_F(Signals, RemoveAllDropsEveryListenerOfOneOwner) {
    Listener* a = MakeListener("A");
    Listener* b = MakeListener("B");
    ping.Add(a, &Listener::OnPing);
    ping.Add(b, &Listener::OnPing);
    ping.Add(a, [&](int) { calls.push_back("a-lambda"); });
    ping.Add([&](int) { calls.push_back("free"); });
    // Takes both of a's listeners, the method and the lambda, and leaves those of b and the
    // unowned one.
    ping.RemoveAll(a);
    ping.Invoke(7);
    EXPECT_TRUE(a->heard.empty());
    EXPECT_EQ(b->heard, (std::vector<int>{7}));
    EXPECT_EQ(calls, (std::vector<std::string>{"free"}));

    ping.Add([&](int) { ping.RemoveAll(b); });  // also from inside a call
    ping.Add(b, [&](int) { calls.push_back("b-lambda"); });
    ping.Invoke(8);
    EXPECT_EQ(b->heard, (std::vector<int>{7, 8})) << "b's first listener ran before the removal";
    // Left are the unowned listener and the one that did the removing.
    EXPECT_EQ(ping.Count(), 2u);
}

}  // namespace
}  // namespace ka::test
