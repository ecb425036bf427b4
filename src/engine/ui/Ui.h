#pragma once
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene/Lifetime.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/PointerHandler.h"

namespace ka {

class Engine;
class Canvas;
class Graphic;
class Renderer;
class SceneObject;
class RectTransform;

// One element under a screen point.
struct UiHit {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    const std::string& Tag() const;
};

// The interface's event system: lays out every canvas, finds what lies under a screen point, hands
// the fingers' presses, drags and releases to the widgets, and draws the canvases over the world.
// Screen points are pixels with the origin at the lower-left corner, y up. The input module feeds
// fingers 0 and 1 through PointerDown / PointerMove / PointerUp.
class Ui : public Subsystem {
public:
    static constexpr int SlotCount = 2;
    static constexpr float DragThreshold = 10;  // pixels a finger travels before a press becomes a drag
    static constexpr int DrawerOrder = 100;     // among the renderer's screen drawers

    explicit Ui(Engine& engine);
    ~Ui() override;
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    // The logical screen of the engine the object is in: its renderer's when there is one, else
    // what its interface was set to (1280x720).
    static glm::vec2 ScreenSize(const SceneObject& asking);
    glm::vec2 ScreenSize() const;
    void SetScreenSize(glm::vec2 size) { _screenSize = size; }
    // Through the engine's main camera, for world-space canvases.
    static glm::vec2 WorldToScreen(const SceneObject& asking, glm::vec3 world);
    static glm::vec2 ScreenToWorld(const SceneObject& asking, glm::vec2 screen);

    // Every raycast target under the point, topmost (last drawn) first.
    std::vector<UiHit> Raycast(glm::vec2 screen) const;
    // Every graphic in drawing order: canvases by sort order, parents before children. Kept
    // between frames and gathered again only when the scene's shape or the canvases' order change.
    const std::vector<Graphic*>& DrawOrder() const;

    void PointerDown(int slot, glm::vec2 screen);
    void PointerMove(int slot, glm::vec2 screen);
    void PointerUp(int slot, glm::vec2 screen);
    bool IsPointerDown(int slot) const;

    // The interface rectangle at the scene path while it shows; null when missing or hidden.
    const RectTransform* FindRect(std::string_view path) const;
    // Its screen centre; none when missing or hidden.
    std::optional<glm::vec2> FindElement(std::string_view path) const;
    // Clicks the button at the path as a finger would; false when there is none, or it is hidden
    // or not interactable.
    bool PressButton(std::string_view path) const;

    void LateUpdate() override;
    void FrameBegin() override;

private:
    struct Pointer {
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        glm::vec2 pressPosition{0, 0};
        glm::vec2 position{0, 0};
        Ref<PointerHandler> press;
        Ref<PointerHandler> drag;
    };

    void Layout() const;
    void Draw(Renderer& renderer) const;
    static PointerEvent EventFor(int slot, const Pointer& p, glm::vec2 screen);
    void InstallDrawer();

    Engine& _engine;
    glm::vec2 _screenSize{1280, 720};
    std::array<Pointer, SlotCount> _pointers;
    std::uint64_t _drawer = 0;
    const void* _drawerRenderer = nullptr;
    mutable std::vector<Canvas*> _canvases;  // in the order the draw order was gathered
    mutable std::vector<Canvas*> _sortedCanvases;
    mutable std::vector<Graphic*> _drawOrder;
    mutable std::uint64_t _drawOrderVersion = UINT64_MAX;
};

}  // namespace ka
