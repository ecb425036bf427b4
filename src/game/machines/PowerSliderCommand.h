#pragma once
#include <string>

#include "game/items/ICommand.h"

namespace game {

// A machine's "Power": a slider whose position, 0 to 1, is a fraction of the machine's maximum
// (a motor speed, a force), worked out through one hundredth of it.
class PowerSliderCommand : public ICommand {
public:
    std::string UIName() const override { return "Power"; }
    bool IsSliderCommand() const override { return true; }
    float Value() const override { return _value; }

protected:
    explicit PowerSliderCommand(float maximum) : _onePercent(maximum / 100) {}

    // What a slider position stands for; a position outside 0..1 is clamped (and logged).
    float AmountAt(float slider) const;
    // An amount's size as a slider position.
    float PositionOf(float amount) const;

    // The position the slider opens at next.
    float _value = 0;
    float _onePercent = 0;
};

}  // namespace game
