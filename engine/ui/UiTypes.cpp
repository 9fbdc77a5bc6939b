/*
 * Enters the UI component classes, and a few of their methods, in the given registry under text
 * names. The names are separate string literals, so renaming a class in C++ leaves its registered
 * name as it was, while editing a literal changes the name that lookups must use.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterstitialOverlay.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Engine {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Register<Engine::Button>("Button");
    registry.Register<Engine::Canvas>("Canvas");
    registry.Register<Engine::ContentSizeFitter>("ContentSizeFitter");
    registry.Register<Engine::Graphic>("Graphic");
    registry.Register<Engine::Image>("Image");
    // The string holds only the method's name; the class it belongs to comes from the member
    // pointer in the template argument.
    registry.RegisterMethod<&Engine::Image::SetFillAmount>("SetFillAmount");
    registry.Register<Engine::InterstitialOverlay>("InterstitialOverlay");
    registry.RegisterMethod<&Engine::InterstitialOverlay::CloseAd>("CloseAd");
    registry.Register<Engine::Panel>("Panel");
    registry.RegisterMethod<&Engine::Panel::Open>("Open");
    registry.RegisterMethod<&Engine::Panel::Close>("Close");
    registry.RegisterMethod<&Engine::Panel::Toggle>("Toggle");
    registry.Register<Engine::RectTransform>("RectTransform");
    registry.Register<Engine::Slider>("Slider");
    registry.RegisterMethod<&Engine::Slider::SetValue>("SetValue");
    registry.Register<Engine::Text>("Text");
}

}  // namespace Engine
