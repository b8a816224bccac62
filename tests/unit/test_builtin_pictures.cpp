// The compiled-in pictures, decoded by the program's own loaders, at the sizes the windows are laid out for.
#include "core/FormRes.h"
#include "core/Picture.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {
// The file name under :/images and the picture's size in pixels at scale 1.
struct Built {
    const char* file;
    QSize size;
};

// Every file under the images folder, with the size its window expects.
const Built Pictures[] = {
    {"ImgBGMain.jpg", {600, 450}},
    {"ImgFrameBG.jpg", {600, 323}},
    {"ImgBtnN.bmp", {85, 21}},
    {"ImgBtnH.bmp", {85, 21}},
    {"ImgBtnD.bmp", {85, 21}},
    {"ImgBGProgress.jpg", {190, 50}},
    {"ImgTutorial.jpg", {516, 270}},
    {"ImgTutorial2.jpg", {553, 240}},
    {"ImgBGAutorun.jpg", {551, 407}},
    {"ImgBtnSetupWizardN.bmp", {193, 39}},
    {"ImgBtnSetupWizardD.bmp", {193, 39}},
    {"ImgBtnUGN.bmp", {193, 39}},
    {"ImgBtnUGD.bmp", {193, 39}},
    {"ImgBtnProductRegN.bmp", {193, 39}},
    {"ImgBtnProductRegD.bmp", {193, 39}},
    {"ImgBtnExitN.bmp", {193, 39}},
    {"ImgBtnExitD.bmp", {193, 39}},
    {"ImgBtnUG_UGN.jpg", {190, 18}},
    {"ImgBtnUG_UGD.jpg", {190, 18}},
    {"ImgBtnUG_QIGN.jpg", {190, 21}},
    {"ImgBtnUG_QIGD.jpg", {190, 21}},
    {"ImgsType.bmp", {144, 16}},
    {"SortArrowUp.bmp", {9, 5}},
    {"SortArrowDown.bmp", {9, 5}},
    {"ImgModeAP.jpg", {240, 90}},
    {"ImgModeClient.jpg", {240, 90}},
};

// Linear search by exact file name, including the extension; returns nullptr when no entry
// matches.
const Built* Find(const QString& file) {
    for (const Built& built : Pictures)
        if (file == QLatin1String(built.file))
            return &built;
    return nullptr;
}

bool Transparent(const QImage& keyed, int x, int y) {
    return qAlpha(keyed.pixel(x, y)) == 0;
}
} // namespace

class TestBuiltinPictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFileLoadsAtItsSize();
    void sharedImagesHaveTheirSizes();
    void shapedPicturesKeepTransparentAndOpaqueParts_data();
    void shapedPicturesKeepTransparentAndOpaqueParts();
    void pageAreaOfTheWizardMatchesThePageBackground();

private:
    CTestFolder m_Folder;
};

void TestBuiltinPictures::initTestCase() {
    // Loads g_Var from an empty temporary folder, as the program does at start, before any
    // TFormRes is built.
    m_Folder.LoadSettings();
}

// Each picture also comes with twice the pixels each way for high-density screens, taking the same room.
void TestBuiltinPictures::everyFileLoadsAtItsSize() {
    QStringList files = QDir(QStringLiteral(":/images")).entryList(QDir::Files, QDir::Name);
    // The table has 26 entries and each comes at scales 1 and 2, so exactly 52 resource files are
    // expected.
    QCOMPARE(files.size(), 2 * int(std::size(Pictures)));
    for (const Built& built : Pictures) {
        const QString file = QString::fromLatin1(built.file);
        for (int scale : {1, 2}) {
            // removeOne fails for a file that is missing or already claimed, so each resource must
            // belong to exactly one table entry and scale.
            QVERIFY2(files.removeOne(QFileInfo(TFormRes::BuiltInPath(file, scale)).fileName()), built.file);
            const QImage picture = TFormRes::BuiltIn(file, scale);
            QCOMPARE(picture.size(), built.size * scale);
            // At scale 2 the pixel size doubles while the device-independent size stays at the
            // table size. For example, ImgBtnN.bmp is 170x42 pixels but still takes 85x21.
            QCOMPARE(picture.deviceIndependentSize(), QSizeF(built.size));
        }
    }
}

void TestBuiltinPictures::sharedImagesHaveTheirSizes() {
    TFormRes res;
    int images = 0;
    // Every component must be a TResImage whose object name, tried with ".jpg" and then ".bmp", is
    // in the table.
    for (QObject* component : res.Components()) {
        auto* image = qobject_cast<TResImage*>(component);
        QVERIFY(image);
        const QString name = image->objectName();
        const Built* built = Find(name + ".jpg");
        if (!built)
            built = Find(name + ".bmp");
        QVERIFY2(built, qPrintable(name + " has no built-in file"));
        QCOMPARE(image->Picture().size(), built->size);
        ++images;
    }
    // So 21 of the 26 table files are shared components. ImgsType() is checked separately and must
    // yield 9 images.
    QCOMPARE(images, 21);
    QCOMPARE(res.ImgsType().size(), 9);
}

void TestBuiltinPictures::shapedPicturesKeepTransparentAndOpaqueParts_data() {
    QTest::addColumn<int>("scale");
    QTest::newRow("1x") << 1;
    QTest::newRow("2x") << 2;
}

// Faces lose their corners to shaping and keep their middle; icons and arrows stand on a keyed background.
void TestBuiltinPictures::shapedPicturesKeepTransparentAndOpaqueParts() {
    QFETCH(int, scale);
    for (const Built& built : Pictures) {
        const QString file = QString::fromLatin1(built.file);
        // Only .bmp pictures are keyed, and each must end up with some transparent pixels but not
        // all of them.
        if (!file.endsWith(".bmp"))
            continue;
        const QImage keyed = KeyOutFuchsia(TFormRes::BuiltIn(file, scale));
        const int w = keyed.width(), h = keyed.height();
        int clear = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                clear += Transparent(keyed, x, y);
        QVERIFY2(clear > 0 && clear < w * h, qPrintable(file));
        // Button faces must be transparent at all four corners and opaque inside a margin of scale
        // rows and 4*scale columns. For 85x21 at scale 1 that inner area is rows 1 to 19 and
        // columns 4 to 80.
        if (file.startsWith("ImgBtn")) {
            QVERIFY2(Transparent(keyed, 0, 0) && Transparent(keyed, w - 1, 0) &&
                         Transparent(keyed, 0, h - 1) && Transparent(keyed, w - 1, h - 1),
                     qPrintable(file));
            for (int y = scale; y < h - scale; ++y)
                for (int x = 4 * scale; x < w - 4 * scale; ++x)
                    QVERIFY2(!Transparent(keyed, x, y), qPrintable(file));
        }
    }
    TFormRes res;
    // Each icon must be transparent at its top-left pixel and have at least 12 fully opaque
    // pixels.
    for (const QImage& icon : res.ImgsType()) {
        int opaque = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                opaque += qAlpha(icon.pixel(x, y)) == 255;
        QVERIFY(Transparent(icon, 0, 0));
        QVERIFY(opaque >= 12);
    }
}

// Pages sit at (0, 105) over their own background; the wizard's background must not show a seam there.
void TestBuiltinPictures::pageAreaOfTheWizardMatchesThePageBackground() {
    const QImage main = TFormRes::BuiltIn("ImgBGMain.jpg");
    const QImage page = TFormRes::BuiltIn("ImgFrameBG.jpg");
    qint64 difference = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // The page picture (600x323) is compared with the main background from row 105 down,
            // ending at row 427, which fits in the 450 rows.
            const QRgb a = main.pixel(x, 105 + y), b = page.pixel(x, y);
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    // For 600x323 pixels the limit is 581,400, the sum of absolute red, green and blue
    // differences.
    QVERIFY(difference < qint64(page.width()) * page.height() * 3); // under one level per channel on average
}

QTEST_GUILESS_MAIN(TestBuiltinPictures)
#include "test_builtin_pictures.moc"
