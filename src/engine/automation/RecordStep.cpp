// {"record": "clips/Name", "frames": N, "every": k, "size": [w, h]}: runs N frames and keeps every
// k-th, shrunk to the size, as the clip clips/Name (a strip and its JSON under "folder", by
// default "assets" of the current folder). This is how the video guide's clips are made.
#include <cmath>

#include "engine/automation/Runtime.h"
#include "engine/automation/Scenario.h"
#include "engine/automation/StepArgs.h"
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

const bool registered = [] {
    Scenario::AddStep("record", {"frames", "every", "size", "loop", "folder"}, [](Runtime& rt, const nlohmann::json& step) {
        const std::string path = steps::String(step, "record");
        const std::string prefix = "clips/";
        if (path.rfind(prefix, 0) != 0 || path.size() == prefix.size())
            throw ScenarioError("\"record\" is a clip's asset path such as \"clips/Name\"");
        const int frames = steps::Whole(step, "frames");
        const int every = steps::Has(step, "every") ? steps::Whole(step, "every") : 1;
        if (every < 1 || frames < every) throw ScenarioError("\"frames\" and \"every\" need frames >= every >= 1");
        const glm::ivec2 screen = rt.Render().Size();
        const glm::ivec2 size = steps::Has(step, "size") ? glm::ivec2(glm::round(steps::Point(step, "size"))) : screen / 4;
        if (size.x < 1 || size.y < 1 || size.x > screen.x || size.y > screen.y)
            throw ScenarioError("\"size\" is [w, h] of at least 1 and at most the screen");

        VideoClipFrames clip;
        clip.width = size.x;
        clip.height = size.y;
        clip.frameRate = 1.0f / (rt.Options().headlessFrameTime * static_cast<float>(every));
        clip.loop = !steps::Has(step, "loop") || step["loop"] == true;
        // Asked before every frame: each time after the k-th frame for k a multiple of every.
        int ran = 0;
        rt.Loop().RunUntil([&] {
            if (ran > 0 && ran % every == 0) clip.frames.push_back(Shrink(rt.Render().FramePixels(), screen, size));
            return ran++ == frames;
        }, frames);
        const std::string folder = steps::Has(step, "folder") ? steps::String(step, "folder") : "assets";
        try {
            WriteVideoClip(folder, path.substr(prefix.size()), clip);
        } catch (const std::runtime_error& error) {
            throw ScenarioError(error.what());
        }
    });
    return true;
}();

}  // namespace
}  // namespace ka
