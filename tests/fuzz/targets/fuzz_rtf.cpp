// The licence reader over arbitrary bytes: the rich-text reader, the plain-text decoder, and the document the
// licence page shows.
#include "core/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!IsRtf(bytes)) {
        DecodePlainText(bytes);
        return 0;
    }
    const QList<CRtfParagraph> paragraphs = ReadRtf(bytes);
    QTextDocument document;
    WriteRtfDocument(document, paragraphs);
    // Every character read shows: nothing is lost or made up between the reader and the page.
    qsizetype read = 0;
    for (const CRtfParagraph& paragraph : paragraphs)
        for (const CRtfRun& run : paragraph)
            read += run.Text.size();
    if (document.characterCount() < read)
        __builtin_trap();
    return 0;
}
