/*
 * Turns a binding's path into a slot and a kind once, so that later reads need no text. Parse
 * gives nothing unless device, touch and control all match exactly.
 */
#include "engine/input/TouchControl.h"

#include <string>

namespace ka {

std::optional<TouchControl> TouchControl::Parse(std::string_view path) {
    constexpr std::string_view device = "<Touchscreen>/";
    if (!path.starts_with(device)) return std::nullopt;
    path.remove_prefix(device.size());
    // Splits at the first slash; a further one stays in the control name, which then matches
    // nothing.
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view touch = path.substr(0, slash);
    const std::string_view control = path.substr(slash + 1);

    TouchControl result;
    // With two slots, "touch0" and "touch1" pass and "touch2" is refused, so a parsed slot is in
    // range for Touchscreen's unchecked array access.
    if (touch == "primaryTouch") result.slot = 0;
    else if (touch.size() == 6 && touch.starts_with("touch") && touch[5] >= '0' &&
             touch[5] < '0' + Touchscreen::SlotCount)
        result.slot = touch[5] - '0';
    else return std::nullopt;

    if (control == "press") result.kind = TouchControlKind::Press;
    else if (control == "position") result.kind = TouchControlKind::Position;
    else if (control == "delta") result.kind = TouchControlKind::Delta;
    else return std::nullopt;
    return result;
}

glm::vec2 TouchControl::Read(const Touchscreen& screen) const {
    switch (kind) {
    case TouchControlKind::Press: return {screen.IsPressed(slot) ? 1.0f : 0.0f, 0.0f};
    case TouchControlKind::Position: return screen.Position(slot);
    case TouchControlKind::Delta: return screen.Delta(slot);
    }
    return {0, 0};
}

}  // namespace ka
