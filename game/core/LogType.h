#pragma once

namespace Varidezeroz::Experimental {

// Message types of the logger interface.
enum class LogType {
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

}  // namespace Varidezeroz::Experimental
