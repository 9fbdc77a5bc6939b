#pragma once

#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UiTesting {

// A panel that writes down its hooks and its four events, in order.
class RecordingPanel : public Engine::Panel {
public:
    RecordingPanel();
    std::vector<std::string> Calls;
    // Hooks seen since the last call.
    std::vector<std::string> TakeCalls();

protected:
    void OnInit() override { Calls.push_back("OnInit"); }
    void OnOpen() override { Calls.push_back("OnOpen"); }
    void OnOpenEnd() override { Calls.push_back("OnOpenEnd"); }
    void OnClose() override { Calls.push_back("OnClose"); }
    void OnCloseEnd() override { Calls.push_back("OnCloseEnd"); }
    void PanelUpdate() override { Calls.push_back("PanelUpdate"); }
};

// A world with a 1080 x 1920 screen under one canvas of the project's reference
// resolution (also 1080 x 1920), so canvas units are pixels.
class UiFixture : public ::testing::Test {
public:
    // A new object under the parent whose rectangle is `rect` of the parent's, from its lower-left corner.
    static Engine::SceneObject& PlacedElement(Engine::World& world, const char* name, Engine::SceneObject& parent,
                                              Engine::Rect rect);

protected:
    UiFixture();

    Engine::World& World() { return test.World(); }
    Engine::UiSystem& Ui() { return Engine::UiSystem::Of(World()); }
    // A child whose rectangle is `rect` in its parent's units, from the parent's lower-left corner.
    Engine::SceneObject& Element(const char* name, Engine::SceneObject& parent, Engine::Rect rect);
    // An element with a component of type T.
    template <class T>
    T& ElementWith(const char* name, Engine::SceneObject& parent, Engine::Rect rect) {
        return *Element(name, parent, rect).AddComponent<T>().Get();
    }
    Engine::Rect ScreenRectOf(const Engine::Component& element);
    // The UI drawn on a fresh list for a screen of the UI's size.
    const Engine::OverlayDrawList& Draw();

    Engine::OverlayDrawList drawn;

    Testing::TestWorld test;
    Engine::SceneObject& canvasObject;
    Engine::Canvas& canvas;
};

}  // namespace UiTesting
