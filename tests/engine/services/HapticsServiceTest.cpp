/*
 * Checks that the haptics service passes requests to its device only between Initialize and
 * Release, claims and releases it once per claim, and moves the claim along when the backend is
 * swapped. The service owns the recording backend, while the fixture keeps a raw pointer to read
 * what arrived. Time moves only through the test world's frames, so recorded times can be compared
 * with worked-out values.
 */
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/HapticsService.h"
#include "engine/services/backends/RecordingHapticsBackend.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using Engine::HapticKind;
using Engine::HapticsService;
using Engine::RecordingHapticsBackend;

// A recording device that also counts its releases where the test can read them once the service
// has freed it.
class ReleaseCountingBackend : public RecordingHapticsBackend {
public:
    ReleaseCountingBackend(const Engine::Time& time, int& releaseCount)
        : RecordingHapticsBackend(time), releases(releaseCount) {}
    void Release() override {
        RecordingHapticsBackend::Release();
        ++releases;
    }

private:
    // Refers to the fixture's counter, which is declared before the service and so is destroyed
    // after it.
    int& releases;
};

class HapticsServiceTest : public ::testing::Test {
protected:
    HapticsServiceTest() {
        auto backend = std::make_unique<ReleaseCountingBackend>(test.World().Time(), releases);
        // Taken before the move, which leaves the unique_ptr empty.
        record = backend.get();
        service = std::make_unique<HapticsService>(std::move(backend));
    }

    Testing::TestWorld test{Testing::TestWorld::Systems::None};
    int releases = 0;  // of the first device, readable after it is gone
    RecordingHapticsBackend* record = nullptr;
    std::unique_ptr<HapticsService> service;
};

TEST_F(HapticsServiceTest, PlaysOnlyWhileInitialisedAndRecordsKindAndTime) {
    service->Play(HapticKind::Success);
    service->Vibrate();
    EXPECT_TRUE(record->Requests().empty()) << "the device is not claimed yet";

    service->Initialize();
    test.Frames(6);
    service->Play(HapticKind::HeavyImpact);
    test.World().Time().SetTimeScale(0.5f);
    test.Frames(6);
    service->Vibrate();
    ASSERT_EQ(record->Requests().size(), 2u);
    EXPECT_EQ(record->Requests()[0].Kind, HapticKind::HeavyImpact);
    EXPECT_NEAR(record->Requests()[0].GameTime, 0.1, 1e-6);
    EXPECT_FALSE(record->Requests()[1].Kind.has_value()) << "a plain vibration has no kind";
    // At half scale the second six frames add 0.05 s of game time but 0.1 s of real time, hence
    // 0.15 here and 0.2 below.
    EXPECT_NEAR(record->Requests()[1].GameTime, 0.15, 1e-6);
    EXPECT_NEAR(record->Requests()[1].RealTime, 0.2, 1e-6);

    service->Release();
    service->Play(HapticKind::Selection);
    EXPECT_EQ(record->Requests().size(), 2u) << "released hardware plays nothing";
}

TEST_F(HapticsServiceTest, InitialiseAndReleaseReachTheDeviceOnceEach) {
    service->Initialize();
    service->Initialize();
    service->Release();
    service->Release();
    EXPECT_EQ(record->InitializeCount(), 1);
    EXPECT_EQ(record->ReleaseCount(), 1);
    service->Initialize();
    // The second claim is still open, so destroying the service must release again. The backend
    // goes with it, so from here only the counter may be read, not record.
    service.reset();
    EXPECT_EQ(releases, 2) << "the service gives the device back when it goes";
}

TEST_F(HapticsServiceTest, ASwappedBackendTakesOverTheClaim) {
    service->Initialize();
    auto replacement = std::make_unique<RecordingHapticsBackend>(test.World().Time());
    RecordingHapticsBackend* next = replacement.get();
    service->SetBackend(std::move(replacement));
    EXPECT_EQ(releases, 1) << "the old device is released";
    EXPECT_EQ(next->InitializeCount(), 1) << "the new one is claimed";
    service->Play(HapticKind::Warning);
    ASSERT_EQ(next->Requests().size(), 1u);
    EXPECT_THROW(service->SetBackend(nullptr), std::invalid_argument);
    EXPECT_THROW(HapticsService(nullptr), std::invalid_argument);
}

}  // namespace
