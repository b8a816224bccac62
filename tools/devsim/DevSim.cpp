/*
 * Runs one or more simulated devices on the Qt event loop and moves every UDP datagram between the
 * sockets and those devices. The constructor makes the devices from the options and sizes three
 * per-device vectors that share one index with devices_: lastHost_, wpsGeneration_ and
 * quietUntil_. Start opens the listening socket first and the login-port socket second, so
 * ListenPort reads the front socket. After Start, each received datagram goes to every device
 * through Dispatch. Dispatch passes it to SimDevice::Handle and carries out the Response it gets
 * back: it records the host, writes the state, delivers replies (now or later), starts WPS scripts
 * and schedules time-out events.
 */
#include "tools/devsim/DevSim.h"

#include "tools/devsim/DevSocket.h"
#include "tools/devsim/SimJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QSaveFile>
#include <QTimer>
#include <QUdpSocket>

Q_LOGGING_CATEGORY(lcDevSim, "devsim")

DevSim::DevSim(DevSimOptions options, QObject* parent) : QObject(parent), options_(std::move(options)) {
    // At least one device is made even when Count is 0. Only the last MAC byte is raised, as a
    // uint8_t, so 0xFF plus 1 wraps to 0x00 and nothing carries into the byte before it. Names get
    // "-1", "-2", … only when Count is above 1.
    for (int n = 0; n < std::max(1, options_.Count); ++n) {
        DeviceState state = options_.Device;
        state.MAC[5] = uint8_t(state.MAC[5] + n);
        if (options_.Count > 1)
            state.Name.append("-").append(std::to_string(n + 1)); // not "-" + string: GCC 12 -Wrestrict
        devices_.push_back(std::make_unique<SimDevice>(state, options_.Behaviour));
    }
    // A default Destination has a null Socket, which means no host has been heard yet.
    // SendConnectTimeout relies on that.
    lastHost_.resize(devices_.size());
    wpsGeneration_.resize(devices_.size());
    quietUntil_.resize(devices_.size());
    // quietUntil_ holds times in clock_ milliseconds, so the clock must run before the first
    // Dispatch.
    clock_.start();
}

DevSim::~DevSim() {
    // Sockets come from OpenInterfaceSocket with no parent, so this object deletes them.
    qDeleteAll(sockets_);
}

bool DevSim::Start(QString* error) {
    if (!options_.Unicast && options_.Iface.isEmpty()) {
        // A broadcast from an unbound socket leaves by the default route: never do that.
        *error = QStringLiteral("broadcast replies need an interface (--iface), or answer by --unicast");
        return false;
    }
    if (!Listen(options_.ListenPort, error))
        return false;
    // The test is whether the optional holds a value, so a LoginPort of 0 still opens a socket, on
    // a free port. sockets_.back() is that new socket, and its actual port is handed to every
    // device.
    if (const auto port = options_.Behaviour.LoginPort) {
        if (!Listen(*port, error))
            return false;
        for (auto& device : devices_)
            device->SetLoginPort(sockets_.back()->localPort());
    }
    qCInfo(lcDevSim).noquote()
        << QStringLiteral("%1 device(s) on %2, port %3, replies by %4")
               .arg(devices_.size())
               .arg(options_.Iface.isEmpty() ? QStringLiteral("any interface") : options_.Iface)
               .arg(ListenPort())
               .arg(options_.Unicast ? QStringLiteral("unicast")
                                     : QStringLiteral("broadcast to port %1").arg(options_.ReplyPort));
    // The initial state is written once the sockets are open.
    WriteState();
    return true;
}

quint16 DevSim::ListenPort() const {
    // Returns 0 until Start has opened a socket.
    return sockets_.empty() ? 0 : sockets_.front()->localPort();
}

std::optional<uint16_t> DevSim::LoginPort() const {
    // Reads the first device; the constructor always makes at least one.
    return devices_.front()->Behaviour().LoginPort;
}

bool DevSim::Listen(quint16 port, QString* error) {
    QUdpSocket* socket = OpenInterfaceSocket(options_.Iface, port, error);
    if (!socket)
        return false;
    sockets_.push_back(socket);
    // The lambda keeps the socket, so each datagram and its replies go through the socket that
    // received it.
    connect(socket, &QUdpSocket::readyRead, this, [this, socket] { ReadPending(socket); });
    return true;
}

void DevSim::ReadPending(QUdpSocket* socket) {
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        // The sender records the receiving socket as well as the address and port. Deliver uses it
        // for both unicast and broadcast replies.
        const Destination sender{socket, datagram.senderAddress(), quint16(datagram.senderPort())};
        // Every device hears every request, as on a shared segment.
        for (int n = 0; n < DeviceCount(); ++n)
            Dispatch(n, datagram.data(), sender);
    }
}

void DevSim::Dispatch(int index, const QByteArray& datagram, const Destination& sender) {
    SimDevice& device = *devices_[std::size_t(index)];
    Response response;
    // While a device is in its post-restart quiet time, the request is not passed to the device at
    // all; only the note is logged.
    if (clock_.elapsed() < quietUntil_[std::size_t(index)])
        response.Note = "ignored, restarting";
    else
        response = device.Handle(reinterpret_cast<const uint8_t*>(datagram.constData()),
                                 std::size_t(datagram.size()));
    const QString note = QString::fromStdString(response.Note);
    // A non-negative RestartSilentMs marks a restart. For example, a value of 0 sets quietUntil_
    // to now, so the next request is handled again at once.
    if (response.RestartSilentMs >= 0) {
        quietUntil_[std::size_t(index)] = clock_.elapsed() + response.RestartSilentMs;
        ++wpsGeneration_[std::size_t(index)]; // a running WPS exchange ends with the restart
    }
    qCInfo(lcDevSim).noquote() << QStringLiteral("%1 [%2] <- %3:%4 %5")
                                      .arg(QString::fromStdString(device.State().Name),
                                           MacText(device.State().MAC), sender.Address.toString())
                                      .arg(sender.Port)
                                      .arg(note);
    // Only a request that was accepted or answered moves the event target. Dropped requests leave
    // WPS and time-out events going to the earlier host.
    if (response.LoginAccepted || !response.Datagrams.empty())
        lastHost_[std::size_t(index)] = sender;
    // The state is on record before the reply leaves, so whoever sees the reply can read it.
    if (response.Changed)
        WriteState();
    for (const Outgoing& out : response.Datagrams)
        Deliver(out.Bytes, sender, out.DelayMs);
    if (response.StartWps)
        RunWpsScript(index, 0, ++wpsGeneration_[std::size_t(index)]);
    if (response.LoginAccepted && options_.TimeoutEventAfterMs >= 0)
        QTimer::singleShot(options_.TimeoutEventAfterMs, this, [this, index] { SendConnectTimeout(index); });
    emit RequestHandled(index, note);
}

void DevSim::Deliver(const Datagram& bytes, const Destination& to, int delayMs) {
    // The bytes are copied into a QByteArray that the lambda captures by value, so a delayed send
    // does not depend on the Datagram still existing.
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    auto send = [this, data, to] {
        if (options_.Unicast)
            to.Socket->writeDatagram(data, to.Address, to.Port);
        else
            to.Socket->writeDatagram(data, QHostAddress::Broadcast, options_.ReplyPort);
    };
    if (delayMs > 0)
        QTimer::singleShot(delayMs, this, send);
    else
        send();
}

// Each step is scheduled only when the previous one fires, so delays add up. With the default
// 3,10,12,34 at 1000 ms, events leave at 1, 2, 3 and 4 seconds. A restart or a newer WPS request
// raises the generation, which ends the chain at its next step.
void DevSim::RunWpsScript(int index, std::size_t step, unsigned generation) {
    const auto& script = devices_[std::size_t(index)]->Behaviour().WpsScript;
    if (step >= script.size())
        return;
    QTimer::singleShot(script[step].DelayMs, this, [this, index, step, generation] {
        if (generation != wpsGeneration_[std::size_t(index)])
            return;
        const SimDevice& device = *devices_[std::size_t(index)];
        // The status is read from the behaviour again when the timer fires, not captured
        // beforehand.
        const int32_t status = device.Behaviour().WpsScript[step].Status;
        qCInfo(lcDevSim).noquote() << QStringLiteral("%1 WPS status %2")
                                          .arg(QString::fromStdString(device.State().Name))
                                          .arg(status);
        Deliver(device.WpsEvent(status), lastHost_[std::size_t(index)], 0);
        RunWpsScript(index, step + 1, generation);
    });
}

void DevSim::SendConnectTimeout(int index) {
    // An index of -1 selects all devices. Otherwise only the matching device is served.
    for (int n = 0; n < DeviceCount(); ++n) {
        if (index >= 0 && n != index)
            continue;
        const Destination& to = lastHost_[std::size_t(n)];
        if (!to.Socket) // never heard a host: nowhere to send
            continue;
        qCInfo(lcDevSim).noquote() << QStringLiteral("%1 connect time-out event")
                                          .arg(
                                              QString::fromStdString(devices_[std::size_t(n)]->State().Name));
        Deliver(devices_[std::size_t(n)]->ConnectTimeout(), to, 0);
    }
    // The state is written even when no event could be sent.
    WriteState();
}

QJsonObject DevSim::StateJson() const {
    QJsonArray list;
    for (const auto& device : devices_)
        list.append(DeviceStateJson(device->State()));
    // Devices appear in the array in index order, the same order used by Device() and the signals.
    return {{"devices", list}};
}

void DevSim::WriteState() {
    // StateChanged is emitted even when no file path is set.
    emit StateChanged();
    if (options_.StateJsonPath.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a reader
    // never sees a half-written state. Permissions are set before any data is written. A failure
    // is only logged.
    QSaveFile file(options_.StateJsonPath);
    // The state holds the device's password and keys: for its owner only.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(QJsonDocument(StateJson()).toJson()) < 0 || !file.commit())
        qCWarning(lcDevSim).noquote() << "cannot write" << options_.StateJsonPath << file.errorString();
}
