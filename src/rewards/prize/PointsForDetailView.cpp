#include "rewards/prize/PointsForDetailView.h"

#include "net/JsonValueHelp.h"
#include "net/JYWNetworkingHelp.h"
#include "net/MerchantInfoRefresh.h"
#include "net/MoneyPaths.h"
#include "net/ParamsExtension.h"
#include "rewards/prize/PointsForDetailViewDelegate.h"
#include "rewards/mall/UserPoints.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/CellLabel.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/SheetHost.h"
#include "ui/ViewExtension.h"
#include "util/TimeHelp.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {
// The orange marks in the questions.
constexpr int kMarkFontSize = 22;
constexpr int kHeadlineFontSize = 20;
constexpr int kRoundButtonRadius = 10;
constexpr int kButtonWidth = 120;
const QString kBackTitle = QStringLiteral("返回积分商城");

QLabel *textLabel(QLabel *label, const QString &name)
{
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *headline(const QString &name, QWidget *parent)
{
    auto *label = textLabel(new QLabel(parent), name);
    FontHelp::applyTextStyle(label, Palette::orange, kHeadlineFontSize);
    return label;
}

BaseButton *orangeButton(const QString &name, const QString &title, QWidget *parent)
{
    auto *button = new BaseButton(title, parent);
    button->setObjectName(name);
    button->setButtonOrangeStyle();
    button->setFixedHeight(Metrics::buttonHeight);
    return button;
}

// A page of the content: its texts at the top, its buttons (if any) below.
QVBoxLayout *pageLayout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(Metrics::margin, Metrics::margin * 2, Metrics::margin, Metrics::margin);
    layout->setSpacing(Metrics::margin);
    return layout;
}

} // namespace

PointsForDetailView::PointsForDetailView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PointsForDetailView"));
    build();
    setupUI();
}

PointsForDetailView::~PointsForDetailView() = default;

void PointsForDetailView::build()
{
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("contentView"));
    ViewExtension::fillBackground(m_panel, Palette::color(Palette::white));
    m_strip = new QWidget(m_panel);

    m_confirmView = new QWidget(m_strip);
    m_confirmView->setObjectName(QStringLiteral("confirmView"));
    QVBoxLayout *confirm = pageLayout(m_confirmView);
    m_confirmContent = textLabel(new BaseLabel(m_confirmView), QStringLiteral("lbl_ConfirmContent"));
    // The question marks the price and the name; its parts are escaped.
    m_confirmContent->setTextFormat(Qt::RichText);
    confirm->addWidget(m_confirmContent, 1);
    auto *confirmButtons = new QHBoxLayout;
    m_cancel = new BaseButton(QStringLiteral("取消"), m_confirmView);
    m_cancel->setObjectName(QStringLiteral("btn_Cancel"));
    m_cancel->setButtonOrangeBorderStyle();
    m_cancel->setFixedHeight(Metrics::buttonHeight);
    m_immediately = orangeButton(QStringLiteral("btn_Immediately"), QString(), m_confirmView);
    confirmButtons->addWidget(m_cancel);
    confirmButtons->addWidget(m_immediately);
    confirm->addLayout(confirmButtons);

    m_resultsView = new QWidget(m_strip);
    m_resultsView->setObjectName(QStringLiteral("resultsView"));

    m_successView = new QWidget(m_resultsView);
    m_successView->setObjectName(QStringLiteral("successView"));
    QVBoxLayout *success = pageLayout(m_successView);
    m_successTitle = headline(QStringLiteral("lbl_SuccessTitle"), m_successView);
    m_successContent = textLabel(new CellLabel(m_successView), QStringLiteral("lbl_SuccessContent"));
    success->addWidget(m_successTitle);
    success->addWidget(m_successContent, 1);

    m_failView = new QWidget(m_resultsView);
    m_failView->setObjectName(QStringLiteral("failView"));
    QVBoxLayout *fail = pageLayout(m_failView);
    m_failRemind = headline(QStringLiteral("lbl_failRemind"), m_failView);
    m_failContent = textLabel(new CellLabel(m_failView), QStringLiteral("lbl_FailContent"));
    fail->addWidget(m_failRemind);
    fail->addWidget(m_failContent, 1);

    m_virtualFailView = new QWidget(m_resultsView);
    m_virtualFailView->setObjectName(QStringLiteral("virtualFailView"));
    QVBoxLayout *virtualFail = pageLayout(m_virtualFailView);
    m_virtualFail = textLabel(new CellLabel(m_virtualFailView), QStringLiteral("lbl_virtualFail"));
    m_virtualFail->setTextFormat(Qt::RichText);
    virtualFail->addWidget(m_virtualFail, 1);
    auto *failButtons = new QHBoxLayout;
    m_failEnd = new BaseButton(QStringLiteral("不玩了"), m_virtualFailView);
    m_failEnd->setObjectName(QStringLiteral("btn_VirtualFailEnd"));
    m_failAgain = new BaseButton(QStringLiteral("再试一次"), m_virtualFailView);
    m_failAgain->setObjectName(QStringLiteral("btn_VirtualFailAgain"));
    for (BaseButton *button : {m_failEnd, m_failAgain})
        button->setFixedSize(kButtonWidth, Metrics::buttonHeight);
    failButtons->addStretch();
    failButtons->addWidget(m_failEnd);
    failButtons->addSpacing(Metrics::margin);
    failButtons->addWidget(m_failAgain);
    failButtons->addStretch();
    virtualFail->addLayout(failButtons);

    m_backShop = orangeButton(QStringLiteral("btn_BackShop"), kBackTitle, m_resultsView);
    m_backShop2 = orangeButton(QStringLiteral("btn_BackShop2"), kBackTitle, m_resultsView);

    connect(m_immediately, &QPushButton::clicked, this, &PointsForDetailView::btn_ImmediatelyClick);
    connect(m_cancel, &QPushButton::clicked, this, &PointsForDetailView::btn_CancelClick);
    connect(m_backShop, &QPushButton::clicked, this, &PointsForDetailView::btn_BackShopClick);
    connect(m_backShop2, &QPushButton::clicked, this, &PointsForDetailView::btn_BackShopClick);
    connect(m_failAgain, &QPushButton::clicked, this, &PointsForDetailView::btn_VirtualFailAgainClick);
    connect(m_failEnd, &QPushButton::clicked, this, &PointsForDetailView::btn_VirtualFailEnd);

    m_failView->hide();
    m_virtualFailView->hide();
    updateBackButtons();
}

void PointsForDetailView::setupUI()
{
    m_failAgain->setBackgroundColor(Palette::color(Palette::orange));
    m_failAgain->setTitleColor(Palette::color(Palette::white));
    m_failAgain->setBorderColor(Palette::color(Palette::orange));
    m_failAgain->setBorderWidth(1);
    m_failAgain->setCornerRound(kRoundButtonRadius);
    m_failEnd->setBackgroundColor(Palette::color(Palette::white));
    m_failEnd->setTitleColor(Palette::color(Palette::orange));
    m_failEnd->setBorderColor(Palette::color(Palette::orange));
    m_failEnd->setBorderWidth(1);
    m_failEnd->setCornerRound(kRoundButtonRadius);
    m_failContent->setText(QStringLiteral("奖品被人半路劫走了，下次再来吧！"));
    const QString points = m_goods.pointsText();
    m_virtualFail->setText(styledText(QStringLiteral("换个手势，可能运气会更好,花%1积分再试试？").arg(points),
                                      {points, m_goods.name}));
}

void PointsForDetailView::setGoodsModel(const GoodsModel &goods)
{
    m_goods = goods;
    const QString points = goods.pointsText();
    if (goods.accessGoodsType == GoodsModel::kExchange) {
        m_confirmContent->setText(
            styledText(QStringLiteral("你确定要花%1积分兑换\n%2吗?").arg(points, goods.name), {points, goods.name}));
        m_successTitle->setText(QStringLiteral("恭喜你，兑换成功！"));
        m_failRemind->setText(QStringLiteral("哎呀~兑换失败~"));
        m_immediately->setTitle(QStringLiteral("立即兑换"));
    } else if (goods.accessGoodsType == GoodsModel::kLottery) {
        m_confirmContent->setText(
            styledText(QStringLiteral("你确定要花%1积分参与抽奖吗?").arg(points), {points, goods.name}));
        m_successTitle->setText(QStringLiteral("恭喜你，中奖啦~"));
        m_failRemind->setText(QStringLiteral("哎呀~没抽中~"));
        m_immediately->setTitle(QStringLiteral("立即抽奖"));
    }
    // Nothing is exchanged or drawn at a price that could not be read.
    if (!goods.points)
        m_immediately->setEnabled(false);
    setupUI();
    updateBackButtons();
}

QString PointsForDetailView::styledText(const QString &text, const QStringList &marks)
{
    struct Span
    {
        qsizetype from;
        qsizetype length;
    };
    QList<Span> spans;
    for (const QString &mark : marks) {
        if (mark.isEmpty())
            continue;
        const qsizetype at = text.indexOf(mark);
        if (at < 0)
            continue;
        // The two marks never share characters: a later one inside an
        // earlier one stays unmarked.
        const bool overlaps = std::any_of(spans.cbegin(), spans.cend(), [&](const Span &s) {
            return at < s.from + s.length && s.from < at + mark.size();
        });
        if (!overlaps)
            spans.append({at, mark.size()});
    }
    std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.from < b.from; });
    auto escaped = [](QStringView part) {
        return part.toString().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    };
    QString html;
    qsizetype from = 0;
    for (const Span &span : std::as_const(spans)) {
        html += escaped(QStringView(text).mid(from, span.from - from));
        html += QStringLiteral("<span style=\"color:%1;font-size:%2px;\">%3</span>")
                    .arg(Palette::css(Palette::orange))
                    .arg(kMarkFontSize)
                    .arg(escaped(QStringView(text).mid(span.from, span.length)));
        from = span.from + span.length;
    }
    html += escaped(QStringView(text).mid(from));
    return html;
}

void PointsForDetailView::setOwner(QObject *owner)
{
    if (!owner)
        return;
    connect(owner, &QObject::destroyed, this, [this] { SheetHost::hide(this, 0); });
}

bool PointsForDetailView::showSheet()
{
    SheetLook look = SheetLook::slidingPanel(m_panel);
    look.durationMs = kSlideMs;
    // Background taps come to the popup itself: it closes on them unless an
    // exchange is on its way (its outcome must not be lost from sight).
    look.hideOnBackgroundTap = false;
    // The key that opened it (Space on "立即兑换") must not open a second
    // one below it, nor start anything on the screen underneath.
    look.holdsKeys = true;
    QPointer<PointsForDetailView> self(this);
    // Its question answers Escape and Return as every card does: Escape
    // "取消", Return "立即兑换" or "立即抽奖". The keys press the buttons,
    // so one switched off stays off; a result waits for a tap.
    look.escapeKey = [self] {
        if (self && self->isAsking())
            self->m_cancel->click();
    };
    look.returnKey = [self] {
        if (self && self->isAsking())
            self->m_immediately->click();
    };
    look.willHide = [self] {
        // Closed any way at all: no countdown leads anywhere afterwards.
        if (self)
            self->stopCountdown();
    };
    m_shown = SheetHost::show(this, look);
    return m_shown;
}

void PointsForDetailView::hideSheet()
{
    stopCountdown();
    SheetHost::hide(this);
}

bool PointsForDetailView::exchangeAndOnlyShowResult()
{
    m_confirmView->hide();
    if (!showSheet())
        return false;
    m_autoConfirmPending = true;
    TimeHelp::after(kAutoConfirmMs, this, [this] {
        m_autoConfirmPending = false;
        btn_ImmediatelyClick();
    });
    return true;
}

void PointsForDetailView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void PointsForDetailView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || m_panel->geometry().contains(event->position().toPoint()))
        return;
    if (isExchanging())
        return;
    if (m_outcome == Outcome::None) {
        hideSheet();
        return;
    }
    closeResult();
}

void PointsForDetailView::closeResult()
{
    if (SheetHost::isHiding(this))
        return;
    PointsForDetailViewDelegate *delegate = m_delegate.get();
    hideSheet();
    if (delegate)
        delegate->PointsForDetailViewDidCloseResult(this);
}

void PointsForDetailView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPanel();
}

bool PointsForDetailView::isAsking() const
{
    return m_outcome == Outcome::None && !isExchanging() && m_confirmView->isVisibleTo(this) && m_strip->x() == 0
           && !SheetHost::isHiding(this);
}

int PointsForDetailView::contentLeft() const
{
    return m_strip->x();
}

void PointsForDetailView::layoutPanel()
{
    const int w = width();
    m_panel->setGeometry(0, height() - kPanelHeight, w, kPanelHeight);
    const bool onResults = m_outcome != Outcome::None && !(m_slide && m_slide->state() == QAbstractAnimation::Running);
    m_strip->setGeometry(onResults ? -w : m_strip->x(), 0, 2 * w, kPanelHeight);
    m_confirmView->setGeometry(0, 0, w, kPanelHeight);
    m_resultsView->setGeometry(w, 0, w, kPanelHeight);
    const QRect page(0, 0, w, kPanelHeight - Metrics::buttonHeight - Metrics::margin);
    for (QWidget *view : {m_successView, m_failView, m_virtualFailView})
        view->setGeometry(page);
    // The virtual failure's own buttons sit where the back buttons would.
    m_virtualFailView->setGeometry(0, 0, w, kPanelHeight);
    const QRect back(Metrics::margin, kPanelHeight - Metrics::buttonHeight - Metrics::margin, w - 2 * Metrics::margin,
                     Metrics::buttonHeight);
    m_backShop->setGeometry(back);
    m_backShop2->setGeometry(back);
}

void PointsForDetailView::btn_ImmediatelyClick()
{
    if (SheetHost::isHiding(this) || !m_goods.points)
        return;
    if (isPhysical()) {
        // From the prize details a physical prize first needs its address;
        // the address screens come back with types 2 and 3 and exchange here.
        if (m_type == kFromPrizeDetails) {
            PointsForDetailViewDelegate *delegate = m_delegate.get();
            hideSheet();
            if (delegate)
                delegate->PointsForDetailViewDidIntegralButtonForPhysical(this);
            return;
        }
        runExchange();
        return;
    }
    if (m_goods.type == GoodsModel::kVirtual)
        runExchange();
}

bool PointsForDetailView::runExchange()
{
    QJsonObject params = getParams();
    params.insert(QStringLiteral("goodsId"), m_goods.goodsId);
    // Points are spent on the one money path: nothing goes out while the
    // exchange is under way, whatever reaches the buttons meanwhile. Every
    // way the request can end shows a result, so the popup can always be
    // closed.
    const bool sent = JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Application, this, QStringLiteral("points/exchange"), params,
        [this](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowDes(response)) {
                refused(AnswerCheck::refusalText(response));
                return;
            }
            exchangeAnswered(outcomeOf(response.textDictionary()));
        },
        [this](const JYWResponse &response) {
            // Refused: the status rules show the "des". A lost answer was
            // told to the block below first.
            switch (JYWNetworkingHelp::failureOf(response)) {
            case JYWNetworkingHelp::Failure::Refused:
                refused(AnswerCheck::refusalText(response));
                break;
            case JYWNetworkingHelp::Failure::NotSent:
                exchangeAnswered(Outcome::NotSent);
                break;
            case JYWNetworkingHelp::Failure::Lost:
                exchangeAnswered(Outcome::Unknown);
                break;
            case JYWNetworkingHelp::Failure::ReadBySuccess:
                // A status that passes on: the success block reads it.
                break;
            }
        },
        // The server may have acted: neither a prize nor a loss is claimed,
        // and the points are read again with the result. Points that may
        // have been spent are no balance once the read is dropped (the
        // popup closed before it answered).
        [this](const auto &done) {
            done.unlessRead(&UserPoints::forget);
            exchangeAnswered(Outcome::Unknown, done);
        });
    if (!sent)
        return false;
    m_refusal.reset();
    m_exchanging = true;
    m_immediately->setEnabled(false);
    m_failAgain->setEnabled(false);
    return true;
}

PointsForDetailView::Outcome PointsForDetailView::outcomeOf(const QJsonObject &answer)
{
    // "result" read as a flag: an answer that leaves it out, or sends
    // something that is no flag, did not bring the prize (the points are
    // read again either way).
    return JsonValueHelp::flagValue(answer.value(QLatin1String("result"))).value_or(false) ? Outcome::Succeeded
                                                                                           : Outcome::Failed;
}

void PointsForDetailView::refused(const QString &words)
{
    m_refusal = words;
    exchangeAnswered(Outcome::Failed);
}

void PointsForDetailView::exchangeAnswered(Outcome outcome, PointsRead pointsRead)
{
    if (!m_exchanging)
        return;
    m_exchanging = false;
    m_goods.result = outcome == Outcome::Succeeded;
    m_outcome = outcome;
    // The points may have changed whatever was answered; they are read again
    // before a retry is offered.
    m_pointsReread = false;
    refreshPoints(std::move(pointsRead));
    showRrightView();
}

void PointsForDetailView::refreshPoints(PointsRead then)
{
    MerchantInfoRefresh::fromApplicationServer(this, [this, then](bool refreshed) {
        m_pointsReread = true;
        m_failAgain->setEnabled(true);
        // A prize won, or an outcome not known, may have spent points: a
        // balance from before that could not be read again is no balance.
        if (!refreshed && (m_outcome == Outcome::Succeeded || m_outcome == Outcome::Unknown))
            UserPoints::forget();
        const std::optional<qint64> points = refreshed ? UserPoints::cached() : std::nullopt;
        // The points as the lasting notice names them.
        const JYWNetworkingHelp::ReadAgainResult read =
            points ? JYWNetworkingHelp::ReadAgainResult(MoneyPaths::countFigure(u"积分", *points))
                   : JYWNetworkingHelp::ReadAgainResult(false);
        // The panel of an unknown outcome says what the lasting notice says.
        if (m_outcome == Outcome::Unknown)
            m_failContent->setText(unknownOutcomeText(
                read.read ? MoneyPaths::OutcomeRead::Read : MoneyPaths::OutcomeRead::NotRead, read.figures));
        if (then)
            then(read);
        // A countdown that ran out while the points were read leads back now.
        if (std::exchange(m_backOnceRead, false))
            btn_BackShopClick();
    });
}

QString PointsForDetailView::unknownOutcomeText(MoneyPaths::OutcomeRead read, const QString &figures)
{
    return MoneyPaths::outcomeText(*MoneyPaths::entry(u"points/exchange"), read, figures);
}

void PointsForDetailView::showRrightView()
{
    const bool virtualPrize = !isPhysical();
    // A draw or exchange the server refused was never tried: it is no
    // unlucky draw to try again, and its own words say why.
    const bool refused = m_outcome == Outcome::Failed && m_refusal.has_value();
    const bool unlucky = m_outcome == Outcome::Failed && virtualPrize && !refused;
    m_successView->setVisible(m_outcome == Outcome::Succeeded);
    m_virtualFailView->setVisible(unlucky);
    m_failView->setVisible((m_outcome == Outcome::Failed && !unlucky) || m_outcome == Outcome::Unknown
                           || m_outcome == Outcome::NotSent);
    if (refused) {
        const bool draw = m_goods.accessGoodsType == GoodsModel::kLottery;
        m_failRemind->setText(draw ? QStringLiteral("哎呀~抽奖失败~") : QStringLiteral("哎呀~兑换失败~"));
        m_failContent->setText(!m_refusal->trimmed().isEmpty() ? *m_refusal
                               : draw                          ? QStringLiteral("本次未能抽奖，请稍后再试")
                                                               : QStringLiteral("本次未能兑换，请稍后再试"));
    } else if (m_outcome == Outcome::Unknown) {
        m_failRemind->setText(unknownOutcomeTitle());
        // The points are read again as it shows.
        m_failContent->setText(unknownOutcomeText(MoneyPaths::OutcomeRead::Reading));
    } else if (m_outcome == Outcome::NotSent) {
        m_failRemind->setText(QStringLiteral("网络异常~"));
        m_failContent->setText(QStringLiteral("网络连接失败，本次未能发出，请检查网络后再试"));
    }
    if (m_outcome == Outcome::Succeeded) {
        m_successContent->setText(virtualPrize
                                      ? QStringLiteral("你可以在【我的】-【红包】查看红包详情")
                                      : QStringLiteral("你可以在【积分商城】-【我的奖品】查看详情\n奖品将在7个工作日内寄出，请留意查收!"));
    }
    updateBackButtons();
    slideToResults();
    // A lost red-packet draw waits for the user: try again or give up.
    startCountdown(isPhysical() ? m_backShop2 : m_backShop, !unlucky);
}

void PointsForDetailView::slideToResults()
{
    slideTo(-width(), [this] { emit resultShown(m_outcome); });
}

void PointsForDetailView::slideTo(int target, const std::function<void()> &done)
{
    delete m_slide.data();
    if (m_strip->x() == target) {
        if (done)
            done();
        return;
    }
    auto *slide = new QVariantAnimation(this);
    m_slide = slide;
    slide->setDuration(kSlideMs);
    slide->setStartValue(m_strip->x());
    slide->setEndValue(target);
    connect(slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &x) { m_strip->move(x.toInt(), 0); });
    connect(slide, &QVariantAnimation::finished, this, [this, target, done] {
        m_strip->move(target, 0);
        if (done)
            done();
    });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void PointsForDetailView::startCountdown(BaseButton *button, bool leadsBack)
{
    stopCountdown();
    QPointer<BaseButton> target(button);
    m_countdown = TimeHelp::countdown(
        TimeHelp::backSeconds, this,
        [target](int seconds) {
            if (target)
                target->setTitle(TimeHelp::backIntegralShopTitle(seconds));
        },
        [this, leadsBack] {
            if (!leadsBack)
                return;
            // Leaving drops the points read again after a lost answer with
            // the popup: it leads back once they came (or failed), so the
            // points and the lasting notice say what was read.
            if (!m_pointsReread && m_outcome == Outcome::Unknown) {
                m_backOnceRead = true;
                return;
            }
            btn_BackShopClick();
        });
}

void PointsForDetailView::stopCountdown()
{
    m_backOnceRead = false;
    if (m_countdown)
        m_countdown->cancel();
}

bool PointsForDetailView::isCountingDown() const
{
    return m_countdown && m_countdown->isRunning();
}

void PointsForDetailView::btn_BackShopClick()
{
    PointsForDetailViewDelegate *delegate = m_delegate.get();
    if (!delegate || SheetHost::isHiding(this))
        return;
    hideSheet();
    delegate->PointsForDetailViewDidBackButton(this);
}

void PointsForDetailView::btn_VirtualFailAgainClick()
{
    // Nothing is drawn from a popup on its way out: no result could show.
    if (!m_pointsReread || m_exchanging || SheetHost::isHiding(this))
        return;
    if (!UserPoints::covers(m_goods.points)) {
        m_failRemind->setText(QStringLiteral("哎呀~积分不足~~"));
        m_failContent->setText(QStringLiteral("积分不够参与抽奖啦~先去赚积分吧！"));
        m_virtualFailView->hide();
        m_failView->show();
        updateBackButtons();
        startCountdown(m_backShop, true);
        return;
    }
    // A new draw: the last result leaves, and the one that shows next is
    // this draw's own (a loss again looks the same, but it slides in anew).
    if (!runExchange())
        return;
    stopCountdown();
    m_outcome = Outcome::None;
    slideTo(0, {});
}

void PointsForDetailView::updateBackButtons()
{
    // The physical prize's countdown runs on the second button, every other
    // one on the first; the lost draw offers its own two buttons instead.
    m_backShop2->setVisible(isPhysical());
    m_backShop->setVisible(!isPhysical() && !m_virtualFailView->isVisibleTo(m_resultsView));
}
