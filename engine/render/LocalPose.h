#pragma once

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Engine {

// A node's placement relative to its parent, as models store it and clips animate it.
struct LocalPose {
    Vector3 Translation{0.0f, 0.0f, 0.0f};
    Quaternion Rotation = Quaternion::Identity();
    Vector3 Scale{1.0f, 1.0f, 1.0f};

    Matrix4x4 ToMatrix() const { return Matrix4x4::TRS(Translation, Rotation, Scale); }
    // Weight 0 gives `from`, 1 gives `to`; the rotation takes the shorter way.
    static LocalPose Blend(const LocalPose& from, const LocalPose& to, float weight);
};

}  // namespace Engine
