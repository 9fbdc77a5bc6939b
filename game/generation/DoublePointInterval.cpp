/*
 * Finds the start and end points of a piece among its pivot's children and derives the vectors
 * used to line pieces up. The pivot constructor runs the search, while the three-point constructor
 * stores its arguments unchecked. The vector methods dereference the points, so these must be
 * present by then.
 */
#include "game/generation/DoublePointInterval.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace Varidezeroz::Core {

namespace {
std::string TrimmedLowerCase(const std::string& text) {
    // Takes unsigned char because std::isspace is undefined for negative char values other than
    // EOF.
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    // The backward search stops at first, so a blank name gives an empty string, and " Start "
    // becomes "start".
    auto last = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(first), isSpace).base();
    std::string result(first, last);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}
}  // namespace

DoublePointInterval::DoublePointInterval(Engine::Ref<Engine::Transform> pivot) : Pivot(std::move(pivot)) {
    Initialize();
}

DoublePointInterval::DoublePointInterval(Engine::Ref<Engine::Transform> pivot, Engine::Ref<Engine::Transform> beginning,
                                         Engine::Ref<Engine::Transform> ending)
    : Pivot(std::move(pivot)), Beginning(std::move(beginning)), Ending(std::move(ending)) {}

void DoublePointInterval::Initialize() {
    if (!Pivot || (Beginning && Ending)) return;
    // A later match overrides an earlier one, also a point that was set before.
    for (Engine::Transform* child : Pivot->Children()) {
        const std::string name = TrimmedLowerCase(child->GetSceneObject().GetName());
        if (name == BEGINNING_POINT_NAME || name == BEGINNING_POINT_ALTERNATIVE_NAME)
            Beginning = Engine::Ref<Engine::Transform>(child);
        else if (name == ENDING_POINT_NAME || name == ENDING_POINT_ALTERNATIVE_NAME)
            Ending = Engine::Ref<Engine::Transform>(child);
    }
    // A missing point falls back to the pivot; if both are missing, the piece has length zero.
    if (!Beginning) Beginning = Pivot;
    if (!Ending) Ending = Pivot;
}

Engine::Vector3 DoublePointInterval::VectorFromBeginningToPivot() const {
    // Added to a target position, this gives the pivot position that puts the beginning on the
    // target: with the beginning at x = 2 and the pivot at 5 it is 3, so a target of 10 puts the
    // pivot at 13.
    return Pivot->Position() - Beginning->Position();
}

Engine::Vector3 DoublePointInterval::VectorFromPivotToEnding() const { return Ending->Position() - Pivot->Position(); }

float DoublePointInterval::Distance() const { return (Ending->Position() - Beginning->Position()).Magnitude(); }

void DoublePointInterval::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("Pivot", Pivot);
    visitor.Field("Beginning", Beginning);
    visitor.Field("Ending", Ending);
}

}  // namespace Varidezeroz::Core
