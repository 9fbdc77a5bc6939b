/*
 * Turns the static type of its argument into a typeid and hands it, with the parameters, to
 * StaticUtility. The object's value is unused.
 */
#pragma once

#include "game/core/StaticUtility.h"

#include <any>
#include <typeinfo>
#include <vector>

namespace Varidezeroz::Core {

class GenericExtensions {
public:
    template <class T>
    [[noreturn]] static void InvokeStaticConstructor(const T&, const std::vector<std::any>& parameters) {
        StaticUtility::InvokeStaticConstructor(typeid(T), parameters);
    }
};

}  // namespace Varidezeroz::Core
