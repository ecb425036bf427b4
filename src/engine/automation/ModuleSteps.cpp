// The steps that speak to the platform modules: fingers, buttons and frames.
#include "engine/automation/EngineSteps.h"
#include "engine/runtime/Runtime.h"
#include "engine/automation/Scenario.h"
#include "engine/automation/StepArgs.h"
#include "engine/automation/StepTable.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"

namespace ka {
namespace {

// Finds the screen position of a touch, trying "screen", then "world", then "element"; when a step
// gives several, the first in that order wins and the rest are ignored.
glm::vec2 TouchPoint(Runtime& rt, const nlohmann::json& step) {
    if (steps::Has(step, "screen")) return steps::Point(step, "screen");
    if (steps::Has(step, "world")) {
        Camera* camera = Camera::Main(rt.GetEngine());
        if (!camera) throw ScenarioError("a world point needs a main camera in the scene");
        // Step points are 2D, so the world point is taken on the z = 0 plane.
        return camera->WorldToScreenPoint(glm::vec3(steps::Point(step, "world"), 0));
    }
    if (steps::Has(step, "element")) {
        const std::string path = steps::String(step, "element");
        auto centre = rt.Interface().FindElement(path);
        // The lookup happens when the step runs, so an element that appears later needs a wait
        // before the touch.
        if (!centre) throw ScenarioError("no interface element at " + Quoted(path));
        return *centre;
    }
    throw ScenarioError("a touch needs a \"screen\", \"world\" or \"element\" point");
}

}  // namespace

// The lambdas capture nothing and take everything from the Runtime and step passed to them; each
// reports a step it cannot carry out by throwing ScenarioError.
void RegisterModuleSteps(StepTable& table) {
    // {"touch": "down", "finger": 0, "screen": [x, y]}; "up" may leave the point out to lift the
    // finger where it is, even when its "down" is still waiting for the next frame.
    table.Add("touch", {"finger", "screen", "world", "element"}, [](Runtime& rt, const nlohmann::json& step) {
        const std::string phase = steps::String(step, "touch");
        const int finger = steps::Has(step, "finger") ? steps::Whole(step, "finger") : 0;
        if (finger > 1) throw ScenarioError("\"finger\" is 0 or 1");
        TouchPhase touch;
        if (phase == "down") touch = TouchPhase::Down;
        else if (phase == "move") touch = TouchPhase::Move;
        else if (phase == "up") touch = TouchPhase::Up;
        else throw ScenarioError("\"touch\" is \"down\", \"move\" or \"up\"");
        const bool pointGiven = steps::Has(step, "screen") || steps::Has(step, "world") || steps::Has(step, "element");
        // Down and move go through TouchPoint even without a point, so that it throws; an up with
        // no point uses the finger's latest position, and an up with one lifts it there.
        const glm::vec2 point = pointGiven || touch != TouchPhase::Up ? TouchPoint(rt, step)
                                                                       : rt.Input().LatestPosition(finger);
        rt.Input().InjectTouch(finger, touch, point);
    });
    table.Add("press", {}, [](Runtime& rt, const nlohmann::json& step) {
        const std::string path = steps::String(step, "press");
        // A false result becomes an error, so a scenario cannot go on as if the press had
        // happened.
        if (!rt.Interface().PressButton(path)) throw ScenarioError("no pressable button at " + Quoted(path));
    });
    table.Add("capture", {}, [](Runtime& rt, const nlohmann::json& step) {
        const std::string path = steps::String(step, "capture");
        std::filesystem::path file(path);
        std::error_code ec;
        // A failure to make the folders stays in ec without stopping the step, which is judged by
        // whether CaptureFrame returns true.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        if (!rt.Render().CaptureFrame(file)) throw ScenarioError("cannot write the frame to " + path);
    });
}

}  // namespace ka
