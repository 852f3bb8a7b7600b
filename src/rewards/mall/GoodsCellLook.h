#pragma once

#include "rewards/mall/GoodsModel.h"

#include <QPixmap>

class QLabel;
class StatefulButton;

// The parts every goods cell of the mall shares: the corner badge, the
// picture with its loading placeholder, and the labels that show server text.
namespace GoodsCellLook {

// The corner badge as it wakes: white title, 5/10 insets, no title, hidden.
void dressBadge(StatefulButton *badge);
// Shows a badge's title and fill, or hides the badge.
void showBadge(StatefulButton *badge, const GoodsModel::Badge &look);

// The placeholder of a goods picture of that size.
QPixmap placeholder(const QSize &size);
// A picture label that covers its own size with what it shows, keeping the
// picture's aspect ratio (aspect fill); it takes the room its row gives it.
QLabel *pictureLabel(const QString &objectName, QWidget *parent);
// Gives a picture label a fixed height, and a fixed width unless 0 (then it
// keeps taking its row's width).
void fixPictureSize(QLabel *label, int height, int width = 0);
// A label for server text (names, subtitles): plain text, never markup.
void plainText(QLabel *label);

} // namespace GoodsCellLook
