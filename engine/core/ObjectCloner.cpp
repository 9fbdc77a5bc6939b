/*
 * Clones an object tree in three passes. The first checks that every component type can be
 * created, the second builds the objects and components while noting which copy belongs to which
 * original, and the third copies the fields by running each component's Reflect twice: once on the
 * original to record values on a tape, once on the copy to play them back. Fields come last
 * because a reference can only be mapped once its target's copy exists. The counterpart map, the
 * component pairs and the tape live in tables handed from one cloner to the next.
 */
#include "engine/core/ObjectCloner.h"

#include "engine/core/Behaviour.h"
#include "engine/core/BindableEventBase.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/InstanceTest.h"
#include "engine/core/ObjectMap.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/core/World.h"

#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

namespace {

using TapeValue = std::variant<bool, int, float, std::string, Vector2, Vector3, Vector4, Quaternion, Color, Color32,
                               Bounds, Rect, Object*, std::size_t, std::vector<PersistentCall>>;

// Reads every configured field of a component, in visiting order.
class TapeRecorder final : public FieldVisitor {
public:
    explicit TapeRecorder(std::vector<TapeValue>& tape) : tape(tape) {}
    void Field(const char*, bool& v) override { tape.emplace_back(v); }
    void Field(const char*, int& v) override { tape.emplace_back(v); }
    void Field(const char*, float& v) override { tape.emplace_back(v); }
    void Field(const char*, std::string& v) override { tape.emplace_back(v); }
    void Field(const char*, Vector2& v) override { tape.emplace_back(v); }
    void Field(const char*, Vector3& v) override { tape.emplace_back(v); }
    void Field(const char*, Vector4& v) override { tape.emplace_back(v); }
    void Field(const char*, Quaternion& v) override { tape.emplace_back(v); }
    void Field(const char*, Color& v) override { tape.emplace_back(v); }
    void Field(const char*, Color32& v) override { tape.emplace_back(v); }
    void Field(const char*, Bounds& v) override { tape.emplace_back(v); }
    void Field(const char*, Rect& v) override { tape.emplace_back(v); }
    void EnumField(const char*, int& v, std::initializer_list<EnumEntry>) override { tape.emplace_back(v); }
    // Stored as int, because the player asks the tape for an int here and a different alternative
    // would make it throw.
    void LayerMaskField(const char*, std::int32_t& v) override { tape.emplace_back(static_cast<int>(v)); }
    void LayerField(const char*, int& v) override { tape.emplace_back(v); }
    void Reference(const char*, ReferenceSlot& slot) override { tape.emplace_back(slot.Get()); }
    void List(const char*, ListAccess& list) override {
        // The size goes ahead of the elements so the player can resize before visiting them: a
        // list of the ints 7 and 9 leaves size 2, then 7, then 9.
        tape.emplace_back(list.Size());
        for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
    }
    // A record adds no entry of its own; its fields lie flat on the tape, in visiting order.
    void Record(const char*, RecordAccess& record) override { record.VisitFields(*this); }
    void Bindable(const char*, BindableEventBase& event) override { tape.emplace_back(event.PersistentCalls()); }

private:
    std::vector<TapeValue>& tape;
};

// Writes the recorded fields into the copy, mapping references into the copied tree.
class TapePlayer final : public FieldVisitor {
public:
    TapePlayer(std::vector<TapeValue>& tape, const ObjectCloner& cloner) : tape(tape), cloner(cloner) {}
    void Field(const char*, bool& v) override { v = Next<bool>(); }
    void Field(const char*, int& v) override { v = Next<int>(); }
    void Field(const char*, float& v) override { v = Next<float>(); }
    void Field(const char*, std::string& v) override { v = std::move(Next<std::string>()); }
    void Field(const char*, Vector2& v) override { v = Next<Vector2>(); }
    void Field(const char*, Vector3& v) override { v = Next<Vector3>(); }
    void Field(const char*, Vector4& v) override { v = Next<Vector4>(); }
    void Field(const char*, Quaternion& v) override { v = Next<Quaternion>(); }
    void Field(const char*, Color& v) override { v = Next<Color>(); }
    void Field(const char*, Color32& v) override { v = Next<Color32>(); }
    void Field(const char*, Bounds& v) override { v = Next<Bounds>(); }
    void Field(const char*, Rect& v) override { v = Next<Rect>(); }
    void EnumField(const char*, int& v, std::initializer_list<EnumEntry>) override { v = Next<int>(); }
    void LayerMaskField(const char*, std::int32_t& v) override { v = Next<int>(); }
    void LayerField(const char*, int& v) override { v = Next<int>(); }
    void Reference(const char*, ReferenceSlot& slot) override { slot.Set(Map(Next<Object*>())); }
    void List(const char*, ListAccess& list) override {
        // The copy's list must have its final length first, since the loop visits elements in
        // place and takes one recorded element for each.
        list.Resize(Next<std::size_t>());
        for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
    }
    void Record(const char*, RecordAccess& record) override { record.VisitFields(*this); }
    // A counterpart has its original's type, so the calls keep their bound methods.
    void Bindable(const char*, BindableEventBase& event) override {
        // A reference into the tape, so the targets are changed in place and the whole list is
        // then moved out. A call without a live target keeps its Target as recorded.
        std::vector<PersistentCall>& calls = Next<std::vector<PersistentCall>>();
        for (PersistentCall& call : calls)
            if (Object* target = call.Target.TryGet()) call.Target = Ref<Object>(Map(target));
        event.SetPersistentCalls(std::move(calls));
    }

private:
    // Each value is read once, so strings and call lists move out of the tape.
    template <class T>
    T& Next() {
        // Both sides are the same type, so the order matches; a mismatch is a bug in a Reflect.
        if (position >= tape.size() || !std::holds_alternative<T>(tape[position]))
            throw std::logic_error("A component lists different fields on two visits of its Reflect");
        // The position advances only after the type check has passed. The returned reference stays
        // valid because nothing is added to the tape during playback.
        return std::get<T>(tape[position++]);
    }
    // Null stays null, a target inside the cloned tree becomes its copy, and a target outside has
    // no counterpart and is returned unchanged.
    Object* Map(Object* target) const {
        if (!target) return nullptr;
        Object* copy = cloner.Counterpart(*target);
        return copy ? copy : target;
    }

    std::vector<TapeValue>& tape;
    const ObjectCloner& cloner;
    std::size_t position = 0;
};

}  // namespace

struct ObjectCloner::Tables {
    ObjectMap counterparts;
    // Component originals and their copies in creation order, for the field copy.
    std::vector<std::pair<Component*, Component*>> copiedComponents;
    std::vector<TapeValue> tape;
};

// The tables of the last finished cloner, for the next one. A clone made from a hook
// while another cloner is alive makes its own.
std::unique_ptr<ObjectCloner::Tables>& ObjectCloner::SpareTables() {
    static std::unique_ptr<Tables> spare;
    return spare;
}

// Moving the spare tables out leaves null behind, which is how a second cloner alive at the same
// time knows to make its own.
ObjectCloner::ObjectCloner(World& world) : world(world), tables(std::move(SpareTables())) {
    if (!tables) tables = std::make_unique<Tables>();
}

// With nested cloners each hands its tables back in turn; the later one replaces, and so frees,
// the set already there.
ObjectCloner::~ObjectCloner() { SpareTables() = std::move(tables); }

// Runs over the whole tree before anything is created, so a component that cannot be cloned throws
// while the world is still unchanged. Destroyed components are counted though not copied, so the
// result is an upper bound used for sizing: an object listing three components counts 4, and a
// child listing one adds 2, giving 6.
std::size_t ObjectCloner::CheckClonable(const SceneObject& original) const {
    std::size_t count = 1 + original.Components().size();
    for (const auto& component : original.Components()) {
        // The transform needs no factory, as the new object brings its own. A component being
        // destroyed is left out of the copy, so its type does not matter.
        if (component.get() == &original.GetTransform() || component->IsBeingDestroyed()) continue;
        const TypeInfo* type = component->RegisteredType();
        // typeid on a reference to a polymorphic object yields the dynamic type, so the message
        // names the derived class and not Component.
        const Component& unregistered = *component;
        if (!type || !type->Create)
            throw std::logic_error("Cannot clone '" + original.Path() + "': its component " +
                                   TypeDisplayName(typeid(unregistered)) + " is not a registered type");
    }
    for (const Transform* child : original.GetTransform().Children()) count += CheckClonable(child->GetSceneObject());
    return count;
}

// Builds one object and then its children, so a child's parent transform always exists when it is
// needed. Component fields are left untouched here; only the pairs for CopyFields are collected.
SceneObject& ObjectCloner::CopyTree(const SceneObject& original, Transform* parent) {
    SceneObject& copy = *world.CreateObject(original.GetName(), parent).Get();
    copy.ReserveComponents(original.Components().size());
    copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    copy.SetActive(original.ActiveSelf());
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    // Object and transform are entered separately because a field may refer to either one.
    tables->counterparts.Insert(&original, &copy);
    tables->counterparts.Insert(&from, &to);
    for (const auto& component : original.Components()) {
        // A component destroyed in this frame (a template reloaded in place) stays listed until the
        // frame frees it; a copy made meanwhile must not bring it back to life.
        if (component.get() == &from || component->IsBeingDestroyed()) continue;
        // CheckClonable has already established that the registered type and its Create exist for
        // the components that reach this line.
        std::unique_ptr<Object> created = component->RegisteredType()->Create();
        // Ownership moves from the Object pointer to a Component pointer without a gap. The cast
        // relies on the factory making the same type as the original component.
        std::unique_ptr<Component> made(static_cast<Component*>(created.release()));
        Component& attached = copy.Attach(std::move(made));
        // The enabled switch is configuration too; inside the clone's scope it runs no hook.
        if (InstanceTest<Behaviour>::Of(*component))
            static_cast<Behaviour&>(attached).SetEnabled(static_cast<const Behaviour&>(*component).Enabled());
        tables->counterparts.Insert(component.get(), &attached);
        tables->copiedComponents.emplace_back(component.get(), &attached);
    }
    for (const Transform* child : from.Children()) CopyTree(child->GetSceneObject(), &to);
    return copy;
}

// Handles one component at a time: record the original, then play into the copy. Clearing the tape
// keeps its capacity, and each new player starts reading at position 0.
void ObjectCloner::CopyFields() {
    std::vector<TapeValue>& tape = tables->tape;
    for (const auto& [source, copy] : tables->copiedComponents) {
        tape.clear();
        TapeRecorder recorder(tape);
        source->Reflect(recorder);
        TapePlayer player(tape, *this);
        copy->Reflect(player);
    }
}

Ref<SceneObject> ObjectCloner::Clone(const SceneObject& original, Transform* parent, const Vector3* position,
                                     const Quaternion* rotation) {
    const std::size_t count = CheckClonable(original);
    // Sizing both tables from the count up front keeps them from growing while the tree is copied.
    tables->counterparts.Reset(count);
    tables->copiedComponents.clear();
    tables->copiedComponents.reserve(count);
    Ref<SceneObject> root;
    {
        // The scope holds back the copy's hooks until the block ends, so they find the tree
        // complete, placed and with its fields filled in. Moving CopyFields out of the block would
        // let them run on default values.
        World::LoadScope scope(world);
        SceneObject& copy = CopyTree(original, parent);
        root = Ref<SceneObject>(&copy);
        Transform& placed = copy.GetTransform();
        // CopyTree copied local values, which for a root act as world values. With an unrotated,
        // unscaled parent at x = 10 and a local x of 1, the copy would stand at 1; this moves it
        // to 11.
        if (!parent) {
            placed.SetPosition(original.GetTransform().Position());
            placed.SetRotation(original.GetTransform().Rotation());
        }
        // Applied after the default placement so that a given value wins. Each is independent:
        // passing only a position keeps the rotation set above.
        if (position) placed.SetPosition(*position);
        if (rotation) placed.SetRotation(*rotation);
        CopyFields();
    }
    return root;
}

// Answers for the latest Clone, since the next one resets the map. Null means the object was not
// part of the copied tree.
Object* ObjectCloner::Counterpart(const Object& original) const { return tables->counterparts.Find(&original); }

}  // namespace Engine
