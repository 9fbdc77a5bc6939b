#include "ArcheryRunnerTest.h"
#include "engine/platform/X11DisplayProbe.h"
#include "support/SilentXServer.h"

#include <gtest/gtest.h>

#include <string>

// A display whose server accepts the connection and never answers: the game gives up after the
// probe's limit with a message naming the display, instead of waiting for ever inside Xlib.
// Only a timeout can bound this, so the child gets ten times the limit, and the test is run
// alone (tests/CMakeLists.txt lists it among the serial ones) so a loaded machine cannot eat
// that margin.
namespace {

using Testing::SilentXServer;

class SilentDisplayTest : public ArcheryRunnerTest, public ::testing::WithParamInterface<SilentXServer::Transport> {};

TEST_P(SilentDisplayTest, TheWindowRunEndsWithAMessageNamingTheDisplay) {
    const SilentXServer server(GetParam());
    Testing::ChildProcess::Limits limits;
    limits.Timeout = 10 * Engine::X11DisplayProbe::ANSWER_LIMIT;
    const Testing::ChildProcess::Result result = Run({"--frames", "60", "--data-dir", DataDir().string()},
                                                     {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11"}, limits);

    ASSERT_TRUE(result.Exited(1)) << result.Describe() << "\n" << result.Err;
    EXPECT_NE(result.Err.find("cannot open the game's window"), std::string::npos) << result.Err;
    EXPECT_NE(
        result.Err.find("X display " + server.Display() + " accepted the connection but did not answer within 5 s"),
        std::string::npos)
        << result.Err;
    EXPECT_EQ(result.Out, "");
}

INSTANTIATE_TEST_SUITE_P(Transports, SilentDisplayTest,
                         ::testing::Values(SilentXServer::Transport::Local, SilentXServer::Transport::Tcp),
                         [](const auto& test) {
                             return test.param == SilentXServer::Transport::Local ? "Local" : "Tcp";
                         });

}  // namespace
