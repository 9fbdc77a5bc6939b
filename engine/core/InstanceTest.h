#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeId.h"

#include <vector>

namespace Engine {

// Whether an object is a T, told by its type id: an object of exactly T costs one
// comparison; for other types the first object of each is asked with a dynamic_cast
// and the answer is kept for its type id.
template <class T>
class InstanceTest {
public:
    static bool Of(const Object& object) {
        const TypeId id = object.GetTypeId();
        if (id == StaticTypeId<T>::Get()) return true;
        std::vector<Answer>& known = Known();
        if (id >= known.size()) known.resize(id + 1, Answer::Unknown);
        Answer& answer = known[id];
        if (answer == Answer::Unknown) answer = dynamic_cast<const T*>(&object) ? Answer::Yes : Answer::No;
        return answer == Answer::Yes;
    }

private:
    enum class Answer : unsigned char { Unknown, Yes, No };
    // Never freed: objects may still be tested while static destructors run.
    static std::vector<Answer>& Known() {
        static auto* known = new std::vector<Answer>();
        return *known;
    }
};

}  // namespace Engine
