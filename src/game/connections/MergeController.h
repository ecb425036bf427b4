#pragma once
#include <string>
#include <vector>

#include "engine/core/scene/Component.h"
#include "engine/core/reflection/TemplateRef.h"
#include "engine/core/scene/WeakList.h"
#include "game/connections/Merge.h"
#include "game/input/IInputable.h"

namespace ka {
class AudioSource;
class LineRenderer;
class RigidBody;
}  // namespace ka

namespace game {

class InputController;

// The connection tool. With a material chosen, a drag from a point on one body to a point on
// another joins them there, a preview line following the finger; in delete mode each
// connection shows a close button at both ends, and touching one removes that connection.
// Connections also go when either of their bodies is destroyed.
class MergeController : public ka::Component, public IInputable {
public:
    // The material buttons name their material by its place in _materials.
    void SetMergeMaterial(int material);
    void SetDelegeMergeState();
    void OnEndMergeState();
    bool IsDeleteMergeState() const { return _deleteMergeState; }
    // Every live connection the tool made, oldest first.
    std::vector<Merge*> GlobalMerges() const { return _globalMerges.Items(); }

    void StartTouch(glm::vec2 position) override;
    void TickTouch(glm::vec2 position) override;
    void EndTouch(glm::vec2 position) override;
    void StartDoubleTouch(glm::vec2 position1, glm::vec2 position2) override;
    void TickDoubleTouch(glm::vec2, glm::vec2) override {}
    void EndDoubleTouch(glm::vec2, glm::vec2) override {}

    static void Declare(ka::Fields<MergeController>& f);

protected:
    void Awake() override;

private:
    // Listens to the bus: every connection with an end on the object (or on anything under it) goes.
    void RemoveMerge(ka::SceneObject& destroyedObject);
    glm::vec2 FingerScreen() const;
    void BeginMerge(glm::vec2 position);
    void FinishMerge(glm::vec2 position);
    void RemoveTouchedMerge(glm::vec2 position);
    void ShowPreview(bool shown);
    void SetPreviewEnd(glm::vec2 position);

    ka::Ref<ka::LineRenderer> _shadowLine;
    ka::Ref<InputController> _inputController;
    ka::TemplateRef _template;
    std::vector<ka::TemplateRef> _materials;
    ka::Ref<ka::RigidBody> _mainRb;
    ka::Ref<ka::RigidBody> _connectedRb;
    glm::vec3 _posMainRbConnect{0, 0, 0};
    // The start point on the main body, in its own space: a body that moves during the drag takes
    // the point with it.
    glm::vec3 _mainLocal{0, 0, 0};
    glm::vec3 _posConnectedRbConnect{0, 0, 0};
    ka::WeakList<Merge> _globalMerges;
    bool _deleteMergeState = false;
    int _layerMask = -513;
    ka::Ref<ka::AudioSource> _audio;
    std::string _soundMerge;
    std::string _soundRemove;
};

}  // namespace game
