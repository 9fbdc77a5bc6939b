#pragma once

#include <string>

namespace Engine {

// Where in content a value stands; empty parts are left out of messages.
struct ContentLocation {
    std::string File;       // "content/scenes/archery.json"
    std::string Object;     // "Managers/Level"
    std::string Component;  // component type name
    std::string Asset;      // data asset type name
    std::string Field;      // "levels[2].Name"

    static ContentLocation InFile(std::string file) {
        ContentLocation at;
        at.File = std::move(file);
        return at;
    }
    ContentLocation WithField(std::string field) const {
        ContentLocation at = *this;
        at.Field = std::move(field);
        return at;
    }
};

}  // namespace Engine
