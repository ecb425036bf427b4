#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Probe.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/Template.h"
#include "engine/ui/Ui.h"

namespace ka {

// A headless engine with the interface subsystem on a 1280x720 screen; trees come from JSON the
// way templates lay them out, and their listeners may point at a Probe.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        RegisterEngineTypes(engine.Types());
        RegisterComponent<Probe, Component>(engine.Types(), "Probe");
        ui.SetScreenSize({1280, 720});
    }

    SceneObject* Build(const std::string& json) {
        ObjectBuilder builder(TemplateLibrary::Of(engine), "test.json");
        SceneObject* root = engine.Attach(builder.BuildTree(nlohmann::json::parse(json), ""));
        engine.Frame(1.0f / 60);
        return root;
    }
    // A screen canvas at one canvas unit per pixel holding the given objects.
    SceneObject* BuildCanvas(const std::string& children) {
        return Build(R"({"name": "Canvas", "components": [{"type": "Canvas", "ScaleMode": "ConstantPixelSize"}],
                         "children": [)" + children + "]}");
    }
    void Tap(glm::vec2 at) {
        ui.PointerDown(0, at);
        ui.PointerUp(0, at);
    }
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        ui.PointerDown(0, from);
        for (int i = 1; i <= steps; ++i) {
            ui.PointerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
            engine.Frame(1.0f / 60);
        }
        ui.PointerUp(0, to);
    }

    Engine engine;
    Ui& ui = engine.Emplace<Ui>();
};

}  // namespace ka
