#include "rewards/mall/IntegralFooterView.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

IntegralFooterView::IntegralFooterView(const QString &statement, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("IntegralFooterView"));
    setFixedHeight(kHeight);
    m_copyRight = FontHelp::label(QStringLiteral("lbl_CopyRight"), Palette::textLight, Metrics::smallFontSize, this);
    m_copyRight->setText(statement);
    m_copyRight->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_copyRight);
}

void IntegralFooterView::paintEvent(QPaintEvent *)
{
    // Painted here: the table clears the background of its section footers.
    QPainter painter(this);
    painter.fillRect(rect(), Palette::color(Palette::standardGreen));
}
