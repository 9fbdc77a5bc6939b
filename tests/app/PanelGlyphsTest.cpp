#include "InProcessGame.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/IOverlaySource.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/TextPopUp.h"
#include "game/ui/WinPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Level 1 with its win panel, drawn to an overlay as a frame would.
class PanelGlyphsTest : public InProcessGame {
protected:
    void StartLevelOne() {
        Start(AutoplayMode::Play, 1);
        ui = &Engine::UiSystem::Of(session->World());
        win = ui->Panels().Get<WinPanel>().Get();
        popUps = win->GetTransform().Parent()->Find("Pop Ups");
        ASSERT_NE(popUps, nullptr);
    }
    void Draw() {
        overlay.Clear();
        ui->Overlay().FillOverlay(overlay, ui->ScreenSize());
    }
    void StepAndDraw() {
        session->World().Step(GameSession::FRAME_TIME);
        Draw();
    }

    Engine::UiSystem* ui = nullptr;
    WinPanel* win = nullptr;
    Engine::Transform* popUps = nullptr;
    Engine::OverlayDrawList overlay;
};

// A panel's texts have their glyphs baked as the panel is made, the digits of those that show a
// number too: the win panel, opened for the first time after the level's start panel was drawn,
// bakes none while it opens and shows its level, score and best score.
TEST_F(PanelGlyphsTest, TheWinPanelOpenedForTheFirstTimeBakesNoGlyph) {
    StartLevelOne();
    // The pop-up its opening sets off is another text, punched through sizes as it flies: shrunk to
    // nothing, it is not drawn.
    popUps->SetLocalScale(Engine::Vector3::Zero());
    Draw();
    ASSERT_NE(ui->LoadedFont(), nullptr);
    const std::size_t baked = ui->LoadedFont()->GlyphCount();
    ASSERT_GT(baked, 0u);

    win->Open();
    for (int frame = 0; frame < 30; ++frame) {
        StepAndDraw();
    }
    ASSERT_EQ(win->State(), Engine::PanelState::Opened);
    EXPECT_EQ(win->LevelText->GetText(), "Level 1");
    EXPECT_NE(win->LevelText->MainTexture(), nullptr) << "the panel's texts were laid out";
    EXPECT_EQ(ui->LoadedFont()->GlyphCount(), baked);
}

// The pop-up the win panel sets off is punched through scales as it flies: its glyphs are baked
// in its first frames, not again at each new scale, and the atlas stops being uploaded (the coin
// counter pulsing as the panel's coins land, a number, bakes its digits at once at a new size).
TEST_F(PanelGlyphsTest, APopUpUnderAnAnimatedScaleStopsBakingAfterItsFirstFrames) {
    StartLevelOne();
    const auto shownPopUpScale = [&]() -> float {
        for (const Engine::Transform* child : popUps->Children())
            if (child->GetSceneObject().ActiveSelf() && child->GetSceneObject().GetComponent<TextPopUp>())
                return child->LocalScale().y;
        return 0.0f;
    };
    Draw();
    win->Open();
    constexpr int SETTLING_FRAMES = 3;
    for (int frame = 0; frame < SETTLING_FRAMES; ++frame) {
        StepAndDraw();
    }
    const Engine::Font& font = *ui->LoadedFont();
    // Frames in which a glyph was baked or the atlas uploaded: a new size baking its glyphs at once
    // is one, a text baking at every frame's scale one each frame.
    int bakingFrames = 0;
    int scaledFrames = 0;
    std::size_t glyphs = font.GlyphCount();
    std::uint64_t generation = font.AtlasGeneration();
    std::uint64_t revision = font.Atlas().Revision();
    for (int frame = 0; frame < 90; ++frame) {
        StepAndDraw();
        const float scale = shownPopUpScale();
        if (scale > 0.0f && std::fabs(scale - 1.0f) > 0.01f) ++scaledFrames;
        if (font.GlyphCount() != glyphs || font.AtlasGeneration() != generation || font.Atlas().Revision() != revision)
            ++bakingFrames;
        glyphs = font.GlyphCount();
        generation = font.AtlasGeneration();
        revision = font.Atlas().Revision();
    }
    ASSERT_GT(scaledFrames, 10) << "a pop-up was shown under an animated scale";
    // The pop-up bakes nothing after its first frames; the counter's first pulse past the scale
    // step bakes its digits at the stepped size, once.
    EXPECT_LE(bakingFrames, 2);
}

}  // namespace
