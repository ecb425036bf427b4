// The game in a browser page. The browser's animation frames drive the loop, and the page's script
// (web/pre.js, as window.knockabout) reaches the game through the ka_* functions below: the state
// dump, where an interface element shows, and scripted runs.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/CommandLine.h"
#include "app/GameOptions.h"
#include "engine/runtime/Runtime.h"
#include "engine/automation/Scenario.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/StateDump.h"
#include "engine/input/ScreenMapping.h"
#include "engine/loop/GameLoop.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

namespace {

constexpr size_t keptFrameTimes = 600;

struct Page {
    std::unique_ptr<ka::Runtime> runtime;
    std::string reply;                // the last text handed to the script; valid until the next call
    std::deque<double> frameTimes;    // main-thread milliseconds of the latest frames
    bool firstFrameShown = false;
};

Page page;

// A fresh game, as a native run starts one: scripted runs in the page then match native ones.
enum class Start { ForThePlayer, ForAScenario };
void StartGame(Start start) {
    page.runtime.reset();
    ka::RuntimeOptions options = app::GameOptions();
    options.scripted = start == Start::ForAScenario;
    page.runtime = std::make_unique<ka::Runtime>(options);
    if (options.scripted) return;
    if (const ka::Loaded<void> loaded = ka::LoadSceneNow(page.runtime->GetEngine(), app::FirstScene); !loaded)
        std::fprintf(stderr, "knockabout: the scene \"%s\" cannot be loaded: %s\n", app::FirstScene, loaded.Why().c_str());
}

void Step(void*) {
    const double started = emscripten_get_now();
    try {
        if (!page.runtime->Loop().Step()) {
            emscripten_cancel_main_loop();  // the game asked to quit: the page keeps its last frame
            return;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "knockabout: %s\n", e.what());
        emscripten_cancel_main_loop();
        return;
    }
    page.frameTimes.push_back(emscripten_get_now() - started);
    if (page.frameTimes.size() > keptFrameTimes) page.frameTimes.pop_front();
    if (!page.firstFrameShown) {
        page.firstFrameShown = true;
        EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    }
}

const char* Reply(std::string text) {
    page.reply = std::move(text);
    return page.reply.c_str();
}

// The screen corners of the interface element at the path: a rectangle's, or the whole screen
// for a screen canvas (the root of an interface); none when missing or hidden.
std::optional<std::array<glm::vec2, 4>> ScreenCorners(const std::string& path) {
    if (const ka::RectTransform* rect = page.runtime->Interface().FindRect(path)) return rect->GetScreenCorners();
    const ka::SceneObject* object = page.runtime->GetEngine().Find(path);
    const auto* canvas = object ? object->GetComponent<ka::Canvas>() : nullptr;
    if (!canvas || !object->ActiveInHierarchy() || !canvas->IsScreenOverlay()) return std::nullopt;
    const glm::vec2 size(page.runtime->Render().Size());
    return std::array<glm::vec2, 4>{glm::vec2(0, 0), glm::vec2(size.x, 0), size, glm::vec2(0, size.y)};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* ka_dump() { return Reply(ka::DumpScene(page.runtime->GetEngine()).dump(2) + "\n"); }

// {"x", "y", "width", "height"} in CSS pixels from the canvas' top-left corner; "null" when the
// element is missing or hidden.
EMSCRIPTEN_KEEPALIVE const char* ka_element_rect(const char* path) {
    const auto corners = ScreenCorners(path);
    SDL_Window* window = SDL_RenderGetWindow(page.runtime->Render().Native());
    if (!corners || !window) return Reply("null");
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const ka::ScreenMapping mapping{glm::vec2(page.runtime->Render().Size())};
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec2 corner : *corners) {
        const glm::vec2 p = mapping.Unmap(corner, glm::vec2(w, h));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return Reply(nlohmann::json{{"x", low.x}, {"y", low.y}, {"width", high.x - low.x}, {"height", high.y - low.y}}.dump());
}

// Runs a scenario (its JSON text) in a fresh game; the game then plays on from where it ended.
// {"ok": true} or {"ok": false, "error": "..."}.
EMSCRIPTEN_KEEPALIVE const char* ka_run_scenario(const char* json) {
    try {
        // Checked against the steps of the game now running: a fresh one has the same.
        const ka::Scenario scenario = ka::Scenario::Parse(json, "page scenario", page.runtime->Steps());
        StartGame(Start::ForAScenario);
        scenario.Run(*page.runtime);
        return Reply(R"({"ok": true})");
    } catch (const std::exception& e) {
        return Reply(nlohmann::json{{"ok", false}, {"error", e.what()}}.dump());
    }
}

// The main-thread milliseconds of the latest frames, oldest first.
EMSCRIPTEN_KEEPALIVE const char* ka_frame_times() {
    return Reply(nlohmann::json(std::vector<double>(page.frameTimes.begin(), page.frameTimes.end())).dump());
}

}  // extern "C"

int main() {
    try {
        StartGame(Start::ForThePlayer);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "knockabout: %s\n", e.what());
        return 1;
    }
    // Returns at once; the page keeps the game and calls Step once per animation frame.
    emscripten_set_main_loop_arg(Step, nullptr, 0, false);
    return 0;
}
