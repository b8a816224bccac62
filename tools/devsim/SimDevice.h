#pragma once
// One simulated device: its state and how it answers each request. No sockets and no clock here:
// Handle() says what to send and after how long; DevSim does the sending and the waiting.
#include "protocol/wire/Device.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct DeviceState {
    std::string Name = "AP-Sim";
    MacAddress MAC{0x00, 0x0C, 0x43, 0x5A, 0x00, 0x01};
    std::string Password = "admin";
    DeviceConfig Config = DefaultConfig();
    _tag_AP_ROFIILE Station;             // the bridge's profile (StationSetConfig)
    std::string StationPIN = "87654325"; // the bridge's own WPS PIN text (StationGetConfig)
    bool LoggedIn = false;
    std::string LastWps;                 // "pbc", or "pin:" and the text of the last WPS PIN request
    std::map<std::string, int> Requests; // handled requests by kind
    int Restarts = 0;                    // restarts the fault rules made

    static DeviceConfig DefaultConfig();
};

struct WpsStep {
    int32_t Status = 0;
    int DelayMs = 0; // after the previous step (the first: after the reply to the WPS request)
};

// Replies to the first DropFirst requests of a command are not sent; of the first DelayFirst
// requests they are sent DelayMs late.
struct FaultRule {
    int DropFirst = 0;
    int DelayFirst = 0;
    int DelayMs = 0;
};

// The requests a rule counts: those of one command (every kind it carries), or of one kind alone.
struct FaultTarget {
    std::optional<uint8_t> Command;
    std::optional<RequestKind> Kind;
    bool Matches(uint8_t command, RequestKind kind) const {
        return Command ? *Command == command : Kind && *Kind == kind;
    }
};

// On the Nth request of its target the device restarts before handling it: that request goes unanswered,
// the login session is forgotten (the settings taken before stay), and the device hears nothing for
// SilentMs.
struct RestartRule {
    FaultTarget Target;
    int Nth = 0;
    int SilentMs = 0;
};

enum class Malformation { BadMagic, BadVersion, BadLength, TruncatedTlv };

struct DeviceBehaviour {
    bool RefuseWrongPassword = true;   // result 0; otherwise silence
    std::optional<uint16_t> LoginPort; // named in the login reply
    std::vector<SurveyRecord> Survey;
    std::vector<WpsStep> WpsScript{{3, 1000}, {10, 1000}, {12, 1000}, {34, 1000}};
    std::map<uint8_t, FaultRule> Faults;         // by command code
    std::map<RequestKind, FaultRule> KindFaults; // by request kind, for kinds that share a command
    std::optional<RestartRule> Restart;
    std::vector<Malformation> Malformed; // sent, in order, before every reply
};

struct Outgoing {
    Datagram Bytes; // sealed, ready to send
    int DelayMs = 0;
};

struct Response {
    std::vector<Outgoing> Datagrams;
    bool StartWps = false;
    bool Changed = false; // the state changed; every request that passes the checks is counted
    bool LoginAccepted = false;
    int RestartSilentMs = -1; // >= 0: the device restarted and hears nothing this long
    std::string Note;         // what the device did, for the log
};

class SimDevice {
public:
    SimDevice(DeviceState state, DeviceBehaviour behaviour);

    // One datagram as it arrived; the device deciphers its own copy.
    Response Handle(const uint8_t* data, std::size_t length);
    // A sealed WPS status event.
    Datagram WpsEvent(int32_t status) const;
    // Ends the login and gives the sealed connect-time-out event.
    Datagram ConnectTimeout();

    const DeviceState& State() const { return state_; }
    const DeviceBehaviour& Behaviour() const { return behaviour_; }
    void SetLoginPort(uint16_t port) { behaviour_.LoginPort = port; }

private:
    std::optional<Datagram> Answer(RequestKind kind, const DatagramView& request, Response& response);
    std::optional<Datagram> AnswerLogin(const DatagramView& request, Response& response);
    Datagram ApplySettings(const DatagramView& request, bool station, Response& response);
    bool RestartsOn(uint8_t command, RequestKind kind, Response& response);
    void Send(Datagram reply, uint8_t command, RequestKind kind, Response& response);

    DeviceState state_;
    DeviceBehaviour behaviour_;
    std::map<uint8_t, int> replies_;         // replies due so far, by command, for the fault rules
    std::map<RequestKind, int> kindReplies_; // and by request kind
    int restartCount_ = 0;                   // requests the restart rule has counted
};

const char* MalformationName(Malformation m);
