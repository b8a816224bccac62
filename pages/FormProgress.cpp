/*
 * Builds the waiting window and runs its timer. The first tick after showing steps the bar, stops
 * the timer, sets m_Tag to 1 and calls OnProc. Every later tick steps the bar and counts m_Tag up
 * until it passes kGiveUpTicks, and then the window ends with 2. SetWaiting keeps the accessible
 * description, the bar's accessible name and the WaitingChanged signal in step with the Waiting
 * value. It picks from texts read once from the settings file.
 */
#include "pages/FormProgress.h"

#include "controls/TImage.h"
#include "core/ApplyTexts.h"
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "platform/Messages.h"
#include "platform/TimerFactory.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

TFormProgress::TFormProgress(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("FormProgress");
    setFixedSize(190, 50);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    ImgBG = Own(new TImage(this), "ImgBG", QRect(0, 0, 190, 50));
    QFont bold = font();
    bold.setBold(true);
    LbWait =
        Own(new QLabel(this), "LbWait", QRect(20, 8, 150, QFontMetrics(bold).height()), "Please wait...");
    LbWait->setFont(bold);
    ProgressBar1 = Own(new QProgressBar(this), "ProgressBar1", QRect(20, 25, 150, 17));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // The timer is started by showEvent and stopped by hideEvent.
    TimerProc = Own(CTimerFactory::Create(this, kTickMs, false), "TimerProc");
    connect(TimerProc, &QTimer::timeout, this, &TFormProgress::TimerProcTimer);

    setWindowTitle(g_Var.AppTitle);
    if (FormRes)
        ImgBG->SetPicture(FormRes->ImgBGProgress->Picture());
    // One lock covers the captions, the layout and the waiting texts.
    CIniLock lock(*g_Var.Ini);
    ApplyTexts(this, "FormProgress", lock.Reader());
    ApplyLayout(this, "FormProgress", lock.Reader());
    ReadWaitingTexts(lock.Reader());
    // A screen reader announces the window by what it waits for, not by the program's title.
    setAccessibleName(LbWait->text().trimmed());
    SetWaiting(Waiting::Device);
}

void TFormProgress::ReadWaitingTexts(CIniFile& reader) {
    // The order must match the Waiting enum, because SetWaiting indexes m_WaitingTexts by its
    // value. Device has no key and keeps its fixed text.
    const std::pair<const char*, const char*> texts[] = {
        {nullptr, "Waiting for the device to answer"},
        {"Waiting_Login", "Logging in to the device"},
        {"Waiting_Send", "Sending the change to the device"},
        {"Waiting_Settle", "Waiting for the device to take the new settings"},
        {"Waiting_Read", "Reading the device's settings"}};
    for (std::size_t n = 0; n < std::size(texts); ++n)
        m_WaitingTexts[n] = texts[n].first
                                ? reader.ReadString("FormProgress", texts[n].first, texts[n].second)
                                : QString::fromLatin1(texts[n].second);
}

void TFormProgress::SetWaiting(Waiting what) {
    const QString& text = m_WaitingTexts[static_cast<int>(what)];
    // An unchanged text raises no event, so repeated calls do not announce the same step again.
    if (text == accessibleDescription())
        return;
    setAccessibleDescription(text);
    ProgressBar1->setAccessibleName(text);
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    emit WaitingChanged(text);
}

QPoint TFormProgress::CentredPlace(const QRect& form, const QSize& size) {
    // For example, a form at (100, 100) of 600 x 400 and a size of 190 x 50 give (305, 275).
    return {form.left() + (form.width() - size.width()) / 2,
            form.top() + (form.height() - size.height()) / 2};
}

int TFormProgress::Execute(QWidget* page) {
    // With no page, the application's main window is used. With neither, the window stays where Qt
    // puts it.
    QWidget* form = page ? page->window() : qobject_cast<QWidget*>(MainWindow());
    if (form)
        move(CentredPlace(form->frameGeometry(), frameGeometry().size()));
    try {
        return exec();
    } catch (...) {
        return 0;
    }
}

void TFormProgress::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each showing starts the work afresh on its first tick.
    m_Tag = 0;
    CTimerFactory::Start(TimerProc, kTickMs);
}

// A closed window neither counts nor starts anything any more.
void TFormProgress::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    TimerProc->stop();
}

void TFormProgress::keyPressEvent(QKeyEvent* event) {
    // Alt+F4 is consumed here, so the window cannot be closed from the keyboard.
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Past the maximum the bar wraps to the minimum plus the overshoot, so it cycles every 100 steps.
void TFormProgress::StepBar() {
    const int next = ProgressBar1->value() + 1;
    const int max = ProgressBar1->maximum();
    // For example, at 100 the next value 101 passes the maximum and becomes 0 + 1 = 1.
    ProgressBar1->setValue(next > max ? ProgressBar1->minimum() + (next - max) : next);
}

void TFormProgress::TimerProcTimer() {
    StepBar();
    if (m_Tag != 0) {
        // m_Tag is 1 when the work starts, so failure comes on the tick that makes it 1501: 1500
        // ticks of 200 ms, which is 300 seconds.
        if (++m_Tag > kGiveUpTicks)
            done(2);
        return;
    }
    // With the timer stopped, no tick fires while OnProc runs its own message loops.
    TimerProc->stop();
    m_Tag = 1;
    if (OnProc)
        OnProc();
    // The work may already have ended the wait.
    if (isVisible())
        CTimerFactory::Start(TimerProc, kTickMs);
}
