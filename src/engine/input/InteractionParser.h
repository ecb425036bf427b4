#pragma once
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/input/InputInteraction.h"

namespace ka {

class InteractionSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Hold(duration=1),MultiTap(tapCount=2,tapDelay=0.25)" -> one fresh interaction per entry.
// Throws InteractionSyntaxError naming what is wrong.
std::vector<std::unique_ptr<InputInteraction>> ParseInteractions(std::string_view text);

}  // namespace ka
