#pragma once

#include <string>

namespace Testing {

// Scene text for an object "Canvas" holding the level progress strip along the top of the screen
// ("Canvas/Progress", a LevelProgressPanel): its level texts Current and Next and a race slider
// Race whose Track holds the placed marks Mark0, Mark1, ... and whose Finish line stays hidden.
// New marks are copies of RACE_MARK_TEMPLATE (a hidden mark), which the test writes with
// RaceMarkTemplate(). The canvas starts before objects listed after it, so a level manager
// listed later finds the marks set up.
struct ProgressCanvas {
    static constexpr const char* RACE_MARK_TEMPLATE = "templates/RaceMark.json";

    std::string SliderType = "Race";
    int PlacedRaceMarks = 2;
    // An open InputPanel over the whole screen, under the strip.
    bool InputPanel = false;
    // Added to the fields of the LevelProgressPanel, of the RaceProgressSlider, and to the
    // children of the strip after Race; each starts with a comma.
    std::string MorePanelFields;
    std::string MoreRaceFields;
    std::string MoreControls;

    std::string Text() const;
    static std::string RaceMarkTemplate();
};

}  // namespace Testing
