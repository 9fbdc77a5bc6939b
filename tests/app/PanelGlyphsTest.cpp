#include "InProcessGame.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/IOverlaySource.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/WinPanel.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

class PanelGlyphsTest : public InProcessGame {};

// A panel's texts have their glyphs baked as the panel is made, the digits of those that show a
// number too: the win panel, opened for the first time after the level's start panel was drawn,
// bakes none while it opens and shows its level, score and best score.
TEST_F(PanelGlyphsTest, TheWinPanelOpenedForTheFirstTimeBakesNoGlyph) {
    Start(AutoplayMode::Play, 1);
    Engine::World& world = session->World();
    Engine::UiSystem& ui = Engine::UiSystem::Of(world);
    WinPanel& win = *ui.Panels().Get<WinPanel>().Get();
    // The pop-up its opening sets off is another text, punched through sizes as it flies: shrunk to
    // nothing, it is not drawn.
    Engine::Transform* popUps = win.GetTransform().Parent()->Find("Pop Ups");
    ASSERT_NE(popUps, nullptr);
    popUps->SetLocalScale(Engine::Vector3::Zero());
    Engine::OverlayDrawList overlay;
    const auto draw = [&] {
        overlay.Clear();
        ui.Overlay().FillOverlay(overlay, ui.ScreenSize());
    };
    draw();
    ASSERT_NE(ui.LoadedFont(), nullptr);
    const std::size_t baked = ui.LoadedFont()->GlyphCount();
    ASSERT_GT(baked, 0u);

    win.Open();
    for (int frame = 0; frame < 30; ++frame) {
        world.Step(GameSession::FRAME_TIME);
        draw();
    }
    ASSERT_EQ(win.State(), Engine::PanelState::Opened);
    EXPECT_EQ(win.LevelText->GetText(), "Level 1");
    EXPECT_NE(win.LevelText->MainTexture(), nullptr) << "the panel's texts were laid out";
    EXPECT_EQ(ui.LoadedFont()->GlyphCount(), baked);
}

}  // namespace
