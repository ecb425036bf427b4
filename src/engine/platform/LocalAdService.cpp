/*
 * Plays the part of an ad network with a card made from a template. Initialize only notes a
 * callback and a due time; Update later marks the service started and gives the notice. Showing a
 * card needs that start, and Update also reveals its close button once the delay is over. Both
 * delays run on unscaled time, so a paused game does not hold them up.
 */
#include "engine/platform/LocalAdService.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ka {
namespace {

// Each card shows the next one, so a player sees them all before any comes back.
constexpr std::array tips{
    "Hold a finger still on empty space for a second to box-select items.",
    "Two fingers turn what you hold.",
    "Double-tap an item for its menu.",
    "Pause, then drag: selected items move together.",
    "Slow motion lets you watch a blast unfold.",
    "Flick an item as you let go to throw it.",
    "Pinch to zoom; drag empty space to look around.",
};

}  // namespace

LocalAdService::LocalAdService(Engine& engine) : _engine(engine) {}

LocalAdService::~LocalAdService() {
    // The close button's handler holds a pointer to this service, so the card must not outlive it.
    if (SceneObject* card = _card.Get()) card->Destroy();
}

void LocalAdService::Initialize(Callback onComplete) {
    _onComplete = std::move(onComplete);
    _completeAt = _engine.Time().UnscaledTime() + StartUpSeconds;
    if (_started) {
        // Already up: the notice still comes from a frame, never from inside this call.
        Deliver(std::move(_onComplete));
        // A moved-from function may still hold something; cleared, it cannot be called a second
        // time by Update.
        _onComplete = nullptr;
    }
}

bool LocalAdService::IsInterstitialReady() const { return _started && _hasAd && !IsShowing(); }

bool LocalAdService::IsShowing() const {
    const SceneObject* card = _card.Get();
    return card && !card->IsDestroying();
}

void LocalAdService::ShowInterstitial() {
    if (!IsInterstitialReady()) return;
    const Loaded<SceneObject*> made = TryInstantiate(_engine, "AdCard", {0, 0});
    if (!made) return LogError("the ad card cannot be made: " + made.Why());
    SceneObject* card = made.Value();
    card->DontDestroyOnLoad();
    if (SceneObject* tip = card->Find("Panel/Tip"))
        if (auto* text = tip->GetComponent<Text>()) text->SetText(tips[static_cast<size_t>(_nextTip)]);
    // Moves on only when a card was made, so a failed attempt skips no tip; after index 6 it wraps
    // to 0.
    _nextTip = (_nextTip + 1) % static_cast<int>(tips.size());
    if (SceneObject* close = card->Find("Panel/Close")) {
        if (auto* button = close->GetComponent<Button>()) button->OnClick.Add([this] { Close(); });
        close->SetActive(false);
    }
    _closeAt = _engine.Time().UnscaledTime() + CloseDelaySeconds;
    _card = card;
}

void LocalAdService::Close() {
    if (SceneObject* card = _card.Get()) card->Destroy();
    // Dropped at once, so IsShowing is false as soon as this returns.
    _card.Reset();
}

void LocalAdService::Update() {
    AdService::Update();
    if (SceneObject* card = _card.Get())
        if (SceneObject* close = card->Find("Panel/Close"))
            if (!close->ActiveSelf() && _engine.Time().UnscaledTime() >= _closeAt) close->SetActive(true);
    if (_onComplete && _engine.Time().UnscaledTime() >= _completeAt) {
        _started = true;
        // Taken out of the field before the call, so a notice that calls Initialize again does not
        // have its new callback wiped. The service already counts as started by then, and the
        // notice may show an ad.
        auto notice = std::move(_onComplete);
        _onComplete = nullptr;
        notice();
    }
}

}  // namespace ka
