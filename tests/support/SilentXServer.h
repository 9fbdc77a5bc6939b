#pragma once

#include <string>

namespace Testing {

// A listener where an X server would be that accepts connections (the kernel does, through
// its backlog) and never says a word: the display of a hung server. Local takes the socket
// file /tmp/.X11-unix/X<N>, Tcp the port 127.0.0.1:6000+N, each with the first N nobody uses.
class SilentXServer {
public:
    enum class Transport { Local, Tcp };

    explicit SilentXServer(Transport transport);
    ~SilentXServer();
    SilentXServer(const SilentXServer&) = delete;
    SilentXServer& operator=(const SilentXServer&) = delete;

    // The DISPLAY value that reaches it: ":N" or "127.0.0.1:N".
    const std::string& Display() const { return display; }
    // The listening socket, for a test that answers a connection itself.
    int ListeningSocket() const { return fd; }

private:
    int fd = -1;
    std::string socketFile;
    std::string display;
};

}  // namespace Testing
