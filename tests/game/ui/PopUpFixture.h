#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PopUpManager.h"
#include "game/ui/TextPopUp.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace GameUiTesting {

// A 1080 x 1920 screen with, loaded from content, the pop-up manager (its container fills the
// canvas), a camera at the origin looking along +Z named by the camera manager, and the pop-up
// template "templates/PopUp.json" whose settings asset takes the fields the test writes.
// Frames are a tenth of a second.
class PopUpFixture : public ::testing::Test {
protected:
    static constexpr float STEP = 0.1f;

    PopUpFixture();
    void TearDown() override;

    // settingsFields: extra JSON members of the settings asset, e.g. R"("applyFade": false)".
    void Load(const std::string& settingsFields = "");
    const TextPopUp& Template();
    PopUpManager& Manager() const { return *PopUpManager::Instance().Get(); }
    // Shows one pop-up and returns it; it is the container's only child.
    TextPopUp& Show(PopUpSpace space, Engine::Vector3 position, const std::string& text = "Nice shot!");
    void Seconds(float seconds) { test.Frames(static_cast<int>(seconds / STEP + 0.5f), STEP); }
    // The pop-up's centre on the screen, in pixels.
    Engine::Vector2 ScreenCentre(const TextPopUp& popUp);
    int PopUpsAlive() const;

    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary library;
};

}  // namespace GameUiTesting
