#include "ui/CellValueLabel.h"

#include "ui/FontHelp.h"

CellValueLabel::CellValueLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(this, QStringLiteral("333333"), 16);
}

CellValueLabel::CellValueLabel(const QString &text, QWidget *parent)
    : CellValueLabel(parent)
{
    setText(text);
}
