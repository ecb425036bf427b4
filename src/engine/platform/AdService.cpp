/*
 * Holds notices under a lock until Update runs them in delivery order.
 */
#include "engine/platform/AdService.h"

namespace ka {
void AdService::Deliver(Callback notice) {
    std::lock_guard lock(_queueLock);
    _queued.push_back(std::move(notice));
}

void AdService::Update() {
    std::vector<Callback> due;
    {
        std::lock_guard lock(_queueLock);
        due.swap(_queued);
    }
    // Runs unlocked, so a notice can call Deliver without deadlock.
    for (auto& notice : due) notice();
}

}  // namespace ka
