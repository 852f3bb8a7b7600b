/*
 * Maps a QLineEdit's selection, or its caret as a zero-length range, to a TextRange and back,
 * clamping ranges to the text.
 */
#include "ui/TextFieldExtension.h"

#include <QLineEdit>

TextRange TextFieldExtension::selectedRange(const QLineEdit *field)
{
    if (!field)
        return {};
    if (field->hasSelectedText())
        return {field->selectionStart(), field->selectionLength()};
    return {field->cursorPosition(), 0};
}

void TextFieldExtension::setSelectedRange(QLineEdit *field, const TextRange &range)
{
    if (!field)
        return;
    const qsizetype size = field->text().size();
    const qsizetype start = qBound<qsizetype>(0, range.location, size);
    // With 5 units of text, {3, 10} selects 3 to 5, and {7, 2} becomes the caret at 5.
    const qsizetype end = qBound<qsizetype>(start, range.location + qMax<qsizetype>(0, range.length), size);
    if (end == start)
        field->setCursorPosition(int(start));
    else
        field->setSelection(int(start), int(end - start));
}
