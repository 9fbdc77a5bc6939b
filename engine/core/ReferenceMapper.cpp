/*
 * Walks a component's fields through the visitor calls and swaps each live reference for what the
 * map function returns. Lists and nested records pass this same visitor down, so references inside
 * them reach Reference too. A null result clears the field.
 */
#include "engine/core/ReferenceMapper.h"

#include "engine/core/BindableEventBase.h"
#include "engine/core/Object.h"
#include "engine/core/PersistentCall.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

void ReferenceMapper::Reference(const char* name, ReferenceSlot& slot) {
    Object* target = slot.Get();
    if (!target) return;
    Object* mapped = map(*target);
    // An unchanged target is not written back.
    if (mapped == target) return;
    if (!slot.Set(mapped))
        throw std::logic_error(std::string("the field \"") + (name ? name : "(list element)") + "\" cannot hold '" +
                               (mapped ? mapped->Describe() : std::string("nothing")) + "'");
}

void ReferenceMapper::List(const char*, ListAccess& list) {
    for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
}

void ReferenceMapper::Record(const char*, RecordAccess& record) { record.VisitFields(*this); }

void ReferenceMapper::Bindable(const char*, BindableEventBase& event) {
    // Works on a copy of the calls and stores it only if a target changed, so an untouched event
    // is never rewritten.
    std::vector<PersistentCall> calls = event.PersistentCalls();
    bool changed = false;
    for (PersistentCall& call : calls) {
        Object* target = call.Target.TryGet();
        if (!target) continue;
        Object* mapped = map(*target);
        if (mapped == target) continue;
        call.Target = Ref<Object>(mapped);
        changed = true;
    }
    if (changed) event.SetPersistentCalls(std::move(calls));
}

}  // namespace Engine
