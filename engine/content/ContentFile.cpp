/*
 * Turns one parsed JSON document into live objects in two passes. Build walks the entries, creates
 * or copies objects, sets their headers and attaches components, but only notes which fields and
 * overrides are still to be read. ReadFields then fills those in, when names and ids of the file
 * can be resolved, and CheckConfigurations lets the components judge the result. The passes share
 * one State, whose lists point into the document and at the objects made. A data asset takes a
 * shorter way: CreateAsset makes the object and ReadAsset fills it.
 */
#include "engine/content/ContentFile.h"

#include "engine/content/AssetPath.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonSyntax.h"
#include "engine/content/ReferenceResolver.h"
#include "engine/content/ReferenceTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ConfigurationCheck.h"
#include "engine/core/ConfigurationError.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector3.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <vector>

namespace Engine {

using Json = nlohmann::json;

namespace {

// Keys of an object entry that are not its own properties.
constexpr const char* STRUCTURE_KEYS[] = {"components", "children", "template", "overrides"};

bool IsStructureKey(const std::string& key) {
    for (const char* structural : STRUCTURE_KEYS)
        if (key == structural) return true;
    return false;
}

// Keys of an override that change the object rather than one of its components.
bool IsHeaderKey(const std::string& key) {
    for (const char* own : {"active", "tag", "layer", "transform", "name", "id"})
        if (key == own) return true;
    return false;
}

// The nested "transform" of an entry, relative to the parent. ObjectHeader fills all three parts
// from the object before the file is read over them.
struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    void Reflect(FieldVisitor& v) {
        v.Field("position", position);
        v.Field("rotation", rotation);
        v.Field("scale", scale);
    }
};

// The object's own properties as a file gives them, over the values it has.
struct ObjectHeader {
    std::string name;
    // Not taken from the object, since ids live only in the table of the file being loaded.
    // ApplyHeader asks the entry itself whether an id was given.
    std::string id;
    std::string tag;
    int layer = 0;
    bool active = true;
    Placement transform;

    explicit ObjectHeader(const SceneObject& object)
        : name(object.GetName()),
          tag(object.Tag()),
          layer(object.Layer()),
          active(object.ActiveSelf()),
          transform{object.GetTransform().LocalPosition(), object.GetTransform().LocalRotation(),
                    object.GetTransform().LocalScale()} {}

    void Reflect(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("id", id);
        v.Field("tag", tag);
        v.LayerField("layer", layer);
        v.Field("active", active);
        v.Field("transform", transform);
    }
};

// What a scene file holds beside "objects", which BuildScene walks itself.
struct SceneFile {
    SceneSettings settings;
    void Reflect(FieldVisitor& v) { v.Field("settings", settings); }
};

// How an object comes into the world: as a template, as a root object, or below a parent. Build
// picks the way to create, copy and name an entry by it.
enum class Placing { TemplateRoot, SceneRoot, Child };

}  // namespace

// Everything the passes of one load share. The pending lists keep pointers into the document, so
// the document must not change once Build has begun.
struct ContentFile::State {
    struct PendingFields {
        SceneObject* Object;
        Component* Target;
        std::string Type;
        const Json* Entry;  // the component's entry: its fields beside "type" and "enabled"
    };
    // Kept apart from plain fields because the target can be any object below the instance root
    // and is found by its path only when the tree stands.
    struct PendingOverrides {
        SceneObject* Root;
        const Json* Overrides;
    };

    // References of one object's fields: "." is that object; assets have none.
    class LocalResolver final : public ReferenceResolver {
    public:
        LocalResolver(State& ownerFile, SceneObject* selfObject) : file(ownerFile), self(selfObject) {}
        // Tells the forms of a reference apart in a fixed order: a file goes to the library, and
        // anything else is split at its first colon into object and type. "#door:Light" asks for
        // the Light of the object with the id "door", ".:Light" for the one beside the component
        // being read, and "Hall/Door" names an object by path with no type.
        Object& Resolve(std::string_view reference, const ReferenceSlot& slot, const ContentLocation& where) override {
            if (reference.empty()) throw ContentError(where, "empty reference; write null for none");
            // The whole text goes on, type part included, because the library splits it at the
            // colon itself.
            if (AssetPath::NamesFile(reference)) return file.library.Resolve(reference, slot, where);
            // Without a colon, find gives npos and substr keeps the whole text as the object part.
            const std::size_t colon = reference.find(':');
            const std::string_view objectPart = reference.substr(0, colon);
            const std::string_view type =
                colon == std::string_view::npos ? std::string_view() : reference.substr(colon + 1);
            // There is no object while a data asset is read, so ids and paths are refused here
            // along with ".".
            if (!self)
                throw ContentError(where, "\"" + std::string(reference) +
                                              "\" names an object, and a data asset has none; name a file");
            SceneObject* target = nullptr;
            if (objectPart == ".") {
                target = self;
            } else if (!objectPart.empty() && objectPart.front() == '#') {
                // Holds just the ids that entries of this file declare. Ids inside an instanced
                // template were entered in the table of that template's own load.
                auto found = file.ids.find(std::string(objectPart.substr(1)));
                if (found == file.ids.end())
                    throw ContentError(
                        where, "no object of this file has the id \"" + std::string(objectPart.substr(1)) + "\"");
                target = found->second;
            } else {
                // A path starts at the roots of the file, not at the object that holds the
                // reference.
                target = &file.FindFromTop(objectPart, where);
            }
            return ReferenceTarget::Choose(*target, type, slot, reference, where);
        }

    private:
        State& file;
        SceneObject* self;
    };

    // Members are initialised in the order of their declaration. The parse reports errors at
    // `file`, so `file` must stay declared before `document`.
    State(ContentLibrary& owner, const std::string& assetPath, std::string_view text)
        : library(owner),
          world(owner.GetWorld()),
          project(owner.GetWorld().Project()),
          file(ContentLocation::InFile(owner.DisplayName(assetPath))),
          document(JsonSyntax::Parse(text, file)) {
        // The choice of kind and the builders look up keys, which only an object has.
        if (!document.is_object()) throw ContentError(file, "a content file holds one JSON object");
    }

    // Runs a step that reports problems at this file without saying where in it; a
    // ContentError it throws there gets completed by `complete`. Places that need an
    // object path are spelled out only for a message, so a load that succeeds builds none.
    template <class Step, class Complete>
    void Completing(Step&& step, Complete&& complete) const {
        try {
            step();
        } catch (const ContentError& error) {
            // Two sorts of error pass unchanged: one from another file, such as a template loaded
            // on the way, and one that already names its object. Without this test an outer step
            // would replace the exact place with its own.
            if (error.Where().File != file.File || !error.Where().Object.empty()) throw;
            ContentLocation at = error.Where();
            complete(at);
            // A new error is needed because the message was composed when the old one was
            // constructed; changing the location alone would not alter it.
            throw ContentError(std::move(at), error.Problem());
        }
    }
    template <class Step>
    void OnObject(const SceneObject& object, Step&& step) const {
        Completing(std::forward<Step>(step), [&object](ContentLocation& at) { at.Object = object.Path(); });
    }

    // Called from a handler: a ContentError already says where it stands; anything else
    // thrown by a component or asset is placed at `where`.
    [[noreturn]] static void Wrap(const ContentLocation& where, const std::exception& error) {
        // The bare throw passes on the exception being handled with its own type and place. It
        // needs a handler around the call: with no exception in flight it would end the program.
        if (dynamic_cast<const ContentError*>(&error)) throw;
        throw ContentError(where, error.what());
    }

    // One step down a path of names; two siblings of one name make the path ambiguous.
    static SceneObject* Named(const std::vector<SceneObject*>& candidates, std::string_view name, std::string_view path,
                              const ContentLocation& where) {
        // The scan goes on after a match, since only then is a second object of the same name
        // noticed. Null means no match, and the caller words that error.
        SceneObject* found = nullptr;
        for (SceneObject* candidate : candidates)
            if (candidate->GetName() == name) {
                if (found)
                    throw ContentError(where, "the path \"" + std::string(path) +
                                                  "\" is ambiguous: two objects are named \"" + std::string(name) +
                                                  "\"; give one an id");
                found = candidate;
            }
        return found;
    }
    static std::vector<SceneObject*> ChildrenOf(const SceneObject& object) {
        std::vector<SceneObject*> children;
        for (Transform* child : object.GetTransform().Children()) children.push_back(&child->GetSceneObject());
        return children;
    }
    // Follows the path one name at a time. For "Hall/Door" the first round finds "Hall" among the
    // candidates and leaves "Door" in `rest`; the second searches Hall's children, leaves `rest`
    // empty and so ends with Door. The candidates are taken by value because each round replaces
    // them.
    SceneObject& Descend(SceneObject* start, std::vector<SceneObject*> candidates, std::string_view path,
                         const ContentLocation& where) const {
        SceneObject* current = start;
        std::string_view rest = path;
        while (!rest.empty()) {
            const std::size_t slash = rest.find('/');
            current = Named(candidates, rest.substr(0, slash), path, where);
            // The message quotes the full path rather than the one name that failed.
            if (!current) throw ContentError(where, "no object \"" + std::string(path) + "\" in " + file.File);
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            candidates = ChildrenOf(*current);
        }
        // Reached when the path is empty and there is no start object, as for the reference
        // ":Light", whose object part is empty.
        if (!current) throw ContentError(where, "empty object path");
        return *current;
    }
    SceneObject& FindFromTop(std::string_view path, const ContentLocation& where) const {
        return Descend(nullptr, roots, path, where);
    }
    // Serves overrides, whose paths start below the instance root: "Bow" is a child of the root,
    // and the root's own name is not written.
    SceneObject& FindInside(SceneObject& root, std::string_view path, const ContentLocation& where) const {
        if (path == "." || path.empty()) return root;
        return Descend(&root, ChildrenOf(root), path, where);
    }

    SceneObject& Create(const std::string& name, Transform* parent, Placing placing) {
        switch (placing) {
            case Placing::TemplateRoot: return *world.CreateTemplate(name).Get();
            case Placing::SceneRoot: return *world.CreateObject(name).Get();
            case Placing::Child: break;
        }
        return *world.CreateObject(name, parent).Get();
    }

    // A scene root or a child is copied straight to its place. Only a template root takes the way
    // through a holder.
    SceneObject& Copy(const SceneObject& source, Transform* parent, Placing placing) {
        if (placing == Placing::SceneRoot) return *world.Instantiate(source).Get();
        if (placing == Placing::Child) return *world.Instantiate(source, parent).Get();
        // A copy made under a template holder stays a template once set free.
        Ref<SceneObject> holder = world.CreateTemplate("Holder");
        SceneObject* copy = nullptr;
        try {
            copy = world.Instantiate(source, &holder->GetTransform()).Get();
            // The copy has to leave the holder before the holder is discarded below, or it would
            // go with it.
            copy->GetTransform().SetParent(nullptr, false);
        } catch (...) {
            // If copying fails, whatever already hangs below the holder is discarded together with
            // it.
            world.Discard(*holder.Get());
            throw;
        }
        world.Discard(*holder.Get());
        return *copy;
    }

    // Reads name, id, tag, layer, active and transform of an entry, or of an override's
    // changes, whose other keys are components.
    void ApplyHeader(const Json& entry, SceneObject& object, bool isOverride) {
        // The two uses sort keys in opposite ways. An entry skips the structure keys and hands the
        // rest to the reader; an override hands over the header keys and skips the rest. A
        // misspelt header key in an override is therefore looked up as a component type by
        // ApplyOverrides.
        auto skipped = [isOverride](const std::string& key) {
            return isOverride ? !IsHeaderKey(key) : IsStructureKey(key);
        };
        // An override that changes only components has no header to read. Empty changes end here
        // too, since all_of holds for an empty range.
        if (isOverride && std::all_of(entry.items().begin(), entry.items().end(),
                                      [&](const auto& item) { return skipped(item.key()); }))
            return;
        JsonFieldReader reader(entry, file, project);
        // The keys skipped here are dealt with elsewhere: by Build for an entry, by ApplyOverrides
        // for an override.
        for (const auto& item : entry.items())
            if (skipped(item.key())) reader.Skip(item.key());
        // Both count as header keys so that they arrive at this refusal instead of being taken for
        // component types. Fixed names also keep the paths of the overrides that follow valid.
        if (isOverride && (entry.contains("name") || entry.contains("id")))
            throw ContentError(file, "an override cannot rename an object or give it an id");
        // Starting from the present values lets an instance that gives only a position keep the
        // tag, layer and scale of its template.
        ObjectHeader header(object);
        header.Reflect(reader);
        reader.Finish();
        if (header.name.empty()) throw ContentError(file.WithField("name"), "an object needs a name");
        if (header.name.find('/') != std::string::npos)
            throw ContentError(file.WithField("name"), "an object name cannot contain '/'");
        if (!project.HasTag(header.tag))
            throw ContentError(file.WithField("tag"), "unknown tag \"" + header.tag + "\"");
        // Layers are compared by name at run time, so an object on a nameless one matches nothing.
        if (project.LayerName(header.layer).empty())
            throw ContentError(file.WithField("layer"),
                               "layer " + std::to_string(header.layer) + " has no name in the project settings");
        // The setters wait until name, tag and layer have passed their checks, so a refused header
        // changes none of them.
        object.SetName(header.name);
        object.SetTag(header.tag);
        object.SetLayer(header.layer);
        object.SetActive(header.active);
        Transform& transform = object.GetTransform();
        transform.SetLocalPosition(header.transform.position);
        transform.SetLocalRotation(header.transform.rotation);
        transform.SetLocalScale(header.transform.scale);
        // Asks the entry, since header.id is empty both for a missing id and for "id": "", and
        // only the second is an error.
        if (entry.contains("id")) {
            if (header.id.empty()) throw ContentError(file.WithField("id"), "an id cannot be empty");
            // emplace leaves the first owner of an id in place and returns false, which shows the
            // duplicate.
            if (!ids.emplace(header.id, &object).second)
                throw ContentError(file.WithField("id"), "the id \"" + header.id + "\" is used twice in this file");
        }
    }

    // Makes a component from its type name and attaches it at once, while its fields wait in
    // pendingFields. Build calls this inside OnObject, so places given here need no object path.
    void AddComponent(const Json& entry, SceneObject& object, std::size_t index) {
        // With no type name to give, the message counts instead: the second entry is
        // "components[1]".
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            throw ContentError(file.WithField("components[" + std::to_string(index) + "]"),
                               "a component is an object with a \"type\" name");
        const std::string& type = entry["type"].get_ref<const std::string&>();
        ContentLocation at = file;
        const TypeInfo* info = TypeRegistry::Instance().Find(type);
        if (!info) throw ContentError(at, "unknown component type \"" + type + "\"");
        at.Component = type;
        if (!info->Create)
            throw ContentError(at, "the type cannot be created (abstract or without a default constructor)");
        std::unique_ptr<Object> made;
        // A constructor may throw any standard exception; Wrap gives it the file and the component
        // as its place.
        try {
            made = info->Create();
        } catch (const std::exception& error) {
            Wrap(at, error);
        }
        auto* component = dynamic_cast<Component*>(made.get());
        if (!component) throw ContentError(at, "\"" + type + "\" is not a component type");
        // `made` lets go only after the cast has succeeded, so an object of the wrong type is
        // still freed by the throw above.
        made.release();
        object.Attach(std::unique_ptr<Component>(component));
        // Other components that can be switched off (colliders) reflect their own "enabled".
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        // For a component that is no Behaviour the key is left alone, and ReadComponent does not
        // skip it either, so it reaches the component's own fields.
        if (auto enabled = entry.find("enabled"); behaviour && enabled != entry.end()) {
            if (!enabled->is_boolean()) throw ContentError(at.WithField("enabled"), "expected a bool");
            behaviour->SetEnabled(enabled->get<bool>());
        }
        // The pointer to the entry stays good because the document is kept, unchanged, as long as
        // this State.
        pendingFields.push_back({&object, component, type, &entry});
    }

    const Json& ListAt(const Json& entry, const char* key) const {
        // On a const JSON object operator[] must not be given a missing key, so callers test with
        // contains first.
        const Json& list = entry[key];
        if (!list.is_array()) throw ContentError(file.WithField(key), "expected a list");
        return list;
    }

    // How messages name an entry before its object exists: "objects[2]", "Door.children[0]".
    static std::string EntryPath(const SceneObject* parent, std::size_t index, Placing placing) {
        switch (placing) {
            case Placing::TemplateRoot: return "";
            case Placing::SceneRoot: return "objects[" + std::to_string(index) + "]";
            case Placing::Child: break;
        }
        return parent->Path() + ".children[" + std::to_string(index) + "]";
    }

    // `level` is the entry's depth in its tree, 1 for a root. The parse keeps one file's
    // own nesting in bounds; instances can stack trees, so their depth is checked here.
    SceneObject& Build(const Json& entry, SceneObject* parent, std::size_t index, Placing placing,
                       const std::function<void(const Ref<SceneObject>&)>* onRoot, int level) {
        // Joins path and key, and leaves out the dot when one of them is empty: the key "name"
        // gives "name" for a template root and "objects[2].name" for the third scene root, while
        // an empty key gives just "objects[2]".
        auto entryField = [&](const std::string& key) {
            const std::string path = EntryPath(parent, index, placing);
            return file.WithField(path.empty() ? key : key.empty() ? path : path + "." + key);
        };
        if (!entry.is_object()) throw ContentError(entryField(""), "an object entry is a JSON object");
        const bool instance = entry.contains("template");
        if (!instance && entry.contains("overrides"))
            throw ContentError(entryField("overrides"), "only instances of templates have overrides");
        Transform* parentTransform = parent ? &parent->GetTransform() : nullptr;
        SceneObject* object;
        int deepest = level;
        if (instance) {
            const Json& source = entry["template"];
            if (!source.is_string()) throw ContentError(entryField("template"), "expected an asset path");
            const std::string& path = source.get_ref<const std::string&>();
            ContentLibrary::Entry* loaded = nullptr;
            // The last argument asks for a finished template, because a copy of one still being
            // built would lack the rest of its tree. Errors about the path come back without a
            // field, which is filled in here.
            Completing([&] { loaded = &library.LoadJson(path, file, true); },
                       [&](ContentLocation& at) { at.Field = entryField("template").Field; });
            if (!loaded->Template)
                throw ContentError(entryField("template"), "\"" + path + "\" is a data asset, not a template");
            // The copied root stands at this entry's own level. A template 4 levels high,
            // instanced at level 3, reaches down to level 3 - 1 + 4 = 6.
            deepest = level - 1 + loaded->Height;
            // Checked before Copy, so a tree that goes too deep is never copied.
            CheckDepth(deepest, entryField("template"));
            object = &Copy(*loaded->Template.Get(), parentTransform, placing);
        } else {
            CheckDepth(level, entryField(""));
            // Only a new object must be named; an instance starts with the name its copy has.
            if (!entry.contains("name") || !entry["name"].is_string())
                throw ContentError(entryField("name"), "an object needs a \"name\"");
            object = &Create(entry["name"].get<std::string>(), parentTransform, placing);
        }
        // Lookups by path and the configuration check both start from this list. Children are left
        // out since they are reached through their roots.
        if (placing != Placing::Child) roots.push_back(object);
        // Has to come before the children are built, as their templates may load files that refer
        // back to this one.
        if (onRoot) (*onRoot)(Ref<SceneObject>(object));
        // Found inside the step but built after it. Errors in a child entry spell out their own
        // place, and inside the step this object's path would be added to them.
        const Json* children = nullptr;
        OnObject(*object, [&] {
            ApplyHeader(entry, *object, false);
            if (entry.contains("components")) {
                const Json& components = ListAt(entry, "components");
                for (std::size_t i = 0; i < components.size(); ++i) AddComponent(components[i], *object, i);
            }
            if (entry.contains("children")) children = &ListAt(entry, "children");
            if (instance && entry.contains("overrides")) {
                const Json& overrides = entry["overrides"];
                if (!overrides.is_object())
                    throw ContentError(file.WithField("overrides"), "expected an object of object paths");
                pendingOverrides.push_back({object, &overrides});
            }
        });
        // On an instance these come in addition to the children copied from the template.
        if (children)
            for (std::size_t i = 0; i < children->size(); ++i)
                Build((*children)[i], object, i, Placing::Child, nullptr, level + 1);
        // Every call raises the same maximum. A root whose only child instances a template 2
        // levels high ends with 2 - 1 + 2 = 3.
        height = std::max(height, deepest);
        return *object;
    }

    // A level equal to the limit still passes.
    static void CheckDepth(int level, const ContentLocation& where) {
        if (level > ContentLibrary::MAX_OBJECT_DEPTH)
            throw ContentError(where, "objects nest more than " + std::to_string(ContentLibrary::MAX_OBJECT_DEPTH) +
                                          " levels deep (counting the levels inside instances)");
    }

    // Reads the fields of one component, from its own entry or from an override. An entry also
    // holds "type" and, for a Behaviour, "enabled", which AddComponent has used already; an
    // override holds fields alone, so no key is skipped.
    void ReadComponent(SceneObject& object, Component& component, const std::string& type, const Json& fields,
                       bool isEntry) {
        ContentLocation where = file;
        where.Component = type;
        // For an override the object is the one its path led to, so "." in the fields means that
        // object and not the instance root.
        LocalResolver resolver(*this, &object);
        OnObject(object, [&] {
            try {
                JsonFieldReader reader(fields, where, project, &resolver);
                if (isEntry) {
                    reader.Skip("type");
                    if (dynamic_cast<Behaviour*>(&component)) reader.Skip("enabled");
                }
                component.Reflect(reader);
                reader.Finish();
            } catch (const std::exception& error) {
                // What the component throws first gets file and component as its place; OnObject
                // around it then adds the object's path.
                Wrap(where, error);
            }
        });
    }

    // Takes the targets one by one: finds the object, reads the fields of the components named,
    // then sets the header. Overrides never rename objects, so each path is matched against
    // unchanged names.
    void ApplyOverrides(const PendingOverrides& pending) {
        // Named rather than bound: the lambdas below capture them, and clang 14 cannot capture structured bindings.
        for (const auto& entry : pending.Overrides->items()) {
            const std::string& targetPath = entry.key();
            const Json& changes = entry.value();
            SceneObject* target = nullptr;
            // A path that leads nowhere is reported at the instance root. Once the target is
            // known, errors are reported at the target itself.
            OnObject(*pending.Root, [&] {
                const ContentLocation where = file.WithField("overrides." + targetPath);
                target = &FindInside(*pending.Root, targetPath, where);
                if (!changes.is_object()) throw ContentError(where, "expected an object of properties and components");
            });
            for (const auto& change : changes.items()) {
                const std::string& key = change.key();
                const Json& value = change.value();
                // Header keys wait for ApplyHeader at the end of the round.
                if (IsHeaderKey(key)) continue;
                Component* component = nullptr;
                OnObject(*target, [&] {
                    const TypeInfo* type = TypeRegistry::Instance().Find(key);
                    if (!type) throw ContentError(file, "unknown component type \"" + key + "\" in an override");
                    // Takes the first match, so where an object has several components of one
                    // type, an override reaches only the first.
                    for (const auto& candidate : target->Components())
                        if (type->IsInstance(*candidate)) {
                            component = candidate.get();
                            break;
                        }
                    if (!component) throw ContentError(file, "the object has no " + key + " component to override");
                    if (!value.is_object()) {
                        ContentLocation at = file;
                        at.Component = key;
                        throw ContentError(at, "expected an object of fields");
                    }
                });
                ReadComponent(*target, *component, key, value, false);
            }
            OnObject(*target, [&] { ApplyHeader(changes, *target, true); });
        }
    }

    // Fields are read once every object exists, so references can point forward.
    void ReadFields() {
        // Entries come before overrides, so an override has the last word even on a component that
        // this file added to the instance.
        for (const PendingFields& pending : pendingFields)
            ReadComponent(*pending.Object, *pending.Target, pending.Type, *pending.Entry, true);
        for (const PendingOverrides& pending : pendingOverrides) ApplyOverrides(pending);
    }

    // Spelled out for a message only.
    ContentLocation PlaceOf(const Component& component) const {
        ContentLocation where = file;
        where.Object = component.GetSceneObject().Path();
        // A component whose type is not in the registry is named by its C++ type instead.
        const TypeInfo* type = TypeRegistry::Instance().Find(typeid(component));
        where.Component = type ? type->Name : TypeDisplayName(typeid(component));
        return where;
    }

    // Every component of the file's trees, instances included: overrides may have changed them.
    void CheckConfigurations() const {
        // Walks depth first with a stack of its own. Roots and children are pushed in reverse so
        // that they come off in their real order: roots A and B start as B, A, and back() gives A,
        // whose children are checked before B. The first error met is therefore the first in the
        // order of the tree.
        std::vector<const SceneObject*> pending(roots.rbegin(), roots.rend());
        while (!pending.empty()) {
            const SceneObject& object = *pending.back();
            pending.pop_back();
            for (const auto& component : object.Components()) {
                try {
                    ConfigurationCheck check;
                    component->CheckConfiguration(check);
                } catch (const ConfigurationError& refusal) {
                    // A ConfigurationError knows the field at fault, so the place can be more
                    // exact than for other exceptions.
                    throw ContentError(PlaceOf(*component).WithField(refusal.Field()), refusal.Problem());
                } catch (const std::exception& error) {
                    Wrap(PlaceOf(*component), error);
                }
            }
            const std::vector<Transform*>& children = object.GetTransform().Children();
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.push_back(&(*child)->GetSceneObject());
        }
    }

    ContentLibrary& library;
    World& world;
    const ProjectSettings& project;
    // Has only the file name set; places inside the file start as copies of it.
    ContentLocation file;
    Json document;
    int height = 0;  // levels of the tree built so far
    // In file order: one object for a template, one for each entry of "objects" for a scene.
    std::vector<SceneObject*> roots;
    std::map<std::string, SceneObject*, std::less<>> ids;
    std::vector<PendingFields> pendingFields;
    std::vector<PendingOverrides> pendingOverrides;
};

ContentFile::ContentFile(ContentLibrary& library, const std::string& path, std::string_view text)
    : state(std::make_unique<State>(library, path, text)) {
    // The keys are tried in this order, so a file with both "type" and "objects" counts as an
    // asset. Whatever has neither is taken for a template, and Build reports what is wrong with
    // it.
    if (state->document.contains("type"))
        kind = Kind::Asset;
    else if (state->document.contains("objects"))
        kind = Kind::Scene;
    else
        kind = Kind::Template;
}

// Defined here because State is complete only in this file, and unique_ptr needs the whole type to
// delete it.
ContentFile::~ContentFile() = default;

// The document itself is the root entry, at level 1. The order of the steps is fixed: fields may
// name any object of the tree, and the check looks at values that overrides can still change.
Ref<SceneObject> ContentFile::BuildTemplate(const std::function<void(const Ref<SceneObject>&)>& onRoot) {
    SceneObject& root = state->Build(state->document, nullptr, 0, Placing::TemplateRoot, &onRoot, 1);
    state->ReadFields();
    state->CheckConfigurations();
    return Ref<SceneObject>(&root);
}

// Stays 0 until BuildTemplate has run.
int ContentFile::TreeHeight() const { return state->height; }

// Works only for Kind::Scene, since it takes "objects" for granted; the caller tests the kind
// first.
SceneSettings ContentFile::BuildScene() {
    const Json& document = state->document;
    for (const auto& item : document.items())
        if (item.key() != "settings" && item.key() != "objects")
            throw ContentError(state->file.WithField(item.key()),
                               "unknown key; a scene holds \"settings\" and \"objects\"");
    SceneFile scene;
    JsonFieldReader reader(document, state->file, state->project);
    reader.Skip("objects");
    // Settings are read before any object is built, so an error in them leaves no objects behind.
    scene.Reflect(reader);
    reader.Finish();
    const Json& objects = document.at("objects");
    if (!objects.is_array()) throw ContentError(state->file.WithField("objects"), "expected a list of objects");
    for (std::size_t i = 0; i < objects.size(); ++i)
        state->Build(objects[i], nullptr, i, Placing::SceneRoot, nullptr, 1);
    // Runs after the last root is built, so an object may refer to one in a later entry of the
    // list.
    state->ReadFields();
    state->CheckConfigurations();
    return scene.settings;
}

// Fields stay unread here so that the library can store the asset first and let files that it
// names refer back to it.
std::unique_ptr<DataAsset> ContentFile::CreateAsset() {
    const Json& type = state->document.at("type");
    if (!type.is_string()) throw ContentError(state->file.WithField("type"), "expected the name of a data asset type");
    const std::string name = type.get<std::string>();
    ContentLocation at = state->file;
    at.Asset = name;
    const TypeInfo* info = TypeRegistry::Instance().Find(name);
    if (!info) throw ContentError(state->file, "unknown data asset type \"" + name + "\"");
    if (!info->Create) throw ContentError(at, "the type cannot be created (abstract or without a default constructor)");
    std::unique_ptr<Object> made;
    try {
        made = info->Create();
    } catch (const std::exception& error) {
        State::Wrap(at, error);
    }
    // The same handover as in AddComponent: `made` keeps ownership until the type is known to fit.
    auto* asset = dynamic_cast<DataAsset*>(made.get());
    if (!asset) throw ContentError(state->file, "\"" + name + "\" is not a data asset type");
    made.release();
    return std::unique_ptr<DataAsset>(asset);
}

void ContentFile::ReadAsset(DataAsset& asset) {
    ContentLocation at = state->file;
    // Relies on "type" being a string, which CreateAsset must have checked on the same text.
    at.Asset = state->document.at("type").get<std::string>();
    // Without an object of its own, the asset can refer only to files.
    State::LocalResolver resolver(*state, nullptr);
    try {
        JsonFieldReader reader(state->document, at, state->project, &resolver);
        reader.Skip("type");
        asset.Reflect(reader);
        reader.Finish();
        // Called when all fields are in place, and inside the try, so that what it throws is
        // placed at this file and asset too.
        asset.OnLoaded();
    } catch (const std::exception& error) {
        State::Wrap(at, error);
    }
}

}  // namespace Engine
