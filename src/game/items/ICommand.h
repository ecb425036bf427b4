#pragma once
#include <string>

#include "engine/core/scene/Signal.h"

namespace game {

// An item's extra command: one button in the item menu, optionally driving a slider from 0 to 1.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual std::string UIName() const = 0;
    virtual void Execute() = 0;
    virtual bool IsSliderCommand() const = 0;
    // Raised by a slider command with itself; the item menu opens its slider for it.
    ka::Signal<ICommand*> OnClickSliderCommand;
    virtual float Value() const = 0;
    virtual void OnChangeSlider(float slider) = 0;
    virtual void OnAcceptSlider() = 0;
    virtual void OnCancelSlider() = 0;
};

}  // namespace game
