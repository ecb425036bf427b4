#pragma once
#include <memory>
#include <vector>

#include "engine/core/scene/Lifetime.h"
#include "engine/core/time/Routine.h"

namespace ka {
class Component;
class Texture;
}  // namespace ka

namespace game {

class SyringeItem;

// What a living body keeps of the syringes it took: the syringes themselves, to let go of them when
// the body goes, and the pixel routines they started, which a later regeneration, acid or zombie
// syringe cuts short. Its pictures are uploaded once per frame by UploadChanged, never per pixel.
class Injections {
public:
    void Record(SyringeItem& syringe);
    void Start(ka::Component& owner, ka::Routine routine);
    // Stops every routine started so far (ClearInjectRoutines).
    void Clear(ka::Component& owner);
    // Frees every stuck syringe that still exists (the body is being deleted).
    void LetGo();
    static void UploadChanged(const std::vector<std::shared_ptr<ka::Texture>>& pictures);

    const std::vector<ka::RoutineHandle>& Routines() const { return _injectionsRoutine; }
    size_t SyringeCount() const { return _injectedSyringeItems.size(); }

private:
    std::vector<ka::RoutineHandle> _injectionsRoutine;
    std::vector<ka::Ref<SyringeItem>> _injectedSyringeItems;
};

}  // namespace game
