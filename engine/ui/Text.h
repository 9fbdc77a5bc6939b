#pragma once

#include "engine/core/Color32.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <utility>

namespace Engine {

// A UI text in its rectangle, in the graphic's colour with an outline colour. With best
// fit the layout picks the largest font size between the two limits at which the text
// fits the rectangle.
class Text : public Graphic {
public:
    enum class Anchor {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight,
    };

    int FontSize = 14;
    Anchor Alignment = Anchor::UpperLeft;
    bool BestFit = false;
    int BestFitMinSize = 10;
    int BestFitMaxSize = 40;
    Color32 OutlineColor{0, 0, 0, 255};

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    void Reflect(FieldVisitor& v) override;

private:
    std::string text;
};

}  // namespace Engine
