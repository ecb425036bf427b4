/*
 * Holds two lists for a body, filled by Record and Start. Finished routines and deleted syringes
 * stay in them: Clear hands every handle to StopRoutine and then empties its list, while LetGo
 * tests each reference and keeps its own.
 */
#include "game/syringes/Injections.h"

#include "engine/core/scene/Component.h"
#include "engine/render/Texture.h"
#include "game/syringes/SyringeItem.h"

namespace game {

void Injections::Record(SyringeItem& syringe) { _injectedSyringeItems.emplace_back(&syringe); }

void Injections::Start(ka::Component& owner, ka::Routine routine) {
    _injectionsRoutine.push_back(owner.StartRoutine(std::move(routine)));
}

// Takes the component that was passed to Start, since the handles came from it.
void Injections::Clear(ka::Component& owner) {
    for (ka::RoutineHandle handle : _injectionsRoutine) owner.StopRoutine(handle);
    _injectionsRoutine.clear();
}

void Injections::LetGo() {
    for (const ka::Ref<SyringeItem>& syringe : _injectedSyringeItems)
        if (syringe) syringe->DeInject();
}

void Injections::UploadChanged(const std::vector<std::shared_ptr<ka::Texture>>& pictures) {
    // A picture with nothing painted since its last upload sends nothing.
    for (const std::shared_ptr<ka::Texture>& picture : pictures)
        if (picture) picture->Apply();
}

}  // namespace game
