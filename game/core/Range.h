#pragma once

namespace Engine {
class FieldVisitor;
}

namespace Varidezeroz::Assistance {

// A configurable minimum and maximum that yields random values between them.
template <class TValue>
class Range {
public:
    TValue Min{};
    TValue Max{};

    Range() = default;
    Range(TValue min, TValue max) : Min(min), Max(max) {}
    virtual ~Range() = default;

    virtual TValue GetRandom() const = 0;

    // Content loads ranges as nested records { "Min": ..., "Max": ... }. Defined in Range.cpp
    // for the value types of the range family.
    void Reflect(Engine::FieldVisitor& visitor);
};

}  // namespace Varidezeroz::Assistance
