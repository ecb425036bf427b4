#pragma once
// The real play scene with the connection tool in a player's hands: the connections panel, drags
// from item to item, and what the tests read off the connections made.
#include <string>
#include <vector>

#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "game/connections/Merge.h"
#include "game/connections/MergeController.h"
#include "game/items/Item.h"
#include "game/ui/PlayFixture.h"

namespace testsupport {

class ConnectionsFixture : public PlayFixture {
protected:
    game::MergeController& Tool() { return *Find("MergeTool")->GetComponent<game::MergeController>(); }
    std::vector<game::Merge*> Merges() { return Tool().GlobalMerges(); }

    // Opens the panel (if it is not open) and presses one of its buttons: "Rope", "Delete", "Close"...
    void Press(const std::string& button) {
        if (Screen("OpenConnections").ActiveSelf()) {
            TapElement("OpenConnections");
            Frames(17);  // the panel's slide
        }
        TapElement("Connections/" + button);
    }

    // A finger from one world point to another, lifted there; the connection it made, if any.
    game::Merge* Connect(glm::vec2 from, glm::vec2 to) {
        const size_t before = Merges().size();
        Drag(ScreenOf(from), ScreenOf(to));
        Release();
        const std::vector<game::Merge*> after = Merges();
        return after.size() > before ? after.back() : nullptr;
    }

    // A prop held still where it is put, so that a drag's two ends stay on it.
    ka::SceneObject* Frozen(const std::string& name, glm::vec2 at) {
        ka::SceneObject* object = Spawn(name, at);
        object->GetComponent<game::Item>()->Freeze();
        return object;
    }
    static ka::RigidBody* Body(ka::SceneObject* object) { return object->GetComponent<ka::RigidBody>(); }
    static ka::LineRenderer* Line(game::Merge* merge) { return merge->GetComponent<ka::LineRenderer>(); }
    static glm::vec2 At(ka::SceneObject* object) { return object->GetTransform().Position2D(); }
};

}  // namespace testsupport
