// The replacement-picture loader over arbitrary bytes, as JPEG (our libjpeg decoder) and as BMP (Qt's
// reader), along the program's own path: the size from the header first, decoding only a picture that fits
// its place. A product's picture file may be cut, corrupt or hostile.
#include "core/Picture.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryFile>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// The largest replacement the program decodes: four times its largest built-in picture (600 x 450).
constexpr int kLargestPlace = 2400;

// The program reads pictures from files; in memory, a run is not bound by the disk.
QString Folder() {
    return QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

QString Write(const QString& suffix, const QByteArray& bytes) {
    static QTemporaryFile jpeg(Folder() + "/fuzz_picture_XXXXXX.jpg");
    static QTemporaryFile bmp(Folder() + "/fuzz_picture_XXXXXX.bmp");
    QTemporaryFile& file = suffix == "jpg" ? jpeg : bmp;
    if (!file.isOpen() && !file.open())
        return QString();
    file.resize(0);
    file.seek(0);
    file.write(bytes);
    file.flush();
    return file.fileName();
}

// How many inputs took each path, told at the end of a run: a long run must show enough of both.
std::size_t g_Runs[2];
std::size_t g_Decoded[2];

void TellRuns() {
    std::fprintf(stderr, "fuzz_picture: %zu inputs as JPEG (%zu decoded), %zu as BMP (%zu decoded)\n",
                 g_Runs[1], g_Decoded[1], g_Runs[0], g_Decoded[0]);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    std::atexit(TellRuns);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the format, so one corpus holds both.
    const bool jpeg = data[0] & 1;
    ++g_Runs[jpeg];
    const QString path =
        Write(jpeg ? "jpg" : "bmp", QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    if (path.isEmpty())
        return 0;
    const QSize header = PictureSize(path);
    if (!header.isValid() || header.width() > kLargestPlace || header.height() > kLargestPlace)
        return 0;
    const QImage image = LoadPicture(path);
    if (image.isNull())
        return 0;
    ++g_Decoded[jpeg];
    // What the header promised is what was decoded: a place is sized from it.
    if (jpeg && image.size() != header)
        __builtin_trap();
    return 0;
}
