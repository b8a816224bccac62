#pragma once
// How a finished page looks, checked the same way on every page: captions fit their controls at the pinned
// font and no two controls overlap. With APWIZ_SCREENSHOTS naming a folder, looked-at windows are saved
// there as PNG.
#include <QByteArray>
#include <QString>
#include <functional>

class CComponentOwner;
class CPageRig;
class QWidget;

// Fails the running test (QVERIFY) at the first control that does not fit or overlaps another.
void CheckLooksFinished(const CComponentOwner& owner);
void SaveScreenshot(QWidget* window, const QString& name);
// A new wizard on the settings `ini`; after `setUp`, enters the page named `page` forward, shows the wizard,
// checks the page's look and saves the screenshot `screenshot` (none when empty).
void CheckPageLooks(const QString& page, const QByteArray& ini, const QString& screenshot,
                    const std::function<void()>& setUp);

// A search on the device list, its first row picked and Configure pressed: the password page is shown.
bool PickFirstDevice(CPageRig& rig);
// Through the device list and the password page to the wireless mode page, on the rig's first device.
bool LogInToFirstDevice(CPageRig& rig, const QString& password);
