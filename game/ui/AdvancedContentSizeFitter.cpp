/*
 * Lets the base fitter handle the rectangle first, then clamps each axis of its size between the
 * two limits.
 */
#include "game/ui/AdvancedContentSizeFitter.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

void AdvancedContentSizeFitter::OnEnable() {
    ContentSizeFitter::OnEnable();
    m_rectTransfrom = GetComponent<Engine::RectTransform>();
}

void AdvancedContentSizeFitter::OnRectTransformDimensionsChange() {
    ContentSizeFitter::OnRectTransformDimensionsChange();
    // Looked up here too, so a change that comes before OnEnable is still clamped.
    if (!m_rectTransfrom) m_rectTransfrom = GetComponent<Engine::RectTransform>();
    Engine::RectTransform* rect = m_rectTransfrom.TryGet();
    if (!rect) return;
    const Engine::Vector2 size = rect->SizeDelta();
    // With the default limits, a size of 300 by 40 becomes 250 by 40.
    rect->SetSizeDelta({Engine::Mathf::Clamp(size.x, m_minSize.x, m_maxSize.x),
                        Engine::Mathf::Clamp(size.y, m_minSize.y, m_maxSize.y)});
}

void AdvancedContentSizeFitter::Reflect(Engine::FieldVisitor& v) {
    ContentSizeFitter::Reflect(v);
    v.Field("m_rectTransfrom", m_rectTransfrom);
    v.Field("m_minSize", m_minSize);
    v.Field("m_maxSize", m_maxSize);
}
