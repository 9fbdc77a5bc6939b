#pragma once

// Who plays a run: nobody (the input comes from a replay or not at all), the autopilot, or the
// autopilot that taps through the panels but never aims.
enum class AutoplayMode { Off, Play, Idle };
