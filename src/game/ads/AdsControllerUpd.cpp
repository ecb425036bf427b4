/*
 * Counts the spawns announced on the event bus and asks the ad service for interstitials. Awake
 * claims the single-instance place, starts the service and subscribes; CanShow then holds both
 * handlers back until the service has reported in.
 */
#include "game/ads/AdsControllerUpd.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/AdService.h"
#include "game/core/EventBus.h"
#include "game/core/SingleInstance.h"

namespace game {

void AdsControllerUpd::Declare(ka::Fields<AdsControllerUpd>& f) {
    f.Field("_showInterPerItem", &AdsControllerUpd::_showInterPerItem)
        .State("IsInit", &AdsControllerUpd::IsInit)
        .State("_counter", &AdsControllerUpd::_counter);
}

AdsControllerUpd* AdsControllerUpd::Instanse(ka::Engine& engine) { return SingleInstance<AdsControllerUpd>(engine); }

void AdsControllerUpd::Awake() {
    // A second instance leaves before subscribing, so a spawn is not counted twice.
    if (!TakeSingleInstance(*this)) return;
    // A template asking for an ad every 0 or fewer spawns would divide by zero; one is the least.
    _showInterPerItem = std::max(_showInterPerItem, 1);
    _manager = Context().Find<ka::AdService>();
    if (_manager) {
        // The callback may come after this component is gone, so it holds a Ref and tests it
        // instead of using a bare this.
        ka::Ref<AdsControllerUpd> self = this;
        _manager->Initialize([self] {
            if (self) self->IsInit = true;
        });
    }
    EventBus& bus = EventBus::Of(Context());
    bus.OnSpawnDefaultItem.Add(this, [this] { OnSpawnDefaultItem(); });
    bus.OnSpawnAdsItem.Add(this, [this] { OnSpawnAdsItem(); });
}

void AdsControllerUpd::OnDestroy() { ReleaseSingleInstance(*this); }

bool AdsControllerUpd::CanShow() const { return _manager && IsInit; }

void AdsControllerUpd::OnSpawnDefaultItem() {
    ++_counter;
    // Spawns count even before start-up: with 15 per ad and 20 already made, the next turn falls
    // at 30.
    if (!CanShow() || _counter % _showInterPerItem != 0) return;
    // A turn without an ad ready passes: the count starts again either way.
    _counter = 0;
    if (_manager->IsInterstitialReady()) _manager->ShowInterstitial();
}

void AdsControllerUpd::OnSpawnAdsItem() {
    if (CanShow() && _manager->IsInterstitialReady()) _manager->ShowInterstitial();
}

}  // namespace game
