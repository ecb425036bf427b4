#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/physics/SimulationMode.h"

namespace game {

// The nine game-wide events. They live for the whole process; subscribers come and go with their
// scenes and are skipped once their component is gone.
class EventBus {
public:
    EventBus() = delete;

    // The object (an item, or an item's part with its own body) is about to be destroyed.
    static inline ka::Signal<ka::SceneObject&> OnDestroySceneObject;
    // An item dragged out of the inventory has just been placed.
    static inline ka::Signal<> OnSpawnItem;
    // The pause or play button was pressed; the mode being switched to.
    static inline ka::Signal<ka::SimulationMode> OnChangePhysicsMod;
    static inline ka::Signal<> OnClick;
    static inline ka::Signal<> OnDelete;
    static inline ka::Signal<> OnChangePP;
    static inline ka::Signal<> OnChangeScaleTime;
    static inline ka::Signal<> OnSpawnDefaultItem;
    static inline ka::Signal<> OnSpawnAdsItem;
};

}  // namespace game
