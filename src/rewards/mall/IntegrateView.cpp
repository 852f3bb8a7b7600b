/*
 * Builds the daily check-in answer popup as a clear sheet holding a rounded white card with a
 * close button, a headline, a granted-points line and an "already checked in" block; setResponse
 * shows exactly one of the last two. showInPoint creates the popup, hands it to SheetHost with
 * Escape and Return routed to the close button, and centres the card on the given point. The close
 * button only tells the delegate. The popup leaves only when hiddenInPoint runs: it animates the
 * card down to a 1×1 rectangle, hides the sheet through SheetHost, then runs its completion.
 */
#include "rewards/mall/IntegrateView.h"

#include "net/JsonValueHelp.h"
#include "rewards/mall/IntegrateViewDelegate.h"
#include "ui/BaseDarkLabel.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/SheetHost.h"
#include "ui/Window.h"
#include "util/MoneyHelp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kCongratulateFontSize = 30;
constexpr int kLineFontSize = 20;
constexpr int kCornerRadius = 10;
// The points granted stand out in red.
const QLatin1String kValueColour("ff3333");

// Shared setup for the card's centred labels; plain text format keeps any markup in a label's text
// from being rendered as rich text. Returns the same label so the call can wrap the new
// expression.
QLabel *centred(QLabel *label, const QString &name)
{
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

IntegrateView::IntegrateView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("IntegrateView"));
    // The sheet itself is clear: the cover below dims the window.
    setAttribute(Qt::WA_NoSystemBackground);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("integrateCard"));
    // A plain QWidget paints its stylesheet background only with this attribute set; without it
    // the card would stay clear.
    m_card->setAttribute(Qt::WA_StyledBackground);
    // QString::arg fills the lowest-numbered marker first, so the radius replaces %1 in
    // border-radius and the colour replaces %2, even though %2 comes first in the text.
    m_card->setStyleSheet(QStringLiteral("#integrateCard { background: %2; border-radius: %1px; }").arg(kCornerRadius).arg(Palette::css(Palette::white)));
    // The card has the fixed cardSize of 280×240, which showInPoint relies on to centre it.
    m_card->resize(cardSize());
    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(Metrics::margin, Metrics::margin, Metrics::margin, Metrics::margin);

    m_close = new QPushButton(QStringLiteral("×"), m_card);
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_close->setFlat(true);
    m_close->setFixedSize(Metrics::buttonHeight / 2 + 8, Metrics::buttonHeight / 2 + 8);
    m_close->setStyleSheet(QStringLiteral("border: none; color: %1; font-size: %2px;")
                               .arg(Palette::css(Palette::textLight))
                               .arg(Metrics::arrowFontSize));
    layout->addWidget(m_close, 0, Qt::AlignRight);
    // A tap only reports to the delegate; the popup stays up until someone calls hiddenInPoint.
    connect(m_close, &QPushButton::clicked, this, &IntegrateView::btnCloseClick);

    // The granted-case headline is the starting text; setResponse sets the final one.
    m_congratulate = centred(new QLabel(QStringLiteral("签到成功"), m_card), QStringLiteral("lbl_Congratulate"));
    m_congratulate->setFont(FontHelp::systemFont(kCongratulateFontSize));
    FontHelp::applyTextStyle(m_congratulate, Palette::orange, kCongratulateFontSize);
    layout->addWidget(m_congratulate);

    m_checkInView = new QWidget(m_card);
    m_checkInView->setObjectName(QStringLiteral("checkInView"));
    auto *checkIn = new QHBoxLayout(m_checkInView);
    checkIn->setContentsMargins(0, 0, 0, 0);
    m_huode = new BaseDarkLabel(QStringLiteral("获得"), m_checkInView);
    m_huode->setObjectName(QStringLiteral("lbl_Huode"));
    m_huode->setFont(FontHelp::systemFont(kLineFontSize));
    // Empty until setResponse fills it for a granted answer.
    m_value = centred(new QLabel(m_checkInView), QStringLiteral("lbl_Value"));
    FontHelp::applyTextStyle(m_value, kValueColour, kLineFontSize);
    m_jifen = new BaseDarkLabel(QStringLiteral("积分"), m_checkInView);
    m_jifen->setObjectName(QStringLiteral("lbl_Jifen"));
    m_jifen->setFont(FontHelp::systemFont(kLineFontSize));
    checkIn->addStretch();
    checkIn->addWidget(m_huode);
    checkIn->addWidget(m_value);
    checkIn->addWidget(m_jifen);
    checkIn->addStretch();
    layout->addWidget(m_checkInView);

    m_successView = new QWidget(m_card);
    m_successView->setObjectName(QStringLiteral("successView"));
    auto *success = new QVBoxLayout(m_successView);
    success->setContentsMargins(0, 0, 0, 0);
    auto *done = centred(new BaseDarkLabel(QStringLiteral("今天已经签过到啦"), m_successView), QStringLiteral("lbl_Done"));
    done->setFont(FontHelp::systemFont(kLineFontSize));
    auto *tomorrow = centred(new QLabel(QStringLiteral("明天再来领积分吧~"), m_successView), QStringLiteral("lbl_Tomorrow"));
    FontHelp::applyTextStyle(tomorrow, Palette::textLight, Metrics::bodyFontSize);
    success->addWidget(done);
    success->addWidget(tomorrow);
    layout->addWidget(m_successView);
    // Hidden at first, so a fresh popup shows the granted layout until setResponse picks one.
    m_successView->hide();
    layout->addStretch();
}

IntegrateView *IntegrateView::showInPoint(const QPoint &point)
{
    // Created without a parent; SheetHost decides where it sits.
    auto *view = new IntegrateView;
    // It holds the keys while it is up: Escape and Return close it as its
    // close button does.
    SheetLook look;
    look.holdsKeys = true;
    // Keys click the close button, so they take the same path as a tap: btnCloseClick and then the
    // delegate.
    look.escapeKey = [view] { view->m_close->click(); };
    look.returnKey = look.escapeKey;
    // When SheetHost will not show it, the caller gets nullptr and must undo anything it set up
    // for the popup.
    if (!SheetHost::show(view, look))
        return nullptr;
    // The card's top-left is the point minus half the card size: for the point (187, 333) the card
    // moves to (47, 213).
    view->m_card->move(point - QPoint(cardSize().width() / 2, cardSize().height() / 2));
    return view;
}

void IntegrateView::setResponse(const JYWResponse &response)
{
    m_response = response;
    const QJsonObject answer = response.textDictionary();
    // Any nonzero flag counts as a grant; 0 selects the "already checked in" block.
    const bool granted = JsonValueHelp::integerValue(answer.value(QLatin1String("flag"))) != 0;
    m_checkInView->setVisible(granted);
    m_successView->setVisible(!granted);
    m_congratulate->setText(granted ? QStringLiteral("签到成功") : QStringLiteral("温馨提示"));
    // The points line is set only for a grant; otherwise it is hidden anyway.
    if (granted)
        m_value->setText(MoneyHelp::countText(MoneyHelp::countFromValue(answer.value(QLatin1String("points")))));
}

void IntegrateView::hiddenInPoint(const QPoint &point, std::function<void()> completion)
{
    // Guards against a second close during the 500 ms shrink. The flag is never reset, so a popup
    // hides only once.
    if (m_hiding)
        return;
    m_hiding = true;
    // Parented to the popup and deleted when it stops, so nothing needs to clean it up.
    auto *shrink = new QPropertyAnimation(m_card, "geometry", this);
    shrink->setDuration(kHideMs);
    shrink->setStartValue(m_card->geometry());
    shrink->setEndValue(QRect(point, QSize(1, 1)));
    connect(shrink, &QPropertyAnimation::finished, this, [this, completion] {
        // The sheet is removed only after the shrink ends, so the card stays visible while it
        // animates.
        SheetHost::hide(this);
        if (completion)
            completion();
    });
    shrink->start(QAbstractAnimation::DeleteWhenStopped);
}

void IntegrateView::hiddenInPoint(const QPoint &point)
{
    // The delegate is held weakly; if it is already gone, the popup hides without telling anyone.
    hiddenInPoint(point, [this] {
        if (IntegrateViewDelegate *delegate = m_delegate.get())
            delegate->integrateViewDidHidden(this);
    });
}

void IntegrateView::btnCloseClick()
{
    // With no live delegate a tap does nothing, and the popup stays up.
    if (IntegrateViewDelegate *delegate = m_delegate.get())
        delegate->integrateViewDidCloseClick(this);
}
