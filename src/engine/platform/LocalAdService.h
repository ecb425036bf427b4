#pragma once
#include <memory>

#include "engine/core/scene/Lifetime.h"
#include "engine/platform/AdService.h"

namespace ka {

class Engine;
class SceneObject;

// The stand-in service of builds without an ad network: start-up completes about a second of
// real time after Initialize, and an "interstitial" is a full-screen card (templates/AdCard.json)
// with a tip about the game and a close button that appears after CloseDelaySeconds of real time,
// as a network's would. While the card shows it covers the screen and takes every touch; the game
// under it runs on.
class LocalAdService final : public AdService {
public:
    static constexpr double StartUpSeconds = 1.0;
    static constexpr double CloseDelaySeconds = 1.5;

    // The engine's ad service: engine.Emplace<AdService, LocalAdService>(); removes a card still
    // showing when it goes.
    explicit LocalAdService(Engine& engine);
    ~LocalAdService() override;
    LocalAdService(const LocalAdService&) = delete;
    LocalAdService& operator=(const LocalAdService&) = delete;

    void Initialize(Callback onComplete) override;
    // After start-up, while it has an ad and none is showing.
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    bool IsShowing() const override;
    // What the card's close button does.
    void Close();
    // Whether the stand-in has an ad to give; off, it behaves like a network without fill.
    void SetHasAd(bool hasAd) { _hasAd = hasAd; }
    SceneObject* Card() const { return _card.Get(); }

    void Update() override;

private:
    Engine& _engine;
    Callback _onComplete;
    double _completeAt = 0;
    double _closeAt = 0;
    bool _started = false;
    bool _hasAd = true;
    int _nextTip = 0;
    Ref<SceneObject> _card;
};

}  // namespace ka
