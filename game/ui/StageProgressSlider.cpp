/*
 * Turns a progress fraction into a number of filled marks. Initialize collects the child marks,
 * orders them left to right and keeps the first stagesCount; SetFill stores a whole percent, and
 * UpdateProgress fills the marks whose share it has reached.
 */
#include "game/ui/StageProgressSlider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/StageIndicatorBehaviour.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace {

// How far right a mark stands: its pivot on the screen when it is laid out in a canvas, else
// its transform's world position.
float WorldX(const StageIndicatorBehaviour& mark) {
    const Engine::SceneObject& object = mark.GetSceneObject();
    if (const Engine::UiSystem* ui = object.GetWorld().GetSystem<Engine::UiSystem>())
        if (const std::optional<Engine::UiSpace> space = ui->SpaceOf(object)) {
            const Engine::Ref<Engine::RectTransform> rect = object.GetComponent<Engine::RectTransform>();
            // A mark without a rectangle is measured at its middle. With a width of 200 and a
            // pivot of 0.25 the point is 50 from the space's origin, before conversion to the
            // screen.
            const Engine::Vector2 pivot = rect ? rect->Pivot() : Engine::Vector2(0.5f, 0.5f);
            return space->ToScreen(Engine::Vector2::Scale(space->Size, pivot)).x;
        }
    return mark.GetTransform().Position().x;
}

}  // namespace

// std::nearbyint rounds in the default mode, to nearest with halves to the even neighbour.
void StageProgressSlider::SetFill(float value) {
    // For example, 0.125 gives 12.5 and is kept as 12.
    fill = static_cast<int>(std::nearbyint(Engine::Mathf::Clamp01(value) * 100.0f));
    UpdateProgress();
}

void StageProgressSlider::SetStages(int newStagesCount) {
    stagesCount = newStagesCount;
    // Initialize sends the kept marks towards empty but leaves fill alone, so UpdateProgress must
    // follow to refill those already completed.
    Initialize();
    UpdateProgress();
}

int StageProgressSlider::GetFillStep() const { return stagesCount == 0 ? 0 : 100 / stagesCount; }

void StageProgressSlider::UpdateProgress() {
    const int step = GetFillStep();
    // Three stages give a step of 33, so 65 percent completes one and 66 two. Rounding the step
    // down can yield more steps than marks, hence the limit below.
    const int completed = step == 0 ? 0 : fill / step;
    if (completed <= 0) return;
    const std::size_t marks = std::min(static_cast<std::size_t>(completed), indicators.size());
    for (std::size_t i = 0; i < marks; ++i) indicators[i]->UpdateFillValue(1.0f, markFillTime);
}

void StageProgressSlider::Initialize() {
    GetSceneObject().GetComponentsInChildren(indicators, true);
    std::stable_sort(indicators.begin(), indicators.end(),
                     [](const Engine::Ref<StageIndicatorBehaviour>& a, const Engine::Ref<StageIndicatorBehaviour>& b) {
                         return WorldX(*a.Get()) < WorldX(*b.Get());
                     });
    // Walking backwards keeps the lower indices valid while marks are erased.
    for (std::size_t i = indicators.size(); i-- > 0;) {
        StageIndicatorBehaviour& mark = *indicators[i].Get();
        if (static_cast<long long>(i) < stagesCount) {
            // Activation comes before the fill call because the mark's OnEnable disables the image
            // that UpdateFillValue enables.
            if (!mark.GetSceneObject().ActiveSelf()) mark.GetSceneObject().SetActive(true);
            mark.UpdateFillValue(0.0f, markFillTime);
        } else {
            mark.GetSceneObject().SetActive(false);
            indicators.erase(indicators.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void StageProgressSlider::Reflect(Engine::FieldVisitor& v) {
    v.Field("stagesCount", stagesCount);
    v.Field("markFillTime", markFillTime);
    v.Field("indicators", indicators);
    v.Field("fill", fill);
}
