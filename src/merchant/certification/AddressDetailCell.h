#pragma once

#include "merchant/certification/PlaceModel.h"

#include <QWidget>

class QLabel;

// One place in the map picker's list: its name over its address.
class AddressDetailCell : public QWidget
{
    Q_OBJECT
public:
    explicit AddressDetailCell(QWidget *parent = nullptr);

    QLabel *name = nullptr;
    QLabel *address = nullptr;

    PlaceModel place() const { return m_place; }
    void setPlace(const PlaceModel &place);

private:
    PlaceModel m_place;
};
