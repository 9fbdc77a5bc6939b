#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/core/ComponentSingleton.h"
#include "game/ui/PopUpSpace.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {
class RectTransform;
}
class TextPopUp;

// Shows text pop-ups inside its container, at a point of the container or over a point of the
// world seen through CameraManager's active camera. The pop-ups are copies of their template
// from the world's object pool.
class PopUpManager : public Varidezeroz::Core::ComponentSingleton<PopUpManager> {
public:
    // A curve from 0..1 to an opacity; the effects manager hands its own over.
    using FadeCurve = std::function<float(float)>;

    void PopUp(PopUpSpace space, const std::string& text, Engine::Vector3 position, const TextPopUp& popUpTemplate,
               std::optional<Engine::Color> color = std::nullopt);
    // Removes every pop-up still showing in the container.
    void ClearPopUps();
    // A copy of the template under the container, looking as the template does.
    static Engine::Ref<TextPopUp> CreatePopUp(const TextPopUp& popUpTemplate, Engine::RectTransform& container);

    const Engine::Ref<Engine::RectTransform>& Container() const { return container; }
    void SetContainer(Engine::Ref<Engine::RectTransform> value) { container = std::move(value); }

    // Without a curve the opacity falls linearly.
    void SetFadeOutCurve(FadeCurve curve) { fadeOutCurve = std::move(curve); }
    float FadeOut(float time) const { return fadeOutCurve ? fadeOutCurve(time) : time; }

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Ref<Engine::RectTransform> container;
    FadeCurve fadeOutCurve;
};
