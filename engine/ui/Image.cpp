/*
 * Turns a sprite or a plain colour into triangles, whole or cut down to a fill amount.
 * PopulateMesh picks the path: a textured quad, a rounded box with shadow and border when there is
 * no sprite, or a fan of triangles for a radial fill. Linear fills trim the rectangle and the
 * texture coordinates by the same fraction, so the picture is cropped and not squeezed. Setters
 * compare before marking the mesh dirty, and the triangles follow when the mesh is next asked for.
 */
#include "engine/ui/Image.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

// Start directions of the radial fill by origin, in degrees counter-clockwise from the right.
constexpr std::array<float, 4> RADIAL_ORIGIN_ANGLES{270.0f, 0.0f, 90.0f, 180.0f};
// The corners of the rectangle seen from its centre, in the same angles: the fill sweeps
// the rectangle as if it were square.
constexpr std::array<float, 4> CORNER_ANGLES{45.0f, 135.0f, 225.0f, 315.0f};

// Where the ray from the centre at `degrees` leaves the square [-1, 1]^2.
Vector2 SquareBoundary(float degrees) {
    const float radians = degrees * Mathf::DEG2RAD;
    const Vector2 direction{std::cos(radians), std::sin(radians)};
    // Dividing by the larger component puts that one at 1 or -1: 45 degrees gives (1, 1), and 30
    // degrees gives about (1, 0.58).
    return direction / Mathf::Max(std::fabs(direction.x), std::fabs(direction.y));
}

// (0, 360]: how far `degrees` lies from `start` along the sweep.
float SweepOffset(float start, float degrees, float sweepSign) {
    // Adding two turns keeps the argument of fmod positive, as fmod keeps the sign of its input.
    // From 90 clockwise, the corner at 135 gives -45 + 720 = 675, which leaves 315.
    const float offset = std::fmod((degrees - start) * sweepSign + 720.0f, 360.0f);
    return offset == 0.0f ? 360.0f : offset;
}

}  // namespace

void Image::SetSprite(Ref<Engine::Sprite> value) {
    if (value == sprite) return;
    sprite = std::move(value);
    SetVerticesDirty();
}

// Clamping comes before the comparison, so setting 1.5 on a full image changes nothing and causes
// no rebuild.
void Image::SetFillAmount(float value) { SetDirtyIfChanged(fillAmount, Mathf::Clamp01(value)); }

const Texture2D* Image::MainTexture() const {
    const Engine::Sprite* shown = sprite.TryGet();
    return shown ? shown->Texture().TryGet() : nullptr;
}

float Image::PreferredWidth() const {
    const Engine::Sprite* shown = sprite.TryGet();
    // A sprite 64 pixels wide at 50 pixels per unit asks for 64 * 100 / 50 = 128 canvas units.
    return shown ? shown->TextureRect().width * REFERENCE_PIXELS_PER_UNIT / shown->PixelsPerUnit() : 0.0f;
}

float Image::PreferredHeight() const {
    const Engine::Sprite* shown = sprite.TryGet();
    return shown ? shown->TextureRect().height * REFERENCE_PIXELS_PER_UNIT / shown->PixelsPerUnit() : 0.0f;
}

void Image::SpriteUv(Vector2& uvMin, Vector2& uvMax) const {
    uvMin = {0.0f, 0.0f};
    uvMax = {1.0f, 1.0f};
    const Engine::Sprite* shown = sprite.TryGet();
    const Texture2D* texture = shown ? shown->Texture().TryGet() : nullptr;
    if (!texture) return;
    const Rect& rect = shown->TextureRect();
    const Vector2 textureSize{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    // Pixels become fractions of the texture: a rectangle at x 64, 128 wide, in a texture 256 wide
    // spans 0.25 to 0.75.
    uvMin = {rect.x / textureSize.x, rect.y / textureSize.y};
    uvMax = {(rect.x + rect.width) / textureSize.x, (rect.y + rect.height) / textureSize.y};
}

bool Image::DrawnAsShape() const {
    // A sprite takes precedence: with one set, the corner radius, border and shadow have no
    // effect.
    return !sprite.TryGet() && (cornerRadius > 0.0f || borderWidth > 0.0f || shadowColor.a > 0.0f);
}

void Image::AddShape(std::vector<UiVertex>& out, Vector2 min, Vector2 max, Vector2 pixelsPerUnit) const {
    const Vector2 centre = (min + max) * 0.5f;
    const Vector2 half = (max - min) * 0.5f;
    // Half a screen pixel and more of room for the edge's anti-aliasing.
    const float margin = 1.0f / Mathf::Min(pixelsPerUnit.x, pixelsPerUnit.y);
    // The order of the three boxes is the order they are layered in: shadow, fill, border. The
    // sign of the edge argument tells them apart: negative for a blur, 0 for a filled box,
    // positive for a border width.
    if (shadowColor.a > 0.0f)
        AddRoundedBox(out, centre + shadowOffset, half, cornerRadius, -Mathf::Max(shadowBlur, 0.0f), shadowColor,
                      margin);
    AddRoundedBox(out, centre, half, cornerRadius, 0.0f, GetColor(), margin);
    if (borderWidth > 0.0f) AddRoundedBox(out, centre, half, cornerRadius, borderWidth, borderColor, margin);
}

void Image::PopulateMesh(std::vector<UiVertex>& out, Vector2 size, Vector2 pixelsPerUnit) {
    Vector2 uvMin, uvMax;
    SpriteUv(uvMin, uvMax);
    const bool shape = DrawnAsShape();
    if (type == Kind::Simple) {
        if (shape)
            AddShape(out, {0.0f, 0.0f}, size, pixelsPerUnit);
        else
            AddQuad(out, {0.0f, 0.0f}, size, uvMin, uvMax);
        return;
    }
    // A filled image at 0 leaves the list empty, so its shadow and border vanish with it.
    if (fillAmount <= 0.0f) return;
    if (fillMethod == Fill::Radial360) {
        AddRadialFill(out, size, uvMin, uvMax);
        return;
    }
    // A linear fill keeps the part of the rectangle (and of the sprite) nearest its origin.
    const int axis = fillMethod == Fill::Horizontal ? 0 : 1;
    Vector2 min{0.0f, 0.0f}, max = size;
    Vector2 fillUvMin = uvMin, fillUvMax = uvMax;
    // The fraction along the axis where the cut falls, measured from the left or bottom. At fill
    // amount 0.25 on a width of 200, origin 0 keeps 0 to 50; origin 1 cuts at 0.75 and keeps 150
    // to 200. Any origin other than 1 acts as 0 here.
    const float keptPart = fillOrigin == 1 ? 1.0f - fillAmount : fillAmount;
    const float cut = size[axis] * keptPart;
    const float uvCut = Mathf::Lerp(uvMin[axis], uvMax[axis], keptPart);
    if (fillOrigin == 1) {
        min[axis] = cut;
        fillUvMin[axis] = uvCut;
    } else {
        max[axis] = cut;
        fillUvMax[axis] = uvCut;
    }
    if (shape)
        AddShape(out, min, max, pixelsPerUnit);
    else
        AddQuad(out, min, max, fillUvMin, fillUvMax);
}

// A fan from the centre over the boundary points the sweep passes: its start, the
// corners inside it, its end.
void Image::AddRadialFill(std::vector<UiVertex>& out, Vector2 size, Vector2 uvMin, Vector2 uvMax) const {
    // The origin is a plain number that content can set, so it is clamped before it indexes the
    // table.
    const float start = RADIAL_ORIGIN_ANGLES[static_cast<std::size_t>(Mathf::Clamp(fillOrigin, 0, 3))];
    const float sign = fillClockwise ? -1.0f : 1.0f;
    const float sweep = 360.0f * fillAmount;

    // Six points are the most there can be: the start, four corners and the end.
    std::array<Vector2, 6> boundary;  // unit-square points
    std::size_t count = 0;
    boundary[count++] = SquareBoundary(start);
    std::array<std::pair<float, float>, 4> corners;  // (offset along the sweep, angle)
    for (std::size_t i = 0; i < 4; ++i) corners[i] = {SweepOffset(start, CORNER_ANGLES[i], sign), CORNER_ANGLES[i]};
    // Pairs sort by offset first, which puts the corners in the order the sweep meets them,
    // whichever way it turns.
    std::sort(corners.begin(), corners.end());
    // A corner exactly at the end of the sweep is left out, as the end point covers it. From the
    // top clockwise at 0.25, the sweep is 90 degrees: (0, 1), the corner (1, 1) and the end (1, 0)
    // make two triangles.
    for (const auto& [offset, angle] : corners)
        if (offset < sweep) boundary[count++] = SquareBoundary(angle);
    boundary[count++] = SquareBoundary(start + sign * sweep);

    const Color32 vertexColor = GetColor();
    const auto vertex = [&](Vector2 unit) {
        // Moves a point from [-1, 1] to [0, 1], which then scales both the position and the
        // texture coordinates. The sweep is therefore stretched with the rectangle.
        const Vector2 t = (unit + Vector2::One()) * 0.5f;
        const Vector2 uv{Mathf::Lerp(uvMin.x, uvMax.x, t.x), Mathf::Lerp(uvMin.y, uvMax.y, t.y)};
        return UiVertex{{size.x * t.x, size.y * t.y, 0.0f}, vertexColor, uv};
    };
    const UiVertex centre = vertex(Vector2::Zero());
    for (std::size_t i = 0; i + 1 < count; ++i)
        out.insert(out.end(), {centre, vertex(boundary[i]), vertex(boundary[i + 1])});
}

void Image::Reflect(FieldVisitor& v) {
    // The base marks the mesh dirty before the fields below are visited. That is enough, because
    // the flag is only acted on when the mesh is next requested.
    Graphic::Reflect(v);
    v.Field("sprite", sprite);
    v.Enum("Type", type, {{"Simple", static_cast<int>(Kind::Simple)}, {"Filled", static_cast<int>(Kind::Filled)}});
    v.Enum("FillMethod", fillMethod,
           {{"Horizontal", static_cast<int>(Fill::Horizontal)},
            {"Vertical", static_cast<int>(Fill::Vertical)},
            {"Radial360", static_cast<int>(Fill::Radial360)}});
    v.Field("FillOrigin", fillOrigin);
    v.Field("FillClockwise", fillClockwise);
    v.Field("fillAmount", fillAmount);
    v.Field("CornerRadius", cornerRadius);
    v.Field("BorderWidth", borderWidth);
    v.Field("BorderColor", borderColor);
    v.Field("ShadowColor", shadowColor);
    v.Field("ShadowOffset", shadowOffset);
    v.Field("ShadowBlur", shadowBlur);
    fillAmount = Mathf::Clamp01(fillAmount);  // content may write any number
}

}  // namespace Engine
