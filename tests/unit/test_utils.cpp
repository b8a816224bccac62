// MAC formatting, the hexadecimal test and the message-pumping wait.
#include "core/Utils.h"
#include "platform/Messages.h"
#include "platform/TimerFactory.h"

#include <QTimer>
#include <QtTest>

namespace {
// Counts the messages it receives; may post a follow-up from inside a handler.
class CReceiver : public QObject {
public:
    // The WParam of each handled message, in the order the messages arrived.
    QList<int> Handled;
    // When nonzero, the next handled message posts one more UM_UDP_REPLY carrying this value. It
    // is then reset to zero, so only one follow-up is ever posted.
    int FollowUp = 0;

protected:
    // AsMessage gives null for events that are not messages, and those go on to QObject's own
    // handling.
    bool event(QEvent* e) override {
        if (CMessage* message = AsMessage(e)) {
            Handled.append(static_cast<int>(message->WParam));
            if (FollowUp) {
                PostMessage(this, UM_UDP_REPLY, static_cast<WPARAM>(FollowUp), 0);
                FollowUp = 0;
            }
            return true;
        }
        return QObject::event(e);
    }
};
} // namespace

class TestUtils : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test slot and puts the time scale back to 1, so the compressed time of one
    // test never reaches another.
    void cleanup() { CTimerFactory::SetScaleForTests(1.0); }
    void macToStr_data();
    void macToStr();
    void isHexString_data();
    void isHexString();
    void zeroWaitReturnsAtOnce();
    void waitRunsPostedMessagesAndTimers();
    void waitUsesCompressedTime();
};

void TestUtils::macToStr_data() {
    QTest::addColumn<QByteArray>("mac");
    QTest::addColumn<QString>("text");
    QTest::newRow("zeros") << QByteArray(6, '\0') << "00:00:00:00:00:00";
    // Each byte becomes two upper-case hex digits, zero-padded, joined by colons.
    QTest::newRow("upper-case hex") << QByteArray("\x00\x0a\xbc\x1f\xa0\xff", 6) << "00:0A:BC:1F:A0:FF";
    QTest::newRow("broadcast") << QByteArray(6, '\xff') << "FF:FF:FF:FF:FF:FF";
}

void TestUtils::macToStr() {
    QFETCH(QByteArray, mac);
    QFETCH(QString, text);
    QCOMPARE(MacToStr(reinterpret_cast<const uint8_t*>(mac.constData())), text);
}

void TestUtils::isHexString_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hex");
    QTest::newRow("12ab") << "12ab" << true;
    QTest::newRow("12g") << "12g" << false;
    // Empty text holds no non-hex character, so it counts as hex.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("all digits both cases") << "0123456789ABCDEFabcdef" << true;
    QTest::newRow("0x prefix") << "0x12" << false;
    QTest::newRow("blank") << "12 ab" << false;
    // Digits outside ASCII are refused even though they are digits.
    QTest::newRow("full-width digits") << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92") << false;
}

void TestUtils::isHexString() {
    QFETCH(QString, text);
    QFETCH(bool, hex);
    QCOMPARE(IsHexString(text), hex);
}

void TestUtils::zeroWaitReturnsAtOnce() {
    CReceiver receiver;
    PostMessage(&receiver, UM_UDP_REPLY, 1, 0);
    QVERIFY(WaitWithMessages(0));
    // Returned before looking at the queue at all.
    QVERIFY(receiver.Handled.isEmpty());
    // Delivers the message that is still queued, showing it was posted and only left waiting.
    QCoreApplication::sendPostedEvents(&receiver);
    QCOMPARE(receiver.Handled, QList<int>{1});
}

void TestUtils::waitRunsPostedMessagesAndTimers() {
    CReceiver receiver;
    receiver.FollowUp = 2; // posted from inside a handler that runs during the wait
    PostMessage(&receiver, UM_UDP_REPLY, 1, 0);
    bool timerFired = false;
    // A 1 ms timer fires within the 50 ms wait only if the wait also runs timers.
    QTimer::singleShot(1, [&] { timerFired = true; });
    QVERIFY(WaitWithMessages(50));
    // 1 and then 2: the follow-up posted during the wait was handled within the same wait.
    QCOMPARE(receiver.Handled, (QList<int>{1, 2}));
    QVERIFY(timerFired);
}

void TestUtils::waitUsesCompressedTime() {
    // At a scale of 0.001 the 2000 ms timer runs for 2 ms and the 300000 ms one for 300 ms. If the
    // 3000 ms wait were not scaled, it would last long enough for the second one to fire as well.
    // The result 1 and 0 shows the wait is scaled to 3 ms.
    CTimerFactory::SetScaleForTests(0.001);
    QTimer* before = CTimerFactory::Create(this, 2000, true);  // due inside a 3000 ms wait
    QTimer* after = CTimerFactory::Create(this, 300000, true); // far beyond it
    QSignalSpy beforeFired(before, &QTimer::timeout);
    QSignalSpy afterFired(after, &QTimer::timeout);
    before->start();
    after->start();
    QVERIFY(WaitWithMessages(3000));
    QCOMPARE(beforeFired.count(), 1);
    QCOMPARE(afterFired.count(), 0);
}

QTEST_GUILESS_MAIN(TestUtils)
#include "test_utils.moc"
