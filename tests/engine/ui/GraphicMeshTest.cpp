/*
 * Checks when a graphic builds its triangles again and how mesh effects on the same object rewrite
 * them. CountingImage counts builds, while the two effects write to a shared log each time they
 * run. Each test changes one thing, draws, and looks at the count, the log or the drawn vertices.
 * Because a draw uses up the pending change, the tests depend on the order of their draws.
 */
#include "MeshProbe.h"
#include "UiFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UiTesting {

namespace {

using Engine::Rect;
using Engine::UiVertex;

// An image that counts how often it builds its triangles.
class CountingImage : public Engine::Image {
public:
    int Builds = 0;

protected:
    // Counts the call and then lets the base class build real triangles, so the drawn mesh can
    // still be measured.
    void PopulateMesh(std::vector<UiVertex>& meshVertices, Engine::Vector2 size,
                      Engine::Vector2 pixelsPerUnit) override {
        ++Builds;
        Image::PopulateMesh(meshVertices, size, pixelsPerUnit);
    }
};

// Moves every vertex along x and writes its name down when it runs.
class ShiftEffect : public Engine::BaseMeshEffect {
public:
    std::vector<std::string>* Log = nullptr;
    std::string Name;
    float Shift() const { return shift; }
    void SetShift(float value) {
        shift = value;
        // Without this the triangles from the last build would stay in use and the new shift would
        // not show until something else forced a rebuild.
        SetGraphicDirty();
    }
    void ModifyMesh(std::vector<UiVertex>& vertices) override {
        if (Log) Log->push_back(Name + " of " + std::to_string(vertices.size()));
        for (UiVertex& v : vertices) v.Position.x += shift;
    }

private:
    float shift = 0.0f;
};

// Doubles the triangles: a copy of the mesh, then the mesh.
class DoublingEffect : public Engine::BaseMeshEffect {
public:
    std::vector<std::string>* Log = nullptr;
    void ModifyMesh(std::vector<UiVertex>& vertices) override {
        if (Log) Log->push_back("double of " + std::to_string(vertices.size()));
        // The count is taken before the loop because the vector grows inside it; comparing with
        // the live size would never end. Pushing back an element of the same vector is well
        // defined, even when it reallocates.
        const std::size_t count = vertices.size();
        for (std::size_t i = 0; i < count; ++i) vertices.push_back(vertices[i]);
    }
};

class GraphicMeshTest : public UiFixture {
protected:
    GraphicMeshTest() : image(ElementWith<CountingImage>("Image", canvasObject, {100, 100, 200, 100})) {}
    int BuildsWhileDrawn() {
        // Resetting first makes the result the builds of this one draw, whatever happened before.
        image.Builds = 0;
        Draw();
        return image.Builds;
    }
    Engine::RectTransform& Placed() { return *image.GetComponent<Engine::RectTransform>().Get(); }

    CountingImage& image;
};

TEST_F(GraphicMeshTest, RebuildsOnlyWhatChangesItsTriangles) {
    EXPECT_EQ(BuildsWhileDrawn(), 1) << "first drawn";
    EXPECT_EQ(BuildsWhileDrawn(), 0) << "a steady frame";

    // These equal the image's current values, so the setters must not mark it as changed.
    image.SetColor(Engine::Color::White());
    image.SetFillAmount(1.0f);
    image.SetType(Engine::Image::Kind::Simple);
    EXPECT_EQ(BuildsWhileDrawn(), 0) << "writing the values it has";

    image.SetColor({0, 1, 0, 1});
    EXPECT_EQ(BuildsWhileDrawn(), 1) << "a new colour";
    EXPECT_EQ(drawn.Vertices()[0].Color, Engine::Color32(0, 255, 0, 255));

    Placed().SetAnchoredPosition({300, 500});
    EXPECT_EQ(BuildsWhileDrawn(), 0) << "moving maps the same triangles elsewhere";
    EXPECT_EQ(MeshProbe::Bounds(drawn.Vertices()), Rect(300, 500, 200, 100));

    Placed().SetSizeDelta({250, 100});
    EXPECT_EQ(BuildsWhileDrawn(), 1) << "a new size";
    image.GetSceneObject().GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(BuildsWhileDrawn(), 1) << "more pixels per unit";
    image.GetSceneObject().GetTransform().SetLocalScale({1, 1, 1});
    // This draw uses up the rebuild caused by restoring the scale. Without it the next check could
    // not tell that rebuild from the one the new screen size causes.
    BuildsWhileDrawn();
    Ui().SetScreenSize({540, 960});
    EXPECT_EQ(BuildsWhileDrawn(), 1) << "a new canvas scale";
    EXPECT_EQ(BuildsWhileDrawn(), 0);
}

TEST_F(GraphicMeshTest, EnabledEffectsRewriteTheTrianglesInComponentOrderInCanvasUnits) {
    std::vector<std::string> log;
    // The order of these two calls matters: doubling is added first, so it sees the 6 vertices of
    // a plain image and the shift sees 12. Swapped, the log would read 6 for both.
    DoublingEffect& doubling = *image.GetSceneObject().AddComponent<DoublingEffect>().Get();
    ShiftEffect& shift = *image.GetSceneObject().AddComponent<ShiftEffect>().Get();
    doubling.Log = shift.Log = &log;
    shift.Name = "shift";
    shift.SetShift(10.0f);

    Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"double of 6", "shift of 12"}));
    EXPECT_EQ(drawn.Vertices().size(), 12u);
    EXPECT_EQ(MeshProbe::Bounds(drawn.Vertices()), Rect(110, 100, 200, 100));

    Ui().SetScreenSize({540, 960});
    // The left edge is (100 + 10) * 0.5 = 55. A shift applied in pixels after scaling would give
    // 60.
    EXPECT_EQ(MeshProbe::Bounds(Draw().Vertices()), Rect(55, 50, 100, 50)) << "the shift is in canvas units";

    log.clear();
    Draw();
    EXPECT_TRUE(log.empty()) << "effects run only when the triangles are rebuilt";

    // The log is still empty from the check above, so it needs no clearing before this draw.
    shift.SetShift(20.0f);
    Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"double of 6", "shift of 12"})) << "a new setting rebuilds";

    log.clear();
    doubling.SetEnabled(false);
    EXPECT_EQ(Draw().Vertices().size(), 6u) << "switching an effect off rebuilds without it";
    EXPECT_EQ(log, (std::vector<std::string>{"shift of 6"}));
    doubling.SetEnabled(true);
    EXPECT_EQ(Draw().Vertices().size(), 12u);
}

}  // namespace

}  // namespace UiTesting
