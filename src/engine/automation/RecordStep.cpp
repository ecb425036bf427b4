// {"record": "clips/Name", "frames": N, "every": k, "size": [w, h]}: runs N frames and keeps every
// k-th, shrunk to the size, as the clip clips/Name (a strip and its JSON under "folder", by
// default "assets" of the current folder). This is how the video guide's clips are made. With
// "steps": [...] instead of "frames" it records the frames those steps run (touches and waits:
// a gesture on film), and with "touches": true it marks where the fingers are.
#include <array>
#include <cmath>
#include <optional>

#include "engine/automation/EngineSteps.h"
#include "engine/runtime/Runtime.h"
#include "engine/automation/Scenario.h"
#include "engine/automation/StepArgs.h"
#include "engine/automation/StepTable.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/GameLoop.h"
#include "engine/render/Renderer.h"
#include "engine/video/VideoClipWriter.h"

namespace ka {
namespace {

// Each small pixel is the average of the screen pixels it covers, so thin lines fade rather
// than flicker in and out from frame to frame.
std::vector<std::uint8_t> Shrink(const std::vector<std::uint8_t>& screen, glm::ivec2 from, glm::ivec2 to) {
    std::vector<std::uint8_t> out(static_cast<size_t>(to.x) * to.y * 4);
    for (int y = 0; y < to.y; ++y) {
        const int y0 = y * from.y / to.y, y1 = std::max(y0 + 1, (y + 1) * from.y / to.y);
        for (int x = 0; x < to.x; ++x) {
            const int x0 = x * from.x / to.x, x1 = std::max(x0 + 1, (x + 1) * from.x / to.x);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += screen[(static_cast<size_t>(sy) * from.x + sx) * 4 + c];
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c)
                out[(static_cast<size_t>(y) * to.x + x) * 4 + c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

// Where each of the first two fingers was last seen down since the previous kept frame: a tap
// shorter than the gap between kept frames still shows.
using SeenFingers = std::array<std::optional<glm::vec2>, 2>;

void WatchFingers(SeenFingers& seen, const InputSystem& input) {
    for (int slot = 0; slot < 2; ++slot)
        if (input.Screen().IsPressed(slot)) seen[static_cast<size_t>(slot)] = input.Screen().Position(slot);
}

// A soft light disc with a dark rim where each finger touches, so a viewer sees the gesture.
void MarkTouches(std::vector<std::uint8_t>& frame, glm::ivec2 size, glm::vec2 screen, const SeenFingers& seen) {
    const float radius = std::max(3.0f, static_cast<float>(size.y) / 24.0f);
    for (const std::optional<glm::vec2>& finger : seen) {
        if (!finger) continue;
        const glm::vec2 centre{finger->x / screen.x * static_cast<float>(size.x),
                               (1 - finger->y / screen.y) * static_cast<float>(size.y)};
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre);
                if (d > radius + 1) continue;
                const bool rim = d > radius - 1;
                const float alpha = rim ? 0.8f : 0.55f;
                const float shade = rim ? 40.0f : 255.0f;
                std::uint8_t* px = &frame[(static_cast<size_t>(y) * size.x + x) * 4];
                for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(std::lround(px[c] * (1 - alpha) + shade * alpha));
            }
    }
}

}  // namespace

void RegisterRecordStep(StepTable& table) {
    table.Add("record", {"frames", "every", "size", "loop", "folder", "steps", "touches"}, [](Runtime& rt, const nlohmann::json& step) {
        const std::string path = steps::String(step, "record");
        const std::string prefix = "clips/";
        if (path.rfind(prefix, 0) != 0 || path.size() == prefix.size())
            throw ScenarioError("\"record\" is a clip's asset path such as \"clips/Name\"");
        const bool wrapsSteps = steps::Has(step, "steps");
        if (wrapsSteps == steps::Has(step, "frames")) throw ScenarioError("a recording takes either \"frames\" or \"steps\"");
        const int frames = wrapsSteps ? 0 : steps::Whole(step, "frames");
        const int every = steps::Has(step, "every") ? steps::Whole(step, "every") : 1;
        if (every < 1 || (!wrapsSteps && frames < every))
            throw ScenarioError("\"frames\" and \"every\" need frames >= every >= 1");
        const bool touches = steps::Has(step, "touches") && step["touches"] == true;
        const glm::ivec2 screen = rt.Render().Size();
        const glm::ivec2 size = steps::Has(step, "size") ? glm::ivec2(glm::round(steps::Point(step, "size"))) : screen / 4;
        if (size.x < 1 || size.y < 1 || size.x > screen.x || size.y > screen.y)
            throw ScenarioError("\"size\" is [w, h] of at least 1 and at most the screen");

        VideoClipFrames clip;
        clip.width = size.x;
        clip.height = size.y;
        clip.frameRate = 1.0f / (rt.Options().headlessFrameTime * static_cast<float>(every));
        clip.loop = !steps::Has(step, "loop") || step["loop"] == true;
        // Kept after the k-th frame for k a multiple of every.
        int ran = 0;
        SeenFingers seen;
        auto keep = [&] {
            WatchFingers(seen, rt.Input());
            if (++ran % every != 0) return;
            clip.frames.push_back(Shrink(rt.Render().FramePixels(), screen, size));
            if (touches) MarkTouches(clip.frames.back(), size, rt.Input().ScreenSize(), seen);
            seen = {};
        };
        struct Watch {
            GameLoop& loop;
            ~Watch() { loop.SetFrameObserver({}); }
        } watch{rt.Loop()};
        rt.Loop().SetFrameObserver(keep);
        if (!wrapsSteps) rt.Loop().RunFrames(frames);
        else Scenario::RunSteps(rt, step["steps"]);
        if (clip.frames.empty()) throw ScenarioError("the recorded steps ran fewer frames than \"every\"");
        const std::string folder = steps::Has(step, "folder") ? steps::String(step, "folder") : "assets";
        try {
            WriteVideoClip(folder, path.substr(prefix.size()), clip);
        } catch (const std::runtime_error& error) {
            throw ScenarioError(error.what());
        }
    });
}

}  // namespace ka
