#pragma once

// Where a pop-up's position is given: a world point seen through the active camera, or a point
// of the UI.
enum class PopUpSpace {
    World = 0,
    Screen = 1,
};
