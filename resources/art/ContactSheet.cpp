/*
 * Lays out a single review image of all generated pictures. Each picture is shown at full size,
 * and small ones get an enlarged copy as well. Then come previews that put the pictures together
 * as the program shows them: the survey list, the progress window, the launcher with guide entries
 * open, and two wizard pages. Pictures are looked up by file name in a hash built from the list,
 * so a name missing from it gives a null QImage. ContactSheet places the tiles in rows first to
 * learn the sheet's height, then paints them.
 */
#include "art.h"

#include <QHash>
#include <QLinearGradient>

namespace art {
namespace {

const QColor SheetBack{206, 212, 220};

QImage Shaped(const QImage& image) {
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        // Fills keyed pixels in place on the converted copy, so the caller's image stays as it
        // was.
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFF00FF)
                line[x] = 0;
    }
    return keyed;
}

// A page button as the program shows it: the face cut to shape, the caption in black over it.
void Button(QPainter& p, const QImage& face, QPoint at, const QString& caption) {
    p.drawImage(at, Shaped(face));
    Text(p, QRectF(at, face.size()), Qt::AlignCenter, caption, Font(12), Qt::black);
}

QImage WizardPreview(const QHash<QString, QImage>& pic, bool modePage) {
    QImage image = pic["ImgBGMain.jpg"].convertToFormat(QImage::Format_RGB32);
    QPainter p;
    Begin(p, image);
    // Pages start at y 105, right below the band of the main background.
    p.drawImage(0, 105, pic["ImgFrameBG.jpg"]);
    if (modePage) {
        p.setPen(QColor(176, 188, 202));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(20.5, 105 + 11.5, 559, 254), 3, 3);
        // A patch of the frame's own colour, taken at (30, 111), blanks the group box's top line
        // behind its title.
        p.fillRect(QRectF(28, 105 + 3, 104, 16), image.pixelColor(30, 111));
        Text(p, QRectF(30, 105 + 3, 120, 16), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Wireless Modes"), Font(12), Qt::black);
        const QString info[] = {
            QStringLiteral(
                "Select this option to use the VNX-319RBX in to an Access Point. This will allow you to add "
                "or upgrade you wireless connection to wireless N and share wireless access with others."),
            QStringLiteral(
                "Select option to allow the VNX-319RBX to work as a wireless network adapter. Use this "
                "mode to add wireless connectivity to you gaming console or Ethernet enable device.")};
        const QString names[] = {QStringLiteral("Access Point"), QStringLiteral("AP Client")};
        const QString files[] = {QStringLiteral("ImgModeAP.jpg"), QStringLiteral("ImgModeClient.jpg")};
        for (int i = 0; i < 2; ++i) {
            // The two mode columns start at x 36 and 308, 272 pixels apart.
            const int x = 36 + i * 272;
            p.drawImage(x, 105 + 26, pic[files[i]]);
            p.setPen(QColor(120, 130, 140));
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(x + 7, 105 + 130), 6, 6);
            // The first radio button is drawn filled, showing Access Point as the chosen mode.
            if (i == 0) {
                p.setBrush(Qt::black);
                p.drawEllipse(QPointF(x + 7, 105 + 130), 2.5, 2.5);
            }
            Text(p, QRectF(x + 18, 105 + 122, 200, 16), Qt::AlignLeft | Qt::AlignVCenter, names[i],
                 Font(12, true), Qt::black);
            Text(p, QRectF(x, 105 + 142, 244, 80), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, info[i],
                 Font(12), Qt::black);
        }
        Text(p, QRectF(36, 105 + 226, 528, 32), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral(
                 "Note: Additional AP Modes (Bridge and WDS) can be configured using the Web Browser, "
                 "please consult the User\u2019s Guide for more information."),
             Font(12), Qt::black);
    } else {
        p.drawImage(42, 105 + 4, pic["ImgTutorial.jpg"]);
    }
    // The buttons sit at y 385, which is page row 280 plus the band's 105. The faces show the
    // three states: plain, pressed and hovered.
    Button(p, pic["ImgBtnN.bmp"], QPoint(20, 385), QStringLiteral("Exit"));
    Button(p, pic["ImgBtnD.bmp"], QPoint(400, 385), QStringLiteral("Back"));
    Button(p, pic["ImgBtnH.bmp"], QPoint(495, 385), QStringLiteral("Next"));
    return image;
}

QImage LauncherPreview(const QHash<QString, QImage>& pic) {
    QImage image = pic["ImgBGAutorun.jpg"].convertToFormat(QImage::Format_RGB32);
    QPainter p;
    Begin(p, image);
    p.drawImage(335, 89, Shaped(pic["ImgBtnSetupWizardN.bmp"]));
    p.drawImage(335, 134, Shaped(pic["ImgBtnUGN.bmp"]));
    // The guide entries go one pixel right of the button, at 336. The first starts at 172, which
    // is the User Guide button's last row (134 + 38), so it covers that edge.
    p.drawImage(336, 172, pic["ImgBtnUG_UGN.jpg"]);
    p.drawImage(336, 190, pic["ImgBtnUG_QIGD.jpg"]);
    // With the entries open, the buttons below move down 38 pixels.
    p.drawImage(335, 219 + 38, Shaped(pic["ImgBtnProductRegD.bmp"]));
    p.drawImage(335, 264 + 38, Shaped(pic["ImgBtnExitN.bmp"]));
    return image;
}

QImage ProgressPreview(const QHash<QString, QImage>& pic) {
    QImage image = pic["ImgBGProgress.jpg"].convertToFormat(QImage::Format_RGB32);
    QPainter p;
    Begin(p, image);
    Text(p, QRectF(20, 8, 150, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Please wait..."),
         Font(12, true), Qt::black);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(160, 170, 180));
    p.setBrush(Qt::white);
    p.drawRect(20, 25, 149, 16);
    // Fills 60 of the bar's 148 inner pixels to show a task part-way done.
    p.fillRect(QRect(21, 26, 60, 15), QColor(48, 140, 198));
    return image;
}

// The survey list as the program draws it: striped rows, icons, the header's sort arrow.
QImage ListPreview(const QHash<QString, QImage>& pic) {
    QImage image(360, 140, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p;
    Begin(p, image);
    const QImage icons = Shaped(pic["ImgsType.bmp"]);
    QLinearGradient head(0, 0, 0, 20);
    head.setColorAt(0, QColor(252, 252, 253));
    head.setColorAt(1, QColor(232, 235, 239));
    p.fillRect(QRect(0, 0, 360, 20), head);
    p.setPen(QColor(200, 204, 210));
    // Column edges: each column runs from cols[c] to cols[c+1], and the divider is drawn one pixel
    // before the next edge.
    const int cols[] = {0, 30, 145, 205, 275, 360};
    const char* names[] = {"", "SSID", "Signal", "Channel", "Encryption"};
    for (int c = 0; c < 5; ++c) {
        p.drawLine(cols[c + 1] - 1, 0, cols[c + 1] - 1, 19);
        Text(p, QRectF(cols[c] + 5, 0, cols[c + 1] - cols[c] - 10, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromLatin1(names[c]), Font(12), Qt::black);
    }
    // The arrows are placed as 9-pixel-wide images ending 5 pixels before a divider.
    p.drawImage(cols[3] - 1 - 9 - 5, 8, Shaped(pic["SortArrowDown.bmp"]));
    p.drawImage(cols[2] - 1 - 9 - 5, 8, Shaped(pic["SortArrowUp.bmp"]));
    const struct {
        int type, signal;
        const char* ssid;
    } rows[] = {
        {2, 96, "HomeNet"}, {0, 74, "Cafe Guest"}, {3, 51, "Office-5"}, {1, 33, "Printer"}, {2, 12, "Lab"}};
    for (int r = 0; r < 5; ++r) {
        const int y = 21 + r * 17;
        p.fillRect(QRect(0, y, 360, 17), r % 2 ? QColor(255, 255, 225) : QColor(255, 255, 255));
        if (r == 1) {
            p.setPen(QColor(152, 181, 226));
            p.setBrush(QColor(229, 236, 248));
            // The row is 17 tall, but an unantialiased rect with a 1-pixel pen covers 16 pixels
            // here, so a 15-high rect is used.
            p.drawRect(QRect(0, y, 359, 15));
        }
        // The icon strip is cut into 16-pixel cells. Cells 0 to 3 are network types, picked by
        // rows[r].type.
        p.drawImage(QPoint(2, y), icons, QRect(rows[r].type * 16, 0, 16, 16));
        Text(p, QRectF(36, y, 100, 17), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(rows[r].ssid),
             Font(12), Qt::black);
        // Signal bars use cells 4 to 8, one per 20 percent, capped at 8. Signal 96 gives cell 8,
        // 51 gives cell 6 and 12 gives cell 4.
        const int bars = 4 + qMin(rows[r].signal / 20, 4);
        p.drawImage(QPoint(147, y), icons, QRect(bars * 16, 0, 16, 16));
        Text(p, QRectF(166, y, 40, 17), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("%1%").arg(rows[r].signal), Font(12), Qt::black);
    }
    return image;
}

struct Tile {
    QString title;
    QImage image;
    int zoom = 1;
};

} // namespace

QImage ContactSheet(const QList<Picture>& pictures) {
    QHash<QString, QImage> pic;
    QList<Tile> tiles;
    for (const Picture& picture : pictures) {
        pic.insert(picture.file, picture.image);
        const QSize s = picture.image.size();
        const QString title = QStringLiteral("%1  %2 x %3").arg(picture.file).arg(s.width()).arg(s.height());
        tiles.append({title, picture.image, 1});
        // Pictures at most 21 high and 200 wide get a second, enlarged tile. It is 6× when
        // narrower than 20, else 3×, so an 85×21 face becomes 255×63.
        if (s.height() <= 21 && s.width() <= 200)
            tiles.append({picture.file + QStringLiteral("  (zoom)"), picture.image, s.width() < 20 ? 6 : 3});
    }
    tiles.append({QStringLiteral("preview: survey list"), ListPreview(pic), 1});
    tiles.append({QStringLiteral("preview: progress window"), ProgressPreview(pic), 1});
    tiles.append({QStringLiteral("preview: launcher, guide entries open"), LauncherPreview(pic), 1});
    tiles.append({QStringLiteral("preview: tutorial page"), WizardPreview(pic, false), 1});
    tiles.append({QStringLiteral("preview: wireless mode page"), WizardPreview(pic, true), 1});

    const int width = 1300, margin = 24, gap = 28, label = 22;
    // Lay the tiles out in rows first to learn the height.
    struct Placed {
        QPoint at;
        const Tile* tile;
    };
    QList<Placed> placed;
    int x = margin, y = margin, rowHeight = 0;
    for (const Tile& tile : tiles) {
        const QSize s = tile.image.size() * tile.zoom;
        // Tiles take at least 190 pixels across, so a narrow image still leaves room for its
        // title.
        const int w = qMax(s.width(), 190);
        // A tile wraps to a new row only if it is not the first in its row. A tile wider than the
        // sheet therefore stays on its row and overflows rather than looping.
        if (x > margin && x + w > width - margin) {
            x = margin;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        // The pointers into tiles stay valid because tiles is not changed after this point.
        placed.append({QPoint(x, y), &tile});
        x += w + gap;
        // The row's height is its tallest image plus 22 pixels for the title below it.
        rowHeight = qMax(rowHeight, s.height() + label);
    }
    QImage sheet(width, y + rowHeight + margin, QImage::Format_RGB32);
    sheet.fill(SheetBack);
    QPainter p;
    Begin(p, sheet);
    for (const Placed& item : placed) {
        const Tile& tile = *item.tile;
        const QSize s = tile.image.size() * tile.zoom;
        if (tile.zoom == 1) {
            p.drawImage(item.at, tile.image);
        } else {
            p.save();
            // Smoothing is off so enlarged pixels stay sharp square blocks.
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.drawImage(QRect(item.at, s), tile.image);
            p.restore();
        }
        // The title sits 3 pixels under the image, in a 400-pixel-wide box that can run past
        // narrow tiles.
        Text(p, QRectF(item.at.x(), item.at.y() + s.height() + 3, 400, 16), Qt::AlignLeft | Qt::AlignVCenter,
             tile.title, Font(12), pal::Ink);
    }
    return sheet;
}

} // namespace art
