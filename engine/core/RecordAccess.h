#pragma once

#include "engine/core/MissingReferenceError.h"

#include <string>

namespace Engine {

class FieldVisitor;

// A nested plain record (a value with fields of its own, not an object).
class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual void VisitFields(FieldVisitor& visitor) = 0;
    // The record's type, for tools that describe fields.
    virtual std::string TypeName() const = 0;
};

template <class R>
class RecordOf final : public RecordAccess {
public:
    explicit RecordOf(R& target) : record(target) {}
    void VisitFields(FieldVisitor& visitor) override { record.Reflect(visitor); }
    std::string TypeName() const override { return TypeDisplayName(typeid(R)); }

private:
    R& record;
};

}  // namespace Engine
