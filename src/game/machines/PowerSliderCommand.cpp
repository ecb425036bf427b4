/*
 * Converts both ways between slider positions and amounts, passing UIName() along so that a
 * clamp's log line names the command.
 */
#include "game/machines/PowerSliderCommand.h"

#include "game/machines/SliderPosition.h"

namespace game {

float PowerSliderCommand::AmountAt(float slider) const { return SliderPosition(slider, UIName()) * 100 * _onePercent; }

float PowerSliderCommand::PositionOf(float amount) const { return SliderPositionOf(amount, _onePercent * 100, UIName()); }

}  // namespace game
