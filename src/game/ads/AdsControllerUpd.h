#pragma once
#include "engine/core/scene/Component.h"

namespace ka {
class AdService;
class Engine;
}

namespace game {

// Decides when a full-screen interstitial is shown: every _showInterPerItem-th ordinary spawn, and
// at once for an item the inventory marks as advertised. One instance lives in each engine from the
// first scene to the end of the game, so the count runs on across maps and visits to the menu.
class AdsControllerUpd : public ka::Component {
public:
    // The one serving in this engine, or null.
    static AdsControllerUpd* Instanse(ka::Engine& engine);

    // Set once the ad service says its start-up is complete; from then on for the whole run.
    bool IsInit = false;

    // Ordinary spawns up to and including the one that brings the next interstitial. Counted to the
    // next whole multiple, because spawns made before start-up are not reset and may run past one.
    int ItemBeforeAdvert() const { return _showInterPerItem - _counter % _showInterPerItem; }

    static void Declare(ka::Fields<AdsControllerUpd>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSpawnDefaultItem();
    void OnSpawnAdsItem();
    bool CanShow() const;

    int _showInterPerItem = 15;
    int _counter = 0;
    ka::AdService* _manager = nullptr;  // the engine's, which outlives every component
};

}  // namespace game
