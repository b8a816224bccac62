#pragma once
// The user-guide entry of the launcher and of the welcome page: opens the user guide, offers to install the
// PDF reader from the disc when no program opens it, and then watches the reader's setup window so the guide
// opens by itself once the setup has gone.
#include <QObject>

class QTimer;
class QWidget;

class CUserGuideEntry : public QObject {
    Q_OBJECT
public:
    // `timer` is the owner's TimerInstAcrobat (stopped); message boxes are shown over `owner`.
    CUserGuideEntry(QWidget* owner, QTimer* timer);

    // The entry's click.
    void Click();
    // One tick of the installer watch.
    void Tick();

    // Ticks without the setup window since the watch started.
    int Misses() const { return m_Misses; }

private:
    void OfferReaderSetup();
    bool StartReaderSetup();
    bool SetupRunning() const;

    QWidget* m_Owner;
    QTimer* m_Timer;
    int m_Misses = 0;
    bool m_WatchProcess = false; // following the setup's process, not its window
};
