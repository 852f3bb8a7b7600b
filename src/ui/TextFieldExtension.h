#pragma once

#include <QtGlobal>

class QLineEdit;

// A stretch of a field's text: where it starts and how many characters
// (UTF-16 units) it covers.
struct TextRange
{
    qsizetype location = 0;
    qsizetype length = 0;
    friend bool operator==(const TextRange &, const TextRange &) = default;
};

// The selection of a single-line field as a range from the start of its text.
class TextFieldExtension
{
public:
    // With nothing selected, the caret: its position and a length of 0.
    static TextRange selectedRange(const QLineEdit *field);
    // Selects location .. location + length; a length of 0 places the caret.
    // A range reaching past the text is cut at its end.
    static void setSelectedRange(QLineEdit *field, const TextRange &range);
};
