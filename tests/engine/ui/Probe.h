#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Register.h"

namespace ka {

// A game-side component that data listeners point at: it records what reached it.
class Probe : public Component {
public:
    static void Declare(Fields<Probe>& f) {
        f.Method("OnClickPause", &Probe::OnClickPause).Method("OnValue", &Probe::OnValue).Method("OnSwitch", &Probe::OnSwitch);
    }
    void OnClickPause() { ++clicks; }
    void OnValue(float v) { values.push_back(v); }
    void OnSwitch(bool on) { switches.push_back(on); }

    int clicks = 0;
    std::vector<float> values;
    std::vector<bool> switches;
};

}  // namespace ka
