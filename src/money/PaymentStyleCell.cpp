#include "money/PaymentStyleCell.h"

#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Palette.h"
#include "ui/UrlImageLoader.h"

#include <QHBoxLayout>
#include <QLabel>

PaymentStyleCell::PaymentStyleCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PaymentStyleCell"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("PaymentStyleCell { background: white; }"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 0, 15, 0);
    layout->setSpacing(10);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("iconImage"));
    m_icon->setFixedSize(30, 30);
    m_icon->setScaledContents(true);
    m_icon->hide();
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("lbl_Name"));
    // Pay method names come from the server.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setFont(FontHelp::systemFont(15));
    m_name->setStyleSheet(QStringLiteral("color: #%1;").arg(Palette::textDark));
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
    m_icon->clear();
    // No logo: the name starts the row instead of leaving a gap.
    m_icon->setVisible(!model.icon.isEmpty());
    if (!model.icon.isEmpty())
        UrlImageLoader::shared()->setImageWithURL(m_icon, model.icon, QPixmap());
    m_name->setText(model.name);
    m_selected->setVisible(model.isChoose());
}
