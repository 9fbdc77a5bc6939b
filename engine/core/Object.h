#pragma once

#include "engine/core/ObjectLife.h"

#include <memory>
#include <string>

namespace Engine {

// Base of everything that tests as absent once destroyed: scene objects,
// components and data assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return life->Alive; }
    int InstanceId() const { return instanceId; }
    const std::shared_ptr<ObjectLife>& Life() const { return life; }

    virtual const std::string& GetName() const = 0;
    // Where the object stands, for error messages ("Level/Door/Panel").
    virtual std::string Describe() const { return GetName(); }

protected:
    void MarkDestroyed();

private:
    std::shared_ptr<ObjectLife> life;
    int instanceId;
};

}  // namespace Engine
