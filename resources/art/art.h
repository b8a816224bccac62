#pragma once
// The product artwork: every built-in picture is drawn here from code, so it can be remade or re-skinned.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace art {

// One palette for the whole product: deep blues for the brand, cool greys for the working surfaces.
namespace pal {
inline const QColor Navy{16, 46, 82};
inline const QColor Blue{30, 99, 168};
inline const QColor Sky{79, 160, 230};
inline const QColor Ice{226, 236, 247};
inline const QColor Mist{243, 246, 250};
inline const QColor Line{196, 207, 220};
inline const QColor Ink{28, 40, 54};
inline const QColor Grey{104, 118, 134};
inline const QColor Silver{222, 228, 235};
inline const QColor Red{212, 58, 46};
inline const QColor Orange{232, 128, 40};
inline const QColor Gold{220, 168, 32};
inline const QColor Green{58, 170, 92};
inline const QColor Fuchsia{255, 0, 255};
} // namespace pal

QFont Font(qreal pixels, bool bold = false);

// Pixels covered less than minAlpha become fuchsia (cut away by the loader or by the button's shape); the
// rest is laid over the colour that will be behind the picture on screen, so anti-aliased edges blend in.
QImage KeyOut(const QImage& layer, const QColor& backdrop, int minAlpha);

// Every picture is drawn once for ordinary screens (scale 1) and once with twice the pixels each way for
// high-density ones (scale 2, "@2x" files). The drawing code works in the pictures' own pixels either way: a
// picture made here carries the scale as its device pixel ratio, so a painter on it draws the same shapes
// with more pixels.
void SetScale(int scale);
int Scale();
QImage NewImage(int width, int height, QImage::Format format = QImage::Format_RGB32);
// A transparent picture to draw on, then key out.
QImage NewLayer(int width, int height);
QPainter* Begin(QPainter& p, QImage& image);

bool WriteJpeg(const QImage& image, const QString& path, int quality);
bool WriteBmp(const QImage& image, const QString& path);

// Things that appear in several pictures. Each draws into the given box, keeping its own proportions.
void Router(QPainter& p, const QRectF& box);      // our device: white, two antennas
void OtherRouter(QPainter& p, const QRectF& box); // the user's existing wireless router
void Desktop(QPainter& p, const QRectF& box);
void Laptop(QPainter& p, const QRectF& box);
void Phone(QPainter& p, const QRectF& box);
void Console(QPainter& p, const QRectF& box);
void Television(QPainter& p, const QRectF& box);
void Cloud(QPainter& p, const QRectF& box, const QString& label);
void Outlet(QPainter& p, const QRectF& box);
// Radio waves from centre towards angle (degrees, 0 = right, 90 = up).
void Waves(QPainter& p, QPointF centre, qreal angle, qreal first, qreal step, int count, const QColor& colour,
           qreal width = 2.2);
void Cable(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width);
void Plug(QPainter& p, QPointF tip, qreal angle, qreal size);
void Badge(QPainter& p, QPointF centre, int number);
void Text(QPainter& p, const QRectF& box, int flags, const QString& text, const QFont& font,
          const QColor& colour);

// Colour of the page background at height y of a page, shared by the page background and the faces laid
// over it.
QColor PageShade(qreal y);
void PageSurface(QPainter& p, qreal top);
inline constexpr qreal LauncherPanelEdge = 318; // launcher: the hero picture stays left of this
inline const QColor& LauncherPanel() {
    return pal::Mist;
}

// The words drawn into the pictures, English by default; a product in another language draws its own set.
struct Words {
    QString mainSubtitle = QStringLiteral("Wireless N Access Point  \u00B7  Setup Wizard");
    QString autorunSubtitle = QStringLiteral("Wireless N Access Point");
    QString disc = QStringLiteral("Installation CD");
    QString welcome = QStringLiteral("Welcome");
    QString prompt = QStringLiteral("Choose an option to get started.");
    QString setupWizard = QStringLiteral("Setup Wizard");
    QString userGuide = QStringLiteral("User Guide");
    QString quickGuide = QStringLiteral("Quick Installation Guide");
    QString registration = QStringLiteral("Product Registration");
    QString exit = QStringLiteral("Exit");
};

QImage MainBackground(const Words& words = Words());
QImage FrameBackground();
QImage ProgressBackground();
QImage AutorunBackground(const Words& words = Words());

QImage PageButton(int state); // 0 normal, 1 hover, 2 pressed
QImage LauncherButton(const QString& caption, int glyph, bool lit);
QImage GuideEntry(const QString& caption, int height, bool lit, bool last);

QImage TypeIcons();
QImage SortArrow(bool up);

QImage Tutorial();
QImage Tutorial2();
QImage ModeAccessPoint();
QImage ModeClient();

// The program's icon at `size` pixels, transparent around a rounded tile; and every hicolor size of it as
// `folder`/hicolor/NxN/apps/apwizard.png.
QImage AppIcon(int size);
bool WriteAppIcons(const QString& folder);

struct Picture {
    QString file;
    QImage image;
};
QImage ContactSheet(const QList<Picture>& pictures);
// The pictures that carry words (the wizard's header, the launcher and its buttons), with their file names.
QList<Picture> WordPictures(const Words& words);

} // namespace art
