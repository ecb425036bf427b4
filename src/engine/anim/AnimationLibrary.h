#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace ka {

// Clips and controllers from assets/anim/, each read once and shared by every animator.
class AnimationLibrary {
public:
    static AnimationLibrary& Default();

    // "HumanIdle" -> anim/HumanIdle.clip.json; "Human" -> anim/Human.controller.json.
    // Throw LoadError for a missing or bad file.
    std::shared_ptr<const AnimationClip> Clip(const std::string& name);
    std::shared_ptr<const AnimatorController> Controller(const std::string& name);
    // Forget what was read (tests and mods change the asset roots).
    void Clear();

private:
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> _clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> _controllers;
};

}  // namespace ka
