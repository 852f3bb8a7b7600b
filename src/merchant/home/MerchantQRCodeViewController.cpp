/*
 * Builds the payment-code screen once, on load: a white card centred on a dark background, with
 * the shop's round picture and name in a row, the server-drawn code below them and a fixed caption
 * under it. The name comes from the cached merchant record, parsed here, and the picture from the
 * cached picture address, so the card shows whatever was cached when the screen loaded. The
 * address in m_dataString is read only here, so the opener must set it before the screen loads.
 */
#include "merchant/home/MerchantQRCodeViewController.h"

#include "net/MerchantModel.h"
#include "net/URLHelp.h"
#include "net/UserDataHelp.h"
#include "ui/ColorHelp.h"
#include "ui/Decorations.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/ImageViewExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/UrlImageLoader.h"
#include "ui/ViewExtension.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// The picture label is 50 + 2 × 2 = 54 pixels square, so the border drawn by the circle helper
// fits around the 50-pixel picture.
constexpr int kIconSide = 50;
constexpr int kIconBorder = 2;
} // namespace

MerchantQRCodeViewController::MerchantQRCodeViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("MerchantQRCodeViewController"));
    setHidesBottomBarWhenPushed(true);
}

void MerchantQRCodeViewController::viewDidLoad()
{
    setTitle(QStringLiteral("二维码展示"));
    ViewExtension::fillBackground(this, Palette::color(Palette::textDark));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(25, 40, 25, 40);
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    ViewExtension::fillBackground(m_contentView, Palette::color(Palette::white));
    // Top alignment keeps the card at the height its column asks for instead of stretching it to
    // fill the screen.
    outer->addWidget(m_contentView, 0, Qt::AlignHCenter | Qt::AlignTop);

    auto *column = new QVBoxLayout(m_contentView);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto *shopRow = new QHBoxLayout;
    shopRow->setSpacing(10);
    m_iconImageView = new QLabel(m_contentView);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(kIconSide + 2 * kIconBorder, kIconSide + 2 * kIconBorder);
    m_iconImageView->setScaledContents(true);
    m_shopName = new QLabel(m_contentView);
    m_shopName->setObjectName(QStringLiteral("lbl_ShopName"));
    // Plain text, so a shop name containing markup characters shows exactly as stored.
    m_shopName->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_shopName, Palette::textDark, Metrics::titleFontSize);
    shopRow->addWidget(m_iconImageView);
    shopRow->addWidget(m_shopName, 1);
    column->addLayout(shopRow);

    m_qrImageView = new QLabel(m_contentView);
    m_qrImageView->setObjectName(QStringLiteral("QRImageView"));
    m_qrImageView->setFixedSize(kQRSide, kQRSide);
    m_qrImageView->setScaledContents(true);
    column->addWidget(m_qrImageView, 0, Qt::AlignHCenter);

    m_share = new QLabel(QStringLiteral("顾客扫一扫上面的二维码，即可向本店付款"), m_contentView);
    m_share->setObjectName(QStringLiteral("lbl_Share"));
    m_share->setAlignment(Qt::AlignCenter);
    m_share->setWordWrap(true);
    FontHelp::applyTextStyle(m_share, Palette::textMiddle, Metrics::captionFontSize);
    column->addWidget(m_share);
    // The card is 230 + 40 + 40 = 310 pixels wide: the code, the column's 20-pixel margins on each
    // side, and 40 more. Fixing the width makes the long caption wrap inside the card rather than
    // widen it.
    m_contentView->setFixedWidth(kQRSide + 40 + 40);
    Decorations::setShadow(m_contentView);

    // Only the name is taken from the parsed record; the picture uses its own cached address.
    const auto merchant = MerchantModel::modelWithDictionary<MerchantModel>(UserDataHelp::getMerchantInfo());
    ImageViewExtension::setCircleImageWithUrlString(m_iconImageView, UserDataHelp::getMerchantImageUrl(),
                                                    QStringLiteral("face100"), kIconBorder,
                                                    Palette::color(Palette::avatarBorder));
    m_shopName->setText(merchant.name);
    // The server draws the code; it shows once downloaded, the placeholder until then.
    // Customers pay to whatever this code says: it comes over https only (http
    // only from this machine), never from an address anyone on the way could
    // answer in the server's place.
    const QPixmap placeholder = ImageExtension::getLoadImageWithRect(QRectF(0, 0, kQRSide, kQRSide));
    // An address that fails the check gets no download at all, and the placeholder stays for the
    // life of the screen.
    if (URLHelp::isServerAddress(QUrl(m_dataString)))
        UrlImageLoader::shared()->setImageWithURL(m_qrImageView, m_dataString, placeholder);
    else
        m_qrImageView->setPixmap(placeholder);
}
