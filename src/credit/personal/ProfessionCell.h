#pragma once

#include "controls/MenuRowCell.h"

// A row of the province, city, school and department lists: the name, and
// a disclosure arrow where the row leads to another list.
class ProfessionCell : public MenuRowCell
{
    Q_OBJECT
public:
    explicit ProfessionCell(const QString &name, bool disclosure = false, QWidget *parent = nullptr);
};
