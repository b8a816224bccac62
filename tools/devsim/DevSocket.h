#pragma once
// The simulator's only system calls: a UDP socket tied to one interface, the way the host's
// adapter sockets are made, so a broadcast leaves by that interface alone.
#include <QString>

class QUdpSocket;

// socket + SO_BROADCAST + SO_REUSEADDR + SO_BINDTODEVICE(iface, when given) before bind(0.0.0.0:port),
// handed to a QUdpSocket. Port 0 picks a free port (read it back with localPort()). nullptr on failure.
QUdpSocket* OpenInterfaceSocket(const QString& iface, quint16 port, QString* error);
