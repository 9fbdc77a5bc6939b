#pragma once

namespace Engine {

// Registers every engine area's types by name, once per process: a program calls it (or
// RegisterGameTypes) before loading content. Calls after the first do nothing.
void RegisterEngineTypes();

}  // namespace Engine
