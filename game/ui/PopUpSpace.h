#pragma once

// Where a pop-up's position is given: a point of the world seen through the active camera, or
// a point of the pop-up container.
enum class PopUpSpace { World = 0, Screen = 1 };
