// The picture buttons: shaping from the face's opaque runs, the exclusion of AutoShape and FocusRect, the
// state pictures, the plain face, hover repaints and double clicks.
#include "controls/ButtonShape.h"
#include "controls/TBitmapBtn.h"
#include "controls/TColorBtn.h"
#include "controls/TTrifaceBtn.h"
#include "tests/gui/support/ControlsTestKit.h"

#include <QtTest>

namespace {
const QColor kFuchsia(255, 0, 255);

// An 85 x 21 button face with fuchsia corner pixels, as the wizard's faces are drawn.
QImage CorneredFace(QColor colour) {
    // The four corner pixels are the only fuchsia ones, so a shaped button built from this face
    // keeps every other pixel of the 85 x 21 rectangle; the tests below check exactly those
    // corners and their neighbours.
    QImage face = SolidImage({85, 21}, colour);
    for (QPoint corner : {QPoint(0, 0), QPoint(84, 0), QPoint(0, 20), QPoint(84, 20)})
        face.setPixelColor(corner, kFuchsia);
    return face;
}

// Counts the paints a widget receives.
class CPaintCounter : public QObject {
public:
    // The filter is installed at construction, so only paints that arrive after the counter exists
    // are counted; the tests create it once the widget has settled.
    explicit CPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    // Public so the tests read it directly; it only ever grows.
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Count;
        // Returning false lets the paint go on to the widget, so counting changes nothing the
        // widget draws.
        return false;
    }
};

// Renders the widget into an image and samples its middle pixel; for an 85 x 21 button that is
// (42, 10), well inside any face and away from the corner focus marks.
QColor CentreOf(QWidget* widget) {
    const QImage shot = widget->grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}
} // namespace

class TestControlsButtons : public QObject {
    Q_OBJECT
private slots:
    void transparency_data();
    void transparency();
    void cornersAreCutAndClicksThereReachThePage();
    void faceWithoutOpaquePixelCannotBeShaped();
    void manyRunsShapeLikeOneBatch();
    void autoShapeHoldsTheFaceSize();
    void autoShapeAndFocusRectExcludeEachOther();
    void stateFaces_data();
    void stateFaces();
    void focusMarksAtTheCorners();
    void colorFace_data();
    void colorFace();
    void hoverThenLeaveRepaintsTwice();
    void twoQuickClicksGiveTwoClicks();
    void bitmapButtonFramesFromTheStrip();
};

// Each row sets one pixel of a dark blue face to a colour near fuchsia and says whether shaping
// cuts it. The row names read the tolerance as a bound on the straight-line RGB distance to
// fuchsia, so (254, 1, 254) lies at sqrt(1 + 1 + 1) ≈ 1.73 and is cut at tolerance 2 but not at 1.
void TestControlsButtons::transparency_data() {
    QTest::addColumn<QColor>("pixel");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<bool>("cut");
    QTest::newRow("fuchsia, tolerance 0") << kFuchsia << 0 << true;
    QTest::newRow("254,0,255 stays at tolerance 0") << QColor(254, 0, 255) << 0 << false;
    QTest::newRow("254,0,255 cut at tolerance 2") << QColor(254, 0, 255) << 2 << true;
    QTest::newRow("distance 2 at tolerance 1") << QColor(253, 0, 255) << 1 << false;
    QTest::newRow("distance 1.73 at tolerance 1") << QColor(254, 1, 254) << 1 << false;
    QTest::newRow("distance 1.73 at tolerance 2") << QColor(254, 1, 254) << 2 << true;
    // Even exact fuchsia stays when the tolerance is negative, so no distance, not even zero,
    // passes.
    QTest::newRow("negative tolerance cuts nothing") << kFuchsia << -1 << false;
}

void TestControlsButtons::transparency() {
    QFETCH(QColor, pixel);
    QFETCH(int, tolerance);
    QFETCH(bool, cut);
    QImage face = SolidImage({20, 10}, Qt::darkBlue);
    face.setPixelColor(7, 4, pixel);
    TTrifaceBtn button;
    // The tolerance is set before the face and before AutoShape, so the first shaping already uses
    // it.
    button.SetTransTolerance(static_cast<qint16>(tolerance));
    button.SetFace(face);
    button.SetAutoShape(true);
    QVERIFY(button.ShapeError().isEmpty());
    // The mask lacks (7, 4) exactly when the row expects a cut; (8, 4) is dark blue and must stay
    // in every row, which shows the cut reaches only the test pixel.
    QCOMPARE(button.mask().contains(QPoint(7, 4)), !cut);
    QVERIFY(button.mask().contains(QPoint(8, 4)));
}

void TestControlsButtons::cornersAreCutAndClicksThereReachThePage() {
    QWidget page;
    page.resize(200, 100);
    auto* button = new TTrifaceBtn(&page);
    button->move(20, 30);
    button->SetFace(CorneredFace(Qt::darkGreen));
    button->SetAutoShape(true);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    const QRegion shape = button->mask();
    // Only the four corners are fuchsia, so the mask still spans the full 85 x 21 face.
    QCOMPARE(shape.boundingRect(), QRect(0, 0, 85, 21));
    for (QPoint corner : {QPoint(0, 0), QPoint(84, 0), QPoint(0, 20), QPoint(84, 20)}) {
        QVERIFY(!shape.contains(corner));
        // The page has no other child, so childAt finds nothing where the mask cuts a corner.
        QCOMPARE(page.childAt(button->pos() + corner), nullptr);
    }
    // The neighbours of each corner stay in, so each cut is a single pixel and not a wider bevel.
    QVERIFY(shape.contains(QPoint(1, 0)) && shape.contains(QPoint(0, 1)) && shape.contains(QPoint(83, 20)));
    QCOMPARE(page.childAt(button->pos() + QPoint(1, 0)), button);

    // Through the window, as the system delivers clicks: the window picks the widget under the pointer.
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, button->pos() + QPoint(84, 20));
    // The corner click lands on the page rather than the button, so no clicked signal is emitted.
    QCOMPARE(clicks.count(), 0);
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, button->pos() + QPoint(42, 10));
    // The centre (42, 10) is inside the mask and gives exactly one click.
    QCOMPARE(clicks.count(), 1);
}

void TestControlsButtons::faceWithoutOpaquePixelCannotBeShaped() {
    TTrifaceBtn button;
    button.setGeometry(0, 0, 85, 21);
    button.SetFace(SolidImage({85, 21}, kFuchsia));
    button.SetAutoShape(true);
    // A face with no opaque pixel leaves no runs, and shaping reports this text through ShapeError
    // instead of setting a mask.
    QCOMPARE(button.ShapeError(), QString("Failed to create region."));
    QVERIFY(button.mask().isEmpty()); // no outline: the whole rectangle stays clickable

    // AutoShape stays on after the failure, so setting a face with opaque pixels reshapes at once
    // and clears the error.
    button.SetFace(CorneredFace(Qt::red)); // a usable face shapes again
    QVERIFY(button.ShapeError().isEmpty());
    QVERIFY(!button.mask().isEmpty());
}

void TestControlsButtons::manyRunsShapeLikeOneBatch() {
    // Every other pixel opaque, shifted by row, plus one solid row: 2050 runs.
    QImage face = SolidImage({100, 42}, kFuchsia);
    for (int y = 0; y < 41; ++y)
        for (int x = y % 2; x < 100; x += 2)
            face.setPixelColor(x, y, Qt::black);
    for (int x = 0; x < 100; ++x)
        face.setPixelColor(x, 41, Qt::black);
    const QList<QRect> runs = OpaqueRuns(face, kFuchsia, 0);
    // Each of rows 0 to 40 holds 50 single black pixels, each its own run because fuchsia pixels
    // separate them, giving 41 * 50; row 41 is one solid run of 100, so 2051 runs in all.
    QCOMPARE(runs.size(), 41 * 50 + 1);

    // Building kShapeBatchSize runs at a time and building from all runs at once must give the
    // same region; every pixel is checked against the face for both.
    const QRegion batched = RegionFromRuns(runs, kShapeBatchSize);
    const QRegion whole = RegionFromRuns(runs, int(runs.size()));
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            const bool opaque = face.pixelColor(x, y) != kFuchsia;
            QCOMPARE(batched.contains(QPoint(x, y)), opaque);
            QCOMPARE(whole.contains(QPoint(x, y)), opaque);
        }
}

void TestControlsButtons::autoShapeHoldsTheFaceSize() {
    QWidget page;
    auto* button = new TTrifaceBtn(&page);
    button->setGeometry(10, 10, 120, 40);
    button->SetFace(CorneredFace(Qt::red));
    button->SetAutoShape(true);
    // Turning AutoShape on resizes the button to its face, 85 x 21, but keeps its position at (10,
    // 10).
    QCOMPARE(button->geometry(), QRect(10, 10, 85, 21));
    button->setGeometry(5, 6, 200, 60); // the settings file may move it, not resize it
    // While shaped, a new geometry moves the button, but the size stays the face's.
    QCOMPARE(button->geometry(), QRect(5, 6, 85, 21));

    button->SetFace(QImage()); // an empty face ends the shape
    QVERIFY(!button->AutoShape());
    QVERIFY(button->mask().isEmpty());
    // With the shape gone, the button resizes freely again.
    button->resize(120, 40);
    QCOMPARE(button->size(), QSize(120, 40));
    button->SetAutoShape(true); // and cannot be shaped while empty
    QVERIFY(!button->AutoShape());
}

void TestControlsButtons::autoShapeAndFocusRectExcludeEachOther() {
    TTrifaceBtn button;
    // A new button starts with FocusRect on and AutoShape off.
    QVERIFY(button.FocusRect());
    QVERIFY(!button.AutoShape());
    button.SetFace(CorneredFace(Qt::red));
    button.SetAutoShape(true);
    // Turning AutoShape on turns FocusRect off.
    QVERIFY(!button.FocusRect());
    QVERIFY(!button.mask().isEmpty());
    button.SetFocusRect(true);
    // Turning FocusRect back on turns AutoShape off and drops the mask, so in these steps the two
    // are never on together.
    QVERIFY(!button.AutoShape());
    QVERIFY(button.mask().isEmpty());
}

// Each state shows its own picture when one is set and falls back to the plain Face when it is
// missing; all faces are solid, so the centre pixel tells which one is drawn.
void TestControlsButtons::stateFaces_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("withOver");
    QTest::addColumn<bool>("withDown");
    QTest::addColumn<bool>("withDisable");
    QTest::addColumn<QColor>("shown");
    const QColor face(200, 0, 0), over(0, 200, 0), down(0, 0, 200), disable(90, 90, 90);
    QTest::newRow("normal") << "normal" << true << true << true << face;
    QTest::newRow("hover") << "hover" << true << true << true << over;
    QTest::newRow("hover without FaceOver") << "hover" << false << true << true << face;
    QTest::newRow("pressed") << "pressed" << true << true << true << down;
    QTest::newRow("pressed without FaceDown") << "pressed" << true << false << true << face;
    QTest::newRow("disabled") << "disabled" << true << true << true << disable;
    QTest::newRow("disabled without FaceDisable") << "disabled" << true << true << false << face;
}

void TestControlsButtons::stateFaces() {
    QFETCH(QString, state);
    QFETCH(bool, withOver);
    QFETCH(bool, withDown);
    QFETCH(bool, withDisable);
    QFETCH(QColor, shown);
    QWidget page;
    page.resize(120, 40);
    auto* button = new TTrifaceBtn(&page);
    // The button is given the face size by hand, since AutoShape is off here.
    button->setGeometry(10, 10, 85, 21);
    button->SetFace(SolidImage({85, 21}, QColor(200, 0, 0)));
    if (withOver)
        button->SetFaceOver(SolidImage({85, 21}, QColor(0, 200, 0)));
    if (withDown)
        button->SetFaceDown(SolidImage({85, 21}, QColor(0, 0, 200)));
    if (withDisable)
        button->SetFaceDisable(SolidImage({85, 21}, QColor(90, 90, 90)));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Hover comes from a real pointer move so the button sees the enter; pressed and disabled are
    // set directly.
    if (state == "hover")
        QTest::mouseMove(button, QPoint(42, 10));
    else if (state == "pressed")
        button->setDown(true);
    else if (state == "disabled")
        button->setEnabled(false);
    // Lets the queued repaint run before the grab, so the shot shows the new state.
    SettleEvents();
    QCOMPARE(CentreOf(button), shown);
}

void TestControlsButtons::focusMarksAtTheCorners() {
    QWidget page;
    page.resize(120, 40);
    auto* button = new TTrifaceBtn(&page);
    button->setGeometry(10, 10, 85, 21);
    button->SetFace(SolidImage({85, 21}, Qt::white));
    page.show();
    // Waits for the window to become active, not just exposed, since a widget only gains the focus
    // that hasFocus reports in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    button->setFocus();
    QVERIFY(button->hasFocus());
    const QImage shot = button->grab().toImage();
    const QColor black(Qt::black), white(Qt::white);
    // Top-left mark: (0,6) -> (0,0) -> (6,0), last point left out.
    QCOMPARE(shot.pixelColor(0, 0), black);
    QCOMPARE(shot.pixelColor(0, 6), black);
    // Both legs are checked at their ends: (0, 6) and (5, 0) are black, while (0, 7) and (6, 0)
    // stay white.
    QCOMPARE(shot.pixelColor(5, 0), black);
    QCOMPARE(shot.pixelColor(6, 0), white);
    QCOMPARE(shot.pixelColor(0, 7), white);
    // Bottom-right mark: (78,20) -> (84,20) -> (84,14).
    QCOMPARE(shot.pixelColor(78, 20), black);
    // As at the top-left, the end point (84, 14) stays white while (84, 15) is black, and (77,
    // 20), just before the start, is white too.
    QCOMPARE(shot.pixelColor(84, 15), black);
    QCOMPARE(shot.pixelColor(84, 14), white);
    QCOMPARE(shot.pixelColor(77, 20), white);
    // The middle of the face is untouched by the marks.
    QCOMPARE(shot.pixelColor(42, 10), white);

    button->SetFocusRect(false);
    // Turning FocusRect off removes the marks even while the button keeps the focus.
    QCOMPARE(button->grab().toImage().pixelColor(0, 0), white);
}

// The button is drawn from colours alone, with no picture: Color fills, ColorHi lights the
// top-left edge, ColorLo shades just inside the bottom and right, and black frames the
// bottom-right. Default adds an outer black frame that pushes the bevel in by one pixel; pressed
// replaces the bevel with a ColorLo outline and fills from (1, 1).
void TestControlsButtons::colorFace_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    const QColor frame(Qt::black), hi(Qt::white), lo(Qt::gray), fill(Qt::yellow);
    QTest::newRow("normal: light top-left") << "normal" << QPoint(0, 0) << hi;
    QTest::newRow("normal: frame bottom-right") << "normal" << QPoint(84, 20) << frame;
    QTest::newRow("normal: inner shadow bottom") << "normal" << QPoint(1, 19) << lo;
    QTest::newRow("normal: inner shadow right") << "normal" << QPoint(83, 1) << lo;
    QTest::newRow("normal: fill") << "normal" << QPoint(40, 10) << fill;
    QTest::newRow("default: outer frame") << "default" << QPoint(0, 0) << frame;
    QTest::newRow("default: light inside it") << "default" << QPoint(1, 1) << hi;
    QTest::newRow("default: inner shadow") << "default" << QPoint(82, 2) << lo;
    QTest::newRow("pressed: shadow outline") << "pressed" << QPoint(0, 0) << lo;
    QTest::newRow("pressed: shadow bottom-right") << "pressed" << QPoint(84, 20) << lo;
    QTest::newRow("pressed: fill") << "pressed" << QPoint(1, 1) << fill;
}

void TestControlsButtons::colorFace() {
    QFETCH(QString, state);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    // The button is never shown; grab still renders it at 85 x 21.
    TColorBtn button;
    button.resize(85, 21);
    button.SetColor(Qt::yellow);
    button.SetColorHi(Qt::white);
    button.SetColorLo(Qt::gray);
    // Both flags are set on every row, false for the states not under test, so each row sees
    // exactly one state.
    button.setDefault(state == "default");
    button.setDown(state == "pressed");
    QCOMPARE(button.grab().toImage().pixelColor(at), colour);
}

void TestControlsButtons::hoverThenLeaveRepaintsTwice() {
    QWidget page;
    page.resize(200, 80);
    auto* button = new TTrifaceBtn(&page);
    button->move(50, 20);
    button->SetFace(CorneredFace(Qt::red));
    button->SetFaceOver(CorneredFace(Qt::green));
    button->SetAutoShape(true);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The pointer starts on the page outside the button, so the first move into the button is a
    // real enter.
    QTest::mouseMove(&page, QPoint(10, 10));
    SettleEvents();
    // Created after settling, so the paints from showing the page are not counted.
    CPaintCounter paints(button);

    QTest::mouseMove(button, QPoint(40, 10));
    SettleEvents();
    QVERIFY(button->MouseOver());
    // Entering repaints once.
    QCOMPARE(paints.Count, 1);
    QTest::mouseMove(button, QPoint(45, 12));
    QTest::mouseMove(button, QPoint(20, 8));
    SettleEvents();
    // Further moves within the button repaint nothing more.
    QCOMPARE(paints.Count, 1);
    QTest::mouseMove(&page, QPoint(10, 10));
    SettleEvents();
    QVERIFY(!button->MouseOver());
    // Leaving repaints once more, giving two paints in all.
    QCOMPARE(paints.Count, 2);
}

void TestControlsButtons::twoQuickClicksGiveTwoClicks() {
    QWidget page;
    auto* button = new TTrifaceBtn(&page);
    // No face is set, so the button is a plain rectangle at the page's top-left, and (40, 10) lies
    // inside it.
    button->setGeometry(0, 0, 85, 21);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    // mouseDClick sends a press and release followed by a double-click press and release; the
    // button turns the double-click press into a second click, so clicked is emitted twice.
    QTest::mouseDClick(page.windowHandle(), Qt::LeftButton, {}, QPoint(40, 10));
    QCOMPARE(clicks.count(), 2);
}

void TestControlsButtons::bitmapButtonFramesFromTheStrip() {
    // Four 30 x 12 frames side by side, in red, green, blue and gray; the tests below check only
    // the first, third and fourth.
    QImage strip(4 * 30, 12, QImage::Format_RGB32);
    const QColor frames[] = {Qt::red, Qt::green, Qt::blue, Qt::gray};
    for (int i = 0; i < 4; ++i)
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 30; ++x)
                strip.setPixelColor(i * 30 + x, y, frames[i]);
    // The only fuchsia pixel sits in the first frame's corner; the mask check below shows shaping
    // cuts it.
    strip.setPixelColor(0, 0, kFuchsia);
    TBitmapBtn button;
    button.SetNumFaces(4);
    button.SetFaces(strip);
    button.SetAutoShape(true);
    // With four frames the button takes one frame's size: 120 / 4 = 30 wide, and the full 12 high.
    QCOMPARE(button.size(), QSize(30, 12));
    QVERIFY(!button.mask().contains(QPoint(0, 0)));
    QCOMPARE(CentreOf(&button), QColor(Qt::red));
    button.setDown(true);
    // Pressed shows the third frame, blue.
    QCOMPARE(CentreOf(&button), QColor(Qt::blue));
    button.setDown(false);
    button.setEnabled(false);
    // Disabled shows the fourth frame, gray.
    QCOMPARE(CentreOf(&button), QColor(Qt::gray));
    button.SetNumFaces(2); // no disabled frame in a two-frame strip: the normal one, now 60 wide
    // The button is still disabled; with two frames, each 60 wide, there is no fourth frame, and
    // (5, 6) shows the red of the first.
    QCOMPARE(button.grab().toImage().pixelColor(5, 6), QColor(Qt::red));
}

QTEST_MAIN(TestControlsButtons)
#include "test_controls_buttons.moc"
