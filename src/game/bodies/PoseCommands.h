#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/scene/Lifetime.h"
#include "game/items/ICommand.h"

namespace game {

class Item;

// A ragdoll's pose command: one press cross-fades the body's animation to a state, whose clip
// drives the two leg targets. Not a slider command.
class PoseCommand : public ICommand {
public:
    // Every cross-fade takes a tenth of the new state's length.
    static constexpr float FadeDuration = 0.1f;

    bool IsSliderCommand() const override { return false; }
    float Value() const override { return 0; }
    void OnChangeSlider(float) override {}
    void OnAcceptSlider() override {}
    void OnCancelSlider() override {}

protected:
    explicit PoseCommand(ka::Animator* animator) : _animator(animator) {}
    void CrossFade(const char* state) const;

    ka::Ref<ka::Animator> _animator;
};

class StopAnimation : public PoseCommand {
public:
    explicit StopAnimation(ka::Animator* animator) : PoseCommand(animator) {}
    std::string UIName() const override { return "Stop Animation"; }
    void Execute() override { CrossFade("Idle"); }
};

class WalkAnimation : public PoseCommand {
public:
    explicit WalkAnimation(ka::Animator* animator) : PoseCommand(animator) {}
    std::string UIName() const override { return "Walk Animation"; }
    void Execute() override { CrossFade("Walk"); }
};

// Sits facing the way the body faces, so a flip of a seated body runs it again.
class SitAnimation : public PoseCommand {
public:
    SitAnimation(ka::Animator* animator, Item& item);
    std::string UIName() const override { return "Sit Animation"; }
    void Execute() override;

private:
    ka::Ref<Item> _item;
};

}  // namespace game
