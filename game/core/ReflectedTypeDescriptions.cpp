/*
 * Builds a graph of type descriptions by letting a visitor walk the reflected fields of a
 * temporary instance. Describe creates the instance and the root description, and the visitor adds
 * one entry per field, starting a nested visitor for list elements and records. Nodes live in the
 * owner's deque and refer to each other by plain pointer, so they stay usable only while the owner
 * exists. Finished root types and leaf types are cached by name; arrays and records get a new node
 * at each occurrence.
 */
#include "game/core/ReflectedTypeDescriptions.h"

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/TypeRegistry.h"

#include <memory>

namespace Varidezeroz::Assistance {

namespace {

// Adds a field description for every field it visits; a nameless visit (a list
// element) describes the element type instead.
class FieldDescriber final : public Engine::FieldVisitor {
public:
    // Either described or elementSlot is null: the first is set when collecting named fields, the
    // second when finding the type of a list element. The visitor owns neither.
    FieldDescriber(ReflectedTypeDescriptions& descriptions, TypeDescription* described,
                   const TypeDescription** elementSlot)
        : owner(descriptions), target(described), element(elementSlot) {}

    void Field(const char* name, bool&) override { Leaf(name, "bool"); }
    void Field(const char* name, int&) override { Leaf(name, "int"); }
    void Field(const char* name, float&) override { Leaf(name, "float"); }
    void Field(const char* name, std::string&) override { Leaf(name, "string"); }
    void Field(const char* name, Engine::Vector2&) override { Leaf(name, "Vector2"); }
    void Field(const char* name, Engine::Vector3&) override { Leaf(name, "Vector3"); }
    void Field(const char* name, Engine::Vector4&) override { Leaf(name, "Vector4"); }
    void Field(const char* name, Engine::Quaternion&) override { Leaf(name, "Quaternion"); }
    void Field(const char* name, Engine::Color&) override { Leaf(name, "Color"); }
    void Field(const char* name, Engine::Color32&) override { Leaf(name, "Color32"); }
    void Field(const char* name, Engine::Bounds&) override { Leaf(name, "Bounds"); }
    void Field(const char* name, Engine::Rect&) override { Leaf(name, "Rect"); }
    void EnumField(const char* name, int&, std::initializer_list<Engine::EnumEntry>) override { Leaf(name, "enum"); }
    void LayerMaskField(const char* name, std::int32_t&) override { Leaf(name, "LayerMask"); }
    void LayerField(const char* name, int&) override { Leaf(name, "layer"); }
    void Reference(const char* name, Engine::ReferenceSlot& slot) override {
        Leaf(name, Engine::TypeDisplayName(slot.TargetType()));
    }
    void Bindable(const char* name, Engine::BindableEventBase&) override { Leaf(name, "BindableEvent"); }

    void List(const char* name, Engine::ListAccess& list) override {
        // Made without a name because the name depends on the element, which is known only after
        // the visit below. A list of int gets the int leaf as its ElementType and then the name
        // "int[]"; if the element visit reports nothing, the name is "?[]".
        TypeDescription& array = owner.Make("");
        array.IsArray = true;
        if (list.Size() == 0) list.Resize(1);  // the instance is a throwaway; one element shows the type
        FieldDescriber elementDescriber(owner, nullptr, &array.ElementType);
        list.VisitElement(0, elementDescriber);
        array.Name = (array.ElementType ? array.ElementType->Name : std::string("?")) + "[]";
        Add(name, array);
    }
    void Record(const char* name, Engine::RecordAccess& record) override {
        // The reference stays good while the nested visit adds more descriptions, because
        // push_back on a deque does not move existing elements.
        TypeDescription& nested = owner.Make(record.TypeName());
        FieldDescriber fieldsDescriber(owner, &nested, nullptr);
        record.VisitFields(fieldsDescriber);
        Add(name, nested);
    }

private:
    void Leaf(const char* name, const std::string& typeName) { Add(name, owner.Leaf(typeName)); }
    void Add(const char* name, const TypeDescription& type) {
        // A null name marks a list element, so the type goes to the element slot and never into a
        // field list.
        if (!name) {
            if (element) *element = &type;
            return;
        }
        if (target) target->Fields.push_back({name, &type});
    }

    ReflectedTypeDescriptions& owner;
    TypeDescription* target;
    const TypeDescription** element;
};

}  // namespace

const TypeDescription& ReflectedTypeDescriptions::Leaf(const std::string& name) {
    // Sharing the node means that two int fields point to the same description.
    if (auto it = leaves.find(name); it != leaves.end()) return *it->second;
    TypeDescription& leaf = Make(name);
    leaves.emplace(name, &leaf);
    return leaf;
}

TypeDescription& ReflectedTypeDescriptions::Make(std::string name) {
    descriptions.push_back(TypeDescription{std::move(name), false, nullptr, {}});
    return descriptions.back();
}

const TypeDescription* ReflectedTypeDescriptions::Describe(std::string_view registeredTypeName) {
    // Only successful lookups are cached, so a name that is not found now is looked up in the
    // registry again next time.
    if (auto it = described.find(registeredTypeName); it != described.end()) return it->second;
    const Engine::TypeInfo* info = Engine::TypeRegistry::Instance().Find(registeredTypeName);
    if (!info || !info->Create) return nullptr;
    // A fresh, unattached instance only serves to list its fields; no hook runs on it.
    std::unique_ptr<Engine::Object> instance = info->Create();
    TypeDescription& type = Make(info->Name);
    FieldDescriber describer(*this, &type, nullptr);
    if (auto* component = dynamic_cast<Engine::Component*>(instance.get()))
        component->Reflect(describer);
    else if (auto* asset = dynamic_cast<Engine::DataAsset*>(instance.get()))
        asset->Reflect(describer);
    // Stored only after the fields are complete. An instance that is neither a component nor a
    // data asset is stored too, with an empty field list.
    described.emplace(info->Name, &type);
    return &type;
}

}  // namespace Varidezeroz::Assistance
