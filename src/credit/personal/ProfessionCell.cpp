#include "credit/personal/ProfessionCell.h"

#include "controls/ShowInfoModel.h"

#include <QLabel>

namespace {
ShowInfoModel rowModel(const QString &name, bool disclosure)
{
    ShowInfoModel model;
    model.title = name;
    model.arrow = disclosure;
    return model;
}
} // namespace

ProfessionCell::ProfessionCell(const QString &name, bool disclosure, QWidget *parent)
    : MenuRowCell(rowModel(name, disclosure), parent)
{
    setObjectName(QStringLiteral("ProfessionCell"));
    textLabel()->setTextFormat(Qt::PlainText);
}
