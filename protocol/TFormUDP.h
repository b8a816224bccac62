#pragma once
// The protocol engine: the one object through which the wizard talks to devices. It broadcasts a search from
// every adapter's socket and each later request from the socket of the adapter that heard the chosen device,
// takes a login only from that device, awaits one reply at a time under a one-shot timer, stores what replies
// carry in its lists and in g_Var, and posts the outcome (UM_UDP_REPLY, UM_UDP_TIMEOUT, UM_UDP_EVENT) to the
// application's main window. A hidden window, so that socket readiness and timers reach it as messages.
#include "platform/NetAdapters.h"
#include "protocol/CUDPSocket.h"
#include "protocol/wire/Packet.h"
#include "protocol/wire/Records.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

// Request codes: which reply is awaited; the wParam of the engine's reply and time-out messages.
enum : int {
    WAIT_NONE = 0,
    WAIT_DISCOVER = 1,
    WAIT_LOGIN = 2,
    WAIT_LOGOUT = 3,
    WAIT_IP_SETTING = 4,
    WAIT_WL_SETTING = 5,
    WAIT_GET_CONFIG = 6,
    WAIT_WPS_PBC = 7,
    WAIT_WPS_PIN = 8,
    WAIT_SITE_SURVEY = 9,
    WAIT_SET_MODE = 10,
    WAIT_WL_STATION_SETTING = 11,
    WAIT_STATION_GET_CONFIG = 12,
};

// Where the engine's sockets live and which ports they use. The program keeps the defaults: every real
// adapter, local port 5433, requests to 5432. Demo mode sets Adapters to LoopbackOnly so nothing leaves the
// machine. In-process tests also take loopback and give each test its own ports (so parallel test runs do
// not hear each other); AdapterSource replaces the system's adapter list altogether.
// Set it before the engine is created: the host MAC and the local port are fixed at creation.
struct CEngineNetwork {
    AdapterPolicy Adapters = AdapterPolicy::RealAdapters;
    uint16_t LocalPort = HOST_PORT; // 0: any free port
    uint16_t DevicePort = DEVICE_PORT;
    std::function<std::optional<CAdapterList>()> AdapterSource;
};

// One datagram an engine socket read, with the outcome of the receive checks; Command is valid only when
// the checks passed.
struct CDatagramSeen {
    const CUDPSocket* Socket = nullptr;
    QString Sender;
    uint16_t SenderPort = 0;
    std::size_t Length = 0;
    RecvCheck Check = RecvCheck::Ok;
    int Command = -1;
};
using DatagramObserver = std::function<void(const CDatagramSeen&)>;

class TFormUDP : public QWidget {
    Q_OBJECT
public:
    explicit TFormUDP(QWidget* parent = nullptr);
    ~TFormUDP() override;

    static void SetNetwork(const CEngineNetwork& network);
    static const CEngineNetwork& Network();

    // Every Send returns at once; the answer comes as a posted message. timeoutMs 0 awaits nothing: no
    // reply or time-out message follows. Only SendDiscover can fail (no usable adapter).
    bool SendDiscover(unsigned timeoutMs, bool reset);
    bool SendLogin(unsigned timeoutMs);
    bool SendLogout(unsigned timeoutMs);
    bool SendGetConfig(unsigned timeoutMs);
    bool SendGetMode(unsigned timeoutMs);
    bool SendSetMode(unsigned timeoutMs, int mode);
    bool SendIPSetting(unsigned timeoutMs);
    bool SendWlSetting(unsigned timeoutMs);
    bool SendWlStationSetting(unsigned timeoutMs);
    bool SendWPSPBC(unsigned timeoutMs);
    bool SendWPSPIN(unsigned timeoutMs);
    bool SendStationWPSPIN(unsigned timeoutMs);
    bool SendSiteSurvey(unsigned timeoutMs);
    bool SendStationGetConfig(unsigned timeoutMs);

    // Append copies; the caller owns them.
    void GetDevList(std::vector<DeviceRecord>& list) const;
    void GetSiteSurveyList(std::vector<SurveyRecord>& list) const;
    void GetWPSSiteSurveyList(std::vector<SurveyRecord>& list) const;

    bool LoggedIn() const { return m_LoggedIn; }
    // The local address of the socket that received the latest datagram.
    const QString& LastLocalIP() const { return m_LastLocalIP; }

    int WaitCmd() const { return m_WaitCmd; }
    const MacAddress& HostMAC() const { return m_HostMAC; }
    const MacAddress& PeerMAC() const { return m_PeerMAC; }
    uint16_t PeerPort() const { return m_PeerPort; }
    // The open sockets, one per usable adapter.
    std::vector<const CUDPSocket*> Sockets() const;
    // Told of every datagram read, dropped ones too, so a search that finds nothing can be explained.
    void SetDatagramObserver(DatagramObserver observer) { m_DatagramObserver = std::move(observer); }

protected:
    bool event(QEvent* event) override;

private:
    bool InitInterfaces();
    void CloseInterfaces();
    bool OpenAdapterSocket(const CAdapterInfo& adapter);
    void FlushArpCache(const CAdapterList& adapters);

    bool Request(int waitCmd, Datagram request, unsigned timeoutMs);
    // A search goes out of every adapter; everything else only out of the one that heard the chosen device
    // (every adapter while no device has been chosen).
    void SendPacket(Datagram& datagram, bool everyAdapter);
    bool HeardTheDevice(const CUDPSocket& socket) const;

    void UDPSocketRead(CUDPSocket* socket);
    void ProcRecvData(uint8_t* data, std::size_t length, const CUDPSocket& socket, const QString& sender,
                      uint16_t senderPort);
    // Logs the handler's name; false (with "  ignore data") when the awaited reply is another one.
    bool Awaited(const char* name, int waitCmd);
    // The reply is handled: no more waiting.
    void EndWait();

    void RecvDiscover(const DatagramView& reply, const CUDPSocket& socket, const QString& sender);
    void RecvLogin(const DatagramView& reply);
    void RecvLogout(const DatagramView& reply);
    void RecvGetConfig(const DatagramView& reply);
    void RecvSetConfig(const DatagramView& reply);
    void RecvEvent(const DatagramView& reply);
    void RecvSiteSurvey(const DatagramView& reply);
    void RecvStationGetConfig(const DatagramView& reply);

    void TimerWaitTimer();

    QTimer* TimerWait = nullptr;
    int m_WaitCmd = WAIT_NONE;
    MacAddress m_HostMAC{};
    uint16_t LocalPort = HOST_PORT;
    MacAddress m_PeerMAC = BROADCAST_MAC;
    uint16_t m_PeerPort = DEVICE_PORT;
    std::vector<std::unique_ptr<CUDPSocket>> SocketList;
    std::vector<DeviceRecord> DevList;
    std::vector<SurveyRecord> SurveyList;
    bool m_LoggedIn = false;
    QString m_LastLocalIP;
    std::vector<uint8_t> m_RecvBuffer;
    DatagramObserver m_DatagramObserver;
};

extern TFormUDP* FormUDP;
