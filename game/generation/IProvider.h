#pragma once

namespace Varidezeroz::Core {

// Answers which template comes next.
template <class TData>
class IProvider {
public:
    virtual ~IProvider() = default;
    virtual TData Provide() = 0;
    virtual void ResetState() = 0;
};

}  // namespace Varidezeroz::Core
