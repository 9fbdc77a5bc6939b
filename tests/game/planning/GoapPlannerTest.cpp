/*
 * Checks the world state's handling of true and false names, and the planner's choice of the
 * cheapest sequence of actions that leads from a start state to a goal. Plan returns the steps as
 * indices into the action list it was given, together with their total cost, or nothing when the
 * goal is out of reach. Names turns those indices back into action names so that plans can be
 * compared as text.
 */
#include "game/planning/GoapPlanner.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using Varidezeroz::Experimental::GoapAction;
using Varidezeroz::Experimental::GoapPlan;
using Varidezeroz::Experimental::GoapPlanner;
using Varidezeroz::Experimental::WorldState;

namespace {

WorldState State(std::initializer_list<std::pair<const std::string, bool>> values) {
    return WorldState(WorldState::Values(values));
}

std::vector<std::string> Names(const GoapPlan& plan, const std::vector<GoapAction>& actions) {
    std::vector<std::string> names;
    // The list must be the one the plan was made from; at() throws on an index outside it.
    for (std::size_t step : plan.Steps) names.push_back(actions.at(step).Name);
    return names;
}

TEST(WorldStateTest, AbsentNamesAreFalseAndCanonicalStatesCompareEqual) {
    const WorldState explicitFalse = State({{"HAS_TOOL", false}, {"HAS_ORE", true}});
    EXPECT_FALSE(explicitFalse.Get("HAS_TOOL"));
    EXPECT_FALSE(explicitFalse.Get("IS_TIRED"));
    // The state never mentions IS_TIRED, yet a demand that it be false is met.
    EXPECT_TRUE(explicitFalse.Satisfies(State({{"IS_TIRED", false}, {"HAS_ORE", true}})));
    EXPECT_FALSE(explicitFalse.Satisfies(State({{"HAS_TOOL", true}})));
    // Equality compares the stored entries, so an explicit false makes two states differ even
    // though they mean the same. Canonical drops the false entries and makes them equal.
    EXPECT_NE(explicitFalse, State({{"HAS_ORE", true}}));
    EXPECT_EQ(explicitFalse.Canonical(), State({{"HAS_ORE", true}}));
    // With overlays the given values: HAS_ORE turns false, IS_TIRED turns true, and Text lists
    // just the names that are true.
    EXPECT_EQ(explicitFalse.With(State({{"HAS_ORE", false}, {"IS_TIRED", true}})).Text(), "IS_TIRED");
    EXPECT_EQ(WorldState().Text(), "nothing");
}

// The miner's actions as the miner scene gives them.
class MinerPlanTest : public ::testing::Test {
protected:
    // Each entry gives the name, the preconditions, the effects and the cost, in that order.
    std::vector<GoapAction> actions{
        {"pick up tool", State({{"HAS_TOOL", false}}), State({{"HAS_TOOL", true}}), 1},
        {"mine ore", State({{"HAS_TOOL", true}, {"HAS_ORE", false}, {"IS_TIRED", false}}),
         State({{"HAS_ORE", true}, {"IS_TIRED", true}}), 2},
        {"deliver ore", State({{"HAS_ORE", true}}), State({{"HAS_ORE", false}, {"ORE_DELIVERED", true}}), 1},
        {"rest", State({{"IS_TIRED", true}}), State({{"IS_TIRED", false}}), 1},
    };
    // Mining leaves the miner tired, so asking for a rested miner forces a rest after the ore is
    // mined.
    WorldState goal = State({{"ORE_DELIVERED", true}, {"IS_TIRED", false}});
};

TEST_F(MinerPlanTest, FromAnEmptyStateTheMinerFetchesTheToolMinesDeliversAndRests) {
    const std::optional<GoapPlan> plan = GoapPlanner::Plan(WorldState(), goal, actions);
    ASSERT_TRUE(plan);
    // Delivering and resting cost the same in either order; the list order decides.
    EXPECT_EQ(Names(*plan, actions), (std::vector<std::string>{"pick up tool", "mine ore", "deliver ore", "rest"}));
    // 1 for the tool, 2 for mining, 1 for delivering and 1 for resting.
    EXPECT_FLOAT_EQ(plan->Cost, 5);
}

TEST_F(MinerPlanTest, WhatTheMinerAlreadyHasIsNotFetchedAgain) {
    struct Case {
        WorldState Start;
        std::vector<std::string> Expected;
    };
    // The last start already meets the goal. That gives an empty plan, which is not the same as no
    // plan.
    const Case cases[] = {
        {State({{"HAS_TOOL", true}}), {"mine ore", "deliver ore", "rest"}},
        {State({{"HAS_TOOL", true}, {"HAS_ORE", true}, {"IS_TIRED", true}}), {"deliver ore", "rest"}},
        {State({{"ORE_DELIVERED", true}, {"IS_TIRED", true}}), {"rest"}},
        {State({{"ORE_DELIVERED", true}}), {}},
    };
    for (const Case& test : cases) {
        const std::optional<GoapPlan> plan = GoapPlanner::Plan(test.Start, goal, actions);
        ASSERT_TRUE(plan) << test.Start.Text();
        EXPECT_EQ(Names(*plan, actions), test.Expected) << test.Start.Text();
    }
}

TEST_F(MinerPlanTest, NoPlanWhenTheGoalCannotBeReached) {
    // A tired miner without a bed can never mine.
    actions.pop_back();
    EXPECT_FALSE(GoapPlanner::Plan(State({{"IS_TIRED", true}}), goal, actions));
    // No action has GOLD among its effects, so even the full list could not reach this goal.
    EXPECT_FALSE(GoapPlanner::Plan(WorldState(), State({{"GOLD", true}}), actions));
}

TEST(GoapPlannerTest, TheCheapestPlanWinsOverTheShortest) {
    const std::vector<GoapAction> actions{
        {"teleport", {}, State({{"THERE", true}}), 10},
        {"walk", {}, State({{"HALFWAY", true}}), 2},
        {"walk on", State({{"HALFWAY", true}}), State({{"THERE", true}}), 2},
    };
    const std::optional<GoapPlan> plan = GoapPlanner::Plan(WorldState(), State({{"THERE", true}}), actions);
    ASSERT_TRUE(plan);
    // Walking costs 2 + 2 = 4 in two steps and beats the single teleport at 10.
    EXPECT_EQ(Names(*plan, actions), (std::vector<std::string>{"walk", "walk on"}));
    EXPECT_FLOAT_EQ(plan->Cost, 4);
}

TEST(GoapPlannerTest, EqualCostsGoToFewerStepsThenToTheEarlierAction) {
    const std::vector<GoapAction> actions{
        {"two small steps", {}, State({{"HALFWAY", true}}), 1},
        {"second small step", State({{"HALFWAY", true}}), State({{"THERE", true}}), 1},
        {"late jump", {}, State({{"THERE", true}}), 2},
        {"early jump", {}, State({{"THERE", true}}), 2},
    };
    const std::optional<GoapPlan> plan = GoapPlanner::Plan(WorldState(), State({{"THERE", true}}), actions);
    ASSERT_TRUE(plan);
    // Three ways cost 2. The small steps need two actions and lose to the jumps, and "late jump"
    // wins because it stands at index 2, ahead of "early jump" at 3; the names play no part.
    EXPECT_EQ(Names(*plan, actions), (std::vector<std::string>{"late jump"}));
}

TEST(GoapPlannerTest, FreeActionsThatLoopDoNotHangTheSearch) {
    // The two actions lead back and forth between UP and not UP at no cost, so a search that did
    // not recognise a state it had already been in would never end.
    const std::vector<GoapAction> actions{
        {"sit", State({{"UP", true}}), State({{"UP", false}}), 0},
        {"stand", State({{"UP", false}}), State({{"UP", true}}), 0},
    };
    EXPECT_FALSE(GoapPlanner::Plan(WorldState(), State({{"FLYING", true}}), actions));
    const std::optional<GoapPlan> plan = GoapPlanner::Plan(WorldState(), State({{"UP", true}}), actions);
    ASSERT_TRUE(plan);
    // The empty start counts UP as false, so standing is possible at once.
    EXPECT_EQ(Names(*plan, actions), (std::vector<std::string>{"stand"}));
}

TEST(GoapPlannerTest, RefusesCostsThatWouldBreakTheSearch) {
    // A negative cost would make a longer plan cheaper, NaN compares false with everything, and
    // infinite totals cannot be told apart. The planner throws even though the goal is a single
    // step away.
    for (const float cost : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        const std::vector<GoapAction> actions{{"odd", {}, State({{"DONE", true}}), cost}};
        EXPECT_THROW(GoapPlanner::Plan(WorldState(), State({{"DONE", true}}), actions), std::invalid_argument) << cost;
    }
}

}  // namespace
