/*
 * Turns touches into connections between bodies and removes them again. A drag runs through
 * BeginMerge, which remembers the body and the point on it, SetPreviewEnd, which moves the preview
 * line, and FinishMerge, which makes the chosen template and hands both bodies to its Merge. In
 * delete mode, held in _deleteMergeState, a touch looks for a close button instead. Finished
 * connections are kept in _globalMerges, which both modes and the object destruction event work
 * on.
 */
#include "game/connections/MergeController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/scene/Layers.h"
#include "engine/core/reflection/Register.h"
#include "engine/core/reflection/WeakListCodec.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "game/core/EventBus.h"
#include "game/input/InputController.h"
#include "game/weapons/WeaponEffects.h"

namespace game {
namespace {
// Destroying an object takes its children too, so a body on a child counts. A body already gone
// matches nothing; Merge::Update ends such a connection by itself.
bool OnOrUnder(const ka::RigidBody* body, const ka::SceneObject& object) {
    return body && (&body->Object() == &object || body->Object().IsChildOf(object));
}
}  // namespace

void MergeController::Declare(ka::Fields<MergeController>& f) {
    f.Field("_shadowLine", &MergeController::_shadowLine)
        .Field("_inputController", &MergeController::_inputController)
        .State("_template", &MergeController::_template)
        .Field("_materials", &MergeController::_materials)
        .State("_mainRb", &MergeController::_mainRb)
        .State("_connectedRb", &MergeController::_connectedRb)
        .State("_posMainRbConnect", &MergeController::_posMainRbConnect)
        .State("_mainLocal", &MergeController::_mainLocal)
        .State("_posConnectedRbConnect", &MergeController::_posConnectedRbConnect)
        .State("_globalMerges", &MergeController::_globalMerges)
        .State("_deleteMergeState", &MergeController::_deleteMergeState)
        .Field("_layerMask", &MergeController::_layerMask)
        .Field("_audio", &MergeController::_audio)
        .Field("_soundMerge", &MergeController::_soundMerge)
        .Field("_soundRemove", &MergeController::_soundRemove)
        .Method("SetMergeMaterial", &MergeController::SetMergeMaterial)
        .Method("SetDelegeMergeState", &MergeController::SetDelegeMergeState)
        .Method("OnEndMergeState", &MergeController::OnEndMergeState);
}

void MergeController::Awake() {
    EventBus::Of(Context()).OnDestroySceneObject.Add(this, &MergeController::RemoveMerge);
    ShowPreview(false);
}

void MergeController::SetMergeMaterial(int material) {
    const bool known = material >= 0 && static_cast<size_t>(material) < _materials.size();
    // With three materials, 0 to 2 are valid; 3 or -1 leaves the template empty, and FinishMerge
    // then makes no connection.
    _template = known ? _materials[static_cast<size_t>(material)] : ka::TemplateRef{};
    // Choosing a material also leaves delete mode, so the close buttons have to be hidden again.
    if (!_deleteMergeState) return;
    for (Merge* merge : GlobalMerges()) merge->HideCloseButton();
    _deleteMergeState = false;
}

void MergeController::SetDelegeMergeState() {
    _deleteMergeState = true;
    // If the mode changes in the middle of a drag, EndTouch no longer reaches FinishMerge, so the
    // preview must be hidden here.
    ShowPreview(false);
    for (Merge* merge : GlobalMerges()) merge->ShowCloseButton();
}

// The chosen template is left as it is, so a later drag can still make connections with it.
void MergeController::OnEndMergeState() {
    _deleteMergeState = false;
    ShowPreview(false);
    for (Merge* merge : GlobalMerges()) merge->HideCloseButton();
}

// Gives the finger's position on the screen, which TouchRay takes, unlike the world positions
// passed to the touch methods.
glm::vec2 MergeController::FingerScreen() const {
    return _inputController ? _inputController->GetInputBus().Main().FirstTouch().ReadValue<glm::vec2>() : glm::vec2(0);
}

void MergeController::StartTouch(glm::vec2 position) {
    if (_deleteMergeState) RemoveTouchedMerge(position);
    else BeginMerge(position);
}

void MergeController::TickTouch(glm::vec2 position) {
    if (!_deleteMergeState) SetPreviewEnd(position);
}

void MergeController::EndTouch(glm::vec2 position) {
    if (!_deleteMergeState) FinishMerge(position);
}

// Only the first finger moves the preview's end. The line's visibility is not touched, so a hidden
// preview stays hidden.
void MergeController::StartDoubleTouch(glm::vec2 position1, glm::vec2) { SetPreviewEnd(position1); }

void MergeController::BeginMerge(glm::vec2 position) {
    ka::Collider* hit = ka::Physics(Context()).OverlapPoint(position, ka::Layers::DefaultQueryMask);
    // Overwritten on every touch, even with null, so a drag that starts on empty space cannot
    // reuse the body of an earlier one. The preview still shows, but FinishMerge refuses the
    // connection.
    _mainRb = hit ? hit->AttachedRigidBody() : nullptr;
    _posMainRbConnect = glm::vec3(position, 0);
    if (_mainRb) _mainLocal = _mainRb->GetTransform().InverseTransformPoint(_posMainRbConnect);
    ShowPreview(true);
    if (_shadowLine) _shadowLine->Points.assign({position, position});
}

void MergeController::FinishMerge(glm::vec2 position) {
    ShowPreview(false);
    // The body is picked by a ray from the finger through _layerMask, while the anchor is placed
    // at the given world position.
    ka::Collider* hit = _inputController ? _inputController->TouchRay(FingerScreen(), _layerMask) : nullptr;
    ka::RigidBody* connected = hit ? hit->AttachedRigidBody() : nullptr;
    // A joint from a body to itself holds nothing and only confuses the solver: two points on one
    // item, or on two colliders of one body, make no connection.
    if (!connected || !_mainRb || connected == _mainRb.Get() || !_template) return;
    // Worked out again from the local point: if the drag began at x = 2 and the body has since
    // slid by 1, the anchor is now at x = 3.
    _posMainRbConnect = glm::vec3(glm::vec2(_mainRb->GetTransform().TransformPoint(_mainLocal)), 0);
    _posConnectedRbConnect = glm::vec3(position, 0);
    _connectedRb = connected;
    ka::SceneObject* object = ka::Instantiate(Context(), _template, glm::vec2(0));
    Merge* merge = object ? object->GetComponent<Merge>() : nullptr;
    if (!merge) {
        // A template without a Merge would otherwise leave a stray object in the scene.
        if (object) object->Destroy();
        return;
    }
    merge->SetMerge(*_mainRb, *_connectedRb, _posMainRbConnect, _posConnectedRbConnect);
    // Added only after SetMerge, so the list receives connections that already have their bodies
    // and joint.
    _globalMerges.Add(merge);
    WeaponEffects::Sound(_audio.Get(), _soundMerge);
}

void MergeController::RemoveTouchedMerge(glm::vec2 position) {
    // Looks through every collider at the point, since a button can lie over the bodies it joins.
    // Buttons are children of their connection's object, so the Merge is found by searching
    // upward, and only the first match is removed.
    for (ka::Collider* collider : ka::Physics(Context()).OverlapPointAll(position, ka::Layers::DefaultQueryMask)) {
        if (!collider->Object().CompareTag("RemoveMerge")) continue;
        Merge* merge = collider->Object().GetComponentInParent<Merge>();
        if (!merge) continue;
        _globalMerges.Remove(merge);
        merge->RemoveMerge();
        WeaponEffects::Sound(_audio.Get(), _soundRemove);
        return;
    }
}

void MergeController::RemoveMerge(ka::SceneObject& destroyedObject) {
    // Collected so that the list is changed after the loop and one sound plays however many
    // connections went with the object.
    std::vector<Merge*> gone;
    for (Merge* merge : GlobalMerges())
        if (OnOrUnder(merge->ConnectedRigidBody(), destroyedObject) || OnOrUnder(merge->MainRigidBody(), destroyedObject)) {
            gone.push_back(merge);
            merge->RemoveMerge();
        }
    for (Merge* merge : gone) _globalMerges.Remove(merge);
    if (!gone.empty()) WeaponEffects::Sound(_audio.Get(), _soundRemove);
}

void MergeController::ShowPreview(bool shown) {
    if (_shadowLine) _shadowLine->SetEnabled(shown);
}

void MergeController::SetPreviewEnd(glm::vec2 position) {
    if (!_shadowLine) return;
    // Fills only the missing points: an empty line gets both ends at the finger, while a start
    // point already set by BeginMerge stays in place.
    if (_shadowLine->Points.size() < 2) _shadowLine->Points.resize(2, position);
    _shadowLine->Points[1] = position;
}

}  // namespace game
