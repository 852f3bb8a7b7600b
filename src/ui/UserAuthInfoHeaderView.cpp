/*
 * Builds the certification-state header: a strip whose height comes from the model for the given
 * state, with a state icon at the left and a word-wrapped reason label filling the rest.
 */
#include "ui/UserAuthInfoHeaderView.h"

#include "net/UserAuthInfoModel.h"
#include "ui/BaseLabel.h"
#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QLabel>
#include <QWidget>

QWidget *UserAuthInfoHeaderView::viewWithUserAuthInfoAuthType(qint64 state, const QString &reason, int screenWidth,
                                                              QWidget *parent)
{
    const int h = UserAuthInfoModel::viewHWithUserAuthInfoAuthType(state, screenWidth);
    auto *view = new QWidget(parent);
    view->setObjectName(QStringLiteral("userAuthInfoHeader"));
    view->resize(screenWidth, h);
    view->setMinimumHeight(h);
    view->setAttribute(Qt::WA_TranslucentBackground); // left clear

    // Only state 2 gets an icon and the red text. Any other state leaves the icon label
    // zero-sized, so the text starts at x = 20.
    const bool failed = state == 2;
    const QPixmap icon = failed ? ImageExtension::imageNamed(QStringLiteral("fail22")) : QPixmap();
    const QSize iconSize = icon.isNull() ? QSize(0, 0) : icon.deviceIndependentSize().toSize();

    auto *imageView = new QLabel(view);
    imageView->setObjectName(QStringLiteral("img_State"));
    imageView->setPixmap(icon);
    imageView->setGeometry(15, (h - iconSize.height()) / 2, iconSize.width(), iconSize.height());

    auto *label = new BaseLabel(UserAuthInfoModel::headerTextWithUserAuthInfoAuthType(state, reason), view);
    label->setObjectName(QStringLiteral("lbl_Reason"));
    label->setWordWrap(true);
    // The text sits 5 past the icon and keeps 15 free at the right: with screenWidth 375 and a
    // 20-wide icon, x = 40 and the width is 320.
    const int x = imageView->x() + imageView->width() + 5;
    label->setGeometry(x, 0, screenWidth - x - 15, h);
    if (failed)
        FontHelp::applyTextStyle(label, Palette::red, Metrics::bodyFontSize);
    return view;
}
