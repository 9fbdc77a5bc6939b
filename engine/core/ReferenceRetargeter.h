#pragma once

#include "engine/core/FieldVisitor.h"

namespace Engine {

class Object;

// Points every configured reference of a component (and the targets of its bindable events)
// that names one object at another, leaving every other field as it is.
class ReferenceRetargeter final : public FieldVisitor {
public:
    ReferenceRetargeter(const Object& from, Object& to) : from(from), to(to) {}

    void Field(const char*, bool&) override {}
    void Field(const char*, int&) override {}
    void Field(const char*, float&) override {}
    void Field(const char*, std::string&) override {}
    void Field(const char*, Vector2&) override {}
    void Field(const char*, Vector3&) override {}
    void Field(const char*, Vector4&) override {}
    void Field(const char*, Quaternion&) override {}
    void Field(const char*, Color&) override {}
    void Field(const char*, Color32&) override {}
    void Field(const char*, Bounds&) override {}
    void Field(const char*, Rect&) override {}
    void EnumField(const char*, int&, std::initializer_list<EnumEntry>) override {}
    void LayerMaskField(const char*, std::int32_t&) override {}
    void LayerField(const char*, int&) override {}
    void Reference(const char* name, ReferenceSlot& slot) override;
    void List(const char* name, ListAccess& list) override;
    void Record(const char* name, RecordAccess& record) override;
    void Bindable(const char* name, BindableEventBase& event) override;

private:
    const Object& from;
    Object& to;
};

}  // namespace Engine
