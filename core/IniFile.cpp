/*
 * Reads an INI text into two lookups. m_Values maps a slot (the lower-cased section and key joined
 * by a newline) to its value, and m_Sections keeps each section's keys in file order and original
 * case for ReadSectionValues. Bytes are decoded as UTF-16LE when they start with its byte-order
 * mark, else as UTF-8, else as Windows-1252. Section and key lookups ignore case, and the first of
 * repeated sections or keys wins.
 */
#include "core/IniFile.h"

#include <QFile>
#include <QStringDecoder>

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F; unassigned codes keep their Latin-1 value.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// One matching pair of double or single quotes goes.
QString StripQuotes(QString value) {
    // A lone quote, or unmatched ones such as "a', stays part of the value.
    const bool quoted =
        value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'');
    return quoted ? value.mid(1, value.size() - 2) : value;
}
} // namespace

CIniFile::CIniFile(const QString& fileName) : m_FileName(fileName) {
    QFile file(fileName);
    // An empty name or a file that cannot be opened leaves the reader empty, so every read returns
    // its default.
    if (!fileName.isEmpty() && file.open(QIODevice::ReadOnly))
        Parse(DecodeText(file.readAll()));
}

CIniFile CIniFile::FromBytes(const QByteArray& bytes) {
    CIniFile ini{QString()};
    ini.Parse(DecodeText(bytes));
    return ini;
}

QString CIniFile::DecodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE")) // what Notepad saves as "Unicode"
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sequence sends the whole text to the single-byte decoding below. A leading
    // UTF-8 byte-order mark is dropped.
    if (!utf8.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    text.clear();
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return text;
}

QString CIniFile::LocalPath(const QString& iniPath) {
    QString path = iniPath;
    path.replace('\\', '/');
    return path;
}

void CIniFile::Parse(const QString& text) {
    QStringList* current = nullptr; // the keys of the section being read, in file order
    QString prefix;                 // its part of every slot
    // CR LF, LF alone and CR alone all end a line.
    QString unified = text;
    // "\r\n" is replaced first so it counts as one line break, not two.
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    const auto lines = QStringView(unified).split('\n');
    for (QStringView raw : lines) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const qsizetype close = line.indexOf(']');
            // A header without ']' takes the rest of the line as its name, and "[ Net ]" is stored
            // as "net".
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed().toString().toLower();
            // A repeated section is ignored, like a repeated key: the first one wins.
            current = m_Sections.contains(name) ? nullptr : &m_Sections[name];
            prefix = name + QChar('\n');
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Lines before any section, lines under an ignored repeated section, lines without '=' and
        // lines whose key is empty are skipped.
        if (!current || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toString();
        const QString slot = prefix + key.toLower();
        // A repeated key keeps its first value and is not listed twice for its section.
        if (m_Values.contains(slot))
            continue;
        m_Values.insert(slot, StripQuotes(line.mid(eq + 1).trimmed().toString()));
        current->append(key);
    }
}

QString CIniFile::Slot(const QString& section, const QString& key) {
    return section.toLower() + QChar('\n') + key.toLower();
}

bool CIniFile::HasKey(const QString& section, const QString& key) const {
    return m_Values.contains(Slot(section, key));
}

QString CIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    // `def` is returned only for a missing key. A key present with an empty value returns the
    // empty string.
    return m_Values.value(Slot(section, key), def);
}

bool CIniFile::ParseInteger(const QString& text, int& value) {
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith('-') || t.startsWith('+')) {
        negative = t.startsWith('-');
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith('$')) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith("0x", Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    // Rejects an empty number, a second sign and a blank after the sign or prefix, so "+-5" and "$
    // 5" fail.
    if (t.isEmpty() || t.front() == '-' || t.front() == '+' || t.front().isSpace())
        return false;
    bool ok = false;
    const qlonglong parsed = t.toLongLong(&ok, base);
    // "-2147483648" passes against limit 0x80000000 and becomes INT_MIN. "$FFFFFFFF" gives -1 and
    // "-$10" gives -16, while a decimal "2147483648" is rejected.
    const qlonglong limit = base == 16 ? 0xFFFFFFFFLL : 0x7FFFFFFFLL + (negative ? 1 : 0);
    if (!ok || parsed > limit)
        return false;
    // Hexadecimal values fill all 32 bits, as "$FFFFFFFF" means -1.
    const auto bits = static_cast<quint32>(parsed);
    // Negated as unsigned: "-2147483648" is INT_MIN, which has no positive int to negate.
    value = static_cast<int>(negative ? 0u - bits : bits);
    return true;
}

int CIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    int value = def;
    // A missing key reads as an empty string, which fails to parse and so gives `def`.
    return ParseInteger(ReadString(section, key, QString()), value) ? value : def;
}

bool CIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    // Any nonzero integer is true. Words such as "yes" are not integers and give `def`.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

QStringList CIniFile::ReadSectionValues(const QString& section) const {
    QStringList lines;
    // Uses the keys' file order and original case, and Slot lower-cases them again for the lookup.
    // An unknown section gives an empty list.
    for (const QString& key : m_Sections.value(section.toLower()))
        lines << key + "=" + m_Values.value(Slot(section, key));
    return lines;
}
