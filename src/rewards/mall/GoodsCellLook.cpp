#include "rewards/mall/GoodsCellLook.h"

#include "ui/ImageExtension.h"
#include "ui/Palette.h"
#include "ui/PictureLabel.h"
#include "ui/StatefulButton.h"

#include <QLabel>

namespace {
// The badge's insets: 5 above and below, 10 to the sides.
const QMargins kBadgeInsets(10, 5, 10, 5);
} // namespace

void GoodsCellLook::dressBadge(StatefulButton *badge)
{
    badge->setTitle(QString());
    badge->setTitleColor(Palette::color(Palette::white));
    badge->setContentEdgeInsets(kBadgeInsets);
    badge->setFocusPolicy(Qt::NoFocus);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge->hide();
}

void GoodsCellLook::showBadge(StatefulButton *badge, const GoodsModel::Badge &look)
{
    if (!look.visible) {
        badge->hide();
        return;
    }
    badge->setTitle(look.title);
    badge->setBackgroundColor(Palette::color(look.fill));
    badge->sizeToFit();
    badge->show();
}

QPixmap GoodsCellLook::placeholder(const QSize &size)
{
    return ImageExtension::getLoadImageWithRect(QRectF(QPointF(0, 0), QSizeF(size)));
}

QLabel *GoodsCellLook::pictureLabel(const QString &objectName, QWidget *parent)
{
    // A goods picture covers its frame without being stretched: what does
    // not fit its shape is cropped.
    auto *label = new PictureLabel(parent, PictureLabel::ContentMode::AspectFill);
    label->setObjectName(objectName);
    // It takes the room its row gives it, whatever the picture's own size.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label->setMinimumSize(1, 1);
    return label;
}

void GoodsCellLook::fixPictureSize(QLabel *label, int height, int width)
{
    // A fixed side needs a fixed policy too: a box layout lays its other
    // items over a fixed-size item whose policy ignores its size.
    label->setFixedHeight(height);
    if (width > 0)
        label->setFixedWidth(width);
    label->setSizePolicy(width > 0 ? QSizePolicy::Fixed : QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void GoodsCellLook::plainText(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
}
