#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/UiVertex.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Texture2D;

// A UI element drawn in its rectangle with a colour: images and texts.
//
// A graphic keeps its triangles (a triangle list in its own canvas units, origin at its
// rectangle's lower-left corner) and rebuilds them only when marked dirty or when its size
// or its pixels per unit change; the mesh effects on its object then rewrite them in
// component order. The UI maps the triangles to screen pixels as it draws, so a moving
// element costs no rebuild.
class Graphic : public Behaviour {
public:
    Color GetColor() const { return color; }
    // Marks the graphic dirty when the colour changes.
    void SetColor(Color value) { SetDirtyIfChanged(color, value); }

    // Rebuild the triangles before they are next drawn; also tells layout that the
    // content may have changed.
    void SetVerticesDirty();
    // Counts the changes of content, for layout components that follow it.
    std::uint64_t ContentRevision() const { return contentRevision; }

    // The triangles for a rectangle of `size` canvas units drawn at `pixelsPerUnit` screen
    // pixels per unit (both axes, positive), rebuilt first when they are out of date.
    const std::vector<UiVertex>& Mesh(Vector2 size, Vector2 pixelsPerUnit);
    // The texture the triangles sample; none for plain vertex colours.
    virtual const Texture2D* MainTexture() const { return nullptr; }
    // The texture holds coverage in alpha only (a font atlas).
    virtual bool MainTextureIsAlphaOnly() const { return false; }
    // Drawn moved by less than half a pixel so that its rectangle's corner lies on a whole
    // screen pixel (while nothing scales it), as glyphs baked at whole pixels stay sharp.
    virtual bool SnapsToPixels() const { return false; }

    // The size the content asks for, in canvas units; 0 when it asks nothing. The preferred
    // height may depend on the width the rectangle has.
    virtual float PreferredWidth() const { return 0.0f; }
    virtual float PreferredHeight() const { return 0.0f; }

    void Reflect(FieldVisitor& v) override;

protected:
    Graphic() = default;

    // Fills the (empty) list with this graphic's triangles for a rectangle of `size` canvas
    // units; by default the rectangle in the colour.
    virtual void PopulateMesh(std::vector<UiVertex>& vertices, Vector2 size, Vector2 pixelsPerUnit);
    // Whether the kept triangles went out of date by themselves (a font atlas that moved).
    virtual bool MeshOutdated() const { return false; }

    // Appends two triangles covering [min, max] in the colour, with texture coordinates
    // [uvMin, uvMax] at the corners.
    void AddQuad(std::vector<UiVertex>& vertices, Vector2 min, Vector2 max, Vector2 uvMin = {0.0f, 0.0f},
                 Vector2 uvMax = {1.0f, 1.0f}) const;
    // Appends a rounded box (see UiVertex::Shape) centred at `centre`, turned `degrees`
    // counter-clockwise about it: its half size, its corner radius (at most the smaller half
    // size) and its edge. The quad reaches `margin` canvas units past the box (and the blur), room
    // for the anti-aliased edge: about a screen pixel.
    static void AddRoundedBox(std::vector<UiVertex>& vertices, Vector2 centre, Vector2 halfSize, float radius,
                              float edge, Color32 color, float margin, float degrees = 0.0f);
    // The part [localMin, localMax] of a shape (UiVertex::Shape) in its own frame, centred at
    // `centre` and turned `degrees`: the shape is cut off where the quad ends.
    static void AddShapeQuad(std::vector<UiVertex>& vertices, Vector2 centre, Vector4 shape, Vector2 localMin,
                             Vector2 localMax, Color32 color, float degrees = 0.0f);

    // Stores the value and marks the graphic dirty when it differs from the field.
    template <class T>
    void SetDirtyIfChanged(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetVerticesDirty();
    }

private:
    void RunMeshEffects();

    Color color = Color::White();
    std::vector<UiVertex> vertices;
    Vector2 builtSize;
    Vector2 builtPixelsPerUnit;
    bool verticesDirty = true;
    std::uint64_t contentRevision = 0;
};

}  // namespace Engine
