#pragma once

#include <QLatin1String>
#include <QString>

class QLabel;
class QWidget;

// The small views the repayment screens are built of: named labels in a
// colour and size (plain text, so server text never turns into markup) and
// the section headers of their tables.
namespace RepaymentViews {

QLabel *label(const QString &objectName, QLatin1String colour, int pixelSize, QWidget *parent = nullptr);

// A section header: one label in that colour and size, 15 points from the
// left and centred vertically, on the table's background.
QWidget *sectionHeader(const QString &text, QLatin1String colour, int pixelSize);

// A white panel (rows and cards on the grey background).
QWidget *whitePanel(const QString &objectName, QWidget *parent = nullptr);

} // namespace RepaymentViews
