/*
 * Checks a list of component pointers that does not keep its targets alive: it refuses doubles and
 * null, keeps the order of adding and leaves dead targets out of what it hands out.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene/Component.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/scene/WeakList.h"

namespace {

struct Probe : ka::Component {};

TEST(WeakList, HoldsEachTargetOnceInOrderAndSkipsTheDead) {
    ka::SceneObject first("First"), second("Second");
    auto* a = first.AddComponent<Probe>();
    auto* b = second.AddComponent<Probe>();
    // Shares its object with b, so removing by object has to take both.
    auto* c = second.AddComponent<Probe>();
    ka::WeakList<Probe> list;
    list.Add(a);
    list.Add(b);
    list.Add(a);
    list.Add(nullptr);
    EXPECT_EQ(list.Items(), (std::vector<Probe*>{a, b}));
    EXPECT_TRUE(list.Contains(b));
    EXPECT_FALSE(list.Contains(c));
    EXPECT_FALSE(list.Contains(nullptr));

    list.Add(c);
    list.RemoveObject(second);  // every entry that lives on the object
    EXPECT_EQ(list.Items(), (std::vector<Probe*>{a}));
    list.Remove(a);
    EXPECT_EQ(list.Count(), 0u);
}

TEST(WeakList, ATargetThatIsGoneIsNoLongerListedNorCounted) {
    ka::WeakList<Probe> list;
    ka::SceneObject keep("Keep");
    auto* kept = keep.AddComponent<Probe>();
    {
        auto gone = std::make_unique<ka::SceneObject>("Gone");
        list.Add(gone->AddComponent<Probe>());
        list.Add(kept);
        EXPECT_EQ(list.Count(), 2u);
    }
    EXPECT_EQ(list.Items(), (std::vector<Probe*>{kept}));
    EXPECT_EQ(list.Count(), 1u);
    // This one is already listed, so nothing new is stored, yet the call still sweeps the dead
    // entry out of Refs, which Items and Count had merely passed over.
    list.Add(kept);
    EXPECT_EQ(list.Refs().size(), 1u) << "changing the list drops the dead entry";
}

}  // namespace
