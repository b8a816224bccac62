/*
 * Every file is built inside a QTemporaryDir, which deletes it together with the folder. Each path
 * is the directory joined to a relative name. The program path is only a name in that folder, and
 * no file exists there unless a test writes one. LoadSettings hands that path to g_Var.
 */
#include "tests/support/TestFolder.h"

#include "core/GlobalVar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

CTestFolder::CTestFolder(const QString& programName) : m_Program(programName) {}

QString CTestFolder::ProgramPath() const {
    return Path(m_Program);
}

QString CTestFolder::Path(const QString& relative) const {
    return m_Dir.path() + "/" + relative;
}

void CTestFolder::WriteIni(const QByteArray& text) const {
    WriteFile(m_Program + ".ini", text);
}

// mkpath creates any missing parent folders for names such as "images/a.bmp"; if the file cannot
// be opened, nothing is written and nothing is reported.
void CTestFolder::WriteFile(const QString& relative, const QByteArray& bytes) const {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// The right colour starts at column width/2; for a width of 5 that means columns 2 to 4. The
// default, invalid QColor leaves the picture one colour.
void CTestFolder::WritePicture(const QString& relative, QSize size, const QColor& colour,
                               const QColor& right) const {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    if (right.isValid())
        for (int y = 0; y < size.height(); ++y)
            for (int x = size.width() / 2; x < size.width(); ++x)
                image.setPixel(x, y, right.rgb());
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path);
}

void CTestFolder::LoadSettings() const {
    g_Var.Load(ProgramPath());
}
