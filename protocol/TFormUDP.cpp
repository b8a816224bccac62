/*
 * Drives the wizard's side of the device protocol. Each Send builds a request, and SendPacket
 * encrypts it with the password key and broadcasts it from the adapter sockets. Request then
 * records which reply is awaited and starts TimerWait. Socket readiness arrives as UM_UDP_READ in
 * event; the bytes are read into m_RecvBuffer, and ProcRecvData filters, decrypts and dispatches
 * them by command to a Recv handler. A handler acts only when m_WaitCmd matches its request: it
 * stores what the reply carries in DevList, SurveyList or g_Var and posts UM_UDP_REPLY, while a
 * timer that fires first posts UM_UDP_TIMEOUT. Adapter and port settings live in one file-wide
 * CEngineNetwork shared by every engine.
 */
#include "protocol/TFormUDP.h"

#include "core/GlobalVar.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "platform/Shell.h"
#include "platform/TimerFactory.h"
#include "protocol/wire/Replies.h"
#include "protocol/wire/Requests.h"
#include "protocol/wire/WireLog.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cstring>

// The destructor clears this only while it still points at the object being destroyed.
TFormUDP* FormUDP = nullptr;

namespace {
// The constructor reads the local port and picks the host MAC from this only once. DevicePort is
// read again by every SendDiscover and SendLogin, so a later SetNetwork changes where those
// requests go.
CEngineNetwork g_Network;

// Every outgoing datagram is sent to this address. SendPacket narrows delivery only by choosing
// which adapter sockets send it.
const QString kBroadcastAddress = QStringLiteral("255.255.255.255");

// The WPS-status item type, the wParam of UM_UDP_EVENT.
constexpr WPARAM kWpsStatusEvent = TLVTYPE_OTHER_WPS_STATUS;

// An injected AdapterSource takes precedence over the system list. An empty optional from either
// source makes InitInterfaces fail.
std::optional<CAdapterList> AdapterList() {
    if (g_Network.AdapterSource)
        return g_Network.AdapterSource();
    return GetAdapterList(g_Network.Adapters);
}

// Takes the MAC that GetHostAddress gives for index 0 of the adapter list. With no list or no host
// address, it falls back to six random bytes from a generator seeded with the clock.
MacAddress ChooseHostMAC() {
    const std::optional<CAdapterList> adapters = AdapterList();
    CHostAddress host;
    if (adapters && GetHostAddress(*adapters, 0, host))
        return host.MAC;
    // No adapter to take an identity from: any MAC tells our requests from the devices' replies.
    QRandomGenerator random(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    MacAddress mac;
    for (uint8_t& byte : mac)
        byte = static_cast<uint8_t>(random.generate() % 256);
    return mac;
}

QString MACText(const MacAddress& mac) {
    return QString::asprintf("%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

MacAddress ToMAC(const uint8_t (&bytes)[6]) {
    MacAddress mac;
    std::copy(std::begin(bytes), std::end(bytes), mac.begin());
    return mac;
}

// The key is read from g_Var.Password on every packet, so a changed password applies to the next
// send or receive.
QByteArray PasswordKey() {
    return g_Var.Password.toUtf8();
}

// The wait code travels as wParam and the parsed result as lParam.
void PostReply(int waitCmd, int result) {
    PostToMainWindow(UM_UDP_REPLY, static_cast<WPARAM>(waitCmd), result);
}

// Broadcast and multicast addresses name groups, never one device.
bool IsGroupMAC(const MacAddress& mac) {
    // Tests the lowest bit of the first octet: it is set in FF:FF:FF:FF:FF:FF (0xFF & 0x01 = 1)
    // and clear in 00:11:22:33:44:55.
    return (mac[0] & 0x01) != 0;
}

// These are the waits that a set-config or station-set-config reply may end. RecvSetConfig ignores
// such a reply under any other wait.
bool IsSetConfigWait(int waitCmd) {
    switch (waitCmd) {
    case WAIT_IP_SETTING:
    case WAIT_WL_SETTING:
    case WAIT_WPS_PBC:
    case WAIT_WPS_PIN:
    case WAIT_SET_MODE:
    case WAIT_WL_STATION_SETTING:
        return true;
    default:
        return false;
    }
}
} // namespace

void TFormUDP::SetNetwork(const CEngineNetwork& network) {
    g_Network = network;
}

const CEngineNetwork& TFormUDP::Network() {
    return g_Network;
}

// The receive buffer is allocated once and reused for every datagram. No socket is opened here;
// only InitInterfaces opens sockets, and only SendDiscover with reset calls it.
TFormUDP::TFormUDP(QWidget* parent) : QWidget(parent), m_RecvBuffer(RECEIVE_BUFFER_SIZE) {
    setObjectName("FormUDP");
    TimerWait = CTimerFactory::Create(this, 0, true);
    // TimerWaitTimer runs only if Request started the timer and no handler's EndWait stopped it
    // first.
    connect(TimerWait, &QTimer::timeout, this, &TFormUDP::TimerWaitTimer);
    m_HostMAC = ChooseHostMAC();
    LocalPort = g_Network.LocalPort;
    m_PeerPort = g_Network.DevicePort;
}

TFormUDP::~TFormUDP() {
    // Logs out without waiting if still logged in, while the sockets are still open, and then
    // destroys them.
    CloseInterfaces();
    if (FormUDP == this)
        FormUDP = nullptr;
}

// These are non-owning views. They dangle once CloseInterfaces clears SocketList, e.g. on the next
// SendDiscover with reset.
std::vector<const CUDPSocket*> TFormUDP::Sockets() const {
    std::vector<const CUDPSocket*> sockets;
    for (const auto& socket : SocketList)
        sockets.push_back(socket.get());
    return sockets;
}

// ---- sockets

bool TFormUDP::OpenAdapterSocket(const CAdapterInfo& adapter) {
    for (const CAdapterAddress& address : adapter.Addresses) {
        // Address texts that IPv4FromText turns into 0 are skipped, so they never get a socket.
        if (IPv4FromText(address.IPText) == 0)
            continue;
        WireLog("Addr=%s, IP=%s, Iface=%s", qPrintable(MACText(adapter.MAC)), qPrintable(address.IPText),
                qPrintable(adapter.Description));
        auto socket = std::make_unique<CUDPSocket>();
        socket->MAC = adapter.MAC;
        socket->IPText = address.IPText;
        socket->MaskText = address.MaskText;
        socket->Port = LocalPort;
        socket->AdapterName = adapter.Name;
        // Open makes the socket post UM_UDP_READ to this widget. If the open fails, the loop tries
        // the adapter's next address.
        if (socket->Open(this, UM_UDP_READ)) {
            SocketList.push_back(std::move(socket));
            return true; // one socket per adapter: its first address that works
        }
    }
    return false;
}

bool TFormUDP::InitInterfaces() {
    const std::optional<CAdapterList> adapters = AdapterList();
    // A missing adapter list fails before any neighbour cache is flushed.
    if (!adapters)
        return false;
    FlushArpCache(*adapters);
    bool opened = false;
    for (const CAdapterInfo& adapter : *adapters)
        opened = OpenAdapterSocket(adapter) || opened;
    // True when at least one adapter got a socket.
    return opened;
}

void TFormUDP::FlushArpCache(const CAdapterList& adapters) {
    // A device that has just changed its address must not be answered from a stale neighbour entry. Only
    // the adapters about to be used are flushed; without the privilege to do so the command just fails.
    for (const CAdapterInfo& adapter : adapters)
        Shell().StartDetached("ip", {"neigh", "flush", "dev", adapter.Name});
}

void TFormUDP::CloseInterfaces() {
    if (m_LoggedIn) {
        SendLogout(0);
        m_WaitCmd = WAIT_NONE;
        m_LoggedIn = false;
    }
    SocketList.clear();
}

// ---- sending

bool TFormUDP::Request(int waitCmd, Datagram request, unsigned timeoutMs) {
    // Any earlier wait is replaced, so a late reply to the previous request is ignored by Awaited.
    // Only a search goes out of every adapter.
    m_WaitCmd = waitCmd;
    SendPacket(request, waitCmd == WAIT_DISCOVER);
    if (timeoutMs == 0) {
        // Nothing is awaited, so an earlier request's timer must not report a time-out either.
        TimerWait->stop();
        m_WaitCmd = WAIT_NONE;
    } else {
        // The timer takes an int, so a larger timeout is clamped, e.g. 4000000000 becomes
        // 2147483647 ms.
        CTimerFactory::Start(TimerWait, static_cast<int>(std::min<unsigned>(timeoutMs, INT_MAX)));
    }
    return true;
}

bool TFormUDP::HeardTheDevice(const CUDPSocket& socket) const {
    // With no chosen device (LocalIP 0), every socket qualifies. Otherwise only the socket whose
    // own address equals the LocalIP stored in g_Var.Device qualifies; RecvDiscover records that
    // LocalIP from the socket that heard the device.
    return g_Var.Device.LocalIP == 0 || IPv4FromText(socket.IPText) == g_Var.Device.LocalIP;
}

void TFormUDP::SendPacket(Datagram& datagram, bool everyAdapter) {
    // The dump is taken before CryptPayload encrypts the datagram in place, so the log shows the
    // plain request.
    DumpTx(datagram.data(), datagram.size());
    const QByteArray key = PasswordKey();
    CryptPayload(datagram.data(), datagram.size(), std::string_view(key.constData(), key.size()));
    // The cipher is weak: what is meant for the chosen device leaves only by the adapter that heard it.
    const bool anyAdapter = std::any_of(SocketList.begin(), SocketList.end(),
                                        [this](const auto& socket) { return HeardTheDevice(*socket); });
    // The failure is only logged. The loop below then sends nothing, and the request ends in its
    // time-out.
    if (!everyAdapter && !anyAdapter && !SocketList.empty())
        WireLog("TFormUDP::SendPacket() FAIL no adapter heard the device");
    for (const auto& socket : SocketList) {
        if (!everyAdapter && !HeardTheDevice(*socket))
            continue;
        // The sender field is stamped after encryption, so each socket's copy of the same
        // encrypted datagram carries its own adapter's MAC.
        SetSenderMAC(datagram, socket->MAC);
        socket->SendTo(datagram.data(), datagram.size(), m_PeerPort, kBroadcastAddress);
    }
}

bool TFormUDP::SendDiscover(unsigned timeoutMs, bool reset) {
    WireLog("TFormUDP::SendDiscover()");
    // With reset, the sockets are rebuilt and DevList is emptied, so devices already found are
    // listed again. Without reset, both are kept, and RecvDiscover skips MACs it already holds.
    if (reset) {
        CloseInterfaces();
        DevList.clear();
        if (!InitInterfaces()) {
            WireLog("TFormUDP::SendDiscover() FAIL init interface");
            MessageBox(this, g_Var.Message("ER_Ethr_Interface", "Unable to initialize adapter interface."),
                       g_Var.MsgTitle, MsgButtons::Ok, MsgIcon::Information);
            return false;
        }
    }
    // Going back to broadcast lifts the receive filter's restriction to the device of an earlier
    // login. It also drops any port that login assigned.
    m_PeerMAC = BROADCAST_MAC;
    m_PeerPort = g_Network.DevicePort;
    return Request(WAIT_DISCOVER, BuildDiscover(m_HostMAC), timeoutMs);
}

bool TFormUDP::SendLogin(unsigned timeoutMs) {
    WireLog("TFormUDP::SendLogin()");
    // A port assigned by a previous login reply is dropped, so the login goes to the configured
    // device port.
    m_PeerPort = g_Network.DevicePort;
    return Request(WAIT_LOGIN, BuildLogin(m_HostMAC, ToMAC(g_Var.Device.MAC)), timeoutMs);
}

bool TFormUDP::SendLogout(unsigned timeoutMs) {
    WireLog("TFormUDP::SendLogout()");
    Request(WAIT_LOGOUT, BuildLogout(m_HostMAC), timeoutMs);
    // With a wait, m_LoggedIn stays set until RecvLogout sees the result. With none, no reply is
    // awaited, so the login is dropped here.
    if (timeoutMs == 0)
        m_LoggedIn = false;
    return true;
}

bool TFormUDP::SendGetConfig(unsigned timeoutMs) {
    WireLog("TFormUDP::SendGetConfig()");
    return Request(WAIT_GET_CONFIG, BuildGetConfig(m_HostMAC), timeoutMs);
}

bool TFormUDP::SendGetMode(unsigned timeoutMs) {
    WireLog("TFormUDP::SendGetMode()");
    // Shares WAIT_GET_CONFIG with SendGetConfig, so its reply is handled by RecvGetConfig like a
    // full configuration.
    return Request(WAIT_GET_CONFIG, BuildGetMode(m_HostMAC), timeoutMs);
}

bool TFormUDP::SendSetMode(unsigned timeoutMs, int mode) {
    WireLog("TFormUDP::SendSetMode()");
    return Request(WAIT_SET_MODE, BuildSetMode(m_HostMAC, mode), timeoutMs);
}

bool TFormUDP::SendIPSetting(unsigned timeoutMs) {
    WireLog("TFormUDP::SendIPSetting()");
    return Request(WAIT_IP_SETTING, BuildIPSetting(m_HostMAC, g_Var.NewIP), timeoutMs);
}

bool TFormUDP::SendWlSetting(unsigned timeoutMs) {
    WireLog("TFormUDP::SendWlSetting()");
    return Request(WAIT_WL_SETTING, BuildWlSetting(m_HostMAC, g_Var.NewProfile), timeoutMs);
}

bool TFormUDP::SendWlStationSetting(unsigned timeoutMs) {
    WireLog("TFormUDP::SendWlStationSetting()");
    return Request(WAIT_WL_STATION_SETTING, BuildWlStationSetting(m_HostMAC, g_Var.NewProfile), timeoutMs);
}

bool TFormUDP::SendWPSPBC(unsigned timeoutMs) {
    WireLog("TFormUDP::SendWPSPBC()");
    return Request(WAIT_WPS_PBC, BuildWPSPBC(m_HostMAC), timeoutMs);
}

bool TFormUDP::SendWPSPIN(unsigned timeoutMs) {
    WireLog("TFormUDP::SendWPSPIN()");
    return Request(WAIT_WPS_PIN, BuildWPSPIN(m_HostMAC, g_Var.NewProfile.PeerPIN), timeoutMs);
}

bool TFormUDP::SendStationWPSPIN(unsigned timeoutMs) {
    WireLog("TFormUDP::SendWPSPIN()");
    return Request(WAIT_WPS_PIN, BuildStationWPSPIN(m_HostMAC, TextOf(g_Var.NewProfile.SSID)), timeoutMs);
}

bool TFormUDP::SendSiteSurvey(unsigned timeoutMs) {
    WireLog("TFormUDP::SendSiteSurvey()");
    return Request(WAIT_SITE_SURVEY, BuildSiteSurvey(m_HostMAC), timeoutMs);
}

bool TFormUDP::SendStationGetConfig(unsigned timeoutMs) {
    WireLog("TFormUDP::SendStationGetConfig()");
    return Request(WAIT_STATION_GET_CONFIG, BuildStationGetConfig(m_HostMAC), timeoutMs);
}

// ---- queries

void TFormUDP::GetDevList(std::vector<DeviceRecord>& list) const {
    list.insert(list.end(), DevList.begin(), DevList.end());
}

void TFormUDP::GetSiteSurveyList(std::vector<SurveyRecord>& list) const {
    list.insert(list.end(), SurveyList.begin(), SurveyList.end());
}

void TFormUDP::GetWPSSiteSurveyList(std::vector<SurveyRecord>& list) const {
    // Only records flagged WPS are appended, in their survey order.
    std::copy_if(SurveyList.begin(), SurveyList.end(), std::back_inserter(list),
                 [](const SurveyRecord& r) { return r.WPS; });
}

// ---- receiving

bool TFormUDP::event(QEvent* event) {
    const CMessage* message = AsMessage(event);
    // Every UM_UDP_READ is consumed whatever its WParam; all other events go to QWidget.
    if (!message || message->Msg != UM_UDP_READ)
        return QWidget::event(event);
    if (message->WParam == 1) {
        auto* socket = reinterpret_cast<CUDPSocket*>(message->LParam);
        // The LParam pointer is used only if it is still one of the owned sockets. A message
        // posted by a socket that CloseInterfaces has since destroyed is therefore dropped without
        // being dereferenced.
        const bool ours = std::any_of(SocketList.begin(), SocketList.end(),
                                      [socket](const auto& s) { return s.get() == socket; });
        if (ours)
            UDPSocketRead(socket);
    }
    return true;
}

void TFormUDP::UDPSocketRead(CUDPSocket* socket) {
    WireLog("Local IP:%s", qPrintable(socket->IPText));
    // This is recorded before the read, so even a failed read names the socket that signalled.
    m_LastLocalIP = socket->IPText;
    uint16_t senderPort = 0;
    QString sender;
    const long length = socket->Recv(m_RecvBuffer.data(), m_RecvBuffer.size(), senderPort, sender);
    if (length <= 0) {
        WireLog("TFormUDP::UDPSocketRead() %d", static_cast<int>(length));
        return;
    }
    ProcRecvData(m_RecvBuffer.data(), static_cast<std::size_t>(length), *socket, sender, senderPort);
}

void TFormUDP::ProcRecvData(uint8_t* data, std::size_t length, const CUDPSocket& socket,
                            const QString& sender, uint16_t senderPort) {
    std::vector<MacAddress> localMACs;
    for (const auto& s : SocketList)
        localMACs.push_back(s->MAC);
    // The filter holds every adapter's MAC, the host MAC and the current peer. With these,
    // AcceptDatagram can tell our own echoed requests apart and, after a login, hear only the
    // logged-in device.
    ReceiveFilter filter{localMACs, m_HostMAC, m_PeerMAC};
    if (m_DatagramObserver) {
        // The observer's check runs on the bytes before AcceptDatagram, so dropped datagrams are
        // reported too. The command byte is read from the header only when the check passed.
        const RecvCheck check = CheckDatagram(data, length, &filter);
        const int command = check == RecvCheck::Ok ? data[OFFSET_COMMAND] : -1;
        m_DatagramObserver({&socket, sender, senderPort, length, check, command});
    }
    const QByteArray key = PasswordKey();
    const std::optional<DatagramView> reply =
        AcceptDatagram(data, length, filter, std::string_view(key.constData(), key.size()));
    if (!reply)
        return;
    DumpRx(qPrintable(sender), senderPort, data, length);
    switch (reply->Command) {
    case CMD_DISCOVER:
        return RecvDiscover(*reply, socket, sender);
    case CMD_LOGIN:
        return RecvLogin(*reply);
    case CMD_LOGOUT:
        return RecvLogout(*reply);
    case CMD_GET_CONFIG:
        return RecvGetConfig(*reply);
    case CMD_SET_CONFIG:
    case CMD_STATION_SET_CONFIG:
        return RecvSetConfig(*reply);
    case CMD_EVENT:
        return RecvEvent(*reply);
    case CMD_SITE_SURVEY:
        return RecvSiteSurvey(*reply);
    case CMD_STATION_GET_CONFIG:
        return RecvStationGetConfig(*reply);
    default:
        return; // command 5 and codes above 9 carry nothing for the host
    }
}

bool TFormUDP::Awaited(const char* name, int waitCmd) {
    WireLog("%s", name);
    if (m_WaitCmd == waitCmd)
        return true;
    WireLog("  ignore data");
    return false;
}

void TFormUDP::EndWait() {
    TimerWait->stop();
    m_WaitCmd = WAIT_NONE;
}

void TFormUDP::RecvDiscover(const DatagramView& reply, const CUDPSocket& socket, const QString& sender) {
    // The search wait is never ended here. Every reply is collected until the timer fires, and its
    // time-out message is the normal end of a search.
    if (!Awaited("TFormUDP::RecvDiscover()", WAIT_DISCOVER))
        return; // the timer keeps running: more devices may answer
    const bool known = std::any_of(DevList.begin(), DevList.end(), [&](const DeviceRecord& r) {
        return std::equal(std::begin(r.MAC), std::end(r.MAC), reply.SenderMAC.begin());
    });
    if (known) {
        WireLog("  already exist");
        return;
    }
    if (IsGroupMAC(reply.SenderMAC)) {
        WireLog("  FAIL group address %s", qPrintable(MACText(reply.SenderMAC)));
        return;
    }
    DeviceRecord record;
    // A payload that ParseDiscoverReply rejects with 0 is not listed.
    if (ParseDiscoverReply(reply.Payload, reply.PayloadLength, record) == 0)
        return;
    // The socket that heard the reply supplies LocalIP and LocalMask, which later steer
    // HeardTheDevice. The sender's address becomes the device IP.
    record.LocalIP = IPv4FromText(socket.IPText);
    record.LocalMask = IPv4FromText(socket.MaskText);
    record.IP = IPv4FromText(sender);
    std::copy(reply.SenderMAC.begin(), reply.SenderMAC.end(), record.MAC);
    DevList.push_back(record);
}

void TFormUDP::RecvLogin(const DatagramView& reply) {
    if (!Awaited("TFormUDP::RecvLogin()", WAIT_LOGIN))
        return;
    // Anyone on the segment can answer a login; only the device the user chose may become the peer. The
    // wait goes on, so the chosen device's own reply is still taken.
    if (reply.SenderMAC != ToMAC(g_Var.Device.MAC)) {
        WireLog("  FAIL login reply from %s, not the chosen device", qPrintable(MACText(reply.SenderMAC)));
        return;
    }
    // Only the chosen device's reply ends the wait.
    EndWait();
    const LoginReply login = ParseLoginReply(reply.Payload, reply.PayloadLength);
    // A port item moves all later requests to that port.
    if (login.Port)
        m_PeerPort = *login.Port;
    // A zero result is a refusal and leaves m_PeerMAC as it was.
    m_LoggedIn = login.Result != 0;
    if (m_LoggedIn)
        m_PeerMAC = reply.SenderMAC; // from now on only this device is heard
    PostReply(WAIT_LOGIN, login.Result);
}

void TFormUDP::RecvLogout(const DatagramView& reply) {
    if (!Awaited("TFormUDP::RecvLogout()", WAIT_LOGOUT))
        return;
    EndWait();
    const int result = ParseResultReply(reply.Payload, reply.PayloadLength);
    // A refused logout leaves the login as it was; it never creates one.
    if (result != 0)
        m_LoggedIn = false;
    PostReply(WAIT_LOGOUT, result);
}

void TFormUDP::RecvGetConfig(const DatagramView& reply) {
    if (!Awaited("TFormUDP::RecvGetConfig()", WAIT_GET_CONFIG))
        return;
    EndWait();
    // Fills the mode, IP and profile in g_Var; the posted result is always 1.
    ParseConfigReply(reply.Payload, reply.PayloadLength, {g_Var.DeviceMode, g_Var.CurIP, g_Var.CurProfile});
    PostReply(WAIT_GET_CONFIG, 1);
}

void TFormUDP::RecvSetConfig(const DatagramView& reply) {
    WireLog("TFormUDP::RecvSetConfig()");
    // A station setting may be answered as a plain setting and the other way round.
    if (!IsSetConfigWait(m_WaitCmd)) {
        WireLog("  ignore data");
        return;
    }
    // The result is posted under the pending code before EndWait resets m_WaitCmd to none.
    PostReply(m_WaitCmd, ParseResultReply(reply.Payload, reply.PayloadLength));
    EndWait();
}

void TFormUDP::RecvEvent(const DatagramView& reply) {
    WireLog("TFormUDP::RecvEvent()");
    // Events are unsolicited. They are handled whatever is awaited and leave the wait and its
    // timer untouched.
    const EventItems events = ParseEvent(reply.Payload, reply.PayloadLength);
    if (events.ConnectTimeout)
        m_LoggedIn = false; // the device ended the login; PeerMAC still names it
    for (const int32_t status : events.WpsStatus)
        PostToMainWindow(UM_UDP_EVENT, kWpsStatusEvent, status);
}

void TFormUDP::RecvSiteSurvey(const DatagramView& reply) {
    if (!Awaited("TFormUDP::RecvSiteSurvey()", WAIT_SITE_SURVEY))
        return;
    EndWait();
    // The new survey replaces the old one wholesale. The posted result is 0 whatever the list
    // holds.
    SurveyList = ParseSurveyReply(reply.Payload, reply.PayloadLength);
    PostReply(WAIT_SITE_SURVEY, 0);
}

void TFormUDP::RecvStationGetConfig(const DatagramView& reply) {
    if (!Awaited("TFormUDP::RecvStationGetConfig()", WAIT_STATION_GET_CONFIG))
        return;
    EndWait();
    // Writes the device's PIN text into g_Var.ClientPIN.
    ParseStationConfigReply(reply.Payload, reply.PayloadLength, g_Var.ClientPIN);
    PostReply(WAIT_STATION_GET_CONFIG, 1);
}

// ---- time-out

void TFormUDP::TimerWaitTimer() {
    TimerWait->stop();
    WireLog("TFormUDP::TimerWaitTimer() %d", m_WaitCmd);
    // Posts the code of the request that timed out. Clearing it afterwards makes a reply that
    // arrives late find no matching wait, so it is ignored.
    PostToMainWindow(UM_UDP_TIMEOUT, static_cast<WPARAM>(m_WaitCmd), 0);
    m_WaitCmd = WAIT_NONE;
}
