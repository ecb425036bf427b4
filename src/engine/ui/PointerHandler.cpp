#include "engine/ui/PointerHandler.h"

#include "engine/core/Register.h"

namespace ka {

KA_COMPONENT(PointerHandler, Component);

}  // namespace ka
