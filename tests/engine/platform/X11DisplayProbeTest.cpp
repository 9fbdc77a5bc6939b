#include "engine/platform/X11DisplayProbe.h"
#include "support/SilentXServer.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using Engine::X11DisplayProbe;
using Testing::SilentXServer;
using namespace std::chrono_literals;

class X11DisplayProbeTest : public ::testing::TestWithParam<SilentXServer::Transport> {};

TEST_P(X11DisplayProbeTest, ADisplayThatNeverAnswersIsNamedOnceTheLimitPasses) {
    const SilentXServer server(GetParam());
    try {
        X11DisplayProbe::Check(server.Display(), 200ms);
        FAIL() << "the silent display " << server.Display() << " was taken as answering";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("X display " + server.Display() + " accepted the connection but did not answer within 200 ms"),
                  std::string::npos)
            << message;
    }
}

TEST_P(X11DisplayProbeTest, AnyReplyToTheConnectionSetupCountsAsAnAnswer) {
    const SilentXServer server(GetParam());
    // A server refusing a client without credentials still answers: "Failed" (0), then a reason.
    std::array<std::uint8_t, 12> setup{};
    std::thread answerer([&] {
        const int client = ::accept(server.ListeningSocket(), nullptr, nullptr);
        ASSERT_GE(client, 0);
        std::size_t received = 0;
        while (received < setup.size()) {
            const ssize_t count = ::recv(client, setup.data() + received, setup.size() - received, 0);
            if (count <= 0) break;
            received += static_cast<std::size_t>(count);
        }
        const std::uint8_t failed = 0;
        ::send(client, &failed, 1, MSG_NOSIGNAL);
        ::close(client);
    });
    // The limit is a guard against a hang of the test only: the reply ends the wait.
    EXPECT_NO_THROW(X11DisplayProbe::Check(server.Display(), 60s));
    answerer.join();
    // Byte order, then protocol version 11.0 in that order.
    EXPECT_EQ(setup[0], 'l');
    EXPECT_EQ(setup[2] | (setup[3] << 8), 11);
    EXPECT_EQ(setup[4] | (setup[5] << 8), 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, X11DisplayProbeTest,
                         ::testing::Values(SilentXServer::Transport::Local, SilentXServer::Transport::Tcp),
                         [](const auto& info) { return info.param == SilentXServer::Transport::Local ? "Local" : "Tcp"; });

TEST(X11DisplayProbeNoServerTest, ADisplayNobodyListensOnIsLeftToTheLibraryToReport) {
    std::string unused;
    {
        const SilentXServer server(SilentXServer::Transport::Local);
        unused = server.Display();
    }
    EXPECT_NO_THROW(X11DisplayProbe::Check(unused, 60s));
}

}  // namespace
