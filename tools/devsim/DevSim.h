#pragma once
// The simulator on the Qt event loop: one or more SimDevices behind sockets tied to one interface,
// listening on the device port (and on the port a login reply names), answering by broadcast to the
// host port or by unicast to the sender, with the delays, WPS scripts and time-out events they ask for.
#include "tools/devsim/SimDevice.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QUdpSocket;

Q_DECLARE_LOGGING_CATEGORY(lcDevSim)

struct DevSimOptions {
    QString Iface;                    // interface to bind to; broadcast replies need one
    quint16 ListenPort = DEVICE_PORT; // 0: a free port (see DevSim::ListenPort)
    quint16 ReplyPort = HOST_PORT;    // where broadcast replies and events go
    bool Unicast = false;             // answer the sender's address and port instead of broadcasting
    int Count = 1;                    // devices in this process: MAC + n, name "-n" added
    DeviceState Device;
    DeviceBehaviour Behaviour;    // LoginPort 0: a free port, named in every login reply
    int TimeoutEventAfterMs = -1; // send a connect-time-out event this long after each login
    QString StateJsonPath;        // rewritten after every change
};

class DevSim : public QObject {
    Q_OBJECT
public:
    explicit DevSim(DevSimOptions options, QObject* parent = nullptr);
    ~DevSim() override;

    bool Start(QString* error);
    quint16 ListenPort() const;
    std::optional<uint16_t> LoginPort() const;
    int DeviceCount() const { return int(devices_.size()); }
    const SimDevice& Device(int index) const { return *devices_[std::size_t(index)]; }
    QJsonObject StateJson() const;

    // Sends the connect-time-out event of one device (all with -1) and ends its login.
    void SendConnectTimeout(int index = -1);

signals:
    void RequestHandled(int device, const QString& note);
    void StateChanged();

private:
    struct Destination {
        QUdpSocket* Socket = nullptr;
        QHostAddress Address;
        quint16 Port = 0;
    };

    bool Listen(quint16 port, QString* error);
    void ReadPending(QUdpSocket* socket);
    void Dispatch(int index, const QByteArray& datagram, const Destination& sender);
    void Deliver(const Datagram& bytes, const Destination& to, int delayMs);
    void RunWpsScript(int index, std::size_t step, unsigned generation);
    void WriteState();

    DevSimOptions options_;
    std::vector<std::unique_ptr<SimDevice>> devices_;
    std::vector<QUdpSocket*> sockets_;
    std::vector<Destination> lastHost_;   // per device: where events go
    std::vector<unsigned> wpsGeneration_; // a new WPS request stops the older script
    std::vector<qint64> quietUntil_;      // per device: a restart keeps it deaf until then (clock_ ms)
    QElapsedTimer clock_;
};
