/*
 * Finds a free display number and listens on it without accepting anything itself. The constructor
 * tries the numbers in turn until one socket both binds and listens, leaving fd, display and, for
 * a local socket, socketFile set for the destructor to clean up.
 */
#include "support/SilentXServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace Testing {

namespace {

// Display numbers far above those of real servers (0, 1, 10 for forwarded ones, 99 for Xvfb).
constexpr int FIRST_NUMBER = 500;
// The last number is tried too; over TCP the range means ports 6500 to 8000.
constexpr int LAST_NUMBER = 2000;

// Whether something answers on the abstract socket Xlib tries before the socket file.
bool AbstractSocketTaken(const std::string& path) {
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The first byte of sun_path stays zero, which marks an abstract name on Linux. Such a name
    // has no terminator and is bounded by the address length, hence the 1 plus the path's size
    // passed to connect.
    std::memcpy(address.sun_path + 1, path.data(), path.size());
    const bool taken = ::connect(probe, reinterpret_cast<const sockaddr*>(&address),
                                 static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size())) == 0;
    ::close(probe);
    return taken;
}

}  // namespace

SilentXServer::SilentXServer(Transport transport) {
    if (transport == Transport::Local) {
        // The directory may not exist where no X server has run. Mode 01777 lets any user create
        // sockets in it, while the sticky bit keeps users from deleting those of others.
        std::filesystem::create_directories("/tmp/.X11-unix");
        ::chmod("/tmp/.X11-unix", 01777);
    }
    // A fresh socket is opened for each number and closed if that number fails; a set fd ends the
    // search.
    for (int number = FIRST_NUMBER; number <= LAST_NUMBER && fd < 0; ++number) {
        const int candidate =
            ::socket(transport == Transport::Local ? AF_UNIX : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (candidate < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
        bool bound = false;
        if (transport == Transport::Local) {
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
            // bind fails where the file exists, so a real server's socket is never taken over.
            bound = !AbstractSocketTaken(path) &&
                    ::bind(candidate, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            if (bound) socketFile = path;
            // Written on each try, so after the loop it names the number that succeeded.
            display = ":" + std::to_string(number);
        } else {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
            // Loopback keeps the port reachable from this machine only.
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            bound = ::bind(candidate, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            display = "127.0.0.1:" + std::to_string(number);
        }
        if (bound && ::listen(candidate, 16) == 0) {
            fd = candidate;
        } else {
            ::close(candidate);
        }
    }
    if (fd < 0)
        throw std::runtime_error("no free X display number from " + std::to_string(FIRST_NUMBER) + " to " +
                                 std::to_string(LAST_NUMBER));
}

SilentXServer::~SilentXServer() {
    ::close(fd);
    // Closing a socket leaves its file behind, and bind would then fail on that number in later
    // runs. Over TCP the path is empty and there is nothing to remove.
    if (!socketFile.empty()) ::unlink(socketFile.c_str());
}

}  // namespace Testing
