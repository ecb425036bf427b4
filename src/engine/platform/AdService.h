#pragma once
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Subsystem.h"

namespace ka {

// The advertising mediation service, as the game sees it: start it once, then ask whether a
// full-screen interstitial is ready and show one. Whatever the service does inside, its start-up
// notice reaches the game on the main thread, from a frame: a service that learns of it elsewhere
// hands it to Deliver, and the next frame calls it. Services take part in the frame as subsystems.
class AdService : public Subsystem {
public:
    using Callback = std::function<void()>;

    // The game finds it with Context().Find<AdService>(); with none it shows no ads.
    AdService() : Subsystem(FrameOrder::Ads) {}

    // Starts the service; onComplete is called once, from a later frame, when start-up is done.
    virtual void Initialize(Callback onComplete) = 0;
    virtual bool IsInterstitialReady() const = 0;
    // Shows one when ready; does nothing otherwise.
    virtual void ShowInterstitial() = 0;
    virtual bool IsShowing() const = 0;

    // Calls the queued notices; services that override it call this first.
    void Update() override;

protected:
    // Queues a notice for the next frame; safe from any thread and from inside a notice.
    void Deliver(Callback notice);

private:
    std::mutex _queueLock;
    std::vector<Callback> _queued;
};

}  // namespace ka
