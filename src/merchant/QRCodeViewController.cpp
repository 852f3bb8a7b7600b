/*
 * Shows a white card on a dark page. The card holds a QR code of the app's download page with the
 * logo laid over its middle, and a caption below. The constructor only builds the widgets;
 * viewDidLoad styles them and draws the code, so the labels stay empty until the view loads. The
 * code is regenerated from InviteShare's URL on each viewDidLoad. With no URL or no image, the
 * code is cleared, the logo is hidden and a fallback caption is shown.
 */
#include "merchant/QRCodeViewController.h"

#include "app/CommonHelp.h"
#include "merchant/InviteShare.h"
#include "ui/BaseLabel.h"
#include "ui/ColorHelp.h"
#include "ui/Decorations.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/QRCodeHelp.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int kCardMargin = 30;
constexpr int kLogoRadius = 5;

// Clips the logo to a square with 5-pixel rounded corners on a transparent pixmap of the same
// size. The parts outside the curve stay see-through over the code.
QPixmap roundedLogo(int side)
{
    const QPixmap logo = ImageExtension::imageNamed(QStringLiteral("logo"), QSize(side, side));
    QPixmap rounded(logo.size());
    // Keeping the logo's device pixel ratio lets the clip, which is given in logical pixels, cover
    // the whole image on high-density screens.
    rounded.setDevicePixelRatio(logo.devicePixelRatio());
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, side, side), kLogoRadius, kLogoRadius);
    painter.setClipPath(clip);
    painter.drawPixmap(0, 0, logo);
    return rounded;
}
} // namespace

QRCodeViewController::QRCodeViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("QRCodeViewController"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(kCardMargin, kCardMargin, kCardMargin, kCardMargin);

    contentView = new QWidget(this);
    contentView->setObjectName(QStringLiteral("contentView"));
    contentView->setAutoFillBackground(true);
    QPalette card = contentView->palette();
    card.setColor(QPalette::Window, Palette::color(Palette::white));
    contentView->setPalette(card);
    auto *column = new QVBoxLayout(contentView);
    column->setContentsMargins(20, 30, 20, 30);
    column->setSpacing(20);

    // The logo sits on the middle of the code; level H leaves it readable.
    auto *codeBox = new QWidget(contentView);
    // The box is fixed to the code's size because the two labels inside overlap and are placed by
    // hand, not by a layout.
    codeBox->setFixedSize(kCodeSide, kCodeSide);
    QRImageView = new QLabel(codeBox);
    QRImageView->setObjectName(QStringLiteral("QRImageView"));
    QRImageView->setGeometry(0, 0, kCodeSide, kCodeSide);
    QRImageView->setAlignment(Qt::AlignCenter);
    iconImageView = new QLabel(codeBox);
    iconImageView->setObjectName(QStringLiteral("iconImageView"));
    // With a 230 code and a 46 logo, both offsets are (230 - 46) / 2 = 92, so the logo spans 92 to
    // 138 on each axis.
    iconImageView->setGeometry((kCodeSide - kLogoSide) / 2, (kCodeSide - kLogoSide) / 2, kLogoSide, kLogoSide);
    column->addWidget(codeBox, 0, Qt::AlignHCenter);

    lbl_Share = new BaseLabel(contentView);
    lbl_Share->setObjectName(QStringLiteral("lbl_Share"));
    lbl_Share->setTextFormat(Qt::PlainText);
    lbl_Share->setAlignment(Qt::AlignCenter);
    lbl_Share->setWordWrap(true);
    column->addWidget(lbl_Share);

    page->addWidget(contentView);
    // The stretch keeps the card at its natural height at the top rather than filling the page.
    page->addStretch();
}

void QRCodeViewController::viewDidLoad()
{
    setTitle(QStringLiteral("分享二维码"));
    setupUI();
    qrCodeGenerator();
}

void QRCodeViewController::setupUI()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // The page behind the card takes the dark text colour, so the white card stands out against
    // it.
    palette.setColor(QPalette::Window, Palette::color(Palette::textDark));
    setPalette(palette);
    FontHelp::applyTextStyle(lbl_Share, Palette::textMiddle, Metrics::bodyFontSize);
    iconImageView->setPixmap(roundedLogo(kLogoSide));
    Decorations::setShadow(contentView);
}

void QRCodeViewController::qrCodeGenerator()
{
    // Others scan this code to install the app, so it carries only an https
    // download page; without one no code is drawn.
    const QUrl download = InviteShare::downloadPageUrl();
    const QImage code =
        download.isEmpty() ? QImage() : QRCodeHelp::imageForText(download.toString(QUrl::FullyEncoded), kCodeSide);
    if (code.isNull()) {
        QRImageView->clear();
        iconImageView->hide();
        lbl_Share->setText(QStringLiteral("暂时无法生成下载二维码"));
        return;
    }
    QRImageView->setPixmap(QPixmap::fromImage(code));
    // The logo is shown again here because an earlier failed run may have hidden it.
    iconImageView->show();
    lbl_Share->setText(QStringLiteral("扫一扫二维码，下载澄禾"));
}
