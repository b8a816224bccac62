#pragma once
// A small reader of rich text (RTF) for the licence page: paragraphs, bold and italic, and the text escapes.
// Everything else a rich-text file holds (font and colour tables, styles, pictures, document information) is
// skipped, so the text reads right in the program's own font.
#include <QByteArray>
#include <QList>
#include <QString>

class QTextDocument;

// A stretch of text in one format.
struct CRtfRun {
    QString Text;
    bool Bold = false;
    bool Italic = false;
    bool operator==(const CRtfRun&) const = default;
};
using CRtfParagraph = QList<CRtfRun>;

// Whether the bytes are rich text: they start with "{\rtf".
bool IsRtf(const QByteArray& bytes);
// The paragraphs of a rich-text file. Never fails: whatever cannot be read is left out.
QList<CRtfParagraph> ReadRtf(const QByteArray& rtf);
// Replaces the document's contents with the paragraphs, in the document's own font.
void WriteRtfDocument(QTextDocument& document, const QList<CRtfParagraph>& paragraphs);

// Text of a plain-text file: by its byte-order mark, else UTF-8 when it is valid UTF-8, else Windows-1252
// (the code page such files were written in).
QString DecodePlainText(const QByteArray& bytes);
