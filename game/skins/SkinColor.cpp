/*
 * Presents a tagged colour to a field visitor, with a small adapter that turns the colour into a
 * record of named channels.
 */
#include "game/skins/SkinColor.h"

#include "engine/core/FieldVisitor.h"

namespace {

// Stored skin texts spell a colour's channels out by name.
class ChannelsOf final : public Engine::RecordAccess {
public:
    explicit ChannelsOf(Engine::Color& target) : color(target) {}
    void VisitFields(Engine::FieldVisitor& visitor) override {
        visitor.Field("r", color.r);
        visitor.Field("g", color.g);
        visitor.Field("b", color.b);
        visitor.Field("a", color.a);
    }
    std::string TypeName() const override { return "Color"; }

private:
    // A reference, so the visitor reaches the entry's own colour; the adapter must not outlive it.
    Engine::Color& color;
};

}  // namespace

void SkinColor::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("SkinTag", SkinTag);
    ChannelsOf channels(Color);
    visitor.Record("Color", channels);
}
