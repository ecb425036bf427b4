#include "Probe.h"

namespace ka {

KA_COMPONENT(Probe, Component);

}  // namespace ka
