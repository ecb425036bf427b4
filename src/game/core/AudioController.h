#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/scene/Component.h"

namespace game {

// The interface sounds: a click for buttons that announce one, and one shared sound for spawning
// and deleting. Each play takes the stored volume and a little random lift in pitch, so a burst of
// spawns does not sound like a machine gun. One instance serves each engine's whole game; later
// copies go.
class AudioController : public ka::Component {
public:
    // The one serving in this engine, or null.
    static AudioController* Instase(ka::Engine& engine);

    // The lift over a source's own pitch, both ends included.
    static constexpr float MinPitchLift = 0.09f;
    static constexpr float MaxPitchLift = 0.15f;

    static void Declare(ka::Fields<AudioController>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlaySound(const ka::Ref<ka::AudioSource>& source, float basePitch);

    ka::Ref<ka::AudioSource> _click;
    ka::Ref<ka::AudioSource> _spawnDelete;
    float _cachedPitchClick = 1;
    float _cachedPitchSpawnDelete = 1;
};

}  // namespace game
