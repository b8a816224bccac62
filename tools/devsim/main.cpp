// devsim: the simulated access point as a program (demo mode, namespace tests). See --help.
#include "tools/devsim/Options.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {
// Commands typed on stdin while the simulator runs.
void RunCommand(const QString& line, DevSim& sim) {
    // Surrounding whitespace is ignored, and blank lines do nothing.
    const QString command = line.trimmed();
    if (command == QLatin1String("timeout"))
        sim.SendConnectTimeout();
    else if (command == QLatin1String("state"))
        std::fputs(QJsonDocument(sim.StateJson()).toJson().constData(), stdout), std::fflush(stdout);
    else if (command == QLatin1String("quit"))
        QCoreApplication::quit();
    else if (!command.isEmpty())
        std::fprintf(stderr, "devsim: unknown command \"%s\" (timeout, state, quit)\n", qPrintable(command));
}
} // namespace

// Exit codes: 0 after help, 2 for bad options, 1 if the simulator cannot start. Otherwise the
// program runs the event loop until "quit".
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    DevSimOptions options;
    QString message;
    switch (ParseDevSimOptions(app.arguments(), options, &message)) {
    case ParseOutcome::Help:
        std::fputs(qPrintable(message), stdout);
        return 0;
    case ParseOutcome::Error:
        std::fprintf(stderr, "devsim: %s\n", qPrintable(message));
        return 2;
    case ParseOutcome::Run:
        break;
    }
    DevSim sim(options);
    if (!sim.Start(&message)) {
        std::fprintf(stderr, "devsim: %s\n", qPrintable(message));
        return 1;
    }
    std::printf("devsim: listening on port %u\n", unsigned(sim.ListenPort()));
    std::fflush(stdout);

    // Stdin is watched through the event loop, so typed commands interleave with network traffic
    // without blocking it.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[4096];
        // Reads whatever is available. A partial line waits in pending until its newline arrives.
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) { // end of input: keep running, stop watching
            input.setEnabled(false);
            return;
        }
        pending.append(chunk, n);
        // Runs each complete line and removes it along with its newline. Any trailing text without
        // a newline stays in pending for the next read.
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1))
            RunCommand(QString::fromLocal8Bit(pending.left(end)), sim);
    });
    return app.exec();
}
