/*
 * Imitates an ad network with a clock and a seeded generator. BeginLoad settles a load's outcome
 * and end time at once, and CollectFinished reports it when the clock gets there, so later option
 * changes leave pending loads alone. Show only records the request.
 */
#include "engine/services/backends/SimulatedInterstitialBackend.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

void CheckLatency(float seconds) {
    // Written as a negation so that NaN, which fails every comparison, is rejected too; an
    // infinite latency would never end.
    if (!(seconds >= 0) || std::isinf(seconds))
        throw std::invalid_argument(
            "SimulatedInterstitialBackend: LoadLatencySeconds must be a finite number of 0 or more, got " +
            std::to_string(seconds));
}

void CheckFailureRate(float rate) {
    if (!(rate >= 0 && rate <= 1))
        throw std::invalid_argument("SimulatedInterstitialBackend: FailureRate must be between 0 and 1, got " +
                                    std::to_string(rate));
}

}  // namespace

SimulatedInterstitialBackend::SimulatedInterstitialBackend(const Time& worldClock)
    : SimulatedInterstitialBackend(worldClock, Options{}) {}

SimulatedInterstitialBackend::SimulatedInterstitialBackend(const Time& worldClock, Options backendOptions)
    : clock(worldClock), options(backendOptions) {
    CheckLatency(options.LoadLatencySeconds);
    CheckFailureRate(options.FailureRate);
    random.InitState(options.Seed);
}

void SimulatedInterstitialBackend::SetLoadLatencySeconds(float seconds) {
    CheckLatency(seconds);
    options.LoadLatencySeconds = seconds;
}

void SimulatedInterstitialBackend::SetFailureRate(float rate) {
    CheckFailureRate(rate);
    options.FailureRate = rate;
}

// The generator is asked once per load whatever the rate, so changing the rate does not shift
// which draw a load gets. At a rate of 0.25, draws below 1073741824 fail.
void SimulatedInterstitialBackend::BeginLoad(LoadId id, const std::string&, const AdRequest&) {
    // A draw in [0, 1) so a rate of 0 never fails and a rate of 1 always does.
    const bool willFail = static_cast<double>(random.NextUInt()) / 4294967296.0 < options.FailureRate;
    pending.push_back({id, clock.RealtimeSinceStartup() + options.LoadLatencySeconds, willFail});
    ++loadsStarted;
}

// Compacts pending in place, keeping its order. With end times 5, 3 and 6 at time 4, the second
// load is reported, the third moves into its slot and the size becomes 2.
void SimulatedInterstitialBackend::CollectFinished(std::vector<FinishedLoad>& finished) {
    const double now = clock.RealtimeSinceStartup();
    std::size_t kept = 0;
    for (const PendingLoad& load : pending) {
        // A load is due at exactly its end time, so one with zero latency ends at the next
        // collection.
        if (now < load.EndsAt)
            pending[kept++] = load;
        else
            finished.push_back({load.Id, !load.WillFail});
    }
    pending.resize(kept);
}

void SimulatedInterstitialBackend::Show(LoadId, const std::string& adUnitId) {
    shown.push_back({adUnitId, clock.RealtimeSinceStartup()});
}

// A load already reported has left pending, so discarding it removes nothing.
void SimulatedInterstitialBackend::Discard(LoadId id) {
    std::erase_if(pending, [id](const PendingLoad& load) { return load.Id == id; });
}

}  // namespace Engine
