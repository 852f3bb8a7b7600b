/*
 * Shows one refund reason row: the name label stretches across the row and the tick sits at the
 * right edge, shown only when setModel marks the reason chosen.
 */
#include "credit/repayment/FlitRefundCell.h"

#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QHBoxLayout>
#include <QLabel>

FlitRefundCell::FlitRefundCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FlitRefundCell"));
    m_name = FontHelp::label(QStringLiteral("lbl_Name"), Palette::textDark, Metrics::formFontSize, this);
    m_selected = new QLabel(this);
    m_selected->setObjectName(QStringLiteral("selectedImageView"));
    m_selected->setPixmap(ImageExtension::imageNamed(QStringLiteral("pass22")));
    // Hidden at first, so a row not yet given a model shows no tick.
    m_selected->hide();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    layout->addWidget(m_name, 1);
    layout->addWidget(m_selected);
}

void FlitRefundCell::setModel(const FlitRefundModel &model)
{
    // The model is kept so that model() returns the reason this row shows.
    m_model = model;
    m_name->setText(model.name);
    m_selected->setVisible(model.isChoose());
}
