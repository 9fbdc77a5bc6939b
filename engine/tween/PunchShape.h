#pragma once

namespace Engine {

// The swing of a punch: a push out along the strength that swings back and forth around the
// start with shrinking amplitude and ends exactly on the start.
//
// Vibrations counts full oscillations: the punch is max(1, 2 * Vibrations) half-swings, the
// first towards the strength. Each half-swing is smaller than the one before, falling linearly
// to nothing at the end. Elasticity (0..1) scales the half-swings that go past the start the
// other way: 0 only ever pushes outwards, 1 swings back as far as out.
struct PunchShape {
    int Vibrations = 10;
    float Elasticity = 1.0f;

    // The fraction of the strength at t in 0..1; exactly 0 at both ends.
    float Evaluate(float t) const;
};

}  // namespace Engine
