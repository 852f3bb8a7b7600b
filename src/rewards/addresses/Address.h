#pragma once

#include <QList>
#include <QString>

#include <memory>

class Address;
// Areas are shared nodes: a city that two provinces name as parent is one
// node under both, and the picker's columns hold the same nodes as the tree.
using AddressPtr = std::shared_ptr<Address>;
using AreaList = QList<AddressPtr>;

// One area of the bundled area tree: a province (level 2) holding its cities,
// a city (3) holding its districts, or a district (4).
class Address
{
public:
    qint64 areaId = 0;
    // The name shown in the picker and written into the address; "-" for the
    // placeholder of a level without entries.
    QString name;
    // Kept from the file; nothing reads them.
    QString indexChar;
    qint64 level = 0;
    qint64 hot = 0;
    qint64 commend = 0;
    qint64 postCode = 0;
    qint64 parentId = 0;
    qint64 areaCode = 0;
    qint64 fatherCode = 0;
    // A province's cities, a city's districts; empty for a district.
    AreaList sonAddress;
};
