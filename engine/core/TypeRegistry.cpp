/*
 * Gives C++ types dense ids and keeps what is registered about them: names, factories and callable
 * methods. A vector indexed by id owns the entries, and two maps lead into it by C++ type and by
 * name. Requests for an id, added methods and added types all go through Entry, which makes the
 * slot on first contact, so they may come in any order.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Object.h"

#include <stdexcept>

namespace Engine {

TypeRegistry& TypeRegistry::Instance() {
    // Built on first call, so static initialisers in other source files can register whatever
    // order they run in.
    static TypeRegistry registry;
    return registry;
}

TypeRegistry::TypeRegistry() {
    // Fills index 0, so that an id is also its index in the vector and NO_TYPE_ID never belongs to
    // a real type.
    types.push_back(
        std::make_unique<TypeInfo>(TypeInfo{"", std::type_index(typeid(void)), NO_TYPE_ID, nullptr, nullptr, {}}));
}

TypeId TypeIdOf(const std::type_info& type) { return TypeRegistry::Instance().IdOf(type); }

std::string TypeRegistry::UnqualifiedName(std::string_view name) {
    const std::size_t colon = name.rfind("::");
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
}

void TypeRegistry::KnowTypeOf(Object& made, TypeId id) { made.typeId = id; }

TypeId TypeRegistry::IdOf(const std::type_info& type) { return Entry(std::type_index(type)).Id; }

TypeInfo& TypeRegistry::Entry(std::type_index type) {
    // The next free index is offered as the id and ignored if the type is already known. Entries
    // sit behind unique_ptr, so references to them survive growth of the vector.
    auto [found, added] = byType.try_emplace(type, static_cast<TypeId>(types.size()));
    // A nameless entry: the type's registration, if it comes, completes it.
    if (added) types.push_back(std::make_unique<TypeInfo>(TypeInfo{"", type, found->second, nullptr, nullptr, {}}));
    return *types[found->second];
}

bool TypeRegistry::Add(TypeInfo info) {
    if (const TypeInfo* existing = Find(info.Name); existing && existing->Type != info.Type)
        throw std::logic_error("Two types register under the name '" + info.Name + "'");
    TypeInfo& entry = Entry(info.Type);
    // The key is a view of entry.Name, so it must go before the assignment below replaces that
    // string; the new key views the stored name, not the argument's.
    if (!entry.Name.empty()) byName.erase(entry.Name);
    info.Id = entry.Id;
    info.Methods = std::move(entry.Methods);  // methods may register before their type
    entry = std::move(info);
    byName[entry.Name] = entry.Id;
    return true;
}

bool TypeRegistry::AddMethod(const std::type_info& type, MethodInfo info) {
    Entry(std::type_index(type)).Methods.push_back(std::move(info));
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto found = byName.find(name);
    return found == byName.end() ? nullptr : types[found->second].get();
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    auto found = byType.find(std::type_index(type));
    return found == byType.end() ? nullptr : Find(found->second);
}

template <class F>
const MethodInfo* TypeRegistry::FindMethodWhere(const Object& target, std::string_view name, F&& accepts) const {
    for (const auto& type : types) {
        // Methods whose type was never registered have no IsInstance and are skipped. Types are
        // tried in id order, not from derived to base.
        if (type->Methods.empty() || !type->IsInstance || !type->IsInstance(target)) continue;
        for (const MethodInfo& method : type->Methods)
            if (method.Name == name && accepts(method)) return &method;
    }
    return nullptr;
}

std::vector<const MethodInfo*> TypeRegistry::FindMethods(const Object& target, std::string_view name) const {
    std::vector<const MethodInfo*> found;
    // Refusing every match keeps the search going, so it visits and collects them all.
    FindMethodWhere(target, name, [&](const MethodInfo& method) {
        found.push_back(&method);
        return false;
    });
    return found;
}

const MethodInfo* TypeRegistry::FindMethod(const Object& target, std::string_view name,
                                           const std::vector<std::type_index>& parameters) const {
    // The lists must be equal, with no conversions: an int argument does not match a float
    // parameter.
    return FindMethodWhere(target, name, [&](const MethodInfo& method) { return method.Parameters == parameters; });
}

}  // namespace Engine
