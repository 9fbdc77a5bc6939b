/*
 * Turns SDL mouse and touch events into queued pointer events in drawable pixels. Push converts
 * positions with the sizes from SetWindowMetrics, notes which buttons and fingers are down and
 * where, and appends to `queued`; Poll hands the queue over and empties it. The notes let
 * ReleaseAll make up the missing ups, so whatever changes what is held must keep them in step with
 * the queued events.
 */
#include "engine/platform/backends/SdlPointerSource.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

// SDL numbers the buttons 1 left, 2 middle, 3 right; ours are 0 left, 1 right, 2 middle.
int ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // The extra buttons follow on from ours: SDL's 4 becomes 3 and its 5 becomes 4.
        default: return sdlButton - 1;  // the input service warns about and ignores the others
    }
}

}  // namespace

SdlPointerSource::SdlPointerSource(float dpi) : reportedDpi(dpi) {}

// Both bounds are included; NaN fails both comparisons and so is not plausible.
bool SdlPointerSource::IsPlausibleDpi(float dpi) { return dpi >= MIN_PLAUSIBLE_DPI && dpi <= MAX_PLAUSIBLE_DPI; }

void SdlPointerSource::SetWindowMetrics(Vector2 window, Vector2 drawable) {
    // Written as a negated test so that NaN is refused as well. MousePixels divides by the
    // window's size, which must therefore never be 0.
    if (!(window.x > 0 && window.y > 0 && drawable.x > 0 && drawable.y > 0))
        throw std::invalid_argument("A window's size and its drawable's must be positive, got " + window.ToString() +
                                    " and " + drawable.ToString());
    windowSize = window;
    drawablePixels = drawable;
}

Vector2 SdlPointerSource::MousePixels(int x, int y) const {
    // Window row y counted from the top is row height - 1 - y counted from the bottom.
    return {static_cast<float>(x) * drawablePixels.x / windowSize.x,
            (windowSize.y - 1 - static_cast<float>(y)) * drawablePixels.y / windowSize.y};
}

Vector2 SdlPointerSource::FingerPixels(float x, float y) const {
    // Fractions are continuous, so no row is subtracted as for the mouse: y = 0.25 on a drawable
    // 1920 high gives 1440.
    return {x * drawablePixels.x, (1 - y) * drawablePixels.y};
}

void SdlPointerSource::Push(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            // Remembered as well as queued, because ReleaseAll lifts the buttons at this position.
            mousePosition = MousePixels(event.motion.x, event.motion.y);
            queued.push_back({PointerEvent::Kind::MouseMove, mousePosition, 0, 0});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const int button = ButtonOf(event.button.button);
            mousePosition = MousePixels(event.button.x, event.button.y);
            // Guards the array index. Buttons outside the range are still queued but not tracked,
            // so ReleaseAll makes up no release for them.
            if (button >= 0 && button < InputService::MOUSE_BUTTON_COUNT)
                buttonsHeld[static_cast<std::size_t>(button)] = down;
            queued.push_back(
                {down ? PointerEvent::Kind::MouseDown : PointerEvent::Kind::MouseUp, mousePosition, button, 0});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& touch = event.tfinger;
            if (touch.touchId == SDL_MOUSE_TOUCHID) return;
            const Vector2 position = FingerPixels(touch.x, touch.y);
            int id = FindFinger(touch.touchId, touch.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // A second down of a finger that is down is passed on as it came; the input
                // service takes it as a move.
                if (id < 0) id = AddFinger(touch.touchId, touch.fingerId, position);
                queued.push_back({PointerEvent::Kind::TouchDown, position, 0, id});
                return;
            }
            // A finger that went down before the window had it, or one let go of already.
            if (id < 0) return;
            // Keeps the last position for ReleaseAll, which has no event to take one from.
            for (Finger& held : fingers)
                if (held.Id == id) held.Position = position;
            const bool up = event.type == SDL_FINGERUP;
            queued.push_back({up ? PointerEvent::Kind::TouchUp : PointerEvent::Kind::TouchMove, position, 0, id});
            // Frees the id after the up is queued; the next finger to go down may take it again.
            if (up) RemoveFinger(id);
            return;
        }
        default: return;
    }
}

int SdlPointerSource::FindFinger(std::int64_t device, std::int64_t finger) const {
    const auto found = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& held) {
        // Both must match, since two touch devices may number their fingers alike.
        return held.TouchDevice == device && held.SdlFinger == finger;
    });
    return found == fingers.end() ? -1 : found->Id;
}

int SdlPointerSource::AddFinger(std::int64_t device, std::int64_t finger, Vector2 position) {
    // Tries ids from 0 upwards: with 0 and 2 held the new finger gets 1.
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [&](const Finger& held) { return held.Id == id; })) ++id;
    fingers.push_back({device, finger, id, position});
    return id;
}

void SdlPointerSource::RemoveFinger(int id) {
    std::erase_if(fingers, [&](const Finger& held) { return held.Id == id; });
}

void SdlPointerSource::ReleaseAll() {
    for (std::size_t button = 0; button < buttonsHeld.size(); ++button) {
        if (!buttonsHeld[button]) continue;
        buttonsHeld[button] = false;
        queued.push_back({PointerEvent::Kind::MouseUp, mousePosition, static_cast<int>(button), 0});
    }
    for (const Finger& held : fingers) queued.push_back({PointerEvent::Kind::TouchUp, held.Position, 0, held.Id});
    // With the list empty, a finger-up or motion that SDL still sends for one of these finds no id
    // and is dropped, so no finger is lifted twice.
    fingers.clear();
}

void SdlPointerSource::Poll(double, std::vector<PointerEvent>& due) {
    // Everything queued is due at once, whatever the time, and is added in order of arrival behind
    // what `due` already holds. Clearing the queue keeps it from being delivered again.
    due.insert(due.end(), queued.begin(), queued.end());
    queued.clear();
}

}  // namespace Engine
