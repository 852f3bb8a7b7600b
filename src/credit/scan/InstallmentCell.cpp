/*
 * Builds one row of the plan list: a plain-text name label stretching across the row and a tick
 * image kept hidden until setModel finds the plan marked chosen. setModel keeps a copy of the
 * model and can be called again on the same row to move the tick.
 */
#include "credit/scan/InstallmentCell.h"

#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QHBoxLayout>
#include <QLabel>

InstallmentCell::InstallmentCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InstallmentCell"));
    // Without this attribute a plain QWidget subclass does not paint the style sheet's background.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("InstallmentCell { background: %1; }").arg(Palette::css(Palette::white)));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("lbl_Name"));
    // Plan names come from the server.
    m_name->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_name, Palette::textDark, Metrics::formFontSize);
    m_selected = new QLabel(this);
    m_selected->setObjectName(QStringLiteral("selectedImageView"));
    m_selected->setPixmap(ImageExtension::imageNamed(QStringLiteral("pass22")));
    m_selected->hide();
    layout->addWidget(m_name, 1);
    layout->addWidget(m_selected);
}

void InstallmentCell::setModel(const InstallmentModel &model)
{
    m_model = model;
    m_name->setText(model.name);
    m_selected->setVisible(model.isChoose());
}
