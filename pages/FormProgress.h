#pragma once
// The small modal waiting window a page shows while it talks to the device: it starts the page's work
// 200 ms after appearing, animates its bar, and gives up with failure 300 seconds after the work started.
#include "core/Components.h"

#include <QDialog>
#include <functional>

class CIniFile;
class QLabel;
class QProgressBar;
class QTimer;
class TImage;

class TFormProgress : public QDialog, public CComponentOwner {
    Q_OBJECT
public:
    enum : int { kTickMs = 200, kGiveUpTicks = 1500 };

    explicit TFormProgress(QWidget* parent = nullptr);

    // Shows the window modally, centred over the window holding `page` (or over the application's main
    // window); 1 when the page reports success, 2 on failure or time-out, 0 when showing failed.
    int Execute(QWidget* page);
    // What the window waits for, told to a screen reader as it changes.
    enum class Waiting { Device, Login, Send, Settle, Read };
    void SetWaiting(Waiting what);
    // How the page ends the wait: 1 success, 2 failure.
    void SetModalResult(int result) { done(result); }
    // Where the window's top-left goes to be centred over `form` (both halvings truncated toward zero).
    static QPoint CentredPlace(const QRect& form, const QSize& size);

    // The page's work; runs once, 200 ms after the window appeared, with the timer stopped.
    std::function<void()> OnProc;
    // 0 until the work has been started, then 1 plus the ticks since.
    int TimerTag() const { return m_Tag; }

    TImage* ImgBG;
    QLabel* LbWait;
    QProgressBar* ProgressBar1;
    QTimer* TimerProc;

signals:
    void WaitingChanged(const QString& description);

public slots:
    // Nobody closes the window by hand: Escape and the window manager's close do nothing.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReadWaitingTexts(CIniFile& reader);
    void TimerProcTimer();
    void StepBar();

    int m_Tag = 0;
    QString m_WaitingTexts[5];
};
