/*
 * Builds the scene's JSON by joining raw string pieces around the fields of ProgressCanvas.
 * Optional pieces bring their own comma, so the text stays well formed when they are empty. Values
 * go in as given, without escaping.
 */
#include "support/ProgressCanvas.h"

namespace Testing {

namespace {

// Shared by the placed marks and the template, so that copies made at run time have the same
// components as the marks already in the scene.
const char* const MARK_COMPONENTS = R"([{"type": "RectTransform", "sizeDelta": [20, 20]}, {"type": "Image"},
    {"type": "RaceIndicatorBehaviour", "MarkImage": ".", "MarkRect": "."}])";

std::string RaceMark(int index) {
    return R"({"name": "Mark)" + std::to_string(index) + R"(", "components": )" + MARK_COMPONENTS + "}";
}

}  // namespace

std::string ProgressCanvas::RaceMarkTemplate() {
    return std::string(R"({"name": "RaceMark", "active": false, "components": )") + MARK_COMPONENTS + "}";
}

std::string ProgressCanvas::Text() const {
    std::string marks;
    // The separator goes before every mark but the first; with no marks the track gets an empty
    // list of children.
    for (int i = 0; i < PlacedRaceMarks; ++i) marks += (i ? ", " : "") + RaceMark(i);
    // Ends in a comma because the Progress object follows it in the list of children.
    const std::string input = InputPanel ? R"(
    {"name": "Input", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "InputPanel", "StartOpened": true}]},)"
                                         : "";
    // The paths such as Canvas/Progress/Race spell out the object names used in this same text, so
    // renaming an object means changing its paths as well. The extra fields go in just before the
    // closing brace of their component, the extra controls after the closing brace of Race.
    return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + input + R"(
    {"name": "Progress", "components": [
       {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 300]},
       {"type": "LevelProgressPanel", "progressSliderType": ")" +
           SliderType + R"(", "raceProgressSlider": "Canvas/Progress/Race",
        "currentLevelIndicator": "Canvas/Progress/Current", "nextLevelIndicator": "Canvas/Progress/Next")" +
           MorePanelFields + R"(}],
     "children": [
       {"name": "Current", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
       {"name": "Next", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
       {"name": "Race", "components": [
          {"type": "RectTransform"},
          {"type": "RaceProgressSlider", "indicatorTemplate": ")" +
           RACE_MARK_TEMPLATE + R"(",
           "indicatorsParent": "Canvas/Progress/Race/Track", "finishLine": "Canvas/Progress/Race/Finish")" +
           MoreRaceFields + R"(}],
        "children": [
          {"name": "Track", "components": [{"type": "RectTransform", "sizeDelta": [600, 40]}],
           "children": [)" +
           marks + R"(]},
          {"name": "Finish", "active": false}]})" +
           MoreControls + "]}]}";
}

}  // namespace Testing
