#pragma once

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/generation/SpecialPiece.h"

#include <map>
#include <vector>

namespace Varidezeroz::Core {

// The choice shared by the default provider's and the level provider's selectors.
// Position by position it picks, among the special pieces that apply there or else
// the ordinary templates, one of those used longest ago, and records it in `map`
// (position -> template, 1..n without gaps) and `occurrency` (template identity ->
// last position). The two selectors differ only in the Rule.
class DistanceBasedChoice {
public:
    enum class Rule {
        // Equal distances keep list order; when all were used, one of the least recently
        // used half rounded up, else one of the never-used ones at random.
        Pieces,
        // Equal distances by list position, largest first; when all were used, one of the
        // least recently used half rounded down, else the never-used one first in the list.
        Levels,
    };

    struct Candidates {
        const std::vector<Engine::Ref<Engine::SceneObject>>& Ordinary;
        const char* OrdinaryField;
        const std::vector<SpecialPiece>& Special;
        const char* SpecialField;
    };

    // Fills `map` from its size + 1 up to `position`, drawing from `random` (the
    // caller's private sequence), and returns the template of `position`. Throws
    // std::out_of_range when a position has no candidates; positions before it stay
    // recorded. `owner` names the provider in errors.
    static Engine::Ref<Engine::SceneObject> FillUpTo(int position, const Candidates& candidates,
                                                     std::map<int, int>& occurrency,
                                                     std::map<int, Engine::Ref<Engine::SceneObject>>& map,
                                                     Engine::Random& random, Rule rule, const Engine::Object& owner);
};

}  // namespace Varidezeroz::Core
