/*
 * Builds the invite-a-friend screen in the constructor: a white card holding the share logo, the
 * slogan and the short text from InviteShare, with the invite button below it. The button opens
 * InviteShare's share panel with the invite-friends platforms and keeps the returned code in
 * m_lastCode. viewDidLoad only sets the title, the background and the button style.
 */
#include "merchant/me/ShareFriendViewController.h"

#include "merchant/me/InviteShare.h"
#include "ui/BaseButton.h"
#include "ui/BaseDarkLabel.h"
#include "ui/BaseLabel.h"
#include "ui/ColorHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr int kMargin = 15;
constexpr int kLogoSide = 60;
constexpr int kButtonHeight = 44;
} // namespace

ShareFriendViewController::ShareFriendViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("ShareFriendViewController"));
    // The outer column and the card use the same 15-pixel side margins.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, 20, kMargin, 20);
    column->setSpacing(20);

    m_webView = new QWidget(this);
    m_webView->setObjectName(QStringLiteral("webView"));
    ViewExtension::fillBackground(m_webView, Palette::color(Palette::white));
    auto *cardColumn = new QVBoxLayout(m_webView);
    cardColumn->setContentsMargins(kMargin, 20, kMargin, 20);
    cardColumn->setSpacing(12);
    auto *logo = new QLabel(m_webView);
    // The logo is scaled to 60 by 60 pixels and centred.
    logo->setPixmap(ImageExtension::imageNamed(InviteShare::imageName(), QSize(kLogoSide, kLogoSide)));
    logo->setAlignment(Qt::AlignCenter);
    cardColumn->addWidget(logo);
    auto *slogan = new BaseDarkLabel(InviteShare::slogan(), m_webView);
    // Plain text format makes the slogan and short text show literally, with no rich-text markup.
    slogan->setTextFormat(Qt::PlainText);
    slogan->setAlignment(Qt::AlignCenter);
    cardColumn->addWidget(slogan);
    auto *text = new BaseLabel(InviteShare::shortText(), m_webView);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    cardColumn->addWidget(text);
    column->addWidget(m_webView);

    m_btnShare = new BaseButton(QStringLiteral("邀请好友"), this);
    m_btnShare->setObjectName(QStringLiteral("btn_Share"));
    m_btnShare->setFixedHeight(kButtonHeight);
    column->addWidget(m_btnShare);
    // The stretch keeps the card and the button at the top of the screen.
    column->addStretch();
    connect(m_btnShare, &QAbstractButton::clicked, this, &ShareFriendViewController::btn_ShareClick);
}

void ShareFriendViewController::viewDidLoad()
{
    setTitle(QStringLiteral("邀请好友"));
    ViewExtension::fillBackground(this, Palette::color(Palette::background));
    m_btnShare->setButtonOrangeStyle();
}

void ShareFriendViewController::btn_ShareClick()
{
    // The panel may answer after this screen is gone; the weak pointer then drops the code.
    const QPointer<ShareFriendViewController> self(this);
    InviteShare::openSharePanel(this, InviteShare::inviteFriendsPlatforms(), [self](ShareResponseCode code) {
        if (self)
            self->m_lastCode = code;
    });
}
