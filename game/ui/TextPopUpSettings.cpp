/*
 * Names the pop-up settings for the field visitor.
 */
#include "game/ui/TextPopUpSettings.h"

#include "engine/core/FieldVisitor.h"

void TextPopUpSettings::Reflect(Engine::FieldVisitor& v) {
    v.Field("_localOffset", _localOffset);
    v.Field("applyMoveUp", applyMoveUp);
    v.Field("UpDistance", UpDistance);
    v.Field("MoveUpDuration", MoveUpDuration);
    // The numbers repeat the enumerators' values, so a new scale type needs an entry here as well
    // as a case in TextPopUp::Show.
    v.Enum("scaleType", scaleType, {{"None", 0}, {"Linear", 1}, {"Punch", 2}});
    v.Field("PunchScaleFactor", PunchScaleFactor);
    v.Field("LinearScaleFactor", LinearScaleFactor);
    v.Field("ScaleDuration", ScaleDuration);
    v.Field("PunchVibrationsCount", PunchVibrationsCount);
    v.Field("applyFade", applyFade);
    v.Field("FadeDuration", FadeDuration);
    v.Field("DestroyAfterSeconds", DestroyAfterSeconds);
}
