/*
 * Ties the names used in data to the members of DataProbe, so that a component entry can fill
 * them, and turns down a negative Count with a message that quotes it.
 */
#include "DataProbe.h"

#include <string>

namespace ka::test {

// awake and labelAtAwake are left out, so they hold just what Awake wrote and never a value from
// data.
void DataProbe::Declare(Fields<DataProbe>& f) {
    f.Field("Flag", &DataProbe::Flag)
        .Field("Count", &DataProbe::Count)
        .Field("Mass", &DataProbe::Mass)
        .Field("Label", &DataProbe::Label)
        .Field("Offset", &DataProbe::Offset)
        .Field("Size", &DataProbe::Size)
        .Field("Tint", &DataProbe::Tint)
        .Field("Temper", &DataProbe::Temper)
        .Field("Steps", &DataProbe::Steps)
        .Field("Target", &DataProbe::Target)
        .Field("Partner", &DataProbe::Partner)
        .Field("Spawn", &DataProbe::Spawn)
        .State("Wakes", &DataProbe::Wakes)
        .Check("Count", [](const DataProbe& p) { return p.Count >= 0 ? "" : "expected a count of 0 or more, got " + std::to_string(p.Count); });
}

void RegisterDataProbe(TypeRegistry& types) { RegisterComponent<DataProbe, Component>(types, "DataProbe"); }

}  // namespace ka::test
