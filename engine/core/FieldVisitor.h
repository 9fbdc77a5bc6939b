#pragma once

#include "engine/core/ListAccess.h"
#include "engine/core/RecordAccess.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceSlot.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

struct Bounds;
struct Color;
struct Color32;
struct Quaternion;
struct Rect;
struct Vector2;
struct Vector3;
struct Vector4;
class BindableEventBase;

struct EnumEntry {
    const char* Name;
    int Value;
};

// Walks the configurable fields of a component, data asset or record. A type
// lists its fields once, in Reflect(FieldVisitor&); loading, writing, cloning and
// inspection are visitors. A null name means "the list element being visited".
//
//   void Reflect(FieldVisitor& v) override {
//       v.Field("NumberOfTemplates", NumberOfTemplates);
//       v.Field("levels", levels);                      // std::vector<Ref<SceneObject>>
//       v.Enum("UpdateMethod", UpdateMethod, {{"AfterFrame", 0}, {"PhysicsStep", 1}});
//       v.LayerMaskField("mask", mask);                 // layer names in content
//   }
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
    virtual void Field(const char* name, Vector2& value) = 0;
    virtual void Field(const char* name, Vector3& value) = 0;
    virtual void Field(const char* name, Vector4& value) = 0;
    // Content writes rotations as Euler angles in degrees.
    virtual void Field(const char* name, Quaternion& value) = 0;
    virtual void Field(const char* name, Color& value) = 0;
    virtual void Field(const char* name, Color32& value) = 0;
    virtual void Field(const char* name, Bounds& value) = 0;
    virtual void Field(const char* name, Rect& value) = 0;
    virtual void EnumField(const char* name, int& value, std::initializer_list<EnumEntry> names) = 0;
    // A set of layers, written in content as a list of layer names.
    virtual void LayerMaskField(const char* name, std::int32_t& mask) = 0;
    // One layer, written in content by name.
    virtual void LayerField(const char* name, int& layer) = 0;
    virtual void Reference(const char* name, ReferenceSlot& slot) = 0;
    virtual void List(const char* name, ListAccess& list) = 0;
    virtual void Record(const char* name, RecordAccess& record) = 0;
    virtual void Bindable(const char* name, BindableEventBase& event) = 0;

    template <class T>
    void Field(const char* name, Ref<T>& reference) {
        TypedReferenceSlot<T> slot(reference);
        Reference(name, slot);
    }
    template <class X>
    void Field(const char* name, std::vector<X>& list) {
        VectorAccess<X> access(list);
        List(name, access);
    }
    template <class R>
    requires requires(R& r, FieldVisitor& v) {
        r.Reflect(v);
    } &&(!std::is_base_of_v<Object, R>)&&(!std::is_base_of_v<BindableEventBase, R>)void Field(const char* name,
                                                                                              R& record) {
        RecordOf<R> access(record);
        Record(name, access);
    }
    template <class R>
    requires std::is_base_of_v<BindableEventBase, R>
    void Field(const char* name, R& event) { Bindable(name, event); }
    template <class E>
    requires std::is_enum_v<E>
    void Enum(const char* name, E& value, std::initializer_list<EnumEntry> names) {
        int raw = static_cast<int>(value);
        EnumField(name, raw, names);
        value = static_cast<E>(raw);
    }
};

template <class X>
void VectorAccess<X>::VisitElement(std::size_t index, FieldVisitor& visitor) {
    visitor.Field(nullptr, list[index]);
}

}  // namespace Engine
