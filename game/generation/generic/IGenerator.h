#pragma once

namespace Varidezeroz::Core::Generic {

// Turns an input (a template) into an output (the generated entity).
template <class TOutValue, class TInValue>
class IGenerator {
public:
    virtual ~IGenerator() = default;
    virtual TOutValue Generate(TInValue inValue) = 0;
};

}  // namespace Varidezeroz::Core::Generic
