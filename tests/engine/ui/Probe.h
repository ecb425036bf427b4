/*
 * Gives the UI tests a component whose handlers can be named in JSON. Declare binds each name to a
 * member function, and each handler appends its argument to a list or raises a count, so tests can
 * check calls, order and values afterwards.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/scene/Component.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"

namespace ka {

// A game-side component that data listeners point at: it records what reached it.
class Probe : public Component {
public:
    // Data finds a handler by the string given here, so a new handler needs an entry too.
    static void Declare(Fields<Probe>& f) {
        f.Method("OnClickPause", &Probe::OnClickPause)
            .Method("OnValue", &Probe::OnValue)
            .Method("OnSwitch", &Probe::OnSwitch)
            .Method("OnPickPage", &Probe::OnPickPage)
            .Method("OnPickButton", &Probe::OnPickButton)
            .Method("OnOpen", &Probe::OnOpen);
    }
    void OnClickPause() { ++clicks; }
    void OnValue(float v) { values.push_back(v); }
    void OnSwitch(bool on) { switches.push_back(on); }
    // Null is recorded as well, which shows a call without an object.
    void OnPickPage(SceneObject* page) { pages.push_back(page); }
    void OnPickButton(Probe* probe) { probes.push_back(probe); }
    void OnOpen(const std::string& name) { names.push_back(name); }

    int clicks = 0;
    std::vector<float> values;
    std::vector<bool> switches;
    std::vector<SceneObject*> pages;
    std::vector<Probe*> probes;
    std::vector<std::string> names;
};

}  // namespace ka
