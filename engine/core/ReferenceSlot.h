#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <type_traits>
#include <typeinfo>

namespace Engine {

// A reference field seen without its static type, so loaders and the cloner can
// read it, test a candidate target and set it.
class ReferenceSlot {
public:
    virtual ~ReferenceSlot() = default;
    virtual Object* Get() const = 0;
    virtual bool Accepts(const Object& target) const = 0;
    // Null clears the field; a target it does not accept is refused.
    virtual bool Set(Object* target) = 0;
    virtual const std::type_info& TargetType() const = 0;
};

template <class T>
class TypedReferenceSlot final : public ReferenceSlot {
public:
    explicit TypedReferenceSlot(Ref<T>& referenceField) : field(referenceField) {}
    Object* Get() const override { return dynamic_cast<Object*>(field.TryGet()); }
    bool Accepts(const Object& target) const override {
        if constexpr (std::is_base_of_v<T, Object>)
            return true;
        else
            return dynamic_cast<const T*>(&target) != nullptr;
    }
    bool Set(Object* target) override {
        if (!target) {
            field = Ref<T>();
            return true;
        }
        T* typed = dynamic_cast<T*>(target);
        if (!typed) return false;
        field = Ref<T>(typed, target->Life());
        return true;
    }
    const std::type_info& TargetType() const override { return typeid(T); }

private:
    Ref<T>& field;
};

}  // namespace Engine
