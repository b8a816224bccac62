// The licence page: passing itself over, the accept box gating Next, and licence files in rich and plain
// text, with the rich-text reader behind it.
#include "app/FormMain.h"
#include "app/FormRes.h"
#include "app/GlobalVar.h"
#include "app/RtfReader.h"
#include "pages/TFrameLicense.h"
#include "pages/TFrameTutorial.h"
#include "pages/TFrameWelcome.h"
#include "platform/MessageBox.h"
#include "tests/support/TestFolder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace {
// Paragraphs on lines; bold and italic runs marked as in HTML.
QString Markup(const QList<CRtfParagraph>& paragraphs) {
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
    return lines.join('\n');
}

const char kLicenceRtf[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
    "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1\r\n"
    "\\pard\\sa200\\sl276\\slmult1\\b\\f0\\fs22\\lang9 END-USER LICENSE AGREEMENT\\b0\\par\r\n"
    "Read this agreement \\i carefully\\i0  before using the software\\'85 It is \\u8220?yours\\u8221? to "
    "keep.\\par\r\n"
    "}\r\n";
} // namespace

class TestLicense : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void passedOverAsAccepted_data();
    void passedOverAsAccepted();
    void acceptBoxGatesNext();
    void acceptedOnceThenPassedOver();
    void licenceFilesRead_data();
    void licenceFilesRead();
    void rtfReader_data();
    void rtfReader();

private:
    void Start(const QByteArray& ini);
    TFrameLicense* Page() const { return m_Form->FrameLicense1; }

    std::unique_ptr<CTestFolder> m_Folder;
    TFormMain* m_Form = nullptr;
};

void TestLicense::initTestCase() {
    CTestFolder folder;
    folder.LoadSettings();
    FormRes = new TFormRes();
}

void TestLicense::cleanupTestCase() {
    delete FormRes;
    FormRes = nullptr;
}

void TestLicense::init() {
    m_Folder = std::make_unique<CTestFolder>();
    MessageBoxScript::Enable();
}

void TestLicense::cleanup() {
    delete m_Form;
    m_Form = nullptr;
    SetMainWindow(nullptr);
    MessageBoxScript::Clear();
}

// The wizard receives the pages' requests itself; its first Next enters the licence page.
void TestLicense::Start(const QByteArray& ini) {
    m_Folder->WriteIni(ini);
    m_Folder->LoadSettings();
    m_Form = new TFormMain();
    SetMainWindow(m_Form);
    // A page passing itself over posts one more request while the previous one is handled.
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

void TestLicense::passedOverAsAccepted_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("SkipLicense set") << QByteArray(
        "[Product]\nLicense=license.txt\n[Setting]\nSkipLicense=1\n");
    QTest::newRow("named but missing") << QByteArray("[Product]\nLicense=gone.txt\n");
    QTest::newRow("not named") << QByteArray();
}

void TestLicense::passedOverAsAccepted() {
    QFETCH(QByteArray, ini);
    m_Folder->WriteFile("license.txt", "Terms");
    Start(ini);
    QCOMPARE(m_Form->CurrentPage, static_cast<TFrameBase*>(m_Form->FrameTutorial1));
    QVERIFY(Page()->ChkAccept->isChecked());
    QVERIFY(g_Var.LicenseAccepted);
}

void TestLicense::acceptBoxGatesNext() {
    m_Folder->WriteFile("license.txt", "Terms");
    Start("[Product]\nLicense=license.txt\n");
    QCOMPARE(m_Form->CurrentPage, static_cast<TFrameBase*>(Page()));
    QVERIFY(!Page()->ChkAccept->isChecked());
    QVERIFY(!Page()->BtnNext->isEnabled());

    Page()->ChkAccept->click();
    QVERIFY(Page()->BtnNext->isEnabled());
    Page()->ChkAccept->click();
    QVERIFY(!Page()->BtnNext->isEnabled());
    SendMessage(m_Form, UM_WIZARD, WIZ_NEXT, 0); // a forward request is refused while unticked
    QCOMPARE(m_Form->CurrentPage, static_cast<TFrameBase*>(Page()));
    QVERIFY(!g_Var.LicenseAccepted);

    Page()->ChkAccept->click();
    SendMessage(m_Form, UM_WIZARD, WIZ_NEXT, 0);
    QCOMPARE(m_Form->CurrentPage, static_cast<TFrameBase*>(m_Form->FrameTutorial1));
    QVERIFY(g_Var.LicenseAccepted);
}

void TestLicense::acceptedOnceThenPassedOver() {
    m_Folder->WriteFile("license.txt", "Terms");
    Start("[Product]\nLicense=license.txt\n");
    Page()->ChkAccept->click();
    SendMessage(m_Form, UM_WIZARD, WIZ_NEXT, 0);
    QVERIFY(g_Var.LicenseAccepted);

    // Forward into the licence page again in the same run, from the welcome page's Start.
    QVERIFY(m_Form->ShowPage(m_Form->FrameWelcome1, 0, 0));
    m_Form->FrameWelcome1->BtnStart->click();
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(m_Form->CurrentPage, static_cast<TFrameBase*>(m_Form->FrameTutorial1));
    QCOMPARE(m_Form->FrameTutorial1->PrevPage, static_cast<TFrameBase*>(Page()));
}

void TestLicense::licenceFilesRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("boldLine");
    QTest::newRow("rich text")
        << QByteArray(kLicenceRtf)
        << QString("END-USER LICENSE AGREEMENT\nRead this agreement carefully before using "
                   "the software\u2026 It is \u201Cyours\u201D to keep.")
        << "END-USER LICENSE AGREEMENT";
    QTest::newRow("plain UTF-8") << QByteArray("Licence\r\nCaf\xC3\xA9 \xE2\x82\xAC\r\n")
                                 << QString("Licence\nCaf\u00E9 \u20AC\n") << "";
    QTest::newRow("plain Windows-1252")
        << QByteArray("Licence\r\nCaf\xE9 \x80\r\n") << QString("Licence\nCaf\u00E9 \u20AC\n") << "";
    QTest::newRow("plain UTF-16 with mark") << QByteArray("\xFF\xFEO\0K\0", 6) << QString("OK") << "";
}

void TestLicense::licenceFilesRead() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, boldLine);
    m_Folder->WriteFile("license.rtf", bytes);
    Start("[Product]\nLicense=license.rtf\n");
    QCOMPARE(m_Form->CurrentPage, static_cast<TFrameBase*>(Page()));
    QTextDocument* document = Page()->REdtLicense->document();
    QCOMPARE(document->toPlainText(), text);
    QTextCursor cursor(document);
    cursor.setPosition(1); // the format of the first character
    QCOMPARE(cursor.charFormat().fontWeight() == QFont::Bold, !boldLine.isEmpty());
    QCOMPARE(Page()->REdtLicense->textCursor().position(), 0); // shown from its start
}

void TestLicense::rtfReader_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("markup");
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
    row("text after the document", "{\\rtf1 A}B", "A");
    row("truncated escape", "{\\rtf1 A\\b B\\'", "A<b>B</b>");
    row("truncated word", "{\\rtf1 A\\u", "A");
    row("huge fallback count ends with its group", "{\\rtf1 {\\uc99999999999\\u65 abc}d}", "Ad");
    row("deep nesting", "{\\rtf1 " + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "y}", "xy");
    row("code page 1251", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", QString("\u0410\u0431"));
    row("double-byte code page", "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}", QString("\u3042"));
}

void TestLicense::rtfReader() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, markup);
    QVERIFY(IsRtf(rtf));
    QCOMPARE(Markup(ReadRtf(rtf)), markup);
}

QTEST_MAIN(TestLicense)
#include "test_license.moc"
