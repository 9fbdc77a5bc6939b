/*
 * Decides by arithmetic on From and Repeat whether a special template is due at a position.
 */
#include "game/generation/SpecialPiece.h"

#include "engine/core/FieldVisitor.h"

namespace Varidezeroz::Core {

bool SpecialPiece::AppliesTo(int position) const {
    if (position < From) return false;
    // With From 3 and Repeat 4 this matches 3, 7 and 11, but not 5, as 2 % 4 is 2. Testing Repeat
    // for 0 first avoids a division by zero.
    return Repeat == 0 ? position == From : (position - From) % Repeat == 0;
}

void SpecialPiece::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("Template", Template);
    visitor.Field("From", From);
    visitor.Field("Repeat", Repeat);
}

}  // namespace Varidezeroz::Core
