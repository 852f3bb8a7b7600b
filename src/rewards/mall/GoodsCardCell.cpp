/*
 * Builds a goods card in build(), which subclass constructors call: it lays out the picture, the
 * title and the subclass's texts, overlays a badge, and resets the card to its empty look.
 * setGoodsModel stores the record, clears the texts, and then fills the image, texts and badge. A
 * release inside the card emits goodsTapped only while a record is held.
 */
#include "rewards/mall/GoodsCardCell.h"

#include "rewards/mall/GoodsCellLook.h"
#include "ui/LeftBottomCornerRoundButton.h"
#include "ui/Palette.h"
#include "ui/UrlImageLoader.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

GoodsCardCell::GoodsCardCell(QWidget *parent)
    : QWidget(parent)
{
}

void GoodsCardCell::build(QLabel *title)
{
    setAttribute(Qt::WA_StyledBackground);
    // The rule is keyed on the runtime class name so only the card gets the white background.
    // WA_StyledBackground lets a plain QWidget subclass paint it.
    setStyleSheet(QStringLiteral("%1 { background: %2; }").arg(QString::fromLatin1(metaObject()->className()), Palette::css(Palette::white)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_icon = GoodsCellLook::pictureLabel(QStringLiteral("icon"), this);
    GoodsCellLook::fixPictureSize(m_icon, iconHeight());
    layout->addWidget(m_icon);
    m_title = title;
    m_title->setObjectName(QStringLiteral("lbl_Title"));
    GoodsCellLook::plainText(m_title);
    buildTexts(this);
    // The badge is outside the layout and is placed by hand in placeBadge.
    m_badge = new LeftBottomCornerRoundButton(this);
    m_badge->setObjectName(QStringLiteral("btn_message"));
    GoodsCellLook::dressBadge(m_badge);
    setGoodsModel(std::nullopt);
}

void GoodsCardCell::setGoodsModel(const std::optional<GoodsModel> &goods)
{
    m_goods = goods;
    // Clearing runs before both branches, so an empty record also blanks texts left over from
    // earlier goods.
    clearTexts();
    if (!goods) {
        UrlImageLoader::shared()->setImageWithURL(m_icon, QString(), GoodsCellLook::placeholder(m_icon->size()));
        m_badge->hide();
        return;
    }
    UrlImageLoader::shared()->setImageWithURL(m_icon, goods->smallImage, GoodsCellLook::placeholder(m_icon->size()));
    fillTexts(*goods);
    GoodsCellLook::showBadge(m_badge, goods->goodsBadge());
    placeBadge();
}

void GoodsCardCell::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A press dragged off the card before release opens nothing.
    if (m_goods && rect().contains(event->position().toPoint()))
        emit goodsTapped(*m_goods);
}

void GoodsCardCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The badge follows the width: for a card 170 wide and a badge 50 wide, it moves to x 120.
    placeBadge();
}

void GoodsCardCell::placeBadge()
{
    // The badge sits in the picture's top-right corner.
    m_badge->move(width() - m_badge->width(), 0);
    m_badge->raise();
}
