// Replacement pictures named in the settings file, over the built-in ones.
#include "core/FormRes.h"
#include "core/GlobalVar.h"
#include "tests/support/TestFolder.h"

#include <QBuffer>
#include <QtTest>

namespace {
// Returns the bytes of the image encoded in the given format at quality 95, as a picture file on
// disk would hold them.
QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// A single colour, so the centre-pixel check in replacements stays valid despite JPEG's lossy
// encoding.
QImage Solid(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
} // namespace

class TestFormRes : public QObject {
    Q_OBJECT
private slots:
    void replacements_data();
    void replacements();
    void surveyIconsAreNineKeyedSquares();
};

void TestFormRes::replacements_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("replaced");
    const QByteArray jpeg = Encoded(Solid(40, 30, Qt::red), "JPEG");
    const QByteArray bmp = Encoded(Solid(40, 30, Qt::red), "BMP");
    // The file name is resolved beside the program when no Res_Path is set.
    QTest::newRow("JPEG beside the program")
        << QByteArray("[FormRes_TImage]\nImgBGMain=bg.jpg\n") << "bg.jpg" << jpeg << true;
    // The backslashes in Res_Path become folder separators, so bg.bmp is looked up in skin/blue.
    QTest::newRow("BMP in Res_Path, backslashes")
        << QByteArray("[Product]\nRes_Path=skin\\blue\n[FormRes_TImage]\nImgBGMain=bg.bmp\n")
        << "skin/blue/bg.bmp" << bmp << true;
    // The settings name none.jpg but only other.jpg is written, so the built-in picture stays.
    QTest::newRow("missing file") << QByteArray("[FormRes_TImage]\nImgBGMain=none.jpg\n") << "other.jpg"
                                  << jpeg << false;
    QTest::newRow("Res_Path folder missing")
        << QByteArray("[Product]\nRes_Path=nowhere\n[FormRes_TImage]\nImgBGMain=bg.jpg\n") << "bg.jpg" << jpeg
        << false;
    // Only the first half of a valid JPEG is written, so decoding fails and the built-in picture
    // is kept.
    QTest::newRow("truncated JPEG") << QByteArray("[FormRes_TImage]\nImgBGMain=bg.jpg\n") << "bg.jpg"
                                    << jpeg.left(jpeg.size() / 2) << false;
    QTest::newRow("not a picture") << QByteArray("[FormRes_TImage]\nImgBGMain=bg.bmp\n") << "bg.bmp"
                                   << QByteArray("BM not really") << false;
    // Four times the built-in picture's side is room enough for a sharper picture; beyond, it is refused
    // before it is decoded.
    QTest::newRow("JPEG far wider than its place")
        << QByteArray("[FormRes_TImage]\nImgBGMain=bg.jpg\n") << "bg.jpg"
        << Encoded(Solid(4 * 600 + 8, 30, Qt::red), "JPEG") << false;
    // 4 * 450 + 8 = 1808 is more than four times the built-in height of 450, so the picture is
    // refused.
    QTest::newRow("BMP far taller than its place")
        << QByteArray("[FormRes_TImage]\nImgBGMain=bg.bmp\n") << "bg.bmp"
        << Encoded(Solid(40, 4 * 450 + 8, Qt::red), "BMP") << false;
}

void TestFormRes::replacements() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, replaced);
    // The settings file and the picture are in place and the settings are loaded before TFormRes
    // is constructed.
    CTestFolder folder;
    folder.WriteIni(ini);
    folder.WriteFile(file, bytes);
    folder.LoadSettings();
    TFormRes res;
    const QImage& picture = res.ImgBGMain->Picture();
    if (replaced) {
        QCOMPARE(picture.size(), QSize(40, 30));
        // A tolerance on red and green absorbs JPEG's colour loss at the centre pixel.
        QVERIFY(qRed(picture.pixel(20, 15)) > 240 && qGreen(picture.pixel(20, 15)) < 20);
    } else {
        QCOMPARE(picture.size(), QSize(600, 450)); // the built-in background stays
    }
    // ImgFrameBG keeps its built-in 600x323 size in every row.
    QCOMPARE(res.ImgFrameBG->Picture().size(), QSize(600, 323)); // other pictures are untouched
}

void TestFormRes::surveyIconsAreNineKeyedSquares() {
    CTestFolder folder;
    folder.LoadSettings();
    TFormRes res;
    // With an empty settings folder, the built-in set holds nine icons of 16x16.
    QCOMPARE(res.ImgsType().size(), 9);
    for (const QImage& icon : res.ImgsType())
        QCOMPARE(icon.size(), QSize(16, 16));
}

QTEST_GUILESS_MAIN(TestFormRes)
#include "test_form_res.moc"
