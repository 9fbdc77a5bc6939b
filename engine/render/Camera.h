#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace Engine {

// A viewpoint of the scene: it looks along its transform's +Z with +Y up. Data for
// the renderer and for projecting world points to the screen.
class Camera : public Behaviour {
public:
    Color BackgroundColor = Color::Black();
    // Where nothing is drawn: a vertical gradient from the bottom of the screen to its top
    // instead of the background colour.
    bool Sky = false;
    Color SkyBottomColor = Color::Black();
    Color SkyTopColor = Color::Black();
    // Vertical, in degrees; perspective only.
    float FieldOfView = 60.0f;
    // The least horizontal field of view in degrees, kept on screens narrower than it would
    // otherwise give by widening the vertical one; 0 for none. Perspective only.
    float MinHorizontalFieldOfView = 0.0f;
    // The vertical field of view drawn with on a screen of the given width over height.
    float VerticalFieldOfView(float aspect) const;
    float NearClipPlane = 0.1f;
    float FarClipPlane = 1000.0f;
    bool Orthographic = false;
    // Half the vertical extent of the view in world units; orthographic only.
    float OrthographicSize = 5.0f;

    // World to view space in OpenGL's convention (the camera looks down -Z); the
    // camera's scale is ignored.
    Matrix4x4 ViewMatrix() const;
    // View to clip space for a screen of the given width over height.
    Matrix4x4 ProjectionMatrix(float aspect) const;

    // Screen point in pixels (origin bottom-left) and, in z, the distance in world
    // units in front of the camera; z is negative for points behind it. Throws
    // std::invalid_argument for a screen without area. Uses the matrices the renderer draws with.
    Vector3 WorldToScreenPoint(const Vector3& point, float screenWidth, float screenHeight) const;

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace Engine
