#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/Gradient.h"

namespace Engine {

// An emitter of short-lived particles: one cycle of Duration seconds (repeated while
// Looping), each particle living StartLifetime seconds with StartColor, optionally
// recoloured over its life and by its speed. Runs on game time while live; the
// particle system renderer on the same object draws it.
class ParticleSystem : public Behaviour {
public:
    float Duration = 5.0f;
    bool Looping = true;
    // Plays each time the system goes live.
    bool PlayOnAwake = true;
    float StartLifetime = 5.0f;
    Color StartColor = Color::White();
    bool ColorOverLifetimeEnabled = false;
    Gradient ColorOverLifetime;
    bool ColorBySpeedEnabled = false;
    Gradient ColorBySpeed;

    // Starts from the beginning, also when already playing, so a repeated effect shows
    // again at once.
    void Play();
    // Ends the emission and clears the particles.
    void Stop();
    // Playing from Play() until Stop() or, without Looping, until the last particle of
    // the cycle has died (Duration + StartLifetime).
    bool IsPlaying() const { return playing; }
    // Seconds played since the latest Play().
    float PlayTime() const { return playTime; }
    // Calls of Play() (and plays on going live) since the system was created.
    int PlayCount() const { return playCount; }

    void OnEnable() override;
    void Update() override;
    void Reflect(FieldVisitor& v) override;

private:
    bool playing = false;
    float playTime = 0.0f;
    int playCount = 0;
};

}  // namespace Engine
