/*
 * Builds a white card on a dark page holding a QR code of the download address, with the rounded
 * app logo laid over its centre and a line of text below. The constructor only lays out the
 * widgets. viewDidLoad then styles them in setupUI and fills them in qrCodeGenerator, which either
 * draws the code and shows the logo, or clears both and shows a notice.
 */
#include "merchant/settings/QRCodeViewController.h"

#include "app/CommonHelp.h"
#include "merchant/me/InviteShare.h"
#include "ui/BaseLabel.h"
#include "ui/ColorHelp.h"
#include "ui/Decorations.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/QRCodeHelp.h"
#include "ui/ViewExtension.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int kCardMargin = 30;
constexpr int kLogoRadius = 5;

// Returns the "logo" image at side×side with its corners cut to a kLogoRadius arc; outside the arc
// the pixmap stays transparent.
QPixmap roundedLogo(int side)
{
    const QPixmap logo = ImageExtension::imageNamed(QStringLiteral("logo"), QSize(side, side));
    QPixmap rounded(logo.size());
    // Without the logo's ratio, the copy would be shown at a different logical size than the logo
    // on high-density screens.
    rounded.setDevicePixelRatio(logo.devicePixelRatio());
    // A new pixmap's content is undefined, so it is cleared first and the corners outside the clip
    // end up transparent.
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

    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    ViewExtension::fillBackground(m_contentView, Palette::color(Palette::white));
    auto *column = new QVBoxLayout(m_contentView);
    column->setContentsMargins(20, 30, 20, 30);
    column->setSpacing(20);

    // The logo sits on the middle of the code; level H leaves it readable.
    auto *codeBox = new QWidget(m_contentView);
    // codeBox has no layout: both labels are placed by geometry and overlap.
    codeBox->setFixedSize(kCodeSide, kCodeSide);
    m_qrImageView = new QLabel(codeBox);
    m_qrImageView->setObjectName(QStringLiteral("QRImageView"));
    m_qrImageView->setGeometry(0, 0, kCodeSide, kCodeSide);
    m_qrImageView->setAlignment(Qt::AlignCenter);
    // Created after the code label as its sibling, so it is drawn above the code.
    m_iconImageView = new QLabel(codeBox);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    // Centred in the box: with kCodeSide 230 and kLogoSide 46, both offsets are (230 - 46) / 2 =
    // 92.
    m_iconImageView->setGeometry((kCodeSide - kLogoSide) / 2, (kCodeSide - kLogoSide) / 2, kLogoSide, kLogoSide);
    column->addWidget(codeBox, 0, Qt::AlignHCenter);

    m_lblShare = new BaseLabel(m_contentView);
    m_lblShare->setObjectName(QStringLiteral("lbl_Share"));
    m_lblShare->setTextFormat(Qt::PlainText);
    m_lblShare->setAlignment(Qt::AlignCenter);
    m_lblShare->setWordWrap(true);
    column->addWidget(m_lblShare);

    page->addWidget(m_contentView);
    // The stretch takes the spare height, so the card keeps its content height at the top of the
    // page.
    page->addStretch();
}

void QRCodeViewController::viewDidLoad()
{
    setTitle(QStringLiteral("分享二维码"));
    // setupUI gives the logo its pixmap first; qrCodeGenerator then decides whether the logo is
    // shown.
    setupUI();
    qrCodeGenerator();
}

void QRCodeViewController::setupUI()
{
    ViewExtension::fillBackground(this, Palette::color(Palette::textDark));
    FontHelp::applyTextStyle(m_lblShare, Palette::textMiddle, Metrics::bodyFontSize);
    m_iconImageView->setPixmap(roundedLogo(kLogoSide));
    Decorations::setShadow(m_contentView);
}

void QRCodeViewController::qrCodeGenerator()
{
    // Others scan this code to install the app, so it carries only an https
    // download page; without one no code is drawn.
    const QUrl download = InviteShare::downloadPageUrl();
    const QImage code =
        download.isEmpty() ? QImage() : QRCodeHelp::imageForText(download.toString(QUrl::FullyEncoded), kCodeSide);
    // Also catches a generator that returns no image for a non-empty address.
    if (code.isNull()) {
        m_qrImageView->clear();
        // Hidden so the logo does not sit alone on an empty box.
        m_iconImageView->hide();
        m_lblShare->setText(QStringLiteral("暂时无法生成下载二维码"));
        return;
    }
    m_qrImageView->setPixmap(QPixmap::fromImage(code));
    // Shown again because an earlier call may have hidden it.
    m_iconImageView->show();
    m_lblShare->setText(QStringLiteral("扫一扫二维码，下载澄禾"));
}
