#pragma once

// Progression hooks for analytics. No analytics service is connected: the events
// only write a line to the current world's log.
class GameAnalyticsEvents {
public:
    static void Initialize();
    static void ProgressionStatusStart();
    // The score is accepted for the service to come; the log line does not carry it.
    static void ProgressionStatusComplete(int score);
};
