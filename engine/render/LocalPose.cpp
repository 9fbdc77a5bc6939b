/*
 * Mixes two poses part by part without clamping the weight, so 1.5 overshoots the second pose.
 */
#include "engine/render/LocalPose.h"

namespace Engine {

LocalPose LocalPose::Blend(const LocalPose& from, const LocalPose& to, float weight) {
    return {from.Translation + (to.Translation - from.Translation) * weight,
            Quaternion::SlerpUnclamped(from.Rotation, to.Rotation, weight),
            from.Scale + (to.Scale - from.Scale) * weight};
}

}  // namespace Engine
