#include "money/PaymentStyleCell.h"

#include "money/BankCardCells.h"

#include "ui/ImageExtension.h"

#include <QHBoxLayout>
#include <QLabel>

PaymentStyleCell::PaymentStyleCell(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = CardRowParts::rowLayout(this, QStringLiteral("PaymentStyleCell"));
    m_icon = CardRowParts::iconLabel(this);
    m_icon->hide();
    m_name = CardRowParts::nameLabel(this);
    m_selected = new QLabel(this);
    m_selected->setObjectName(QStringLiteral("selectedImageView"));
    m_selected->setPixmap(ImageExtension::imageNamed(QStringLiteral("pass22")));
    m_selected->hide();
    layout->addWidget(m_icon);
    layout->addWidget(m_name, 1);
    layout->addWidget(m_selected);
}

void PaymentStyleCell::setModel(const PayModel &model)
{
    m_model = model;
    CardRowParts::loadIcon(m_icon, model.icon);
    m_name->setText(model.name);
    m_selected->setVisible(model.isChoose());
}
