/*
 * Gathers the graphics of the active canvases into one cached list that drawing walks forwards and
 * hit testing walks backwards, so what is seen on top is also hit first. A press looks up the
 * handlers for pressing and dragging from the topmost hit and remembers them in the finger's slot;
 * later moves and the release go to those handlers, wherever the finger has travelled. The slot's
 * last position must stay behind the new one until the event is built, since the event's delta is
 * their difference. Drawing is attached to the renderer at the start of a frame, once one is
 * found.
 */
#include "engine/ui/Ui.h"

#include <algorithm>

#include "engine/core/scene/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace ka {

namespace {
// Tag() returns a reference, so a hit without an object needs a string that outlives the call.
const std::string noTag;

// Depth first, parents before children; a nested canvas is walked on its own.
void CollectGraphics(const SceneObject& object, bool isRoot, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy()) return;
    // The flag lets the walk start on an object that is itself a canvas; without it the root would
    // be skipped as nested.
    if (!isRoot && object.GetComponent<Canvas>()) return;
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->Enabled() && g->GetRectTransform()) out.push_back(g);
    for (const auto& child : object.Children()) CollectGraphics(*child, false, out);
}

// Climbs from the hit object to the first active handler that takes the gesture, so a press on a
// label inside a button reaches the button. Press and drag are looked up separately and may end at
// different objects.
PointerHandler* NearestHandler(SceneObject* object, bool press) {
    for (SceneObject* o = object; o; o = o->Parent())
        for (PointerHandler* h : o->GetComponents<PointerHandler>()) {
            if (!h->IsActiveAndEnabled()) continue;
            if (press ? h->TakesPress() : h->TakesDrag()) return h;
        }
    return nullptr;
}
}  // namespace

const std::string& UiHit::Tag() const { return object ? object->Tag() : noTag; }

Ui::Ui(Engine& engine) : Subsystem(FrameOrder::Interface), _engine(engine) {}

Ui::~Ui() {
    Renderer* renderer = _engine.Find<Renderer>();
    // The drawer id means something only to the renderer that issued it, so it is removed only if
    // that renderer is still the engine's current one.
    if (renderer && renderer == _drawerRenderer) renderer->RemoveScreenDrawer(_drawer);
}

glm::vec2 Ui::ScreenSize() const {
    if (const Renderer* renderer = _engine.Find<Renderer>()) return glm::vec2(renderer->Size());
    return _screenSize;
}

glm::vec2 Ui::ScreenSize(const SceneObject& asking) {
    if (!asking.InScene()) return {1280, 720};
    const Engine& engine = asking.Context();
    if (const Renderer* renderer = engine.Find<Renderer>()) return glm::vec2(renderer->Size());
    const Ui* ui = engine.Find<Ui>();
    return ui ? ui->_screenSize : glm::vec2(1280, 720);
}

glm::vec2 Ui::WorldToScreen(const SceneObject& asking, glm::vec3 world) {
    const Camera* camera = asking.InScene() ? Camera::Main(asking.Context()) : nullptr;
    // Without a main camera, world units are taken as pixels and z is dropped.
    return camera ? camera->WorldToScreenPoint(world) : glm::vec2(world);
}

glm::vec2 Ui::ScreenToWorld(const SceneObject& asking, glm::vec2 screen) {
    const Camera* camera = asking.InScene() ? Camera::Main(asking.Context()) : nullptr;
    return camera ? glm::vec2(camera->ScreenToWorldPoint(screen)) : screen;
}

const std::vector<Graphic*>& Ui::DrawOrder() const {
    // Sort orders are plain fields, so the few canvases are sorted every time; ties keep the
    // order the canvases were made in.
    _sortedCanvases = _engine.Ensure<ComponentRegistry<Canvas>>().All();
    std::sort(_sortedCanvases.begin(), _sortedCanvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortOrder != b->SortOrder ? a->SortOrder < b->SortOrder : a->CreationIndex() < b->CreationIndex();
    });
    // A changed SortOrder shows up as a different canvas sequence, even when the structure version
    // is the same, so both are compared.
    if (_sortedCanvases == _canvases && _engine.StructureVersion() == _drawOrderVersion) return _drawOrder;
    _canvases = _sortedCanvases;
    _drawOrderVersion = _engine.StructureVersion();
    _drawOrder.clear();
    for (Canvas* canvas : _canvases) CollectGraphics(canvas->Object(), true, _drawOrder);
    return _drawOrder;
}

void Ui::Layout() const {
    for (Graphic* g : DrawOrder()) g->GetRectTransform()->Rect();
}

std::vector<UiHit> Ui::Raycast(glm::vec2 screen) const {
    std::vector<UiHit> hits;
    const std::vector<Graphic*>& order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->RaycastTarget || !CanvasGroup::BlocksRaycastsAt(g->Object())) continue;
        UiRect clip;
        if (RectMask::ClipAt(g->Object(), clip) && !clip.Contains(screen)) continue;
        if (!g->GetRectTransform()->ContainsScreenPoint(screen)) continue;
        hits.push_back({g, &g->Object()});
    }
    return hits;
}

PointerEvent Ui::EventFor(int slot, const Pointer& p, glm::vec2 screen) {
    return {slot, screen, p.pressPosition, screen - p.position};
}

bool Ui::IsPointerDown(int slot) const {
    return slot >= 0 && slot < SlotCount && _pointers[static_cast<size_t>(slot)].down;
}

void Ui::PointerDown(int slot, glm::vec2 screen) {
    if (slot < 0 || slot >= SlotCount) return;
    // A second press on a held slot first ends the old one at its last known position, so the
    // earlier handler still gets its release.
    if (_pointers[static_cast<size_t>(slot)].down) PointerUp(slot, _pointers[static_cast<size_t>(slot)].position);
    Pointer& p = _pointers[static_cast<size_t>(slot)];
    p = {};
    p.down = true;
    p.pressPosition = p.position = screen;
    const auto hits = Raycast(screen);
    if (hits.empty()) return;
    PointerHandler* press = NearestHandler(hits.front().object, true);
    // A handler that refuses the press is not replaced by one further up; the press is simply
    // dropped, while the drag handler is still looked up.
    if (press && !press->CanPress()) press = nullptr;
    p.press = press;
    p.drag = NearestHandler(hits.front().object, false);
    p.eligibleForClick = press != nullptr;
    if (press) press->OnPointerDown(EventFor(slot, p, screen));
}

void Ui::PointerMove(int slot, glm::vec2 screen) {
    if (!IsPointerDown(slot)) return;
    Pointer& p = _pointers[static_cast<size_t>(slot)];
    if (screen == p.position) return;
    const PointerEvent e = EventFor(slot, p, screen);
    if (PointerHandler* drag = p.drag.Get()) {
        // Measured from the press point, not from the last move: steps of 6 and then 5 pixels the
        // same way make 11, so the drag begins on the second.
        if (!p.dragging && glm::length(screen - p.pressPosition) >= DragThreshold) {
            p.dragging = true;
            // Someone else takes the gesture: the press ends without a click.
            if (PointerHandler* press = p.press.Get(); press && press != drag) {
                press->OnPointerUp(e);
                p.press = nullptr;
            }
            // The press survives to here only when the same handler takes both gestures, and then
            // a click is still possible after the drag.
            p.eligibleForClick = p.press.Get() != nullptr;
            drag->OnBeginDrag(e);
        }
        // Checked again through the reference because OnBeginDrag may have destroyed the handler.
        // The move that crosses the threshold sends both OnBeginDrag and OnDrag with the same
        // event.
        if (p.dragging && p.drag) p.drag->OnDrag(e);
    }
    p.position = screen;
}

void Ui::PointerUp(int slot, glm::vec2 screen) {
    if (!IsPointerDown(slot)) return;
    // Brings the drag up to the release point first; this last step may itself cross the threshold
    // and take the click away.
    PointerMove(slot, screen);
    // The state is copied and the slot cleared before the callbacks, so a handler that asks about
    // the slot or presses it again finds it free.
    const Pointer p = _pointers[static_cast<size_t>(slot)];
    _pointers[static_cast<size_t>(slot)] = {};
    const PointerEvent e = EventFor(slot, p, screen);
    if (PointerHandler* press = p.press.Get()) {
        press->OnPointerUp(e);
        const auto hits = Raycast(screen);
        // A click needs the topmost hit at the release point to lead to the same handler as the
        // press did, so sliding off a button before letting go cancels it.
        const bool over = !hits.empty() && NearestHandler(hits.front().object, true) == press;
        if (over && p.eligibleForClick && press->CanPress()) press->OnPointerClick(e);
    }
    if (PointerHandler* drag = p.drag.Get(); drag && p.dragging) drag->OnEndDrag(e);
}

const RectTransform* Ui::FindRect(std::string_view path) const {
    SceneObject* object = _engine.Find(path);
    if (!object || !object->ActiveInHierarchy()) return nullptr;
    return object->GetComponent<RectTransform>();
}

std::optional<glm::vec2> Ui::FindElement(std::string_view path) const {
    const RectTransform* rect = FindRect(path);
    if (!rect) return std::nullopt;
    return rect->ScreenCenter();
}

bool Ui::PressButton(std::string_view path) const {
    SceneObject* object = _engine.Find(path);
    auto* button = object ? object->GetComponent<Button>() : nullptr;
    // Only the button's own state is tested; no raycast is made here, so its place on the screen
    // plays no part.
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
    button->Click();
    return true;
}

void Ui::FrameBegin() { InstallDrawer(); }

void Ui::InstallDrawer() {
    Renderer* renderer = _engine.Find<Renderer>();
    // Runs at every frame start, so a renderer that appears later or is replaced is picked up, and
    // the same one is not given a second drawer.
    if (!renderer || renderer == _drawerRenderer) return;
    _drawerRenderer = renderer;
    _drawer = renderer->AddScreenDrawer(DrawerOrder, [this](Renderer& r) { Draw(r); });
}

void Ui::Draw(Renderer& renderer) const {
    Layout();
    for (Graphic* g : DrawOrder()) {
        UiDrawState state;
        state.alpha = CanvasGroup::AlphaAt(g->Object());
        // Leaving before the clip is pushed keeps PushClip and PopClip in pairs.
        if (state.alpha <= 0) continue;
        UiRect clip;
        const bool clipped = RectMask::ClipAt(g->Object(), clip);
        if (clipped) renderer.PushClip({clip.min.x, clip.min.y, clip.size.x, clip.size.y});
        g->Draw(renderer, state);
        if (clipped) renderer.PopClip();
    }
}

void Ui::LateUpdate() { Layout(); }

}  // namespace ka
