#pragma once

#include "engine/render/Model.h"

#include <memory>

namespace Testing {

// A column two units tall standing on the origin, facing -Z and showing both sides, glowing
// white: its lower half is bound to the joint "Root" at the origin, its top edge to the joint
// "Tip" one unit up. Its clip "Idle" turns the tip 90 degrees about +Z at 1 s and back at 2 s;
// its clip "Run" holds the tip turned -90 degrees.
std::unique_ptr<Engine::Model> BendingColumn();

}  // namespace Testing
