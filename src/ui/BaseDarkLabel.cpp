#include "ui/BaseDarkLabel.h"

#include "ui/FontHelp.h"

BaseDarkLabel::BaseDarkLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(this, QStringLiteral("333333"), 14);
}

BaseDarkLabel::BaseDarkLabel(const QString &text, QWidget *parent)
    : BaseDarkLabel(parent)
{
    setText(text);
}
