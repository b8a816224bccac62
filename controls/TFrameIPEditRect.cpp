/*
 * Builds four borderless three-character edits over a painted 116x21 background that holds the
 * frame and the dots. An event filter on each edit turns period, backspace, arrow and digit keys
 * into moves between boxes, textChanged strips pasted text to digits capped at 255, and the
 * application's focusChanged signal tells when the focus enters or leaves the control. GetText and
 * FrameExit both read each box through OctetValue.
 */
#include "controls/TFrameIPEditRect.h"

#include "controls/TCenterEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace {
// Left edges of the boxes, 28 pixels apart. Each box is 22 wide, which leaves a 6-pixel gap for
// the dot before the next one.
constexpr int kBoxX[4] = {6, 34, 62, 90};
const QColor kEnabledColour = Qt::white;
const QColor kDisabledColour(0xC0, 0xC0, 0xC0); // silver

// A box's number: 0 when empty, at most 255.
int OctetValue(const QString& text) {
    // Text that is not a number reads as 0, since toInt returns 0 when it fails.
    return text.isEmpty() ? 0 : std::min(text.toInt(), 255);
}

QImage Background(const QColor& fill, const QColor& frame, const QColor& dots) {
    QImage image(116, 21, QImage::Format_RGB32);
    image.fill(fill);
    QPainter painter(&image);
    painter.setPen(frame);
    // With a one-pixel pen the rectangle covers columns 0 to 115 and rows 0 to 20, the whole
    // image's outline.
    painter.drawRect(0, 0, 115, 20);
    for (int i = 1; i < 4; ++i)
        painter.fillRect(kBoxX[i] - 4, 14, 2, 2, dots);
    return image;
}
} // namespace

TFrameIPEditRect::TFrameIPEditRect(QWidget* parent) : QWidget(parent) {
    resize(116, 21);
    BgEnabled = Background(kEnabledColour, QColor(0x7F, 0x9D, 0xB9), Qt::black);
    BgDisabled = Background(kDisabledColour, QColor(0xA0, 0xA0, 0xA0), QColor(0x80, 0x80, 0x80));
    for (int i = 0; i < 4; ++i) {
        auto* edit = new TCenterEdit(this);
        edit->setObjectName(QString("Edit%1").arg(i + 1));
        edit->setGeometry(kBoxX[i], 4, 22, 14);
        edit->setFrame(false);
        edit->setMaxLength(3);
        edit->setTextMargins(0, 0, 0, 0);
        edit->setContentsMargins(0, 0, 0, 0);
        // Tab reaches the first box only and leaves the control from any box.
        edit->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        edit->installEventFilter(this);
        // Capturing `i` lets each edit's change reach EditChange with its own index.
        connect(edit, &QLineEdit::textChanged, this, [this, i] { EditChange(i); });
        Edits[std::size_t(i)] = edit;
    }
    // Focusing the control itself lands in the first box.
    setFocusProxy(Edits[0]);
    SetEnabled(true);
    // The focus moves among the child edits, so only the application-wide signal shows the control
    // being entered or left as a whole.
    connect(qApp, &QApplication::focusChanged, this, &TFrameIPEditRect::FocusChanged);
}

void TFrameIPEditRect::SetText(const QString& text) {
    const QStringList parts = text.split('.');
    for (int i = 0; i < 4; ++i)
        Edits[std::size_t(i)]->setText(i < parts.size() ? parts[i] : QString());
}

QString TFrameIPEditRect::GetText() const {
    if (std::all_of(Edits.begin(), Edits.end(), [](const TCenterEdit* e) { return e->text().isEmpty(); }))
        return {};
    QStringList octets;
    for (const TCenterEdit* edit : Edits)
        octets << QString::number(OctetValue(edit->text()));
    return octets.join('.');
}

QString TFrameIPEditRect::GetOctet(int n) const {
    return n >= 1 && n <= 4 ? Edits[std::size_t(n - 1)]->text() : QString();
}

void TFrameIPEditRect::SetEnabled(bool on) {
    for (TCenterEdit* edit : Edits) {
        // The style sheet background matches the painted fill, so the boxes blend into the
        // background image.
        edit->setStyleSheet(QString("QLineEdit { border: none; padding: 0px; background: %1; }")
                                .arg((on ? kEnabledColour : kDisabledColour).name()));
    }
    setEnabled(on);
    update();
}

void TFrameIPEditRect::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, isEnabled() ? BgEnabled : BgDisabled);
}

int TFrameIPEditRect::IndexOf(QObject* edit) const {
    for (int i = 0; i < 4; ++i)
        if (Edits[std::size_t(i)] == edit)
            return i;
    return -1;
}

bool TFrameIPEditRect::eventFilter(QObject* watched, QEvent* event) {
    const int index = IndexOf(watched);
    // Only key presses in the four boxes are handled here; every other event goes on as usual.
    if (index >= 0 && event->type() == QEvent::KeyPress)
        return KeyPress(index, static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void TFrameIPEditRect::FocusBox(int index, Caret caret) {
    if (index < 0 || index > 3)
        return;
    TCenterEdit* edit = Edits[std::size_t(index)];
    edit->setFocus(Qt::OtherFocusReason);
    if (caret == Caret::All)
        edit->selectAll();
    else
        edit->setCursorPosition(caret == Caret::Start ? 0 : int(edit->text().size()));
}

// True when the key is used up here.
bool TFrameIPEditRect::KeyPress(int index, QKeyEvent* key) {
    TCenterEdit* edit = Edits[std::size_t(index)];
    const bool selected = edit->hasSelectedText();
    const int caret = edit->cursorPosition();
    const int length = int(edit->text().size());
    const bool plain = (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    switch (key->key()) {
    case Qt::Key_Period:
        // The period moves on only after at least one digit and never with a selection. It is
        // always used up, so no dot ever enters a box. In the last box FocusBox ignores index 4
        // and nothing happens.
        if (!selected && caret > 0)
            FocusBox(index + 1, Caret::All);
        return true;
    case Qt::Key_Backspace:
        // Backspace in an empty box goes to the end of the previous box; in the first box FocusBox
        // ignores index -1.
        if (length > 0)
            return false;
        FocusBox(index - 1, Caret::End);
        return true;
    case Qt::Key_Left:
        // With a modifier held, for example Shift to select, the arrow keeps its normal editing
        // behaviour.
        if (!plain || selected || caret != 0 || index == 0)
            return false;
        FocusBox(index - 1, Caret::End);
        return true;
    case Qt::Key_Right:
        if (!plain || selected || caret != length || index == 3)
            return false;
        FocusBox(index + 1, Caret::Start);
        return true;
    default:
        break;
    }
    const QString text = key->text();
    // Keys without printable text, or with Ctrl or Alt held, go to the edit unchanged.
    if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || !text[0].isPrint())
        return false; // editing and clipboard keys
    // QChar::isDigit also accepts digits of other scripts; all of them lie above '9', so the
    // second test leaves only ASCII digits.
    if (text.size() != 1 || !text[0].isDigit() || text[0].unicode() > '9')
        return true; // digits only
    // A digit is handled here only when it becomes the third one, typed at the end with nothing
    // selected; in every other case the edit inserts it itself, and maxLength 3 caps the box.
    if (selected || length < 2 || caret != length)
        return false;
    // The third digit of an octet leads on to the next one.
    edit->insert(text);
    // Selecting the next box lets the following digits replace what it held.
    FocusBox(index + 1, Caret::All);
    return true;
}

// Pasted text: digits only, and never above 255.
void TFrameIPEditRect::EditChange(int index) {
    TCenterEdit* edit = Edits[std::size_t(index)];
    const QString text = edit->text();
    if (text.isEmpty())
        return;
    QString digits;
    for (QChar c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    // "300" becomes "255", and "1a2" becomes "12".
    if (!digits.isEmpty() && digits.toInt() >= 256)
        digits = "255";
    // setText fires textChanged again, but that second call finds digits equal to the text and
    // changes nothing.
    if (digits != text) {
        edit->setText(digits);
        edit->setCursorPosition(int(digits.size()));
    }
}

void TFrameIPEditRect::FocusChanged(QWidget* old, QWidget* now) {
    const bool wasInside = old && isAncestorOf(old);
    const bool isInside = now && isAncestorOf(now);
    // A null `old` (focus coming from no widget) emits no Entered, and a null `now` runs no
    // FrameExit.
    if (isInside && !wasInside && old)
        emit Entered();
    else if (wasInside && !isInside && now)
        FrameExit();
}

void TFrameIPEditRect::FrameExit() {
    if (GetText().isEmpty())
        return;
    for (TCenterEdit* edit : Edits)
        edit->setText(QString::number(OctetValue(edit->text())));
}
