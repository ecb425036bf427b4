#pragma once
#include "engine/core/scene/SceneObject.h"
#include "engine/core/scene/Signal.h"
#include "engine/physics/SimulationMode.h"

namespace ka {
class Engine;
}

namespace game {

// The nine game-wide events of one engine (EventBus::Of(Context()).OnClick). They live as long as
// the engine; subscribers come and go with their scenes and are skipped once their component is
// gone.
class EventBus {
public:
    static EventBus& Of(ka::Engine& engine);

    // The object (an item, or an item's part with its own body) is about to be destroyed.
    ka::Signal<ka::SceneObject&> OnDestroySceneObject;
    // An item dragged out of the inventory has just been placed.
    ka::Signal<> OnSpawnItem;
    // The pause or play button was pressed; the mode being switched to.
    ka::Signal<ka::SimulationMode> OnChangePhysicsMod;
    ka::Signal<> OnClick;
    ka::Signal<> OnDelete;
    ka::Signal<> OnChangePP;
    ka::Signal<> OnChangeScaleTime;
    ka::Signal<> OnSpawnDefaultItem;
    ka::Signal<> OnSpawnAdsItem;
};

}  // namespace game
