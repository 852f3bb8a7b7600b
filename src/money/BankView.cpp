/*
 * Shows one bank as its logo above its name, keeping the name on one line within the view's width
 * by shrinking its font. setBank stores the bank, sets the name and starts loading the logo. Both
 * setBank and every resize then run fitName, so the font always matches the current text and
 * width.
 */
#include "money/BankView.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/UrlImageLoader.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The smallest size the name shrinks to.
constexpr int kSmallestNameFontSize = 8;
} // namespace

BankView::BankView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BankView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_iconImageView = new QLabel(this);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setAlignment(Qt::AlignCenter);
    m_iconImageView->setScaledContents(false);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    // The bank's name comes from the server.
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setAlignment(Qt::AlignCenter);
    // The view's width decides the name's size, not the other way round.
    m_nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FontHelp::applyTextStyle(m_nameLabel, Palette::textDark, Metrics::cellFontSize);
    layout->addWidget(m_iconImageView, 1);
    layout->addWidget(m_nameLabel);
}

void BankView::setBank(const BankTypeModel &bank)
{
    m_bank = bank;
    m_nameLabel->setText(bank.name);
    // Cleared so a bank without an icon never shows the previous bank's logo.
    m_iconImageView->clear();
    if (!bank.icon.isEmpty())
        UrlImageLoader::shared()->setImageWithURL(m_iconImageView, bank.icon, QPixmap());
    fitName();
}

void BankView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitName();
}

void BankView::fitName()
{
    // Each call starts again from the full size, so a view that grows lets the name grow back.
    QFont font = FontHelp::systemFont(Metrics::cellFontSize);
    const int room = width();
    // Steps down one pixel at a time. For example, a name 120 wide at 14 px in a 100-wide view
    // shrinks until it fits or the font reaches 8 px. A width of 0, as before layout, keeps the
    // full size.
    while (room > 0 && font.pixelSize() > kSmallestNameFontSize
           && QFontMetrics(font).horizontalAdvance(m_nameLabel->text()) > room)
        font.setPixelSize(font.pixelSize() - 1);
    m_nameLabel->setFont(font);
}
