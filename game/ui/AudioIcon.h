#pragma once

#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"

// The picture on a sound switch, drawn from rounded boxes in the graphic's colour in the
// largest square of its rectangle: a pair of beamed notes for the music, a loudspeaker for the
// effects. Muted, a bar in the muted colour strikes it through.
class AudioIcon : public Engine::Graphic {
public:
    enum class Glyph { Music, Sound };

    Glyph Picture() const { return glyph; }
    void SetPicture(Glyph value) { SetDirtyIfChanged(glyph, value); }
    bool Muted() const { return muted; }
    void SetMuted(bool value) { SetDirtyIfChanged(muted, value); }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void PopulateMesh(std::vector<Engine::UiVertex>& vertices, Engine::Vector2 size,
                      Engine::Vector2 pixelsPerUnit) override;

private:
    Glyph glyph = Glyph::Music;
    bool muted = false;
    Engine::Color mutedColor{0.9f, 0.22f, 0.2f, 1.0f};
};
