#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace Engine {
class FieldVisitor;
}

namespace Varidezeroz::Core {

// Where a piece starts and ends: its pivot and its beginning and ending points. Built
// on a pivot, the points are the pivot's direct children named beginning/start and
// ending/end (trimmed, any case), or the pivot itself. A plain record: it outlives the
// piece it describes, and its points then test as absent.
class DoublePointInterval {
public:
    static constexpr const char* DEFAULT_BEGINNING_POINT_NAME = "Beginning";
    static constexpr const char* DEFAULT_ENDING_POINT_NAME = "Ending";

    Engine::Ref<Engine::Transform> Pivot;
    Engine::Ref<Engine::Transform> Beginning;
    Engine::Ref<Engine::Transform> Ending;

    DoublePointInterval() = default;
    // Searches the pivot's children for the two points.
    explicit DoublePointInterval(Engine::Ref<Engine::Transform> pivot);
    DoublePointInterval(Engine::Ref<Engine::Transform> pivot, Engine::Ref<Engine::Transform> beginning,
                        Engine::Ref<Engine::Transform> ending);

    // Does nothing without a pivot or when both points are already set.
    void Initialize();

    // World-space vectors between the points.
    Engine::Vector3 VectorFromBeginningToPivot() const;
    Engine::Vector3 VectorFromPivotToEnding() const;
    float Distance() const;

    void Reflect(Engine::FieldVisitor& visitor);

private:
    static constexpr const char* BEGINNING_POINT_NAME = "beginning";
    static constexpr const char* BEGINNING_POINT_ALTERNATIVE_NAME = "start";
    static constexpr const char* ENDING_POINT_NAME = "ending";
    static constexpr const char* ENDING_POINT_ALTERNATIVE_NAME = "end";
};

}  // namespace Varidezeroz::Core
