#pragma once

#include <stdexcept>

namespace Engine {

// Raised by operations a class declares but does not support.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
    NotImplementedError() : std::logic_error("The operation is not implemented") {}
};

}  // namespace Engine
