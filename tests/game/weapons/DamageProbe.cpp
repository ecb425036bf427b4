#include "WeaponsFixture.h"

using weapontests::DamageProbe;
KA_COMPONENT(DamageProbe, game::Item);
