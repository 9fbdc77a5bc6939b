/*
 * Loads each level template from the content folder and checks its length, its lanes and its
 * variety. Load measures the run from player to finish line, has Classify name each top-level
 * child by the components, tags and layers it carries, and groups the pieces that hinder into rows
 * along z. One test judges each level by itself. The other carries records from level to level, so
 * it must go through them in ascending order.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/gameplay/DoorTargetFromAboveBehaviour.h"
#include "game/gameplay/DoorTargetFromSideBehaviour.h"
#include "game/gameplay/FlaskWithStonesBehaviour.h"
#include "game/gameplay/GlassBehaviour.h"
#include "game/gameplay/LogsOnRopesBehaviour.h"
#include "game/gameplay/MovePlayerBehaviour.h"
#include "game/gameplay/ObstaclesDoor180Behaviour.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/gameplay/TreadmillBehaviour.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Templates are numbered from 1 to this, and each number needs its file in the content folder.
constexpr int LEVELS = 30;
// Both limits are inclusive and are compared with distance divided by the player's speed.
constexpr float MIN_SECONDS = 15;
constexpr float MAX_SECONDS = 35;
// Obstacles closer along the track than this stand in one row.
constexpr float ROW_GAP = 8;
// Counts different levels, so several pieces of one kind in a single level count once.
constexpr int MIN_LEVELS_PER_KIND = 4;
// A level brings a row layout (which kinds stand in a row, lane by lane) not seen before at
// least this often.
constexpr int NEW_LAYOUT_WITHIN = 3;

// The values serve as indexes into LANE_X and into the per-lane sets below, so their order must
// match the x positions from left to right.
enum Lane { LEFT, PLAYER, RIGHT };
constexpr std::array<float, 3> LANE_X{-5, 0, 5};

struct Piece {
    std::string Kind;
    // The object's position, except for a lane door, where x is shifted to the lane it shuts.
    Engine::Vector3 At;
    Lane On = PLAYER;
    // Hinders a runner (every kind but the aids: speed-up pads and the bots' shot zones).
    bool Hinders = true;
};

// Compares by layer name, which comes from the project settings, so the project must be loaded
// first.
bool HasLayer(const Engine::SceneObject& object, const char* layer) {
    return object.GetWorld().Project().LayerName(object.Layer()) == layer;
}

// Tests the root before its children, depth first, and stops at the first match.
bool AnyInTree(const Engine::Transform& root, const auto& test) {
    if (test(root.GetSceneObject())) return true;
    return std::any_of(root.Children().begin(), root.Children().end(),
                       [&](const Engine::Transform* child) { return AnyInTree(*child, test); });
}

// What a top-level child of a level is, from what it carries: its behaviours, tags and layers.
std::optional<Piece> Classify(const Engine::SceneObject& object) {
    // The first matching branch wins, so an object that carries several marks gets the earliest
    // name in the chain. Anything without a known mark yields nullopt and takes no part in the
    // layout.
    const Engine::Vector3 at = object.GetTransform().Position();
    Piece piece{.At = at};
    if (object.GetComponentInChildren<DoorTargetFromAboveBehaviour>(true))
        piece.Kind = "lifting gate";
    else if (object.GetComponentInChildren<DoorTargetFromSideBehaviour>(true))
        piece.Kind = "double doors";
    else if (object.GetComponentInChildren<ObstaclesDoor180Behaviour>(true)) {
        // A hinge at x = -2.5 becomes x = 0 and counts for the player's lane; one at x = 2.5
        // becomes x = 5 and counts for the right lane.
        piece.Kind = "lane door";
        // Its hinge stands between two lanes; until it is hit it shuts the one on its right.
        piece.At.x += 2.5f;
    } else if (object.GetComponentInChildren<LogsOnRopesBehaviour>(true))
        piece.Kind = "hanging weights";
    else if (object.GetComponentInChildren<FlaskWithStonesBehaviour>(true))
        piece.Kind = "flask";
    else if (object.GetComponentInChildren<GlassBehaviour>(true))
        piece.Kind = "glass pane";
    else if (object.GetComponentInChildren<TreadmillBehaviour>(true))
        piece.Kind = "treadmill";
    else if (AnyInTree(object.GetTransform(), [](const Engine::SceneObject& o) { return o.CompareTag("BigBall"); }))
        piece.Kind = "swinging ball";
    else if (object.CompareTag("SlowZone"))
        piece.Kind = "slow pad";
    else if (object.CompareTag("FastZone"))
        piece = {.Kind = "fast pad", .At = at, .Hinders = false};
    else if (HasLayer(object, "ShotZone"))
        piece = {.Kind = "shot zone", .At = at, .Hinders = false};
    else if (AnyInTree(object.GetTransform(), [](const Engine::SceneObject& o) { return HasLayer(o, "PushBack"); }))
        piece.Kind = "push sweeper";
    else
        return std::nullopt;
    // Picks the closest lane however far off the piece stands. On a tie the lane further left
    // wins, since min_element returns the first minimum: x = 2.5 goes to the player's lane. An
    // unshifted lane door would therefore land in the wrong lane.
    const auto nearest = std::min_element(LANE_X.begin(), LANE_X.end(), [&](float a, float b) {
        return std::fabs(a - piece.At.x) < std::fabs(b - piece.At.x);
    });
    piece.On = static_cast<Lane>(nearest - LANE_X.begin());
    return piece;
}

// Rows points into Pieces, so Pieces must not grow or be reordered once Rows is filled. A copy of
// the layout would still point into the original's pieces.
struct LevelLayout {
    float Seconds = 0;
    std::vector<Piece> Pieces;
    std::vector<std::vector<const Piece*>> Rows;
};

class LevelTemplatesTest : public ::testing::Test {
protected:
    LevelLayout Load(int level) {
        const Engine::Ref<Engine::SceneObject> root =
            content.LoadTemplate("templates/Level" + std::to_string(level) + ".json");
        LevelLayout layout;
        const Engine::Ref<PlayerBehaviour> player = root->GetComponentInChildren<PlayerBehaviour>(true);
        const Engine::Transform* line = root->GetTransform().Find("Finish/Player Line");
        // A fatal assertion cannot be used in a function that returns a value, so this records the
        // failure and the next line returns an empty layout with zero seconds and no rows.
        EXPECT_TRUE(player && line) << "level " << level << " needs a player and its finish line";
        if (!player || !line) return layout;
        const float speed = player->GetComponent<MovePlayerBehaviour>()->speed;
        // Assumes an unhindered run at full speed: 150 units at speed 6 take 25 seconds.
        layout.Seconds = (line->Position().z - player->GetTransform().Position().z) / speed;
        for (const Engine::Transform* child : root->GetTransform().Children())
            if (const std::optional<Piece> piece = Classify(child->GetSceneObject())) layout.Pieces.push_back(*piece);
        // Pointers are taken only now that Pieces is complete, because a push_back could move its
        // elements and leave them dangling.
        std::vector<const Piece*> hindrances;
        for (const Piece& piece : layout.Pieces)
            if (piece.Hinders) hindrances.push_back(&piece);
        std::sort(hindrances.begin(), hindrances.end(),
                  [](const Piece* a, const Piece* b) { return a->At.z < b->At.z; });
        for (std::size_t i = 0; i < hindrances.size(); ++i) {
            // The gap is measured to the previous piece and not to the start of the row. Pieces at
            // z 10, 17 and 24 form one row although it spans 14; one at z 33 is 9 further on and
            // opens the next. A gap of exactly 8 stays in the row.
            if (i == 0 || hindrances[i]->At.z - hindrances[i - 1]->At.z > ROW_GAP) layout.Rows.emplace_back();
            layout.Rows.back().push_back(hindrances[i]);
        }
        return layout;
    }

    // Must be declared before content, which is constructed with this world.
    Testing::TestWorld test;
    Engine::ContentLibrary content{test.World(), ARCHERY_CONTENT_DIR};
    // Tags and layers are looked up by name in Classify, so the project is loaded before a
    // template is.
    void SetUp() override { content.LoadProject(); }
};

// Describes a row for failure messages, with z cut to a whole number.
std::string RowText(const std::vector<const Piece*>& row) {
    std::string text;
    for (const Piece* piece : row)
        text += piece->Kind + " at z " + std::to_string(static_cast<int>(piece->At.z)) + "; ";
    return text;
}

// Each level lasts long enough to play and not so long it drags; from level 2 it has two rows or
// more, and in every row each lane, the bots' too, holds something in the runner's way, so
// nobody wins by running down an empty lane.
TEST_F(LevelTemplatesTest, EveryLevelHasFullRowsAndAPlayableLength) {
    for (int level = 1; level <= LEVELS; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelLayout layout = Load(level);
        EXPECT_GE(layout.Seconds, MIN_SECONDS);
        EXPECT_LE(layout.Seconds, MAX_SECONDS);
        EXPECT_GE(layout.Rows.size(), level == 1 ? 1u : 2u);
        for (const auto& row : layout.Rows) {
            // A set, so two pieces in the same lane count once and only three different lanes give
            // size 3.
            std::set<Lane> lanes;
            for (const Piece* piece : row) lanes.insert(piece->On);
            EXPECT_EQ(lanes.size(), 3u) << "a row leaves a lane empty: " << RowText(row);
        }
        // The first row stops the player until it shoots, so standing still never wins.
        ASSERT_FALSE(layout.Rows.empty());
        // Only these kinds count as stopping the player, and only in the player's lane. A row
        // whose middle piece is, say, a treadmill fails even though its three lanes are filled.
        const std::set<std::string> stoppers{"lifting gate", "double doors", "lane door", "flask", "glass pane"};
        EXPECT_TRUE(std::any_of(layout.Rows[0].begin(), layout.Rows[0].end(),
                                [&](const Piece* piece) { return piece->On == PLAYER && stoppers.count(piece->Kind); }))
            << "the first row lets the player through: " << RowText(layout.Rows[0]);
    }
}

// Every kind of obstacle comes back in several levels, and new row layouts keep arriving.
TEST_F(LevelTemplatesTest, KindsRecurAndNewCombinationsKeepComing) {
    // Must list exactly the names Classify can give. The two loops at the end check both
    // directions: each name here recurs often enough, and no level holds a name that is absent
    // here.
    const std::set<std::string> kinds{"lifting gate", "double doors", "lane door", "hanging weights",
                                      "flask",        "glass pane",   "treadmill", "swinging ball",
                                      "push sweeper", "slow pad",     "fast pad",  "shot zone"};
    std::map<std::string, std::set<int>> levelsOf;
    std::set<std::string> layoutsSeen;
    // Starting from 0 gives the first levels the same allowance as the later ones.
    int lastNew = 0;
    for (int level = 1; level <= LEVELS; ++level) {
        const LevelLayout layout = Load(level);
        for (const Piece& piece : layout.Pieces) levelsOf[piece.Kind].insert(level);
        bool brought = false;
        for (const auto& row : layout.Rows) {
            // Sets sort the kinds and drop repeats, so neither the order of pieces in a lane nor
            // their number makes a layout new.
            std::array<std::set<std::string>, 3> byLane;
            for (const Piece* piece : row) byLane[piece->On].insert(piece->Kind);
            std::string key;
            for (const auto& lane : byLane)
                for (const std::string& kind : lane) key += kind + ",";
            // The counts show where one lane ends and the next begins. Flask left with glass pane
            // and treadmill in the middle gives "flask,glass pane,treadmill,1|2|0|"; moving the
            // glass pane to the left gives the same names but "2|1|0|".
            for (const auto& lane : byLane) key += std::to_string(lane.size()) + "|";
            // The insert runs for each row, even after one has proved new, so all of the level's
            // layouts are remembered.
            brought |= layoutsSeen.insert(key).second;
        }
        if (brought) lastNew = level;
        // If level 5 brought the last new layout, level 8 still passes with a distance of 3 and
        // level 9 fails.
        EXPECT_LE(level - lastNew, NEW_LAYOUT_WITHIN) << "no new row layout since level " << lastNew;
    }
    // Indexing creates an empty set for a kind no level holds, so a missing kind fails here with a
    // count of 0.
    for (const std::string& kind : kinds)
        EXPECT_GE(levelsOf[kind].size(), static_cast<std::size_t>(MIN_LEVELS_PER_KIND)) << kind;
    for (const auto& [kind, levels] : levelsOf) EXPECT_TRUE(kinds.count(kind)) << "an unlisted kind: " << kind;
}

}  // namespace
