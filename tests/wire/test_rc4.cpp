// The payload cipher against published ARCFOUR vectors, and its use on datagrams.
#include "support/WireTestUtil.h"

#include "protocol/wire/RC4.h"
#include "protocol/wire/Requests.h"

#include <QTest>

namespace {
// Data is taken by value, enciphered in place by RC4Crypt and returned; the key length is passed
// as int.
QByteArray Crypt(const QByteArray& key, QByteArray data) {
    RC4Crypt(key.constData(), int(key.size()), reinterpret_cast<uint8_t*>(data.data()),
             std::size_t(data.size()));
    return data;
}
} // namespace

class TestRC4 : public QObject {
    Q_OBJECT
private slots:
    void vectors_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("cipher");
        QTest::newRow("Key") << QByteArray("Key") << QByteArray("Plaintext") << Hex("BBF316E8D940AF0AD3");
        QTest::newRow("Wiki") << QByteArray("Wiki") << QByteArray("pedia") << Hex("1021BF0420");
        QTest::newRow("Secret") << QByteArray("Secret") << QByteArray("Attack at dawn")
                                << Hex("45A01F645FC35B383552544B9BF5");
        // RFC 6229, 40-bit key, key stream bytes 0 to 31.
        QTest::newRow("rfc6229 40-bit")
            << Hex("0102030405") << QByteArray(32, '\0')
            << Hex("b2396305f03dc027ccc3524a0a1118a8 6982944f18fc82d589c403a47a0d0919");
        QTest::newRow("rfc6229 128-bit") << Hex("0102030405060708090a0b0c0d0e0f10") << QByteArray(16, '\0')
                                         << Hex("9ac7cc9a609d1ef7b2932899cde41b97");
    }
    void vectors() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, cipher);
        // The same key stream is XORed both ways, so the same key turns the cipher text back into
        // the plain text.
        QCOMPARE(Crypt(key, plain), cipher);
        QCOMPARE(Crypt(key, cipher), plain);
    }

    void emptyKeyIsTheBuiltInKey() {
        const QByteArray plain("any payload at all");
        // Reference output for the literal key; empty and negative-length keys must reproduce it.
        const QByteArray builtIn = Crypt("qzmwpotyrb8271hvcxsa", plain);
        QVERIFY(builtIn != plain);
        QCOMPARE(Crypt(QByteArray(), plain), builtIn);
        // A null buffer of length 0 must be accepted with nothing touched.
        RC4Crypt("ignored", -1, nullptr, 0); // nothing to touch
        QByteArray viaNegative = plain;
        // A negative key length also selects the built-in key, whatever the key text.
        RC4Crypt("ignored", -5, reinterpret_cast<uint8_t*>(viaNegative.data()),
                 std::size_t(viaNegative.size()));
        QCOMPARE(viaNegative, builtIn);
    }

    // The two steps continue one stream; RC4Crypt always starts it afresh.
    void scheduleAndStreamAreSeparateSteps() {
        const QByteArray key("Secret");
        QByteArray data("Attack at dawn");
        RC4State state;
        RC4Schedule(state, reinterpret_cast<const uint8_t*>(key.constData()), std::size_t(key.size()));
        // Six bytes, then the rest from the same state, must equal the one-call Secret vector.
        RC4Stream(state, reinterpret_cast<uint8_t*>(data.data()), 6);
        RC4Stream(state, reinterpret_cast<uint8_t*>(data.data()) + 6, std::size_t(data.size()) - 6);
        QCOMPARE(data, Hex("45A01F645FC35B383552544B9BF5"));
    }

    // The schedule of the last key is kept between calls: every key in turn, including ones the kept state
    // could be mistaken for, must give what a fresh schedule gives.
    void keptScheduleFollowsTheKey() {
        const QByteArray plain("a payload long enough to show a wrong key stream");
        const QByteArray head(256, 'k');
        QByteArray changing("admin");
        // Repeats, a prefix, an extension, three keys sharing a 256-byte head, a return to an
        // earlier key, and the empty key.
        const QList<QByteArray> keys = {"admin",       "admin1",       "admin", "admi",      head,
                                        head + "tail", head + "other", "admin", QByteArray()};
        for (const QByteArray& key : keys) {
            // An empty key is scheduled with RC4_BUILTIN_KEY, as RC4Crypt does with it.
            const QByteArray used = key.isEmpty() ? QByteArray(RC4_BUILTIN_KEY) : key;
            QByteArray expected = plain;
            RC4State state;
            RC4Schedule(state, reinterpret_cast<const uint8_t*>(used.constData()), std::size_t(used.size()));
            RC4Stream(state, reinterpret_cast<uint8_t*>(expected.data()), std::size_t(expected.size()));
            // A fresh schedule for each key is the reference for whatever RC4Crypt keeps from the
            // previous call.
            QCOMPARE(Crypt(key, plain), expected);
        }
        // The same buffer with new contents is a new key.
        const QByteArray before = Crypt(changing, plain);
        // The length stays 5 and only the first byte changes, so the result must follow the new
        // contents and equal the Admin stream.
        changing[0] = 'A';
        QVERIFY(Crypt(changing, plain) != before);
        QCOMPARE(Crypt(changing, plain), Crypt("Admin", plain));
    }

    void datagramsRoundTripAndRepeat() {
        Datagram first = BuildGetConfig(kHostMac);
        const Datagram plain = first;
        Datagram second = first;
        // Both copies are enciphered separately with the same password.
        CryptPayload(first.data(), first.size(), "admin");
        CryptPayload(second.data(), second.size(), "admin");
        QVERIFY(first != plain);
        QCOMPARE(Bytes(first).left(18), Bytes(plain).left(18)); // the header travels in plain
        QCOMPARE(Bytes(first), Bytes(second));                  // a fresh key stream per datagram
        // Applying the same password again undoes the first pass.
        CryptPayload(first.data(), first.size(), "admin");
        QCOMPARE(Bytes(first), Bytes(plain));
    }

    void emptyPayloadStaysUnchanged() {
        // This request has no payload, so there is nothing after the header to encipher.
        Datagram d = BuildSiteSurvey(kHostMac);
        const Datagram plain = d;
        CryptPayload(d.data(), d.size(), "admin");
        QCOMPARE(Bytes(d), Bytes(plain));
    }

    void sealLeavesOnlyDiscoverPlain() {
        const MacAddress mac = kDeviceMac;
        Datagram discover = BuildDiscover(mac);
        // Adds a 2-byte name item; byte 17, the low length byte, is set to 4 so header and payload
        // agree.
        discover.insert(discover.end(), {DEVICE_NAME, 2, 'A', 'P'});
        discover[17] = 4;
        const Datagram plainDiscover = discover;
        SealDatagram(discover, "admin");
        // A Discover datagram passes through SealDatagram unchanged, payload included.
        QCOMPARE(Bytes(discover), Bytes(plainDiscover));

        Datagram config = BuildGetConfig(kHostMac);
        const Datagram plainConfig = config;
        // An empty password enciphers with the built-in key; only bytes after the 18-byte header
        // change.
        SealDatagram(config, "");
        QByteArray expected = Bytes(plainConfig);
        expected = expected.left(18) + Crypt("qzmwpotyrb8271hvcxsa", expected.mid(18));
        QCOMPARE(Bytes(config), expected);
    }
};

QTEST_GUILESS_MAIN(TestRC4)
#include "test_rc4.moc"
