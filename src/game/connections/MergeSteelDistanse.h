#pragma once
#include "game/connections/Merge.h"

namespace game {

// A rigid rod: keeps the two anchors at the distance they were made at, against pushing and
// pulling alike.
class MergeSteelDistanse : public Merge {
public:
    static void Declare(ka::Fields<MergeSteelDistanse>& f);

protected:
    void Build(glm::vec3 pos1, glm::vec3 pos2) override;
    void Follow() override { DrawStraight(); }

private:
};

}  // namespace game
