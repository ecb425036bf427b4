#pragma once

namespace ka {

class StepTable;

// The scenario steps of the engine, each file's from its own function; the runtime calls them.
void RegisterCoreSteps(StepTable& table);    // wait, load, spawn, timeScale, dump, destroy, call
void RegisterModuleSteps(StepTable& table);  // touch, press, capture
void RegisterRecordStep(StepTable& table);   // record

}  // namespace ka
