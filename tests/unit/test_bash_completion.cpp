// Tab completion for apwizard-cli: what bash offers for a typed line, and that it offers exactly the commands
// and options the program's own help names.
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {
const QString kScript = QStringLiteral(APWIZ_SOURCE_DIR "/packaging/apwizard-cli.bash");
const QString kCli = QStringLiteral(APWIZ_BINARY_DIR "/cli/apwizard-cli");

// The words bash would offer with the cursor at the end of `line`, sorted.
QStringList Complete(const QString& line) {
    // The script is sourced as $0. The line reaches bash through the LINE variable, so it needs no
    // shell quoting. COMP_POINT puts the cursor at the end of the line, and COMPREPLY is printed
    // one word per line. A timeout or a nonzero exit returns a single "bash failed" entry, so the
    // comparison fails and shows stderr.
    QProcess bash;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LINE", line);
    bash.setProcessEnvironment(env);
    bash.start("bash", {"-c",
                        "source \"$0\"; COMP_LINE=$LINE; COMP_POINT=${#LINE}; _apwizard_cli; "
                        "printf '%s\\n' \"${COMPREPLY[@]}\"",
                        kScript});
    if (!bash.waitForFinished(20000) || bash.exitCode() != 0)
        return {"bash failed: " + QString::fromLocal8Bit(bash.readAllStandardError())};
    // When COMPREPLY is empty, printf still prints one empty line; SkipEmptyParts turns that into
    // an empty list, which is what rows like "nothing after the mode" expect.
    QStringList words = QString::fromLocal8Bit(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Bash's output order does not matter because the result is sorted; the expected lists in the
    // data rows are written already sorted.
    words.sort();
    return words;
}

// Returns stdout only, whatever the exit code; if the CLI does not finish in time, whatever it has
// written so far is returned.
QString Help(const QStringList& args) {
    QProcess cli;
    cli.start(kCli, args);
    cli.waitForFinished(20000);
    return QString::fromLocal8Bit(cli.readAllStandardOutput());
}

// Every "--name" the text mentions.
QStringList OptionsIn(const QString& text) {
    // The lookbehind rejects a "--" that follows a word character or hyphen. "use --wep-bits 64"
    // yields "--wep-bits", while "a--b" and "---x" yield nothing.
    static const QRegularExpression option("(?<![\\w-])--[a-z][a-z-]*");
    QStringList found;
    for (const QRegularExpressionMatch& m : option.globalMatch(text))
        if (!found.contains(m.captured()))
            found << m.captured();
    found.sort();
    return found;
}

// The first word of each line of the "Commands:" block.
QStringList CommandsIn(const QString& help) {
    // Takes the text after the first "Commands:\n" up to the next blank line. Each command line is
    // then expected to start with exactly two spaces and a lowercase name.
    const QString block = help.section("Commands:\n", 1).section("\n\n", 0, 0);
    static const QRegularExpression first("^  ([a-z][a-z-]*)", QRegularExpression::MultilineOption);
    QStringList found;
    for (const QRegularExpressionMatch& m : first.globalMatch(block))
        if (!found.contains(m.captured(1))) // set-ip has a line per form
            found << m.captured(1);
    found.sort();
    return found;
}
} // namespace

class TestBashCompletion : public QObject {
    Q_OBJECT
private slots:
    void offers_data();
    void offers();
    void commandsMatchTheHelp();
    void optionsMatchTheHelp_data();
    void optionsMatchTheHelp();
};

void TestBashCompletion::offers_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("command prefix") << "apwizard-cli set-"
                                    << QStringList{"set-ip", "set-mode", "set-wireless"};
    QTest::newRow("a MAC address is an option's value, not the command")
        << "apwizard-cli --device 00:0C:43:5A:00:01 s"
        << QStringList{"set-ip", "set-mode", "set-wireless", "show", "survey"};
    QTest::newRow("mode after options")
        << "apwizard-cli --json --timeout 2 set-mode " << QStringList{"ap", "client"};
    QTest::newRow("nothing after the mode") << "apwizard-cli set-mode ap " << QStringList{};
    QTest::newRow("set-ip") << "apwizard-cli set-ip " << QStringList{"dhcp", "static"};
    QTest::newRow("static takes addresses") << "apwizard-cli set-ip static " << QStringList{};
    QTest::newRow("wps") << "apwizard-cli wps p" << QStringList{"pbc", "pin"};
    QTest::newRow("security values") << "apwizard-cli set-wireless --security w"
                                     << QStringList{"wep", "wpa-psk"};
    QTest::newRow("wpa values") << "apwizard-cli set-wireless --wpa " << QStringList{"auto", "wpa", "wpa2"};
    QTest::newRow("wep bits") << "apwizard-cli set-wireless --wep-bits " << QStringList{"128", "64"};
    QTest::newRow("wireless modes") << "apwizard-cli set-wireless --mode b" << QStringList{"bg", "bgn"};
    QTest::newRow("no guessing a password") << "apwizard-cli --password " << QStringList{};
    QTest::newRow("adapters by name") << "apwizard-cli --adapter l" << QStringList{"lo"};
    QTest::newRow("help names the commands")
        << "apwizard-cli help s" << QStringList{"set-ip", "set-mode", "set-wireless", "show", "survey"};
}

void TestBashCompletion::offers() {
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    QCOMPARE(Complete(line), expected);
}

void TestBashCompletion::commandsMatchTheHelp() {
    // Requiring "discover" proves the Commands block was actually found; otherwise an empty list
    // could match an empty completion.
    const QStringList commands = CommandsIn(Help({"--help"}));
    QVERIFY2(commands.contains("discover"), qPrintable(commands.join(' ')));
    QCOMPARE(Complete("apwizard-cli "), commands);
}

void TestBashCompletion::optionsMatchTheHelp_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("before a command") << "";
    QTest::newRow("set-wireless") << "set-wireless";
    QTest::newRow("wps") << "wps";
}

void TestBashCompletion::optionsMatchTheHelp() {
    QFETCH(QString, command);
    // The general options are those of the help's options block; a command adds those its help names.
    const QString general = Help({"--help"}).section("\nOptions", 1).section("\n\n", 0, 0);
    const QStringList expected = OptionsIn(command.isEmpty() ? general : general + Help({"help", command}));
    QVERIFY(expected.contains("--device"));
    // When command is empty, the join gives "apwizard-cli  --" with two spaces; bash splits words
    // on whitespace, so this is the same as typing no command.
    QCOMPARE(Complete(QStringList{"apwizard-cli", command, "--"}.join(' ')), expected);
}

QTEST_GUILESS_MAIN(TestBashCompletion)
#include "test_bash_completion.moc"
