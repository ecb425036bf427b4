#pragma once
#include <memory>
#include <vector>

#include "engine/core/time/Routine.h"

namespace ka {

class Clock;
class Lifetime;

// Runs every started routine: a routine runs at once up to its first wait, then is resumed on the
// first frame its wait is over. A routine whose owner is gone is dropped unfinished.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : _clock(clock) {}
    ~RoutineScheduler();

    RoutineHandle Start(const Lifetime& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Lifetime& owner);
    bool IsRunning(RoutineHandle handle) const;
    void ResumeDue();
    void Clear();
    size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        uint64_t id;
        Routine::Handle handle;
        std::weak_ptr<char> owner;
        const Lifetime* ownerAddress;
        bool stopped = false;
    };
    bool IsDue(const Routine::promise_type& promise) const;
    void Sweep();

    const Clock& _clock;
    std::vector<Entry> _entries;
    uint64_t _nextId = 1;
    int _depth = 0;
};

}  // namespace ka
