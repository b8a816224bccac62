#include "platform/Terminal.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {
// What the interrupt handler needs to give the terminal its echo back.
int g_TtyFd = -1;
termios g_Saved{};

void RestoreAndReraise(int signal) {
    tcsetattr(g_TtyFd, TCSANOW, &g_Saved);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The echo is off while it lives; interrupts restore it before the program ends.
class CEchoOff {
public:
    explicit CEchoOff(int fd) : m_Fd(fd) {
        if (tcgetattr(fd, &g_Saved) != 0)
            return;
        g_TtyFd = fd;
        termios quiet = g_Saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        struct sigaction action {};
        action.sa_handler = RestoreAndReraise;
        for (int n = 0; n < 3; ++n)
            sigaction(kSignals[n], &action, &m_Previous[n]);
        m_On = tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
    }
    ~CEchoOff() {
        if (g_TtyFd < 0)
            return;
        tcsetattr(m_Fd, TCSAFLUSH, &g_Saved);
        for (int n = 0; n < 3; ++n)
            sigaction(kSignals[n], &m_Previous[n], nullptr);
        g_TtyFd = -1;
    }
    CEchoOff(const CEchoOff&) = delete;
    CEchoOff& operator=(const CEchoOff&) = delete;
    bool On() const { return m_On; }

private:
    static constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};
    int m_Fd;
    bool m_On = false;
    struct sigaction m_Previous[3]{};
};

// Reads up to the line end; nothing when the input ends before any line end or character.
std::optional<std::string> ReadLine(int fd) {
    std::string line;
    char c = 0;
    ssize_t got = 0;
    while ((got = read(fd, &c, 1)) == 1 && c != '\n')
        line.push_back(c);
    if (got < 0 || (got == 0 && line.empty()))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

QString FromLocal(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}
} // namespace

namespace Terminal {
bool StdinIsTerminal() {
    return isatty(STDIN_FILENO) == 1;
}

std::optional<QString> ReadSecret(const QString& prompt) {
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const QByteArray text = prompt.toLocal8Bit();
    std::optional<std::string> line;
    {
        // Echo off before the prompt shows: what is typed after it is never seen.
        CEchoOff echoOff(fd);
        if (echoOff.On() && write(fd, text.constData(), std::size_t(text.size())) == text.size())
            line = ReadLine(fd);
    }
    close(fd);
    if (!line)
        return std::nullopt;
    return FromLocal(*line);
}

std::optional<QString> ReadStdinLine() {
    const std::optional<std::string> line = ReadLine(STDIN_FILENO);
    if (!line)
        return std::nullopt;
    return FromLocal(*line);
}

void BlankArgument(char* argument) {
    if (argument)
        std::memset(argument, 0, std::strlen(argument));
}
} // namespace Terminal
