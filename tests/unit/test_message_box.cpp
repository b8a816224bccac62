// Message boxes where nobody can answer: no box, the stated default answer, the text on standard error.
#include "platform/MessageBox.h"

#include <QTemporaryFile>
#include <QtTest>
#include <cstdio>
#include <unistd.h>

namespace {
// What one MessageBox call wrote to standard error (file descriptor 2 itself, as a terminal would see it)
// and what it answered.
struct CBoxRun {
    int Answer = 0;
    QByteArray Err;
};

CBoxRun RunBox(const QString& text, MsgButtons buttons) {
    QTemporaryFile capture;
    if (!capture.open())
        return {};
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    CBoxRun run;
    run.Answer = MessageBox(nullptr, text, "Caption", buttons, MsgIcon::Information);
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    capture.seek(0);
    run.Err = capture.readAll();
    return run;
}
} // namespace

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void nonInteractive_data();
    void nonInteractive();
    void scriptComesFirst();
};

void TestMessageBox::cleanup() {
    MessageBoxMode::SetInteractive();
    MessageBoxScript::Clear();
}

void TestMessageBox::nonInteractive_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("information box answers OK")
        << "apwizard-cli" << int(MsgButtons::Ok) << int(IDOK)
        << QByteArray("apwizard-cli: Unable to initialize adapter interface.\n");
    QTest::newRow("question answers No")
        << "apwizard-cli" << int(MsgButtons::YesNo) << int(IDNO)
        << QByteArray("apwizard-cli: Unable to initialize adapter interface.\n");
    QTest::newRow("no program: the text alone")
        << "" << int(MsgButtons::Ok) << int(IDOK) << QByteArray("Unable to initialize adapter interface.\n");
}

void TestMessageBox::nonInteractive() {
    QFETCH(QString, program);
    QFETCH(int, buttons);
    QFETCH(int, answer);
    QFETCH(QByteArray, err);
    MessageBoxMode::SetNonInteractive(program);
    QVERIFY(MessageBoxMode::NonInteractive());
    const CBoxRun run = RunBox("Unable to initialize adapter interface.", MsgButtons(buttons));
    QCOMPARE(run.Answer, answer);
    QCOMPARE(run.Err, err);
    QCOMPARE(MessageBoxScript::Shown(), QStringList{"Unable to initialize adapter interface."});
}

// Tests script answers also in a program that runs without anyone to answer; nothing reaches standard error.
void TestMessageBox::scriptComesFirst() {
    MessageBoxMode::SetNonInteractive("apwizard-cli");
    MessageBoxScript::SetNextAnswer(IDYES);
    const CBoxRun run = RunBox("Install?", MsgButtons::YesNo);
    QCOMPARE(run.Answer, int(IDYES));
    QVERIFY(run.Err.isEmpty());
}

QTEST_GUILESS_MAIN(TestMessageBox)
#include "test_message_box.moc"
