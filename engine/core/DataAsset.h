#pragma once

#include "engine/core/Object.h"

#include <string>

namespace Engine {

class FieldVisitor;

// Shared configuration loaded from a content file (skins, sound packs, selector
// adapters). Referenced, never cloned with the objects that use it.
class DataAsset : public Object {
public:
    const std::string& GetName() const override { return name; }
    void SetName(std::string value) { name = std::move(value); }
    virtual void Reflect(FieldVisitor&) {}
    // Runs once the asset's fields are loaded.
    virtual void OnLoaded() {}

private:
    std::string name;
};

}  // namespace Engine
