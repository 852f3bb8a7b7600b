#include "ui/CellLabel.h"

#include "ui/FontHelp.h"

CellLabel::CellLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(this, QStringLiteral("666666"), 16);
}

CellLabel::CellLabel(const QString &text, QWidget *parent)
    : CellLabel(parent)
{
    setText(text);
}
