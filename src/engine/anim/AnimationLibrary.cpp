/*
 * Loads clips and controllers by name and keeps them in two maps, so repeated requests return the
 * same object. A load that throws stores nothing, and the next request reads the file again.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/data/JsonFile.h"

namespace ka {

AnimationLibrary& AnimationLibrary::Default() {
    static AnimationLibrary library;
    return library;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(const std::string& name) {
    if (const auto it = _clips.find(name); it != _clips.end()) return it->second;
    const std::string file = "anim/" + name + ".clip.json";
    auto clip = std::make_shared<const AnimationClip>(AnimationClip::FromJson(LoadJsonAsset(file), file));
    _clips.emplace(name, clip);
    return clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(const std::string& name) {
    if (const auto it = _controllers.find(name); it != _controllers.end()) return it->second;
    const std::string file = "anim/" + name + ".controller.json";
    // The controller's clips come through Clip, so controllers naming the same clip share it.
    auto controller = std::make_shared<const AnimatorController>(AnimatorController::FromJson(
        LoadJsonAsset(file), file, [this](const std::string& clip) { return Clip(clip); }));
    _controllers.emplace(name, controller);
    return controller;
}

// Pointers handed out earlier stay valid, since their holders share ownership.
void AnimationLibrary::Clear() {
    _clips.clear();
    _controllers.clear();
}

}  // namespace ka
