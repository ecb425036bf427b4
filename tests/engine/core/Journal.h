#pragma once
#include <string>
#include <vector>

#include "engine/core/scene/Component.h"
#include "engine/core/scene/SceneObject.h"

namespace ka::test {

// What the lifecycle probes saw, in order, as "Object:Event".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> entries;
    return entries;
}

// Writes every lifecycle call of its object into the journal.
class LifeProbe : public Component {
public:
    bool logUpdates = true;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logUpdates) Note("Update");
    }
    void FixedUpdate() override {
        if (logUpdates) Note("FixedUpdate");
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* event) { Journal().push_back(Object().Name() + ":" + event); }
};

}  // namespace ka::test
