/*
 * Turns RTF bytes into paragraphs of runs that carry only bold and italic, writes such paragraphs
 * into a QTextDocument, and decodes plain text. CRtfParser walks the input once, keeping a stack
 * of group states that is copied on each opening brace and popped on each closing one. Text bytes
 * collect until Flush decodes them in the document's code page, and Append merges the result into
 * the last run when its style matches. Groups that hold no text set Skip, which their inner groups
 * inherit, and reading stops when the document's outer group closes.
 */
#include "core/RtfReader.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cctype>
#include <limits>

namespace {
// The upper half of Windows-1252 that differs from Latin-1; its five unassigned bytes map to themselves,
// as Windows maps them.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Bytes below 0x80 and from 0xA0 up keep their value as the code point; only 0x80 to 0x9F use the
// table, for example byte 0x85 reads index 5.
QString DecodeCp1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        text += QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

// Groups whose contents are never text: tables, styles, document information, pictures, objects.
const QSet<QByteArray> kSkippedDestinations = {
    "fonttbl",
    "colortbl",
    "stylesheet",
    "info",
    "pict",
    "listtable",
    "listoverridetable",
    "rsidtbl",
    "generator",
    "filetbl",
    "revtbl",
    "header",
    "headerl",
    "headerr",
    "headerf",
    "footer",
    "footerl",
    "footerr",
    "footerf",
    "footnote",
    "object",
    "shp",
    "nonshppict",
    "themedata",
    "colorschememapping",
    "latentstyles",
    "datastore",
    "xmlnstbl",
    "pgdsctbl",
};

// Control words that stand for one character.
const QHash<QByteArray, char16_t> kCharacterWords = {
    {"tab", u'\t'},        {"cell", u'\t'},    {"line", QChar::LineSeparator},
    {"emdash", 0x2014},    {"endash", 0x2013}, {"bullet", 0x2022},
    {"lquote", 0x2018},    {"rquote", 0x2019}, {"ldblquote", 0x201C},
    {"rdblquote", 0x201D},
};

// Formatting in force inside one group.
struct CGroupState {
    bool Bold = false;
    bool Italic = false;
    bool Skip = false;     // inside a destination that holds no text
    int FallbackChars = 1; // characters after \u that stand in for it (\uc)
};

class CRtfParser {
public:
    // The first state stands for the area outside the document's group and is never popped, so
    // State() always has an entry.
    explicit CRtfParser(const QByteArray& rtf) : m_In(rtf) { m_Groups.append(CGroupState{}); }

    QList<CRtfParagraph> Read() {
        // A bare CR or LF only wraps lines in the file and is not text. For {\rtf1 Hi}, the brace
        // makes two states and \rtf1 is an unknown word. H and i collect as bytes, then the
        // closing brace flushes "Hi" as one run and ends the loop.
        while (m_Pos < m_In.size() && !m_Ended) {
            const char c = m_In[m_Pos++];
            if (c == '{')
                OpenGroup();
            else if (c == '}')
                CloseGroup();
            else if (c == '\\')
                Control();
            else if (c != '\r' && c != '\n')
                TextByte(c);
        }
        Flush();
        // A final paragraph without \par is kept only if it has text, while EndParagraph keeps
        // empty ones. Blank lines inside the document survive, but no trailing empty paragraph is
        // added.
        if (!m_Paragraph.isEmpty())
            m_Paragraphs.append(m_Paragraph);
        return m_Paragraphs;
    }

private:
    static constexpr int kMaxDepth = 256;

    CGroupState& State() { return m_Groups.last(); }

    void OpenGroup() {
        Flush();
        m_FallbackLeft = 0;
        // Past 256 levels only a counter grows, so a run of opening braces uses bounded memory;
        // the matching closes use up the counter before any state is popped.
        if (m_Groups.size() >= kMaxDepth)
            ++m_DepthOverflow; // deeper groups share the state of the deepest one kept
        else
            m_Groups.append(State());
    }

    void CloseGroup() {
        Flush();
        m_FallbackLeft = 0;
        if (m_DepthOverflow > 0)
            --m_DepthOverflow;
        else if (m_Groups.size() > 1)
            m_Groups.removeLast();
        m_Ended = m_Groups.size() == 1 && m_DepthOverflow == 0; // the document's own group has closed
    }

    // A character standing in for the preceding \u is dropped.
    bool TakeFallback() {
        if (m_FallbackLeft == 0)
            return false;
        --m_FallbackLeft;
        return true;
    }

    void TextByte(char c) {
        if (TakeFallback() || State().Skip)
            return;
        m_Bytes += c;
    }

    void Control() {
        if (m_Pos >= m_In.size())
            return;
        const char c = m_In[m_Pos];
        if (std::isalpha(static_cast<unsigned char>(c))) {
            ControlWord();
            return;
        }
        ++m_Pos;
        // \'hh bypasses the fallback check here because Hex sends its byte through TextByte, which
        // counts it as one fallback character itself.
        if (c == '\'') {
            Hex();
            return;
        }
        if (TakeFallback() || State().Skip)
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            TextByte(c);
            break;
        case '*':
            State().Skip = true; // an optional destination: none of them holds the document's text
            break;
        case '~':
            Append(QString(QChar(0x00A0)));
            break;
        case '_':
            Append(QString(QChar(0x2011)));
            break;
        case '\r':
        case '\n':
            EndParagraph();
            break;
        default:
            break; // \- (optional hyphen) and unknown symbols show nothing
        }
    }

    void Hex() {
        const QByteArray digits = m_In.mid(m_Pos, 2);
        bool ok = false;
        const int value = digits.toInt(&ok, 16);
        // Without exactly two hex digits the escape is dropped and what follows is read as
        // ordinary text; \'e9 adds byte 0xE9 to the pending bytes.
        if (!ok || digits.size() != 2)
            return;
        m_Pos += 2;
        TextByte(static_cast<char>(value));
    }

    void ControlWord() {
        const qsizetype start = m_Pos;
        while (m_Pos < m_In.size() && std::isalpha(static_cast<unsigned char>(m_In[m_Pos])))
            ++m_Pos;
        const QByteArray word = m_In.mid(start, m_Pos - start);
        bool hasParam = false;
        const int param = Parameter(hasParam);
        if (m_Pos < m_In.size() && m_In[m_Pos] == ' ')
            ++m_Pos;
        if (word == "bin") {
            // \bin is skipped before the fallback check and whatever Skip is, with a negative or
            // overlong length clamped to what remains of the input.
            m_Pos += std::clamp<qsizetype>(param, 0, m_In.size() - m_Pos); // raw bytes, never text
            return;
        }
        if (TakeFallback())
            return;
        // Pending bytes are decoded before the word takes effect, so they keep the style in force
        // before it: in ab\b cd, the run ab stays normal.
        Flush();
        Word(word, hasParam, param);
    }

    // The optional signed number after a control word, clamped to int.
    int Parameter(bool& present) {
        const qsizetype start = m_Pos;
        const bool negative = m_Pos < m_In.size() && m_In[m_Pos] == '-';
        if (negative)
            ++m_Pos;
        qint64 value = 0;
        while (m_Pos < m_In.size() && std::isdigit(static_cast<unsigned char>(m_In[m_Pos]))) {
            value = std::min<qint64>(value * 10 + (m_In[m_Pos] - '0'), std::numeric_limits<int>::max());
            ++m_Pos;
        }
        // Digits are required after an optional minus. \b- has none, so the position goes back to
        // the minus, which is then read as text; long numbers stop growing at INT_MAX.
        present = m_Pos > start + (negative ? 1 : 0);
        if (!present) {
            m_Pos = start;
            return 0;
        }
        return static_cast<int>(negative ? -value : value);
    }

    void Word(const QByteArray& word, bool hasParam, int param) {
        CGroupState& state = State();
        if (kSkippedDestinations.contains(word))
            state.Skip = true;
        if (state.Skip)
            return;
        if (word == "par" || word == "sect" || word == "page" || word == "row")
            EndParagraph();
        else if (word == "b")
            state.Bold = !hasParam || param != 0;
        else if (word == "i")
            state.Italic = !hasParam || param != 0;
        else if (word == "plain")
            state.Bold = state.Italic = false;
        else if (word == "uc" && hasParam)
            state.FallbackChars = std::max(param, 0);
        else if (word == "u" && hasParam)
            Unicode(param);
        else if (word == "ansicpg" && hasParam)
            m_CodePage = param;
        else if (kCharacterWords.contains(word))
            Append(QString(QChar(kCharacterWords.value(word))));
    }

    void Unicode(int param) {
        Append(QString(QChar(static_cast<char16_t>(param)))); // negative values count from 65536
        m_FallbackLeft = State().FallbackChars;
    }

    // Bytes of the document's code page collect until something else comes, so that double-byte
    // characters written as two \'hh escapes decode as one.
    void Flush() {
        if (m_Bytes.isEmpty())
            return;
        const QByteArray bytes = m_Bytes;
        m_Bytes.clear();
        Append(Decode(bytes));
    }

    QString Decode(const QByteArray& bytes) const {
        // Any other \ansicpg value tries the decoder named windows-N, for example windows-932, and
        // falls back to Windows-1252 when Qt has none.
        if (m_CodePage != 1252) {
            QStringDecoder decoder(QByteArray("windows-" + QByteArray::number(m_CodePage)).constData());
            if (decoder.isValid())
                return decoder.decode(bytes);
        }
        return DecodeCp1252(bytes);
    }

    void Append(const QString& text) {
        Flush();
        const CGroupState& state = State();
        // Text joins the last run when bold and italic match, so a paragraph holds one run per
        // change of style, not one per flush.
        if (!m_Paragraph.isEmpty() && m_Paragraph.last().Bold == state.Bold &&
            m_Paragraph.last().Italic == state.Italic)
            m_Paragraph.last().Text += text;
        else
            m_Paragraph.append(CRtfRun{text, state.Bold, state.Italic});
    }

    void EndParagraph() {
        Flush();
        m_Paragraphs.append(m_Paragraph);
        m_Paragraph.clear();
    }

    // Refers to the caller's array, which must outlive the parser; ReadRtf creates and uses the
    // parser within one expression.
    const QByteArray& m_In;
    qsizetype m_Pos = 0;
    bool m_Ended = false;
    QList<CGroupState> m_Groups;
    int m_DepthOverflow = 0;
    int m_FallbackLeft = 0;
    int m_CodePage = 1252;
    QByteArray m_Bytes;
    CRtfParagraph m_Paragraph;
    QList<CRtfParagraph> m_Paragraphs;
};
} // namespace

bool IsRtf(const QByteArray& bytes) {
    // Only the very first bytes are checked, so a leading byte-order mark or space makes this
    // false.
    return bytes.startsWith("{\\rtf");
}

QList<CRtfParagraph> ReadRtf(const QByteArray& rtf) {
    return CRtfParser(rtf).Read();
}

void WriteRtfDocument(QTextDocument& document, const QList<CRtfParagraph>& paragraphs) {
    document.clear();
    QTextCursor cursor(&document);
    // One edit block: the document is laid out once at its end, not after every change of format, which
    // would make a licence with thousands of bold stretches take minutes.
    cursor.beginEditBlock();
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        for (const CRtfRun& run : paragraphs[i]) {
            QTextCharFormat format;
            format.setFontWeight(run.Bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.Italic);
            cursor.insertText(run.Text, format);
        }
    }
    cursor.endEditBlock();
}

QString DecodePlainText(const QByteArray& bytes) {
    // When Qt can tell the encoding from the bytes themselves, such as from a byte-order mark,
    // that decoder is used. Otherwise UTF-8 is tried, and a single invalid sequence, such as a
    // lone 0xE9 byte, sends the whole text to Windows-1252.
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        return decoder.decode(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? DecodeCp1252(bytes) : text;
}
