#pragma once
// The real play scene in a player's hands for the storms: the connection tool, the item menu and
// a reading of every body and the camera after each frame.
#include <cmath>
#include <string>

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/connections/ConnectionsFixture.h"
#include "game/ui/ItemMenu.h"

namespace stormtests {

inline bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

class StormFixture : public testsupport::ConnectionsFixture {
protected:
    // Whether the element is on the screen now, to be touched.
    bool OnScreen(const std::string& path) { return Context().Get<ka::Ui>().FindElement("PlayScreen/" + path).has_value(); }
    game::ItemMenu& Menu() { return *Screen("ItemMenu").GetComponent<game::ItemMenu>(); }
    // A button of the item menu, if the menu is still there to press it in.
    void PressInMenu(const std::string& button) {
        if (!OnScreen("ItemMenu/" + button)) return;
        TapElement("ItemMenu/" + button);
        Seconds(0.4f);  // past the double-tap window: the next tap is a tap of its own
    }
    void DoubleTap(glm::vec2 world) {
        Tap(ScreenOf(world));
        Tap(ScreenOf(world));
    }
    // The scale slider's handle carried to a fraction of its track: 0 is its smallest scale, 1 its largest.
    void DragSliderTo(const std::string& slider, float fraction) {
        const auto corners = Rect("ItemMenu/" + slider).GetScreenCorners();
        const glm::vec2 from = Centre("ItemMenu/" + slider);
        Drag(from, {glm::mix(corners[0].x, corners[2].x, fraction), from.y});
        Release();
    }
    // A button of the connections panel, which a storm may find closed, open, or hidden behind the
    // inventory; false when it could not be pressed.
    bool PressConnection(const std::string& button) {
        if (!OnScreen("Connections/" + button) && OnScreen("OpenConnections")) {
            TapElement("OpenConnections");
            Frames(17);  // the panel's slide
        }
        if (!OnScreen("Connections/" + button)) return false;
        TapElement("Connections/" + button);
        return true;
    }
    bool Shown(const std::string& panel) { return Screen("ItemMenu/" + panel).ActiveInHierarchy(); }
    // The open menu's Resize, the slider carried to a fraction of its track, then Accept or Cancel.
    // The item may go meanwhile (a blast, a deletion), and its menu with it.
    bool ResizeInMenu(float fraction, bool accept = true) {
        PressInMenu("Menu/Resize");
        if (!Shown("ScaleMenu")) return false;
        DragSliderTo("ScaleMenu/Slider", fraction);
        if (Shown("ScaleMenu")) PressInMenu(accept ? "ScaleMenu/Accept" : "ScaleMenu/Cancel");
        return true;
    }
    // As a player resizes: a double tap on the item opens its menu, then Resize, the slider, Accept.
    void ResizeByMenu(glm::vec2 itemAt, float fraction) {
        DoubleTap(itemAt);
        if (!Menu().IsOpenItemMenu()) return;
        ResizeInMenu(fraction);
        if (Menu().IsOpenItemMenu()) Menu().HideMenuItem();
    }

    // The first body or camera that is not finite, or an empty string.
    std::string FirstNonFinite() {
        for (ka::RigidBody* body : Context().FindComponents<ka::RigidBody>()) {
            const bool finite = Finite(body->Position()) && std::isfinite(body->Rotation()) && Finite(body->Velocity()) &&
                                std::isfinite(body->AngularVelocity()) && Finite(body->GetTransform().Position2D());
            if (!finite) return body->Object().Path();
        }
        const ka::Camera* camera = ka::Camera::Main(Context());
        if (camera && (!std::isfinite(camera->OrthographicSize) || !Finite(camera->GetTransform().Position2D())))
            return "the camera";
        return "";
    }
};

}  // namespace stormtests
