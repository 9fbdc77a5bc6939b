/*
 * Turns a display name into socket addresses and tries them in order under one shared deadline.
 * Check parses the name, gets the local or TCP endpoints and runs Probe on them until one outcome
 * settles the matter. An unreachable endpoint passes the turn to the next, an answer ends the
 * check quietly, and the other outcomes throw. Sockets are non-blocking, so connecting and reading
 * wait in WaitFor, where the deadline applies.
 */
#include "engine/platform/X11DisplayProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int X_TCP_PORT_BASE = 6000;
constexpr const char* X_SOCKET_FOLDER = "/tmp/.X11-unix/X";

// Where a display name says its server is: [protocol/][host]:number[.screen].
struct DisplayAddress {
    // When true, the number alone picks the socket and Host stays empty.
    bool Local = true;
    // May be empty for TCP as well, as in "tcp/:0"; TcpEndpoints then looks up localhost.
    std::string Host;
    int Number = 0;
};

// Splits the name from the right. "tcp/box:1.0" gives protocol "tcp", host "box" and number 1; the
// screen is dropped. An empty result makes Check return without probing.
std::optional<DisplayAddress> ParseDisplay(const std::string& display) {
    if (display.empty() || display.front() == '/') return std::nullopt;  // a socket path of another system
    // The last colon, since an IPv6 host has colons of its own: "[::1]:0" splits into "[::1]" and
    // "0".
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    std::string host = display.substr(0, colon);
    if (!host.empty() && host.back() == ':') return std::nullopt;  // "host::0" is DECnet
    std::string protocol;
    if (const std::size_t slash = host.find('/'); slash != std::string::npos) {
        protocol = host.substr(0, slash);
        host.erase(0, slash + 1);
    }
    const std::string_view rest = std::string_view(display).substr(colon + 1);
    const std::string_view digits = rest.substr(0, rest.find('.'));
    DisplayAddress address;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), address.Number);
    // The number must use up all the text before the dot: "1x" stops short of the end, and a value
    // too large for an int sets the error.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // getaddrinfo takes an IPv6 address without its brackets, so "[::1]" becomes "::1".
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    address.Local = protocol == "unix" || protocol == "local" || (protocol.empty() && (host.empty() || host == "unix"));
    if (!address.Local) {
        if (!protocol.empty() && protocol != "tcp" && protocol != "inet" && protocol != "inet6") return std::nullopt;
        // Keeps the port within 16 bits: display 59535 gives port 65535, the highest there is.
        if (address.Number > 65535 - X_TCP_PORT_BASE) return std::nullopt;
        address.Host = host;
    }
    return address;
}

// Owns the descriptor, so every return from Probe closes it. Copying is deleted because two owners
// would close the same number twice. A negative descriptor is held but not closed.
class Socket {
public:
    explicit Socket(int descriptor) : fd(descriptor) {}
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Get() const { return fd; }

private:
    int fd;
};

struct Endpoint {
    sockaddr_storage Storage{};
    socklen_t Length = 0;
};

// Xlib's order on Linux: the abstract socket first, then the socket file.
std::vector<Endpoint> LocalEndpoints(int number) {
    const std::string path = X_SOCKET_FOLDER + std::to_string(number);
    std::vector<Endpoint> endpoints;
    for (const bool abstract : {true, false}) {
        Endpoint endpoint;
        auto* address = reinterpret_cast<sockaddr_un*>(&endpoint.Storage);
        address->sun_family = AF_UNIX;
        // An abstract name starts with a zero byte, which the zeroed storage already holds, so the
        // path is copied in one place later.
        const std::size_t offset = abstract ? 1 : 0;
        if (path.size() + offset + 1 > sizeof address->sun_path) return {};
        std::memcpy(address->sun_path + offset, path.data(), path.size());
        // The kernel counts every byte of an abstract name, so a trailing zero would name a
        // different socket; a file path includes its terminator. For display 0 the path has 17
        // characters, and both forms add 18 bytes to the offset: 1 + 17 and 17 + 1.
        endpoint.Length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
        endpoints.push_back(endpoint);
    }
    return endpoints;
}

std::vector<Endpoint> TcpEndpoints(const std::string& host, int number) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(X_TCP_PORT_BASE + number);
    // A failed lookup gives an empty list, so Check returns without throwing.
    if (::getaddrinfo(host.empty() ? "localhost" : host.c_str(), port.c_str(), &hints, &found) != 0) return {};
    std::vector<Endpoint> endpoints;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_addrlen > sizeof(sockaddr_storage)) continue;
        Endpoint endpoint;
        std::memcpy(&endpoint.Storage, entry->ai_addr, entry->ai_addrlen);
        endpoint.Length = entry->ai_addrlen;
        endpoints.push_back(endpoint);
    }
    ::freeaddrinfo(found);
    return endpoints;
}

// Waits for `events` on the socket until the deadline; false when it passed first.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    while (true) {
        // Worked out afresh on each pass, so a signal that interrupts poll does not extend the
        // wait. Rounding up keeps a last 0.4 ms from becoming 0 and ending the wait early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{fd, events, 0};
        // A negative timeout would make poll wait without end. At 0 it still looks once, so a
        // socket that is already ready counts even after the deadline.
        const int ready = ::poll(&entry, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready > 0) return true;
        if (ready == 0) return false;
        if (errno != EINTR) return true;  // the next call on the socket reports the problem
    }
}

// Unreachable alone lets Check go on to the next endpoint; the others end the loop.
enum class Outcome { Answered, Unreachable, Silent, NotAccepted, QueueFull };

Outcome Probe(const Endpoint& endpoint, Clock::time_point deadline) {
    const Socket socket(::socket(endpoint.Storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.Get() < 0) return Outcome::Unreachable;
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&endpoint.Storage), endpoint.Length) != 0) {
        // A local socket whose queue of clients waiting to be accepted is full: a client that
        // blocks would wait until the server takes one, and a silent one never does.
        if (errno == EAGAIN && endpoint.Storage.ss_family == AF_UNIX) return Outcome::QueueFull;
        // EINPROGRESS is the normal start of a non-blocking connection; other errors mean it
        // failed at once.
        if (errno != EINPROGRESS) return Outcome::Unreachable;
        if (!WaitFor(socket.Get(), POLLOUT, deadline)) return Outcome::NotAccepted;
        int error = 0;
        socklen_t length = sizeof error;
        // Writable means that the attempt has ended, not that it succeeded; SO_ERROR tells which.
        if (::getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
            return Outcome::Unreachable;
    }
    // The connection setup: byte order, protocol 11.0, no authorization name or data.
    const std::uint8_t order = std::endian::native == std::endian::little ? 'l' : 'B';
    // The bytes not set here stay zero and serve as the minor version and the two authorization
    // lengths. The major version is copied in the machine's own byte order, which must match the
    // letter in the first byte.
    std::array<std::uint8_t, 12> setup{order, 0};
    const std::uint16_t major = 11;
    std::memcpy(setup.data() + 2, &major, sizeof major);
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // could end the process.
    if (::send(socket.Get(), setup.data(), setup.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(setup.size()))
        return Outcome::Unreachable;
    // The same deadline as for connecting: if that took 2 s of 5, 3 s are left for the reply.
    if (!WaitFor(socket.Get(), POLLIN, deadline)) return Outcome::Silent;
    std::uint8_t status = 0;
    // A byte of any reply is an answer; a hang-up is for the library to report.
    return ::recv(socket.Get(), &status, 1, 0) == 1 ? Outcome::Answered : Outcome::Unreachable;
}

// Whole seconds are shown as such: 5000 ms reads "5 s", 1500 ms reads "1500 ms".
std::string Duration(std::chrono::milliseconds limit) {
    return limit.count() % 1000 == 0 ? std::to_string(limit.count() / 1000) + " s"
                                     : std::to_string(limit.count()) + " ms";
}

}  // namespace

void X11DisplayProbe::Check(const std::string& display, std::chrono::milliseconds limit) {
    const std::optional<DisplayAddress> address = ParseDisplay(display);
    if (!address) return;
    // Set once for all endpoints, so a second one gets what the first left over rather than a new
    // limit.
    const Clock::time_point deadline = Clock::now() + limit;
    const std::vector<Endpoint> endpoints =
        address->Local ? LocalEndpoints(address->Number) : TcpEndpoints(address->Host, address->Number);
    for (const Endpoint& endpoint : endpoints) {
        switch (Probe(endpoint, deadline)) {
            case Outcome::Answered: return;
            // Continues the for loop, not the switch. When the list runs out this way, Check
            // returns normally.
            case Outcome::Unreachable: continue;
            case Outcome::NotAccepted:
                throw std::runtime_error("the X display " + display + " did not accept a connection within " +
                                         Duration(limit));
            case Outcome::QueueFull:
                throw std::runtime_error("the X display " + display +
                                         " does not accept connections (its queue of clients waiting is full)");
            case Outcome::Silent:
                throw std::runtime_error("the X display " + display +
                                         " accepted the connection but did not answer within " + Duration(limit) +
                                         " (its server is stuck, or what listens there is no X server)");
        }
    }
}

}  // namespace Engine
