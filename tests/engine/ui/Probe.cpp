#include "Probe.h"

namespace ka {

// Joins the registry as the program starts, as the tests in this file do.
[[maybe_unused]] const bool registered = (RegisterComponent<Probe, Component>(TypeRegistry::Default(), "Probe"), true);

}  // namespace ka
