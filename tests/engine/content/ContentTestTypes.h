/*
 * Declares the components and the data asset that the content tests load, save and inspect.
 * ContentProbe gathers the field kinds, with Waypoint as a nested record and Pace as a named
 * value, while ContentKnob gives events and references a target and ContentLatch demands such
 * references before it loads. Members that a Reflect method leaves out, such as the counters of
 * loads and turns, never reach a file and show only what the running code did.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/ConfigurationCheck.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ContentTesting {

// Hooks of the test components, in the order they ran ("Awake Door", "OnEnable Door", ...).
std::vector<std::string>& Journal();

// A plain record without a base class: its Reflect method is what lets a visitor walk it, both as
// a single nested object and as a list element.
struct Waypoint {
    Engine::Vector3 Position;
    // A list element that omits the weight in its file ends up with this 1.
    int Weight = 1;
    std::string Label;
    void Reflect(Engine::FieldVisitor& v) {
        v.Field("Position", Position);
        v.Field("Weight", Weight);
        v.Field("Label", Label);
    }
};

enum class Pace { Slow = 0, Fast = 1, Reckless = 7 };

// Can point to another palette and to a scene object, so an asset can itself hold references;
// OnLoaded rejects an empty title.
class ContentPalette : public Engine::DataAsset {
public:
    std::string Title = "untitled";
    std::vector<Engine::Color> Colors;
    Engine::Ref<ContentPalette> Next;
    Engine::Ref<Engine::SceneObject> Prefab;
    int loadedCount = 0;

    void Reflect(Engine::FieldVisitor& v) override {
        v.Field("Title", Title);
        v.Field("Colors", Colors);
        v.Field("Next", Next);
        v.Field("Prefab", Prefab);
    }
    void OnLoaded() override;
};

// One field of every kind the visitor knows, with defaults that differ from zero.
class ContentProbe : public Engine::Behaviour {
public:
    bool Flag = false;
    int Count = 3;
    float Ratio = 0.5f;
    std::string Label = "default";
    Engine::Vector2 Size{1, 2};
    Engine::Vector3 Offset{0, 1, 0};
    Engine::Vector4 Weights{1, 1, 1, 1};
    Engine::Quaternion Turn;
    Engine::Color Tint = Engine::Color::White();
    Engine::Color32 Shade{1, 2, 3, 4};
    // Centre first, then the full size, not half of it.
    Engine::Bounds Area{{0, 0, 0}, {2, 2, 2}};
    Engine::Rect Frame{0, 0, 1, 1};
    Pace Speed = Pace::Slow;
    // Only bit 0 is set, so the default mask selects layer 0.
    std::int32_t Mask = 1;
    int Layer = 0;
    Engine::Ref<Engine::SceneObject> Partner;
    Engine::Ref<ContentProbe> Buddy;
    Engine::Ref<Engine::Transform> Anchor;
    Engine::Ref<ContentPalette> Palette;
    Engine::Ref<Engine::Texture2D> Picture;
    Engine::Ref<Engine::Sprite> Icon;
    // Not empty by default, so a test can tell a list that was replaced from one that was left
    // alone or appended to.
    std::vector<int> Numbers{9};
    std::vector<Waypoint> Route;
    std::vector<std::vector<std::string>> Grid;
    Waypoint Home;
    Engine::BindableEvent<int> OnSignal;

    void Reflect(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    // What Awake saw, to show that fields are read before the creation hook.
    int awakeCount = -1;
};

class ContentKnob : public Engine::Behaviour {
public:
    int Presses = 0;
    int Turned = 0;
    void Press() { ++Presses; }
    void Turn(int amount) { Turned += amount; }
    void Reflect(Engine::FieldVisitor& v) override { v.Field("Presses", Presses); }
};

// Refuses to load without its knob and at least two hinges, and journals its hooks.
class ContentLatch : public Engine::Behaviour {
public:
    Engine::Ref<ContentKnob> Knob;
    std::vector<Engine::Ref<Engine::Transform>> Hinges;
    void Reflect(Engine::FieldVisitor& v) override;
    void CheckConfiguration(Engine::ConfigurationCheck& check) const override;
    void Awake() override;
};

}  // namespace ContentTesting
