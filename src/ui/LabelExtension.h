#pragma once

#include <QFont>
#include <optional>

class QLabel;

// The font a label is given from outside (the picker sheet sets its labels
// this way): no font leaves the label's font as it is.
class LabelExtension
{
public:
    static void setAppearanceFont(QLabel *label, const std::optional<QFont> &font);
    static QFont appearanceFont(const QLabel *label);
};
