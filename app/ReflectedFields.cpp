/*
 * Copies a component's fields once, at construction, and answers lookups from the copies. The
 * constructor hands a ReflectedFieldCollector to the component's Reflect, which calls it back for
 * its fields; the collector files floats, vectors and references into three separate lists. Float,
 * Vector and Reference then search the list of their own kind, so asking for a float field through
 * Vector throws just as a misspelt name does.
 */
#include "app/ReflectedFields.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ReferenceSlot.h"

#include <stdexcept>

// Keeps the top-level fields of the kinds ReflectedFields offers; lists, records and the other
// kinds are passed over.
class ReflectedFieldCollector final : public Engine::FieldVisitor {
public:
    // Fills the private lists through the friend declaration in ReflectedFields. That declaration
    // names a class at global scope, so this one cannot move into an unnamed namespace.
    explicit ReflectedFieldCollector(ReflectedFields& collected) : into(collected) {}

    void Field(const char* name, float& value) override { into.floats.emplace_back(name, value); }
    void Field(const char* name, Engine::Vector3& value) override { into.vectors.emplace_back(name, value); }
    // Stores the plain pointer the slot gives now. ReflectedFields::Reference later returns it
    // without checking whether the object still exists.
    void Reference(const char* name, Engine::ReferenceSlot& slot) override {
        into.references.emplace_back(name, slot.Get());
    }

    // A field of one of these kinds leaves no trace, so looking it up fails like a missing one.
    // Offering another kind takes a list, a filled-in override here and a getter.
    void Field(const char*, bool&) override {}
    void Field(const char*, int&) override {}
    void Field(const char*, std::string&) override {}
    void Field(const char*, Engine::Vector2&) override {}
    void Field(const char*, Engine::Vector4&) override {}
    void Field(const char*, Engine::Quaternion&) override {}
    void Field(const char*, Engine::Color&) override {}
    void Field(const char*, Engine::Color32&) override {}
    void Field(const char*, Engine::Bounds&) override {}
    void Field(const char*, Engine::Rect&) override {}
    void EnumField(const char*, int&, std::initializer_list<Engine::EnumEntry>) override {}
    void LayerMaskField(const char*, std::int32_t&) override {}
    void LayerField(const char*, int&) override {}
    // Lists and records are not entered, so names inside them cannot be confused with the
    // component's own fields.
    void List(const char*, Engine::ListAccess&) override {}
    void Record(const char*, Engine::RecordAccess&) override {}
    void Bindable(const char*, Engine::BindableEventBase&) override {}

private:
    ReflectedFields& into;
};

// The lists are members and already built when the body runs, so the collector may fill them
// through the unfinished object.
ReflectedFields::ReflectedFields(Engine::Component& component) : owner(component.Describe()) {
    ReflectedFieldCollector collector(*this);
    component.Reflect(collector);
}

// The first field of that name wins if a name occurs twice. The result refers into the list; the
// public getters return copies of it.
template <class T>
const T& ReflectedFields::Find(const std::vector<std::pair<std::string, T>>& fields, std::string_view name,
                               const std::string& owner, const char* kind) {
    for (const auto& [fieldName, value] : fields)
        if (fieldName == name) return value;
    throw std::logic_error("'" + owner + "' has no " + kind + " field \"" + std::string(name) + "\"");
}

float ReflectedFields::Float(std::string_view name) const { return Find(floats, name, owner, "float"); }

Engine::Vector3 ReflectedFields::Vector(std::string_view name) const { return Find(vectors, name, owner, "Vector3"); }

Engine::Object* ReflectedFields::Reference(std::string_view name) const {
    return Find(references, name, owner, "reference");
}
