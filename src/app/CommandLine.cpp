/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, throwing
 * std::invalid_argument with a readable message at the first one it cannot accept; a repeated
 * option overwrites its earlier value.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <stdexcept>

namespace app {

const char* Usage() {
    return "usage: knockabout [--assets DIR] [--scene NAME] [--size WxH] [--headless [--scenario FILE | --frames N]]\n"
           "       knockabout --list-types\n"
           "  --assets DIR     extra asset folder searched before the shipped one (mods, tests)\n"
           "  --scene NAME     scene to start in\n"
           "  --size WxH       window size, or headless the screen drawn (e.g. 2400x1080, 720x1560)\n"
           "  --headless       no window, silent audio, a fixed frame time\n"
           "  --scenario FILE  follow a scripted scenario (see docs/automation.md) and exit\n"
           "  --frames N       with --headless and no scenario: run N frames and exit\n"
           "  --list-types     print every component type with its fields (docs/components.md)\n";
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the next argument, so the loop does not read it again as an option.
        // Whatever stands there is taken, even another option: "--scene --headless" gives a scene
        // named "--headless".
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless") cl.headless = true;
        else if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--list-types") cl.listTypes = true;
        else if (a == "--scenario") cl.scenario = value();
        else if (a == "--assets") cl.assets = value();
        else if (a == "--scene") cl.scene = value();
        else if (a == "--frames") {
            // Read outside the try, so a missing value keeps its own "needs a value" message.
            const std::string n = value();
            try {
                size_t used = 0;
                cl.frames = std::stoi(n, &used);
                // stoi stops at the first non-digit: "12x" gives 12 with used 2 of 3 characters,
                // and is refused here. The catch below gives this, empty text and overflow the
                // same message.
                if (used != n.size() || cl.frames < 0) throw std::invalid_argument(n);
            } catch (const std::exception&) {
                throw std::invalid_argument("--frames takes a whole number, got \"" + n + "\"");
            }
        } else if (a == "--size") {
            const std::string size = value();
            int w = 0, h = 0;
            // Catches trailing text: "1280x720" fills two fields, "1280x720p" three, so it is
            // refused.
            char extra = 0;
            if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
                throw std::invalid_argument("--size takes WIDTHxHEIGHT in pixels, 64 to 8192 each, got \"" + size + "\"");
            cl.width = w;
            cl.height = h;
        } else {
            throw std::invalid_argument("unknown option \"" + a + "\"");
        }
    }
    // Checked after the loop, so the two options may come in either order.
    if (cl.scenario && !cl.headless) throw std::invalid_argument("--scenario goes with --headless");
    return cl;
}

}  // namespace app
