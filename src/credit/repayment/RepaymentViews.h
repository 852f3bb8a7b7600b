#pragma once

#include <QLatin1String>
#include <QString>

class QWidget;

// The small views the repayment screens are built of: the section headers
// of their tables and white panels (their labels are FontHelp::label).
namespace RepaymentViews {

// A section header: one label in that colour and size, 15 points from the
// left and centred vertically, on the table's background.
QWidget *sectionHeader(const QString &text, QLatin1String colour, int pixelSize);

// A white panel (rows and cards on the grey background).
QWidget *whitePanel(const QString &objectName, QWidget *parent = nullptr);

} // namespace RepaymentViews
