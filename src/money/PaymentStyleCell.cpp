/*
 * Builds one pay-method row from the shared card-row parts and fills it from a PayModel: the icon,
 * the name, and the tick that shows only when the model is chosen.
 */
#include "money/PaymentStyleCell.h"

#include "money/BankCardCells.h"

#include <QHBoxLayout>
#include <QLabel>

PaymentStyleCell::PaymentStyleCell(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = CardRowParts::rowLayout(this, QStringLiteral("PaymentStyleCell"));
    m_icon = CardRowParts::iconLabel(this);
    m_icon->hide();
    m_name = CardRowParts::nameLabel(this);
    m_selected = CardRowParts::lineUpWithTick(layout, m_icon, m_name);
}

void PaymentStyleCell::setModel(const PayModel &model)
{
    m_model = model;
    CardRowParts::loadIcon(m_icon, model.icon);
    m_name->setText(model.name);
    m_selected->setVisible(model.isChoose());
}
