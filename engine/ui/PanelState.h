#pragma once

namespace Engine {

// Where a panel stands. A panel is opening or closing while its animation runs; a request
// to reverse a running animation waits for it to end.
enum class PanelState {
    // Not initialised yet: the panel has not been live, nor asked to open or close.
    NotYetDefined,
    Opened,
    Closed,
    Opening,
    Closing,
    // Closing, and asked to open once the closing has finished.
    WaitingToOpen,
    // Opening, and asked to close once the opening has finished.
    WaitingToClose,
    // Open and following a pointer.
    BeingDragged,
};

}  // namespace Engine
