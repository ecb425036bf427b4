#pragma once
#include "game/connections/Merge.h"

namespace game {

// A soft spring between two bodies, resting at the length it was made with. Its coils are drawn
// stretched and squashed with it.
class MergeSpring : public Merge {
public:
    static constexpr float Frequency = 2;

    static void Declare(ka::Fields<MergeSpring>& f);

protected:
    void Build(glm::vec3 pos1, glm::vec3 pos2) override;
    void Follow() override;

private:
    float _texelsAtRest = 32;  // the line's picture scale at the rest length
};

}  // namespace game
