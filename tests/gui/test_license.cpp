// The rich-text reader behind the licence page: what it keeps (paragraphs, bold, italic, the text escapes),
// what it skips, and input that is cut short or built to hurt.
#include "core/RtfReader.h"

#include <QtTest>

namespace {
// Paragraphs on lines; bold and italic runs marked as in HTML.
QString Markup(const QList<CRtfParagraph>& paragraphs) {
    // Italic is wrapped first and bold around it, so a run that is both comes out as
    // <b><i>f</i></b>, the order the expected strings use; swapping the two steps would break
    // every row that has both.
    QStringList lines;
    for (const CRtfParagraph& paragraph : paragraphs) {
        QString line;
        for (const CRtfRun& run : paragraph) {
            QString text = run.Text;
            if (run.Italic)
                text = "<i>" + text + "</i>";
            if (run.Bold)
                text = "<b>" + text + "</b>";
            line += text;
        }
        lines << line;
    }
    // Each paragraph becomes one line, so an empty paragraph shows as an empty line (A, blank, B
    // in the paragraphs row), while a line break inside a paragraph stays in the run text as
    // U+2028.
    return lines.join('\n');
}
} // namespace

class TestLicenseRtf : public QObject {
    Q_OBJECT
private slots:
    void rtfReader_data();
    void rtfReader();
};

// Each row pairs raw rich text with the markup that Markup should make of ReadRtf's paragraphs;
// the later rows cover input that is cut short or very deep, which must still give the text read
// so far.
void TestLicenseRtf::rtfReader_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("markup");
    // Keeps each row to one call: row name, input bytes, expected markup.
    auto row = [](const char* name, const QByteArray& rtf, const QString& markup) {
        QTest::newRow(name) << rtf << markup;
    };
    row("header groups skipped",
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}{\\colortbl "
        ";\\red255\\green0\\blue0;}"
        "{\\stylesheet{\\s1 heading 1;}}{\\info{\\title Licence}{\\author Me}}{\\*\\generator Riched20;}"
        "\\pard\\f0\\fs20 Terms\\par}",
        "Terms");
    row("bold and italic", "{\\rtf1 a\\b b\\b0 c\\i d\\i0 e{\\b\\i f}g}",
        "a<b>b</b>c<i>d</i>e<b><i>f</i></b>g");
    row("plain resets", "{\\rtf1\\b\\i x\\plain y}", "<b><i>x</i></b>y");
    row("paragraphs, lines and tabs", "{\\rtf1 A\\par\\par B\\line C\\tab D\\par}",
        QString("A\n\nB\u2028C\tD"));
    row("code page escapes", "{\\rtf1\\ansi caf\\'e9 \\'80 \\'93q\\'94}",
        QString("caf\u00E9 \u20AC \u201Cq\u201D"));
    row("unicode with fallback", "{\\rtf1 \\u8364?x \\uc2\\u8364??y \\uc0\\u233 z}",
        QString("\u20ACx \u20ACy \u00E9z"));
    row("negative unicode", "{\\rtf1 \\u-3913?}", QString(QChar(0xF0B7)));
    row("escape as fallback", "{\\rtf1 \\u233\\'e9x}", QString("\u00E9x"));
    row("escaped symbols", "{\\rtf1 a\\\\b\\{c\\}d\\~e\\-f\\_g}", QString("a\\b{c}d\u00A0ef\u2011g"));
    row("ignorable destinations",
        "{\\rtf1 {\\*\\unknown skip}{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", "link");
    row("binary data", "{\\rtf1 {\\pict\\bin5 }}{\\}}x\\par}", "x");
    // Anything after the brace that closes the document is dropped.
    row("text after the document", "{\\rtf1 A}B", "A");
    // Input that ends inside an escape keeps everything read before it, and the open bold run
    // still counts as bold.
    row("truncated escape", "{\\rtf1 A\\b B\\'", "A<b>B</b>");
    row("truncated word", "{\\rtf1 A\\u", "A");
    // The fallback count is far beyond the int range, yet skipping stops at the close of its
    // group, so only A from the group and d after it remain.
    row("huge fallback count ends with its group", "{\\rtf1 {\\uc99999999999\\u65 abc}d}", "Ad");
    // 100000 nested groups around one character; the row expects xy, so depth this large must
    // neither fail nor lose text.
    row("deep nesting", "{\\rtf1 " + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "y}", "xy");
    row("code page 1251", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", QString("\u0410\u0431"));
    row("double-byte code page", "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}", QString("\u3042"));
}

void TestLicenseRtf::rtfReader() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, markup);
    // Each row must first be recognised as rich text before its reading is checked.
    QVERIFY(IsRtf(rtf));
    QCOMPARE(Markup(ReadRtf(rtf)), markup);
}

// No application object is created, as the reader needs no widgets.
QTEST_APPLESS_MAIN(TestLicenseRtf)
#include "test_license.moc"
