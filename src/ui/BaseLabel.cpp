#include "ui/BaseLabel.h"

#include "ui/FontHelp.h"

BaseLabel::BaseLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(this, QStringLiteral("666666"), 14);
}

BaseLabel::BaseLabel(const QString &text, QWidget *parent)
    : BaseLabel(parent)
{
    setText(text);
}
