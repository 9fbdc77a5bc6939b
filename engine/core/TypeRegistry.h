#pragma once

#include "engine/core/TypeId.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

class Object;

// A method that content can call by name (scene-bindable events).
struct MethodInfo {
    std::string Name;
    std::vector<std::type_index> Parameters;
    std::function<void(Object&, void* const* arguments)> Invoke;
};

// What is known of a registered component or data-asset type.
struct TypeInfo {
    std::string Name;
    std::type_index Type;
    TypeId Id = NO_TYPE_ID;
    std::function<std::unique_ptr<Object>()> Create;
    std::function<bool(const Object&)> IsInstance;
    std::vector<MethodInfo> Methods;
};

// Every component and data-asset type is registered by name; content loading and cloning
// create objects through it. Each area of the libraries registers its types in one function
// (engine/EngineTypes.h, game/GameTypes.h), which a program calls before loading content;
// types are read-only afterwards. Other component types only get an id, so that type tests
// can compare numbers.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Registered types only: null for a type that merely has an id.
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(const std::type_info& type) const;
    const TypeInfo* Find(TypeId id) const {
        return id < types.size() && !types[id]->Name.empty() ? types[id].get() : nullptr;
    }
    // The type's id, given on first request for a type that is not registered.
    TypeId IdOf(const std::type_info& type);
    // The method of that name that accepts these parameter types, on the object's
    // type or any registered type it derives from.
    const MethodInfo* FindMethod(const Object& target, std::string_view name,
                                 const std::vector<std::type_index>& parameters) const;
    // All methods of that name callable on the object, whatever their parameters.
    std::vector<const MethodInfo*> FindMethods(const Object& target, std::string_view name) const;

    template <class T>
    bool Register(std::string_view qualifiedName) {
        TypeInfo info{UnqualifiedName(qualifiedName),
                      std::type_index(typeid(T)),
                      NO_TYPE_ID,
                      nullptr,
                      [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; },
                      {}};
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.Create = [] {
                std::unique_ptr<T> made = std::make_unique<T>();
                KnowTypeOf(*made, StaticTypeId<T>::Get());  // made here, so no lookup is needed later
                return std::unique_ptr<Object>(std::move(made));
            };
        return Add(std::move(info));
    }

    template <auto Method>
    bool RegisterMethod(std::string_view name) {
        return RegisterMethodOf(Method, name);
    }

private:
    // A method's result, if it has one, is discarded: content calls it for its effect.
    template <class T, class R, class... Args>
    bool RegisterMethodOf(R (T::*method)(Args...), std::string_view name) {
        MethodInfo info{std::string(name),
                        {std::type_index(typeid(std::decay_t<Args>))...},
                        [method](Object& target, void* const* arguments) {
                            Call(dynamic_cast<T&>(target), method, arguments, std::index_sequence_for<Args...>{});
                        }};
        return AddMethod(typeid(T), std::move(info));
    }
    template <class T, class R, class... Args, std::size_t... I>
    static void Call(T& target, R (T::*method)(Args...), void* const* arguments, std::index_sequence<I...>) {
        (target.*method)(*static_cast<std::decay_t<Args>*>(arguments[I])...);
    }

    TypeRegistry();
    static std::string UnqualifiedName(std::string_view name);
    static void KnowTypeOf(Object& made, TypeId id);
    TypeInfo& Entry(std::type_index type);
    // The first method of that name on the target's types that `accepts` takes.
    template <class F>
    const MethodInfo* FindMethodWhere(const Object& target, std::string_view name, F&& accepts) const;
    bool Add(TypeInfo info);
    bool AddMethod(const std::type_info& type, MethodInfo info);

    // By id; the first entry stands for "no type".
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::type_index, TypeId> byType;
    std::unordered_map<std::string_view, TypeId> byName;  // views of the entries' names
};

}  // namespace Engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// For types in a program's own sources (a test's probes), at namespace scope of their .cpp:
//   ENGINE_REGISTER_TYPE(Testing::Probe);   // name "Probe"
//   ENGINE_REGISTER_METHOD(Testing::Probe, Poke);
//   ENGINE_REGISTER_OVERLOAD(Testing::Probe, Generate, ());   // one of several overloads
// A static initialiser in an archive member is dropped unless something else pulls the
// member in, so library code calls Register/RegisterMethod in its area's function instead;
// the libraries' own sources are built with ARCHERY_LIBRARY_SOURCES, where the macros refuse.
#ifdef ARCHERY_LIBRARY_SOURCES
#define ENGINE_REGISTRATION_IN_A_LIBRARY \
    static_assert(false, "library types register in their area's <Area>Types.cpp (see TypeRegistry.h)")
#define ENGINE_REGISTER_TYPE(Type) ENGINE_REGISTRATION_IN_A_LIBRARY
#define ENGINE_REGISTER_METHOD(Type, Method) ENGINE_REGISTRATION_IN_A_LIBRARY
#define ENGINE_REGISTER_OVERLOAD(Type, Method, Parameters) ENGINE_REGISTRATION_IN_A_LIBRARY
#else
#define ENGINE_REGISTER_TYPE(Type)                                                     \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineRegisteredType, __LINE__) = \
        ::Engine::TypeRegistry::Instance().Register<Type>(#Type)
#define ENGINE_REGISTER_METHOD(Type, Method)                                             \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineRegisteredMethod, __LINE__) = \
        ::Engine::TypeRegistry::Instance().RegisterMethod<&Type::Method>(#Method)
#define ENGINE_REGISTER_OVERLOAD(Type, Method, Parameters)                                                       \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineRegisteredMethod, __LINE__) =                         \
        ::Engine::TypeRegistry::Instance().RegisterMethod<static_cast<void(Type::*) Parameters>(&Type::Method)>( \
            #Method)
#endif
