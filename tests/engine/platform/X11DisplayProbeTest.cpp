#include "engine/platform/X11DisplayProbe.h"
#include "support/SilentXServer.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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
        EXPECT_NE(
            message.find("X display " + server.Display() + " accepted the connection but did not answer within 200 ms"),
            std::string::npos)
            << message;
    }
}

TEST_P(X11DisplayProbeTest, AnyReplyToTheConnectionSetupCountsAsAnAnswer) {
    const SilentXServer server(GetParam());
    // A server refusing a client without credentials still answers: "Failed" (0), then a reason.
    std::array<std::uint8_t, 12> setup{};
    // Check blocks until the reply arrives, so the answering side needs a thread of its own.
    std::thread answerer([&] {
        const int client = ::accept(server.ListeningSocket(), nullptr, nullptr);
        ASSERT_GE(client, 0);
        std::size_t received = 0;
        while (received < setup.size()) {
            // A stream socket may deliver the 12 bytes in pieces, so reading goes on until all
            // have come or the other end closes or fails.
            const ssize_t count = ::recv(client, setup.data() + received, setup.size() - received, 0);
            if (count <= 0) break;
            received += static_cast<std::size_t>(count);
        }
        // One byte is enough to count as an answer. MSG_NOSIGNAL keeps a connection that is
        // already closed from ending the test process with SIGPIPE.
        const std::uint8_t failed = 0;
        ::send(client, &failed, 1, MSG_NOSIGNAL);
        ::close(client);
    });
    // The limit is a guard against a hang of the test only: the reply ends the wait.
    EXPECT_NO_THROW(X11DisplayProbe::Check(server.Display(), 60s));
    // The thread writes to setup, so it must have finished before the bytes are read here.
    answerer.join();
    // Byte order, then protocol version 11.0 in that order.
    EXPECT_EQ(setup[0], 'l');
    // 'l' announces the low byte first, so bytes 11 and 0 give 11 | (0 << 8) = 11. Byte 1 is
    // padding and is not checked.
    EXPECT_EQ(setup[2] | (setup[3] << 8), 11);
    EXPECT_EQ(setup[4] | (setup[5] << 8), 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, X11DisplayProbeTest,
                         ::testing::Values(SilentXServer::Transport::Local, SilentXServer::Transport::Tcp),
                         [](const auto& test) {
                             return test.param == SilentXServer::Transport::Local ? "Local" : "Tcp";
                         });

// Clients left waiting fill the queue of a server that accepts none; one more would wait for ever.
TEST(X11DisplayProbeFullQueueTest, ALocalDisplayWithAFullQueueIsNamedAtOnce) {
    const SilentXServer server(SilentXServer::Transport::Local);
    // The leading colon is dropped: display ":5" would have its socket at /tmp/.X11-unix/X5.
    const std::string path = "/tmp/.X11-unix/X" + server.Display().substr(1);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The extra byte copies the terminating null.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    std::vector<int> waiting;
    // The backlog bounds the loop; the cap only guards against a kernel that never fills it.
    constexpr int MOST_CLIENTS = 4096;
    for (int i = 0; i < MOST_CLIENTS; ++i) {
        // Without SOCK_NONBLOCK the connect that finds the queue full would block instead of
        // failing and ending the loop.
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ASSERT_GE(client, 0);
        // Stored before connecting, so the client whose connect fails is closed at the end too.
        waiting.push_back(client);
        if (::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) break;
    }
    ASSERT_LT(waiting.size(), static_cast<std::size_t>(MOST_CLIENTS));
    try {
        // The limit is far longer than the test should take: the error has to come from the full
        // queue, as its different message shows.
        X11DisplayProbe::Check(server.Display(), 60s);
        ADD_FAILURE() << "a display with a full queue was taken as answering";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("X display " + server.Display() + " does not accept connections"),
                  std::string::npos)
            << error.what();
    }
    // The clients stay open until after the check, since they are what keeps the queue full.
    for (const int client : waiting) ::close(client);
}

TEST(X11DisplayProbeNoServerTest, ADisplayNobodyListensOnIsLeftToTheLibraryToReport) {
    std::string unused;
    {
        // The inner scope ends the server, leaving a display name that was valid a moment ago but
        // has no listener now.
        const SilentXServer server(SilentXServer::Transport::Local);
        unused = server.Display();
    }
    EXPECT_NO_THROW(X11DisplayProbe::Check(unused, 60s));
}

}  // namespace
