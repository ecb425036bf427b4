#include "engine/ui/PointerHandler.h"

#include "engine/core/Register.h"

namespace ka {

}  // namespace ka
