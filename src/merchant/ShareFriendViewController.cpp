/*
 * Shows an invitation card with InviteShare's image, slogan and short text above an orange invite
 * button. Clicking the button opens InviteShare's share panel for the invite-friends platforms.
 * The panel reports back through a callback that stores the result code in m_lastCode. The
 * callback is guarded so that a screen closed in the meantime is not touched.
 */
#include "merchant/ShareFriendViewController.h"

#include "merchant/InviteShare.h"
#include "ui/BaseButton.h"
#include "ui/BaseDarkLabel.h"
#include "ui/BaseLabel.h"
#include "ui/ColorHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Palette.h"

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
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, 20, kMargin, 20);
    column->setSpacing(20);

    // A plain widget filled white serves as the card, and its layout stacks the image, the slogan
    // and the text.
    webView = new QWidget(this);
    webView->setObjectName(QStringLiteral("webView"));
    webView->setAutoFillBackground(true);
    QPalette card = webView->palette();
    card.setColor(QPalette::Window, Palette::color(Palette::white));
    webView->setPalette(card);
    auto *cardColumn = new QVBoxLayout(webView);
    cardColumn->setContentsMargins(kMargin, 20, kMargin, 20);
    cardColumn->setSpacing(12);
    auto *logo = new QLabel(webView);
    logo->setPixmap(ImageExtension::imageNamed(InviteShare::imageName(), QSize(kLogoSide, kLogoSide)));
    logo->setAlignment(Qt::AlignCenter);
    cardColumn->addWidget(logo);
    auto *slogan = new BaseDarkLabel(InviteShare::slogan(), webView);
    slogan->setTextFormat(Qt::PlainText);
    slogan->setAlignment(Qt::AlignCenter);
    cardColumn->addWidget(slogan);
    auto *text = new BaseLabel(InviteShare::shortText(), webView);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    cardColumn->addWidget(text);
    column->addWidget(webView);

    btn_Share = new BaseButton(QStringLiteral("邀请好友"), this);
    btn_Share->setObjectName(QStringLiteral("btn_Share"));
    btn_Share->setFixedHeight(kButtonHeight);
    column->addWidget(btn_Share);
    column->addStretch();
    // Connected once in the constructor; every click calls openSharePanel again.
    connect(btn_Share, &QAbstractButton::clicked, this, &ShareFriendViewController::btn_ShareClick);
}

void ShareFriendViewController::viewDidLoad()
{
    setTitle(QStringLiteral("邀请好友"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Palette::color(Palette::background));
    setPalette(palette);
    setAutoFillBackground(true);
    btn_Share->setButtonOrangeStyle();
}

void ShareFriendViewController::btn_ShareClick()
{
    // The QPointer turns null if this screen is destroyed before the callback runs, so the lambda
    // checks it instead of capturing a raw this.
    const QPointer<ShareFriendViewController> self(this);
    InviteShare::openSharePanel(this, InviteShare::inviteFriendsPlatforms(), [self](ShareResponseCode code) {
        if (self)
            self->m_lastCode = code;
    });
}
