/*
 * Sets and reads a label's font; a null label or an absent font changes nothing.
 */
#include "ui/LabelExtension.h"

#include <QLabel>

void LabelExtension::setAppearanceFont(QLabel *label, const std::optional<QFont> &font)
{
    if (label && font)
        label->setFont(*font);
}

QFont LabelExtension::appearanceFont(const QLabel *label)
{
    return label ? label->font() : QFont();
}
