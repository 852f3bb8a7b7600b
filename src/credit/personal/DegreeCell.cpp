/*
 * Builds the title-and-value row: the title on the left in the middle text colour, then a stretch,
 * then the value right-aligned in the dark colour with stretch factor 1. setTitle and setAccount
 * keep each text in a field, which the getters read back, and show it on its label.
 */
#include "credit/personal/DegreeCell.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QHBoxLayout>
#include <QLabel>

DegreeCell::DegreeCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DegreeCell"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    m_lblTitle = new QLabel(this);
    m_lblTitle->setObjectName(QStringLiteral("lbl_Title"));
    // Both labels are plain text, so a value is never read as markup.
    m_lblTitle->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_lblTitle, Palette::textMiddle, Metrics::cellFontSize);
    m_accountLabel = new QLabel(this);
    m_accountLabel->setObjectName(QStringLiteral("accountLabel"));
    m_accountLabel->setTextFormat(Qt::PlainText);
    m_accountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FontHelp::applyTextStyle(m_accountLabel, Palette::textDark, Metrics::cellFontSize);
    // Emptied when loaded; the owner sets it.
    m_accountLabel->clear();
    layout->addWidget(m_lblTitle);
    layout->addStretch();
    layout->addWidget(m_accountLabel, 1);
}

void DegreeCell::setTitle(const QString &title)
{
    m_title = title;
    m_lblTitle->setText(title);
}

void DegreeCell::setAccount(const QString &account)
{
    m_account = account;
    m_accountLabel->setText(account);
}
