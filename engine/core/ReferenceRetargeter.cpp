/*
 * Replaces references to one object with another by comparing addresses, descending through lists
 * and records with the same visitor. Destroyed or unset references read as null and so never
 * match.
 */
#include "engine/core/ReferenceRetargeter.h"

#include "engine/core/BindableEventBase.h"
#include "engine/core/Object.h"
#include "engine/core/PersistentCall.h"

#include <stdexcept>
#include <vector>

namespace Engine {

void ReferenceRetargeter::Reference(const char* name, ReferenceSlot& slot) {
    if (slot.Get() != &from) return;
    // Set refuses a target whose type does not fit the field, which ends the walk with an
    // exception; fields visited earlier keep their new target.
    if (!slot.Set(&to))
        throw std::logic_error(std::string("the field \"") + (name ? name : "(list element)") + "\" cannot hold '" +
                               to.Describe() + "'");
}

void ReferenceRetargeter::List(const char*, ListAccess& list) {
    for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
}

void ReferenceRetargeter::Record(const char*, RecordAccess& record) { record.VisitFields(*this); }

void ReferenceRetargeter::Bindable(const char*, BindableEventBase& event) {
    std::vector<PersistentCall> calls = event.PersistentCalls();
    bool changed = false;
    for (PersistentCall& call : calls) {
        // Only the target is replaced; the rest of the call stays as it was.
        if (call.Target.TryGet() != &from) continue;
        call.Target = Ref<Object>(&to);
        changed = true;
    }
    if (changed) event.SetPersistentCalls(std::move(calls));
}

}  // namespace Engine
