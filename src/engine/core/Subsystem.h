#pragma once

namespace ka {

// Where each engine module takes its turn in a frame's hooks, lowest first. The order is declared
// here, once, whatever order the composition root builds the modules in.
namespace FrameOrder {
inline constexpr int Screen = 50;      // the logical screen follows the window's drawn size
inline constexpr int Input = 100;      // devices and fingers, before anything reads them
inline constexpr int Physics = 200;    // steps after the components' FixedUpdate
inline constexpr int Interface = 300;  // layout and touches of the widgets
inline constexpr int Tweens = 400;     // after Update and the routines
inline constexpr int Render = 500;     // draws the frame
inline constexpr int Ads = 600;        // the ad card, over the drawn frame
inline constexpr int Audio = 700;      // mixes the frame's sound when no device pulls it
}  // namespace FrameOrder

// An engine module that takes part in the frame: physics, rendering, input, tweens and so on.
// The engine calls each hook on every subsystem by its order value.
class Subsystem {
public:
    explicit Subsystem(int order) : _order(order) {}
    virtual ~Subsystem() = default;
    int Order() const { return _order; }

    virtual void FrameBegin() {}           // before anything else: read devices
    virtual void FixedStep(float /*dt*/) {} // after the components' FixedUpdate
    virtual void Update() {}               // after the components' Update and the routines
    virtual void LateUpdate() {}           // after the components' LateUpdate
    virtual void Render() {}               // draw the frame
    virtual void FrameEnd() {}             // after destroyed objects are gone
    virtual void SceneLoaded() {}

private:
    int _order;
};

}  // namespace ka
