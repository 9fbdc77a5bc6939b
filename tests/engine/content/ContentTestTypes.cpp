/*
 * Registers the test components and the palette asset, so that content files can name them, and
 * defines their field lists and hooks. A Reflect method serves reading and writing alike: the
 * visitor it is given decides which way the values go. The lifecycle hooks append to one shared
 * journal, which lets a test check the order in which they ran.
 */
#include "ContentTestTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <stdexcept>

ENGINE_REGISTER_TYPE(ContentTesting::ContentPalette);
ENGINE_REGISTER_TYPE(ContentTesting::ContentProbe);
ENGINE_REGISTER_TYPE(ContentTesting::ContentKnob);
ENGINE_REGISTER_TYPE(ContentTesting::ContentLatch);
ENGINE_REGISTER_METHOD(ContentTesting::ContentKnob, Press);
ENGINE_REGISTER_METHOD(ContentTesting::ContentKnob, Turn);

namespace ContentTesting {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void ContentPalette::OnLoaded() {
    // Counted before the check, so a load that is refused for an empty title still raises the
    // counter.
    ++loadedCount;
    if (Title.empty()) throw std::invalid_argument("a palette needs a title");
}

void ContentProbe::Reflect(Engine::FieldVisitor& v) {
    v.Field("Flag", Flag);
    v.Field("Count", Count);
    v.Field("Ratio", Ratio);
    v.Field("Label", Label);
    v.Field("Size", Size);
    v.Field("Offset", Offset);
    v.Field("Weights", Weights);
    v.Field("Turn", Turn);
    v.Field("Tint", Tint);
    v.Field("Shade", Shade);
    v.Field("Area", Area);
    v.Field("Frame", Frame);
    // The values have a gap, so a name is tied to its number and not to its position: "Reckless"
    // is 7, not 2.
    v.Enum("Speed", Speed, {{"Slow", 0}, {"Fast", 1}, {"Reckless", 7}});
    v.LayerMaskField("Mask", Mask);
    v.LayerField("Layer", Layer);
    v.Field("Partner", Partner);
    v.Field("Buddy", Buddy);
    v.Field("Anchor", Anchor);
    v.Field("Palette", Palette);
    v.Field("Picture", Picture);
    v.Field("Icon", Icon);
    v.Field("Numbers", Numbers);
    v.Field("Route", Route);
    v.Field("Grid", Grid);
    v.Field("Home", Home);
    v.Field("OnSignal", OnSignal);
}

void ContentProbe::Awake() {
    // Keeps the count as it stands at this moment: for a file that sets 2, this is 2 if the fields
    // were read first and 3 if the default was still in place.
    awakeCount = Count;
    Journal().push_back("Awake " + GetSceneObject().GetName());
}

void ContentProbe::OnEnable() { Journal().push_back("OnEnable " + GetSceneObject().GetName()); }

void ContentProbe::Start() { Journal().push_back("Start " + GetSceneObject().GetName()); }

void ContentProbe::OnDestroy() { Journal().push_back("OnDestroy " + GetSceneObject().GetName()); }

void ContentLatch::Reflect(Engine::FieldVisitor& v) {
    v.Field("Knob", Knob);
    v.Field("Hinges", Hinges);
}

void ContentLatch::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    check.Require(Knob, "Knob");
    check.RequireEach(Hinges, "Hinges", 2);
}

void ContentLatch::Awake() { Journal().push_back("Awake " + GetSceneObject().GetName()); }

}  // namespace ContentTesting
