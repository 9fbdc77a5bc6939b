#pragma once

namespace Engine {

class FieldVisitor;

// A nested plain record (a value with fields of its own, not an object).
class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual void VisitFields(FieldVisitor& visitor) = 0;
};

template <class R>
class RecordOf final : public RecordAccess {
public:
    explicit RecordOf(R& record) : record(record) {}
    void VisitFields(FieldVisitor& visitor) override { record.Reflect(visitor); }

private:
    R& record;
};

}  // namespace Engine
