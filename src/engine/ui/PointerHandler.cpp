#include "engine/ui/PointerHandler.h"

#include "engine/core/reflection/Register.h"

namespace ka {

}  // namespace ka
