#pragma once
#include "engine/core/scene/Lifetime.h"

namespace ka {
class AudioSource;
}

namespace game {

// A machine's loop (the motor's hum, the jet's roar) on its object's audio source: sounding while
// the machine is on, at the player's volume, and the higher the more of its power it uses.
class MachineSound {
public:
    void Attach(ka::AudioSource* source);  // keeps the source's own volume as the full one
    void Set(bool on, float power);        // power from 0 to 1

private:
    ka::Ref<ka::AudioSource> _source;
    float _volume = 1;
};

}  // namespace game
