// Opening a rich-text licence with many changes of format on the licence page's text box: read, written
// into the document and laid out, as the page does it.
//   bench_licence [toggles]   default 25000 changes between bold and plain, 1000 to a paragraph (about 240 KB
//                             of RTF); prints the CPU and wall time taken
#include "core/RtfReader.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
QByteArray LicenceWithToggles(int toggles) {
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard ";
    for (int n = 0; n < toggles; ++n) {
        rtf += (n % 2 ? "\\b0 w" : "\\b w") + QByteArray::number(n) + " ";
        if (n % 1000 == 999)
            rtf += "\\par ";
    }
    return rtf + "}";
}

int BoldStretches(const QTextDocument& document) {
    int bold = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            bold += it.fragment().charFormat().fontWeight() == QFont::Bold ? 1 : 0;
    return bold;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int toggles = argc > 1 ? std::atoi(argv[1]) : 25000;
    const QByteArray rtf = LicenceWithToggles(toggles);
    QTextEdit box;
    box.setReadOnly(true);
    box.resize(513, 194);
    box.show();

    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    WriteRtfDocument(*box.document(), ReadRtf(rtf));
    QApplication::processEvents(); // the layout the page shows
    const std::clock_t cpuEnd = std::clock();
    const auto end = std::chrono::steady_clock::now();

    // CPU time is the figure to compare: wall time also counts whatever else the machine is doing.
    std::printf("licence of %lld bytes with %d changes of format: %.1f ms CPU, %.1f ms wall\n",
                static_cast<long long>(rtf.size()), toggles,
                1000.0 * double(cpuEnd - cpuStart) / CLOCKS_PER_SEC,
                std::chrono::duration<double, std::milli>(end - start).count());
    // The smoke run checks what was read, never the time.
    const bool whole = box.document()->toPlainText().contains("w" + QString::number(toggles - 1));
    return whole && BoldStretches(*box.document()) == (toggles + 1) / 2 ? 0 : 1;
}
