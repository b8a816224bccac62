// The four-box address control: typing runs from box to box, boxes take digits up to 255, leaving the
// control fills in empty boxes, and its text, octets and enabled look.
#include "controls/TCenterEdit.h"
#include "controls/TFrameIPEditRect.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

namespace {
// A window with an edit before and after the control, so the focus can come in and go out.
struct CWindow {
    // Each widget is a child of Window, so Window deletes all three; they are stacked 30 px apart,
    // Before above the control and After below it. Showing the window and making it active lets
    // setFocus and the key clicks reach the boxes, and every test still waits for
    // qWaitForWindowActive before typing.
    CWindow() {
        Before = new QLineEdit(&Window);
        Control = new TFrameIPEditRect(&Window);
        After = new QLineEdit(&Window);
        Before->setGeometry(0, 0, 100, 21);
        Control->move(0, 30);
        After->setGeometry(0, 60, 100, 21);
        Window.resize(200, 100);
        Window.show();
        QApplication::setActiveWindow(&Window);
    }
    QWidget Window;
    QLineEdit* Before;
    TFrameIPEditRect* Control;
    QLineEdit* After;
};

// The octets are numbered 1 to 4 for GetOctet; textAndOctets shows that indices 0 and 5 give an
// empty QString.
QStringList Boxes(const TFrameIPEditRect& control) {
    QStringList boxes;
    for (int n = 1; n <= 4; ++n)
        boxes << control.GetOctet(n);
    return boxes;
}

// Keys as the user types them, each to whatever box has the focus then.
void Type(const QString& keys) {
    // The focus widget is read again for every key, so once a box hands the focus on, the next key
    // lands in the new box. This is how the rows see typing run from box to box.
    for (QChar c : keys) {
        QWidget* focus = QApplication::focusWidget();
        // Only '<', '[' and ']' are special; every other character, '.' and letters included, is
        // sent as its Latin-1 key.
        if (c == '<')
            QTest::keyClick(focus, Qt::Key_Backspace);
        else if (c == '[')
            QTest::keyClick(focus, Qt::Key_Left);
        else if (c == ']')
            QTest::keyClick(focus, Qt::Key_Right);
        else
            QTest::keyClick(focus, c.toLatin1());
    }
}

// Returns the 1-based number of the focused box, or 0 when no box has the focus, for example after
// it has gone to After.
int FocusedBox(const TFrameIPEditRect& control) {
    for (int i = 0; i < 4; ++i)
        if (control.Edits[std::size_t(i)]->hasFocus())
            return i + 1;
    return 0;
}
} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestControlsIPEdit : public QObject {
    Q_OBJECT
private slots:
    void typing_data();
    void typing();
    void arrowsStopAtTheEnds();
    void pasted_data();
    void pasted();
    void leavingFillsEmptyBoxes_data();
    void leavingFillsEmptyBoxes();
    void textAndOctets_data();
    void textAndOctets();
    void tabAndEnter();
    void enabledLook();
};

// '<' Backspace, '[' Left, ']' Right.
void TestControlsIPEdit::typing_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("focused");
    // The third digit fills box 1 and moves the focus on, so typing stops in box 2 with it still
    // empty.
    QTest::newRow("third digit runs on") << "192" << QStringList{"192", "", "", ""} << 2;
    // Twelve digits fill all four boxes three at a time, and zeros typed at the front stay ("001",
    // "010").
    QTest::newRow("a whole address") << "192168001010" << QStringList{"192", "168", "001", "010"} << 4;
    // After "10" the '.' moves to box 2 without a third digit, and "5" lands there.
    QTest::newRow("dot after two digits") << "10.5" << QStringList{"10", "5", "", ""} << 2;
    QTest::newRow("dot in an empty box") << "." << QStringList{"", "", "", ""} << 1;
    // 'a', '-' and 'b' are refused, so "1" and "2" join in box 1 and the focus never moves.
    QTest::newRow("letters refused") << "1a-b2" << QStringList{"12", "", "", ""} << 1;
    // After "10." the focus is in the empty box 2. The two Backspaces remove only one digit, so
    // one of them carries the focus back to box 1.
    QTest::newRow("backspace in an empty box") << "10.<<" << QStringList{"1", "", "", ""} << 1;
    // Box 2 holds "7". The first Left puts the cursor at its start and the second goes back to box
    // 1; "9" then makes "109", a third digit, so the focus runs on to box 2.
    QTest::newRow("left at the start") << "10.7[[9" << QStringList{"109", "7", "", ""} << 2;
    // Left then Right brings the cursor back to the end of "1", and a second Right at the end goes
    // to box 2, where "4" is typed.
    QTest::newRow("right at the end") << "1[]]4" << QStringList{"1", "4", "", ""} << 2;
    // "3" goes in between "1" and "2". The box now has three digits, yet the focus stays, because
    // the digit was not typed at the end.
    QTest::newRow("digit inside a box") << "12[3" << QStringList{"132", "", "", ""} << 1;
}

// Each row builds a fresh window, and the keys start in box 1.
void TestControlsIPEdit::typing() {
    QFETCH(QString, keys);
    QFETCH(QStringList, boxes);
    QFETCH(int, focused);
    CWindow window;
    QVERIFY(QTest::qWaitForWindowActive(&window.Window));
    window.Control->Edits[0]->setFocus();
    Type(keys);
    QCOMPARE(Boxes(*window.Control), boxes);
    QCOMPARE(FocusedBox(*window.Control), focused);
}

// Left and Backspace at the start of box 1 keep the focus there and delete nothing. Right at the
// end of box 4 stays in box 4, and Shift+Left only selects. All four octets come through
// unchanged.
void TestControlsIPEdit::arrowsStopAtTheEnds() {
    CWindow window;
    QVERIFY(QTest::qWaitForWindowActive(&window.Window));
    window.Control->SetText("1.2.3.4");
    window.Control->Edits[0]->setFocus();
    window.Control->Edits[0]->setCursorPosition(0);
    Type("[<");
    QCOMPARE(FocusedBox(*window.Control), 1);
    window.Control->Edits[3]->setFocus();
    window.Control->Edits[3]->setCursorPosition(1);
    Type("]");
    QCOMPARE(FocusedBox(*window.Control), 4);
    QTest::keyClick(window.Control->Edits[3], Qt::Key_Left, Qt::ShiftModifier); // selecting, not moving
    QCOMPARE(FocusedBox(*window.Control), 4);
    QCOMPARE(Boxes(*window.Control), (QStringList{"1", "2", "3", "4"}));
}

// Text set straight into a box, rather than typed, is filtered the same way: digits only, capped
// at 255, and leading zeros kept.
void TestControlsIPEdit::pasted_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    QTest::newRow("above 255") << "300"
                               << "255";
    QTest::newRow("256") << "256"
                         << "255";
    QTest::newRow("255 kept") << "255"
                              << "255";
    QTest::newRow("non-digits dropped") << "1a2"
                                        << "12";
    QTest::newRow("no digit at all") << "ab"
                                     << "";
    QTest::newRow("leading zeros kept while typing") << "007"
                                                     << "007";
}

// The control is neither parented nor shown, since no focus is involved. The cursor ends after the
// filtered text, so "300" becomes "255" with the cursor at 3.
void TestControlsIPEdit::pasted() {
    QFETCH(QString, text);
    QFETCH(QString, box);
    TFrameIPEditRect control(nullptr);
    control.Edits[1]->setText(text);
    QCOMPARE(control.GetOctet(2), box);
    QCOMPARE(control.Edits[1]->cursorPosition(), int(box.size()));
}

// When the focus leaves, empty boxes between filled ones become "0" and leading zeros are dropped
// ("010" → "10", "001" → "1"). If every box is empty, all four stay empty.
void TestControlsIPEdit::leavingFillsEmptyBoxes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("gaps") << "10...1" << QStringList{"10", "0", "0", "1"};
    QTest::newRow("leading zeros") << "010.001.0.9" << QStringList{"10", "1", "0", "9"};
    QTest::newRow("all empty") << "" << QStringList{"", "", "", ""};
}

// Box 3 takes the focus before the text is set, so the control holds it. Moving the focus to After
// is the leave that fills the boxes.
void TestControlsIPEdit::leavingFillsEmptyBoxes() {
    QFETCH(QString, text);
    QFETCH(QStringList, boxes);
    CWindow window;
    QVERIFY(QTest::qWaitForWindowActive(&window.Window));
    window.Control->Edits[2]->setFocus();
    window.Control->SetText(text);
    window.After->setFocus();
    QCOMPARE(Boxes(*window.Control), boxes);
}

void TestControlsIPEdit::textAndOctets_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("address") << "192.168.1.2"
                             << "192.168.1.2" << QStringList{"192", "168", "1", "2"};
    QTest::newRow("short: rest empty") << "10.1"
                                       << "10.1.0.0" << QStringList{"10", "1", "", ""};
    QTest::newRow("empty") << ""
                           << "" << QStringList{"", "", "", ""};
    QTest::newRow("one box") << "..7."
                             << "0.0.7.0" << QStringList{"", "", "7", ""};
}

void TestControlsIPEdit::textAndOctets() {
    QFETCH(QString, set);
    QFETCH(QString, text);
    QFETCH(QStringList, boxes);
    TFrameIPEditRect control(nullptr);
    control.SetText("9.9.9.9");
    control.SetText(set);
    QCOMPARE(control.GetText(), text);
    QCOMPARE(Boxes(control), boxes);
    QCOMPARE(control.GetOctet(0), QString());
    QCOMPARE(control.GetOctet(5), QString());
}

// Tab comes into the first box and leaves the control; the control tells when the focus came in.
void TestControlsIPEdit::tabAndEnter() {
    CWindow window;
    QVERIFY(QTest::qWaitForWindowActive(&window.Window));
    QSignalSpy entered(window.Control, &TFrameIPEditRect::Entered);
    window.Before->setFocus();
    QTest::keyClick(window.Before, Qt::Key_Tab);
    QCOMPARE(FocusedBox(*window.Control), 1);
    QCOMPARE(entered.count(), 1);
    Type("1.2");
    QCOMPARE(entered.count(), 1); // moving between the boxes is no new entry
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(window.After->hasFocus());
    QCOMPARE(Boxes(*window.Control), (QStringList{"1", "2", "0", "0"}));
}

// The control is grabbed without being shown. The two points are compared in both looks, and after
// it is enabled again the whole image must equal the first grab, pixel for pixel.
void TestControlsIPEdit::enabledLook() {
    TFrameIPEditRect control(nullptr);
    control.SetText("10.0.0.1");
    const QImage enabled = control.grab().toImage();
    control.SetEnabled(false);
    QVERIFY(!control.isEnabled());
    QVERIFY(!control.Edits[0]->isEnabled());
    const QImage disabled = control.grab().toImage();
    // The boxes turn silver, and so does the background between them.
    const QPoint inBox(7, 5), between(31, 6);
    QCOMPARE(enabled.pixelColor(inBox), QColor(Qt::white));
    QCOMPARE(enabled.pixelColor(between), QColor(Qt::white));
    QCOMPARE(disabled.pixelColor(inBox), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(disabled.pixelColor(between), QColor(0xC0, 0xC0, 0xC0));
    control.SetEnabled(true);
    QVERIFY(control.Edits[3]->isEnabled());
    QCOMPARE(control.grab().toImage(), enabled);
}

// Creates the application object and runs every private slot; the .moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestControlsIPEdit)
#include "test_controls_ipedit.moc"
