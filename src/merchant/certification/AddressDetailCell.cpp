/*
 * Shows a list row with a place's name above its address in two plain-text labels. setPlace keeps
 * a copy of the place for place() to return and fills both labels from it.
 */
#include "merchant/certification/AddressDetailCell.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QLabel>
#include <QVBoxLayout>

AddressDetailCell::AddressDetailCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cellID"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 10, 15, 10);
    layout->setSpacing(4);
    name = new QLabel(this);
    name->setObjectName(QStringLiteral("name"));
    name->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(name, Palette::textDark, Metrics::formFontSize);
    address = new QLabel(this);
    address->setObjectName(QStringLiteral("address"));
    address->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(address, Palette::textLight, Metrics::captionFontSize);
    layout->addWidget(name);
    layout->addWidget(address);
    layout->addStretch();
}

void AddressDetailCell::setPlace(const PlaceModel &place)
{
    m_place = place;
    // Long texts end in an ellipsis instead of widening the row.
    name->setText(name->fontMetrics().elidedText(place.name, Qt::ElideRight, 345));
    address->setText(address->fontMetrics().elidedText(place.address, Qt::ElideRight, 345));
    name->setToolTip(place.name);
    address->setToolTip(place.address);
}
