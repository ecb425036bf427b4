#include "engine/platform/AdService.h"

namespace ka {
namespace {
AdService* current = nullptr;
}

AdService::~AdService() {
    if (current == this) current = nullptr;
}

AdService* AdService::Current() { return current; }
void AdService::SetCurrent(AdService* service) { current = service; }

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
    for (auto& notice : due) notice();
}

}  // namespace ka
