#include "engine/core/TypeRegistry.h"

#include "engine/core/Object.h"

#include <stdexcept>

namespace Engine {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

std::string TypeRegistry::UnqualifiedName(std::string_view name) {
    const std::size_t colon = name.rfind("::");
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
}

bool TypeRegistry::Add(TypeInfo info) {
    if (const TypeInfo* existing = Find(info.Name); existing && existing->Type != info.Type)
        throw std::logic_error("Two types register under the name '" + info.Name + "'");
    for (auto& type : types)
        if (type->Type == info.Type) {
            std::vector<MethodInfo> methods = std::move(type->Methods);
            *type = std::move(info);
            type->Methods = std::move(methods);
            byType[type->Type] = type.get();
            return true;
        }
    types.push_back(std::make_unique<TypeInfo>(std::move(info)));
    byType[types.back()->Type] = types.back().get();
    return true;
}

bool TypeRegistry::AddMethod(const std::type_info& type, MethodInfo info) {
    for (auto& t : types)
        if (t->Type == std::type_index(type)) {
            t->Methods.push_back(std::move(info));
            return true;
        }
    // The method may register before its type (static initialisation order); keep a
    // nameless entry that the type's registration completes.
    types.push_back(std::make_unique<TypeInfo>(TypeInfo{"", std::type_index(type), nullptr, nullptr, {}}));
    types.back()->Methods.push_back(std::move(info));
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const auto& type : types)
        if (!type->Name.empty() && type->Name == name) return type.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    auto found = byType.find(std::type_index(type));
    return found == byType.end() ? nullptr : found->second;
}

std::vector<const MethodInfo*> TypeRegistry::FindMethods(const Object& target, std::string_view name) const {
    std::vector<const MethodInfo*> found;
    for (const auto& type : types) {
        if (!type->IsInstance || !type->IsInstance(target)) continue;
        for (const MethodInfo& method : type->Methods)
            if (method.Name == name) found.push_back(&method);
    }
    return found;
}

const MethodInfo* TypeRegistry::FindMethod(const Object& target, std::string_view name,
                                           const std::vector<std::type_index>& parameters) const {
    for (const MethodInfo* method : FindMethods(target, name))
        if (method->Parameters == parameters) return method;
    return nullptr;
}

}  // namespace Engine
