/*
 * Builds two plain widgets for the repayment screens: a section header holding one label at the
 * left, and a named panel filled white.
 */
#include "credit/repayment/RepaymentViews.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QHBoxLayout>
#include <QLabel>

QWidget *RepaymentViews::sectionHeader(const QString &text, QLatin1String colour, int pixelSize)
{
    // Made without a parent, so whoever places the header owns it.
    auto *header = new QWidget;
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    QLabel *title = FontHelp::label(QStringLiteral("sectionTitle"), colour, pixelSize, header);
    title->setText(text);
    layout->addWidget(title, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The stretch after the label keeps it at the left, however wide the header is.
    layout->addStretch();
    return header;
}

QWidget *RepaymentViews::whitePanel(const QString &objectName, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(objectName);
    ViewExtension::fillBackground(panel, Palette::color(Palette::white));
    return panel;
}
