/*
 * Extends a recorded sequence of templates one position at a time. For each position AddCandidates
 * gathers the eligible templates with their distance since last use, Pick sorts them by that
 * distance and returns an index, and FillUpTo records the result. Each choice changes the
 * distances seen by the next, so positions have to be filled in ascending order.
 */
#include "game/generation/DistanceBasedChoice.h"

#include "engine/core/MissingReferenceError.h"
#include "game/generation/PieceWithDistance.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Varidezeroz::Core {

namespace {

// `member` names the template inside a list element ("" when the element is the template).
const Engine::Ref<Engine::SceneObject>& Checked(const Engine::Ref<Engine::SceneObject>& candidate,
                                                const Engine::Object& owner, const char* field, std::size_t index,
                                                const char* member) {
    if (!candidate)
        throw Engine::MissingReferenceError("'" + owner.Describe() + "': " + field + "[" + std::to_string(index) + "]" +
                                            member + (candidate.IsSet() ? " has been destroyed" : " is not set"));
    return candidate;
}

void AddCandidates(int position, const DistanceBasedChoice::Candidates& candidates,
                   const std::map<int, int>& occurrency, const Engine::Object& owner,
                   std::vector<PieceWithDistance>& entries) {
    auto add = [&](const Engine::Ref<Engine::SceneObject>& candidate) {
        // Distance 0 stands for never used. A used template has at least 1, since its last
        // position lies before this one: last at 3 and now at 7 gives 4. The same template listed
        // twice shares one entry, so both get the same distance.
        const auto last = occurrency.find(candidate->InstanceId());
        const int distance = last == occurrency.end() ? 0 : position - last->second;
        entries.push_back({candidate, static_cast<int>(entries.size()), distance});
    };
    for (std::size_t i = 0; i < candidates.Special.size(); ++i)
        if (candidates.Special[i].AppliesTo(position))
            add(Checked(candidates.Special[i].Template, owner, candidates.SpecialField, i, ".Template"));
    // Special pieces that apply displace the ordinary ones entirely; the two lists are never mixed
    // for one position.
    if (!entries.empty()) return;
    for (std::size_t i = 0; i < candidates.Ordinary.size(); ++i)
        add(Checked(candidates.Ordinary[i], owner, candidates.OrdinaryField, i, ""));
}

std::size_t Pick(std::vector<PieceWithDistance>& entries, Engine::Random& random, DistanceBasedChoice::Rule rule) {
    const int n = static_cast<int>(entries.size());
    if (rule == DistanceBasedChoice::Rule::Pieces) {
        // Stable, so that templates with equal distance stay in list order and the same seed leads
        // to the same choice.
        std::stable_sort(entries.begin(), entries.end(), [](const PieceWithDistance& a, const PieceWithDistance& b) {
            return a.Distance > b.Distance;
        });
        // With the largest distance first, a nonzero last entry means all were used. Five entries
        // give (5 + 1) / 2 = 3, so the pick is among indices 0 to 2.
        if (entries.back().Distance != 0) return static_cast<std::size_t>(random.Range(0, (n + 1) / 2));
        const auto firstNew =
            std::find_if(entries.begin(), entries.end(), [](const PieceWithDistance& e) { return e.Distance == 0; });
        // The never-used entries form the tail of the sorted list, and the draw covers just that
        // tail.
        return static_cast<std::size_t>(random.Range(static_cast<int>(firstNew - entries.begin()), n));
    }
    std::sort(entries.begin(), entries.end(), [](const PieceWithDistance& a, const PieceWithDistance& b) {
        return a.Distance != b.Distance ? a.Distance > b.Distance : a.Index > b.Index;
    });
    // Five entries give indices 0 to 1. A single entry gives 1 / 2 = 0, an empty range, so it is
    // taken without a draw.
    if (entries.back().Distance != 0) return n / 2 == 0 ? 0 : static_cast<std::size_t>(random.Range(0, n / 2));
    // Ties are sorted by falling index, which puts the never-used entry with the lowest index
    // last.
    return static_cast<std::size_t>(n - 1);
}

}  // namespace

Engine::Ref<Engine::SceneObject> DistanceBasedChoice::FillUpTo(int position, const Candidates& candidates,
                                                               std::map<int, int>& occurrency,
                                                               std::map<int, Engine::Ref<Engine::SceneObject>>& map,
                                                               Engine::Random& random, Rule rule,
                                                               const Engine::Object& owner) {
    std::vector<PieceWithDistance> entries;
    // The map has no gaps, so its size is the last filled position: with 4 recorded and position 6
    // requested, only 5 and 6 are chosen.
    for (int at = static_cast<int>(map.size()) + 1; at <= position; ++at) {
        entries.clear();
        AddCandidates(at, candidates, occurrency, owner, entries);
        if (entries.empty())
            throw std::out_of_range("'" + owner.Describe() + "': nothing to choose for position " + std::to_string(at) +
                                    ": no entry of " + candidates.SpecialField + " applies and " +
                                    candidates.OrdinaryField + " is empty");
        // Refers into entries, so it must be stored before the next round clears them.
        const Engine::Ref<Engine::SceneObject>& chosen = entries[Pick(entries, random, rule)].Template;
        occurrency[chosen->InstanceId()] = at;
        map[at] = chosen;
    }
    // A position below 1 is never filled and yields an empty reference.
    const auto found = map.find(position);
    return found == map.end() ? Engine::Ref<Engine::SceneObject>() : found->second;
}

}  // namespace Varidezeroz::Core
