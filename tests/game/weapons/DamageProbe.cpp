#include "WeaponsFixture.h"

using weapontests::DamageProbe;
using weapontests::Holder;
// Joins the registry as the program starts, as the tests in this file do.
[[maybe_unused]] const bool registered = (ka::RegisterComponent<DamageProbe, game::Item>(ka::TypeRegistry::Default(), "DamageProbe"), true);
[[maybe_unused]] const bool holderRegistered = (ka::RegisterComponent<Holder, ka::Component>(ka::TypeRegistry::Default(), "Holder"), true);
