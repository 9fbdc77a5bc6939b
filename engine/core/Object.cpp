#include "engine/core/Object.h"

#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {
int nextInstanceId = 1;
}

Object::Object() : life(ObjectLife::Create(*this)), instanceId(nextInstanceId++) {}

Object::~Object() {
    life->Die();
    life->Drop();
}

TypeId Object::ResolveTypeId() const { return typeId = TypeRegistry::Instance().IdOf(typeid(*this)); }

const TypeInfo* Object::RegisteredType() const { return TypeRegistry::Instance().Find(GetTypeId()); }

void Object::MarkDestroyed() {
    if (!life->Alive()) return;
    // Only a holder can ask what the object was; without one there is nothing to keep.
    if (life->Watched()) KeepIdentity(*life);
    life->Die();
}

void Object::KeepIdentity(ObjectLife& block) const { block.Keep(GetName(), nullptr, nullptr); }

void Object::KeepIdentityIfDestroyed() const {
    if (!life->Alive() && !life->Kept()) KeepIdentity(*life);
}

}  // namespace Engine
