/*
 * Starts the cross-fades for the pose commands; sitting picks its side from the sign of FlipX each
 * time it runs.
 */
#include "game/bodies/PoseCommands.h"

#include "game/items/Item.h"

namespace game {

void PoseCommand::CrossFade(const char* state) const {
    if (_animator) _animator->CrossFade(state, FadeDuration);
}

SitAnimation::SitAnimation(ka::Animator* animator, Item& item) : PoseCommand(animator), _item(&item) {}

void SitAnimation::Execute() {
    if (_item) CrossFade(_item->FlipX() > 0 ? "SitRight" : "SitLeft");
}

}  // namespace game
