/*
 * Shows one bill-email row or, when the model is the list's last item, the add-email row with its
 * icon. layoutLabels places the labels by hand and runs from the constructor, from setModel and on
 * every resize. The title starts at m_left (kIconLeft with the icon, kPlainLeft without) and is
 * kTitleWidth wide; the email fills the rest up to the right margin.
 */
#include "credit/personal/EmailApproveCell.h"

#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QLabel>

namespace {
constexpr int kIconSize = 22;
constexpr int kTitleWidth = 80;
} // namespace

EmailApproveCell::EmailApproveCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EmailApproveCell"));
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("iconImageView"));
    m_icon->setPixmap(ImageExtension::imageNamed(QStringLiteral("add22"), QSize(kIconSize, kIconSize)));
    // The icon stays hidden until a model marks the row as the last one.
    m_icon->hide();
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title_Label"));
    FontHelp::applyTextStyle(m_title, Palette::textMiddle, Metrics::cellFontSize);
    m_email = new QLabel(this);
    m_email->setObjectName(QStringLiteral("emailNameLabel"));
    m_email->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_email, Palette::textDark, Metrics::cellFontSize);
    m_email->clear();
    layoutLabels();
}

void EmailApproveCell::setModel(const EmailModel &model)
{
    m_model = model;
    m_email->setText(model.email);
    if (model.lastItem) {
        m_title->setText(QStringLiteral("添加邮箱"));
        m_icon->show();
        m_left = kIconLeft;
    } else {
        m_title->setText(QStringLiteral("账单邮箱"));
        m_icon->hide();
        m_left = kPlainLeft;
    }
    layoutLabels();
}

void EmailApproveCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutLabels();
}

void EmailApproveCell::layoutLabels()
{
    m_icon->setGeometry(Metrics::margin, (height() - kIconSize) / 2, kIconSize, kIconSize);
    m_title->setGeometry(m_left, 0, kTitleWidth, height());
    const int emailLeft = m_left + kTitleWidth;
    // The width is clamped at 0, so a row narrower than the title gives the email no width instead
    // of a negative one.
    m_email->setGeometry(emailLeft, 0, std::max(0, width() - emailLeft - Metrics::margin), height());
}
