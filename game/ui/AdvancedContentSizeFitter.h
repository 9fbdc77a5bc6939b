#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/ContentSizeFitter.h"

namespace Engine {
class RectTransform;
}

// A content-size fitter whose rectangle stays between a minimum and a maximum size, in
// canvas units: after every change of the rectangle's dimensions, the fitting included,
// the size is clamped.
class AdvancedContentSizeFitter : public Engine::ContentSizeFitter {
public:
    void OnEnable() override;
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void OnRectTransformDimensionsChange() override;

private:
    Engine::Ref<Engine::RectTransform> m_rectTransfrom;
    Engine::Vector2 m_minSize{0.0f, 0.0f};
    Engine::Vector2 m_maxSize{250.0f, 250.0f};
};
