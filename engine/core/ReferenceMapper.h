#pragma once

#include "engine/core/FieldVisitor.h"

#include <functional>

namespace Engine {

class Object;

// Passes every configured reference of a component, data asset or record (and the targets of
// its bindable events) through a function and stores what it returns where that differs, leaving
// every other field as it is. Absent references are not passed.
class ReferenceMapper final : public FieldVisitor {
public:
    using Map = std::function<Object*(Object& target)>;

    explicit ReferenceMapper(Map mapping) : map(std::move(mapping)) {}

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
    // Throws std::logic_error when the field cannot hold what the function returns.
    void Reference(const char* name, ReferenceSlot& slot) override;
    void List(const char* name, ListAccess& list) override;
    void Record(const char* name, RecordAccess& record) override;
    void Bindable(const char* name, BindableEventBase& event) override;

private:
    Map map;
};

}  // namespace Engine
