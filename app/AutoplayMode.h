#pragma once

// Who plays a run: nobody (the input comes from a replay or not at all), the autopilot, the
// autopilot that taps through the panels but never aims, or the autopilot with a first-time
// player's hand (slow to react, imprecise, late to let go; see NoviceHand).
enum class AutoplayMode { Off, Play, Idle, Novice };
