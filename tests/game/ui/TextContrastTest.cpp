#include "engine/content/ContentLibrary.h"
#include "engine/core/Rect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/UiVertex.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/NicerOutline.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelTracker.h"
#include "game/skins/SkinsManager.h"
#include "game/ui/TextPopUp.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::SceneObject;

const SkinTag BACKGROUND{"Background", SkinTag::SkinTagType::Color};
const SkinTag TRACK{"Track", SkinTag::SkinTagType::Color};
const SkinTag OBSTACLE{"Obstacle", SkinTag::SkinTagType::Color};
const SkinTag POST{"Post", SkinTag::SkinTagType::Color};
const SkinTag SKY{"Fog", SkinTag::SkinTagType::Gradient};

// Legibility as the web's accessibility guidelines measure it: the relative luminance of each
// colour in sRGB, and their contrast ratio (L1 + 0.05) / (L2 + 0.05), 1 to 21.
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
float Luminance(const Color& c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
float ContrastRatio(const Color& a, const Color& b) {
    const float x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}
// `over` drawn at `alpha` on an opaque `under`, as the overlay blends it.
Color Over(const Color& under, const Color& over, float alpha) {
    return {under.r + (over.r - under.r) * alpha, under.g + (over.g - under.g) * alpha,
            under.b + (over.b - under.b) * alpha, 1.0f};
}

// Text at least 24 pixels high (18 point) is large and needs 3:1; smaller text 4.5:1.
constexpr float LARGE_TEXT_PIXELS = 24.0f;
constexpr float LARGE_TEXT_CONTRAST = 3.0f;
constexpr float TEXT_CONTRAST = 4.5f;
// An opaque outline this wide is what borders the glyphs: their backdrop.
constexpr float BACKDROP_OUTLINE_PIXELS = 1.5f;

// The archery scene's texts measured against what lies behind them in the default window, in every
// palette and in each state of play, from the colours the UI draws with: the palette's sky, ground
// and obstacles where the scene shows through, the images drawn before a text whose rectangles
// cover it (one that covers a text only in part may as well not be there, so both are measured),
// the text's own outline when it is opaque and wide enough to border its glyphs, and the drop
// shadow of an outline effect.
class TextContrastTest : public ::testing::Test {
protected:
    TextContrastTest() : content(test.World(), ARCHERY_CONTENT_DIR) {
        test.World().Settings().SetInt(LevelTracker::LEVEL_SETTINGS_KEY, 1);
        content.LoadProject();
        content.LoadScene("scenes/archery.json");
        Engine::UiSystem::Of(test.World()).SetScreenSize({540, 960});
        test.Frames(2);
        for (SceneObject* root : test.World().ActiveScene().Roots())
            if (root->GetName() == "Canvas") canvas = root;
    }

    // A path from a root object, e.g. "Canvas/House Ad".
    SceneObject& Object(const std::string& path) {
        const std::size_t slash = path.find('/');
        for (SceneObject* root : test.World().ActiveScene().Roots())
            if (root->GetName() == path.substr(0, slash)) {
                if (slash == std::string::npos) return *root;
                if (Engine::Transform* found = root->GetTransform().Find(path.substr(slash + 1)))
                    return found->GetSceneObject();
            }
        throw std::runtime_error("no object " + path);
    }
    void Click(const std::string& path) {
        Object(path).GetComponent<Engine::Button>()->OnClick.Raise();
        test.Frames(1);
    }

    // Shows the palette at once and lets every interface colour reach it.
    void ShowPalette(const Engine::Ref<Skin>& skin) {
        const Engine::Ref<SkinsManager> skins = SkinsManager::Instance();
        skins->ChangeSkin(skin, 0.0f);
        for (int frame = 0; frame < 600 && skins->IsLerping(); ++frame) test.Frames(1);
        ASSERT_FALSE(skins->IsLerping());
        test.Frames(1);
        sceneColors = {skin->GetColor(BACKGROUND),
                       skin->GetColor(TRACK),
                       skin->GetColor(OBSTACLE),
                       skin->GetColor(POST),
                       skin->GetGradient(SKY)->Evaluate(0.0f),
                       skin->GetGradient(SKY)->Evaluate(1.0f)};
        palette = skin->GetName();
    }

    // Every text the UI draws now, measured as the class says; `when` names the moment.
    void MeasureShownTexts(const std::string& when) {
        moment = when;
        std::vector<Layer> behind;
        Visit(*canvas, behind);
    }

    struct Layer {
        Engine::Rect Area;
        Color Paint;
    };

    // In the UI's drawing order: what is drawn stays behind everything drawn after it.
    void Visit(const SceneObject& object, std::vector<Layer>& behind) {
        // Panels on their way in count as shown: their pop-ups are measured as they appear.
        if (const Engine::Ref<Engine::Panel> panel = object.GetComponent<Engine::Panel>();
            panel && !panel->IsOpenOrOpening())
            return;
        Engine::UiSystem& ui = Engine::UiSystem::Of(test.World());
        for (const auto& component : object.Components()) {
            if (const auto* image = dynamic_cast<const Engine::Image*>(component.get());
                image && image->IsActiveAndEnabled() && image->GetColor().a > 0.0f)
                behind.push_back({*ui.ScreenRect(*image), image->GetColor() * ButtonTint(*image, object)});
            if (auto* text = dynamic_cast<Engine::Text*>(component.get());
                text && text->IsActiveAndEnabled() && !text->GetText().empty())
                Measure(*text, behind);
        }
        for (const Engine::Transform* child : object.GetTransform().Children())
            if (child->GetSceneObject().ActiveSelf()) Visit(child->GetSceneObject(), behind);
    }

    static Color ButtonTint(const Engine::Image& image, const SceneObject& object) {
        if (const Engine::Ref<Engine::Button> button = object.GetComponent<Engine::Button>();
            button && button->TargetGraphic.TryGet() == &image)
            return button->CurrentTint();
        return Color::White();
    }

    // Every backdrop the text may have: each scene colour under each choice of the partly
    // covering layers.
    std::vector<Color> Backdrops(const Engine::Rect& glyphs, const std::vector<Layer>& behind) const {
        std::vector<Color> backdrops = sceneColors;
        for (const Layer& layer : behind) {
            if (!layer.Area.Overlaps(glyphs)) continue;
            const bool covers = layer.Area.XMin() <= glyphs.XMin() && layer.Area.YMin() <= glyphs.YMin() &&
                                layer.Area.XMax() >= glyphs.XMax() && layer.Area.YMax() >= glyphs.YMax();
            const std::size_t count = backdrops.size();
            for (std::size_t i = 0; i < count; ++i) {
                const Color covered = Over(backdrops[i], layer.Paint, layer.Paint.a);
                if (covers)
                    backdrops[i] = covered;
                else
                    backdrops.push_back(covered);
            }
        }
        return backdrops;
    }

    void Measure(Engine::Text& text, const std::vector<Layer>& behind) {
        Engine::UiSystem& ui = Engine::UiSystem::Of(test.World());
        const SceneObject& object = text.GetSceneObject();
        const Engine::UiSpace space = *ui.SpaceOf(object);
        const float pixelsPerUnit = std::fabs(space.Scale.y);
        // The glyphs' own rectangle on the screen, with the same arguments as the UI's draw: the
        // kept triangles, no rebuild. A text's box may be far larger than its words.
        const std::vector<Engine::UiVertex>& mesh =
            text.Mesh(space.Size, {std::fabs(space.Scale.x), std::fabs(space.Scale.y)});
        if (mesh.empty()) return;
        Engine::Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (const Engine::UiVertex& vertex : mesh) {
            const Engine::Vector2 at = space.ToScreen({vertex.Position.x, vertex.Position.y});
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
        const Engine::Rect glyphs = Engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
        const float pixelSize = static_cast<float>(text.BestFitSize()) * pixelsPerUnit;
        const float least = pixelSize >= LARGE_TEXT_PIXELS ? LARGE_TEXT_CONTRAST : TEXT_CONTRAST;
        const Color paint = text.GetColor();
        // A pop-up is measured as it appears; fading out, it is on its way off the screen.
        if (paint.a < 1.0f && object.GetComponent<TextPopUp>()) return;
        const bool borderedByOutline =
            text.OutlineColor().a == 255 && text.OutlineWidth() * pixelsPerUnit >= BACKDROP_OUTLINE_PIXELS;
        const auto effect = object.GetComponent<Varidezeroz::Assistance::NicerOutline>();
        const std::string name = Path(object) + " \"" + text.GetText() + "\"";
        measured.insert(Path(object));
        measuredWords.insert(text.GetText());
        for (Color backdrop : Backdrops(glyphs, behind)) {
            if (effect && effect->IsActiveAndEnabled())
                backdrop = Over(backdrop, effect->effectColor(), effect->effectColor().a);
            if (borderedByOutline) backdrop = Over(backdrop, Color(text.OutlineColor()), paint.a);
            const Color seen = Over(backdrop, paint, paint.a);
            const float ratio = ContrastRatio(seen, backdrop);
            if (ratio < least) {
                std::ostringstream failure;
                failure << palette << ", " << moment << ": " << name << " at " << pixelSize << " px in "
                        << seen.ToString() << " on " << backdrop.ToString() << ": " << ratio << ":1, needs " << least
                        << ":1";
                failures.insert(failure.str());
            }
        }
    }

    std::string Path(const SceneObject& object) const {
        std::string path = object.GetName();
        for (const Engine::Transform* parent = object.GetTransform().Parent();
             parent && &parent->GetSceneObject() != canvas; parent = parent->Parent())
            path = parent->GetSceneObject().GetName() + "/" + path;
        return path;
    }

    Testing::TestWorld test;
    Engine::ContentLibrary content;
    SceneObject* canvas = nullptr;
    std::vector<Color> sceneColors;
    std::string palette, moment;
    std::set<std::string> failures;
    std::set<std::string> measured;
    std::set<std::string> measuredWords;
};

TEST_F(TextContrastTest, EveryTextStandsOutFromWhatIsBehindItInEveryPaletteAndEveryStateOfPlay) {
    const std::vector<Engine::Ref<Skin>> palettes = SkinsManager::Instance()->Skins();
    ASSERT_GE(palettes.size(), 5u);
    LevelManager& levels = *LevelManager::Instance().Get();
    Engine::Panel& houseAd = *Object("Canvas/House Ad").GetComponent<Engine::Panel>().Get();
    for (const Engine::Ref<Skin>& skin : palettes) {
        ShowPalette(skin);
        MeasureShownTexts("the start panel");
        Click("Canvas/Start/Tap To Play");
        MeasureShownTexts("the tap");
        test.Frames(90);
        MeasureShownTexts("the run");
        levels.LoseLevel();
        test.Frames(1);
        MeasureShownTexts("the loss");
        test.Frames(30);
        Click("Canvas/Lose/Retry");
        test.Frames(30);
        Click("Canvas/Start/Tap To Play");
        test.Frames(30);
        levels.WinLevel();
        test.Frames(1);
        MeasureShownTexts("the win");
        test.Frames(30);
        Click("Canvas/Win/Continue");
        test.Frames(30);
        houseAd.Open();
        test.Frames(30);
        MeasureShownTexts("the house ad");
        houseAd.Close();
        test.Frames(30);
    }
    std::ostringstream all;
    for (const std::string& failure : failures) all << "\n  " << failure;
    EXPECT_TRUE(failures.empty()) << failures.size() << " texts too faint:" << all.str();

    // The walk reached the texts of every panel, the pop-ups and the switches.
    for (const char* path : {"Start/Title",
                             "Start/Best",
                             "Start/Tap To Play/Label",
                             "Start/Music Toggle/Label",
                             "Start/Sound Toggle/Label",
                             "Progress/Current",
                             "Progress/Next",
                             "Score/Value",
                             "Score/Best",
                             "Win/Level",
                             "Win/Title",
                             "Win/Score",
                             "Win/Best",
                             "Win/Continue/Label",
                             "Lose/Level",
                             "Lose/Title",
                             "Lose/Complete/Text",
                             "Lose/Score",
                             "Lose/Best",
                             "Lose/Retry/Label",
                             "House Ad/Title",
                             "House Ad/Line",
                             "House Ad/Offer",
                             "House Ad/Countdown"})
        EXPECT_TRUE(measured.contains(path)) << path << " was never shown";
    for (const char* popUp : {"Go!", "Great run!", "So close!"})
        EXPECT_TRUE(measuredWords.contains(popUp)) << "the pop-up " << popUp << " was never shown";
}

// Fading, a pop-up's glyphs and outline thin out together into a ghost of neither colour: it
// fades only at the end of its life and reads at full strength before.
TEST_F(TextContrastTest, APopUpFadesOnlyInTheLastThirdOfTheTimeItIsSeen) {
    Click("Canvas/Start/Tap To Play");
    int opaque = 0, fading = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const Engine::Transform* popUp = Object("Canvas/Pop Ups").GetTransform().Find("Pop Up");
        if (!popUp) break;
        const float alpha = popUp->GetSceneObject().GetComponent<Engine::Text>()->GetColor().a;
        if (alpha >= 1.0f)
            ++opaque;
        else if (alpha > 0.0f)
            ++fading;
        test.Frames(1);
    }
    ASSERT_GT(opaque + fading, 30) << "\"Go!\" was shown";
    EXPECT_LE(fading * 3, opaque + fading) << opaque << " frames opaque, " << fading << " fading";
}

}  // namespace
