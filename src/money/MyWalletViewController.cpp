#include "money/MyWalletViewController.h"

#include "app/CommonHelp.h"
#include "controls/HZNNumberPad.h"
#include "controls/NoInfoView.h"
#include "controls/SixBoxPasswordView.h"
#include "controls/SmsCodeRow.h"
#include "money/BillDetailViewController.h"
#include "money/BillViewController.h"
#include "money/MoneyScreens.h"
#include "money/MyWalletPayingDetailView.h"
#include "money/MyWalletWithdrawDetailView.h"
#include "money/PaymentViewController.h"
#include "money/WalletTransferRules.h"
#include "net/BillModel.h"
#include "net/JYWNetworkingHelp.h"
#include "net/MoneyPaths.h"
#include "net/JYWResponse.h"
#include "net/JsonValueHelp.h"
#include "net/ListAnswer.h"
#include "net/ParamsExtension.h"
#include "net/RecordId.h"
#include "net/ResponseStatus.h"
#include "net/UserDataHelp.h"
#include "security/SecurityScreens.h"
#include "ui/AlertController.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseDarkLabel.h"
#include "ui/BaseTextField.h"
#include "ui/CardListRead.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/InputManager.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/PagedList.h"
#include "ui/Palette.h"
#include "ui/SheetHost.h"
#include "ui/ViewExtension.h"
#include "ui/Window.h"
#include "util/MoneyHelp.h"
#include "util/TimeHelp.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <memory>
#include <utility>


namespace {
constexpr int kNoRecordsType = 1;
// What the balance shows when the server's figure cannot be read as fen.
const QString kUnreadableBalance = QStringLiteral("--");
const QString kUnreadableBalanceNotice = QStringLiteral("钱包余额读取失败，请稍后再试");
// How long the open sheet takes to fade back in when the wallet shows again.
constexpr int kSheetRevealMs = 500;

// Only the kinds of top-up the app knows how to finish are offered.
bool isOffered(const PayModel &method)
{
    return method.value == PayModel::WebForm || method.value == PayModel::QuickPay
        || method.value == PayModel::WebAddress;
}

} // namespace

// ------------------------------------------------------------ row

MyWalletCell::MyWalletCell(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QString MyWalletCell::lbl_MoneyText(const BillModel &bill)
{
    return MoneyHelp::numberFormatterCurrencyStyle(MoneyHelp::moneyConvertYuanByFen(bill.money));
}

QRect MyWalletCell::detailButtonRect(const QRect &row)
{
    return QRect(row.right() - 15 - 60, row.top() + (row.height() - 26) / 2, 60, 26);
}

QSize MyWalletCell::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), kRowHeight);
}

void MyWalletCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const BillModel bill = index.data(PagedListModel::RowRole).value<BillModel>();
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(row, Palette::color(Palette::background));
    painter->setPen(Palette::color(Palette::separator));
    painter->drawLine(row.bottomLeft() + QPoint(15, 0), row.bottomRight());
    const QRect button = detailButtonRect(row);
    painter->setFont(FontHelp::systemFont(Metrics::cellFontSize));
    painter->setPen(Palette::color(Palette::orange));
    painter->drawText(QRect(row.left() + 15, row.top(), row.width() / 2, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      lbl_MoneyText(bill));
    painter->setFont(FontHelp::systemFont(Metrics::bodyFontSize));
    painter->setPen(Palette::color(Palette::textDark));
    painter->drawText(QRect(row.left() + row.width() / 2, row.top(), button.left() - 10 - row.width() / 2, row.height()),
                      Qt::AlignRight | Qt::AlignVCenter, bill.statusDesc);
    QPainterPath path;
    path.addRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter->setPen(QPen(Palette::color(Palette::orange), 1));
    painter->drawPath(path);
    painter->setFont(FontHelp::systemFont(Metrics::captionFontSize));
    painter->drawText(button, Qt::AlignCenter, QStringLiteral("详情"));
    painter->restore();
}

bool MyWalletCell::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && detailButtonRect(option.rect).contains(mouse->position().toPoint())) {
            emit myWalletCellDidDetailClick(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ------------------------------------------------------------ screen

MyWalletViewController::MyWalletViewController(QWidget *parent)
    : ViewController(parent)
    , m_cards(new CardListRead(JYWNetworkingHelp::Server::Merchant, this))
{
    connect(m_cards, &CardListRead::changed, this, &MyWalletViewController::cardsChanged);
}

QRect MyWalletViewController::noViewFrame(const QSize &screen, int headerHeight)
{
    const int tabBar = screen.height() == 480 ? 0 : 50;
    return QRect(0, headerHeight, screen.width(), screen.height() - 20 - 44 - tabBar - headerHeight);
}

bool MyWalletViewController::remindShown(const JYWResponse &response)
{
    // 700001 says a password exists, with or without a "des". Otherwise only
    // a clean answer saying no password is set asks for one: any other
    // status with a text (a wrong password, a session problem) says nothing
    // about it either way.
    if (response.status() == ResponseStatus::cashPasswordNotChangeable)
        return false;
    if (!AnswerCheck::acceptQuietly(response))
        return false;
    // A clean answer without "result" (or with a null one) says no password
    // is known to exist: the merchant is asked to set one. A "result" that is
    // no flag says nothing, as an answer that could not be read.
    const std::optional<bool> exists =
        JsonValueHelp::flagValue(response.textDictionary().value(QLatin1String("result")), false);
    return exists == false;
}

QWidget *MyWalletViewController::currentSheet() const
{
    return m_isPaying ? m_payingDetailView.data() : m_withdrawDetailView.data();
}

void MyWalletViewController::viewDidLoad()
{
    setTitle(QStringLiteral("我的钱包"));
    ViewExtension::fillBackground(this, Palette::color(Palette::background));
    const bool subMerchant = UserDataHelp::isSubMerchant();

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("headerView"));
    m_header->setAttribute(Qt::WA_StyledBackground);
    m_header->setStyleSheet(QStringLiteral("#headerView { background: #%1; }").arg(Palette::white));
    m_header->setFixedHeight(subMerchant ? kSubMerchantHeaderHeight : kHeaderHeight);

    auto *caption = new QLabel(QStringLiteral("钱包余额（元）"), m_header);
    caption->setObjectName(QStringLiteral("lbl_Caption"));
    caption->setFont(FontHelp::systemFont(Metrics::bodyFontSize));
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::textMiddle)));
    caption->setAlignment(Qt::AlignCenter);
    m_money = new QLabel(m_header);
    m_money->setObjectName(QStringLiteral("lbl_Money"));
    m_money->setAlignment(Qt::AlignCenter);
    m_money->setFont(FontHelp::systemFont(Metrics::balanceFontSize));
    m_money->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::orange)));
    m_money->setText(QString());
    m_topUp = new BaseButton(QStringLiteral("充值"), m_header);
    m_topUp->setObjectName(QStringLiteral("btn_TopUp"));
    m_topUp->setButtonOrangeBorderStyle();
    m_withdrawal = new BaseButton(QStringLiteral("提现"), m_header);
    m_withdrawal->setObjectName(QStringLiteral("btn_WithDrawal"));
    m_withdrawal->setButtonOrangeBorderStyle();
    m_payInfo = new BaseDarkLabel(QStringLiteral("您还未设置现金密码，为了资金安全请先设置现金密码"), m_header);
    m_payInfo->setObjectName(QStringLiteral("lbl_PayInfo"));
    m_payInfo->setAlignment(Qt::AlignCenter);
    m_payInfo->setFont(FontHelp::systemFont(Metrics::smallFontSize));
    m_payInfo->setStyleSheet(QStringLiteral("color: #%1;").arg(Palette::warning));
    m_payInfo->hide();
    m_remind = new QLabel(QStringLiteral("提现申请提交后，将在1个工作日内到账"), m_header);
    m_remind->setObjectName(QStringLiteral("lbl_remind"));
    m_remind->setAlignment(Qt::AlignCenter);
    m_remind->setFont(FontHelp::systemFont(Metrics::smallFontSize));
    m_remind->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::textLight)));
    // Over the header's failed state, which lies over the header as the
    // header's sibling.
    m_stepDone = FontHelp::label(QStringLiteral("lbl_StepDone"), Palette::green, Metrics::bodyFontSize, this);
    m_stepDone->setAlignment(Qt::AlignCenter);
    m_stepDone->hide();
    // A sub-merchant sees the balance and the payments, but can neither top
    // up nor withdraw.
    m_topUp->setVisible(!subMerchant);
    m_withdrawal->setVisible(!subMerchant);
    m_remind->setVisible(!subMerchant);

    m_list = new PagedList(this);
    m_list->setObjectName(QStringLiteral("walletList"));
    m_list->setPageSize(kCount);
    m_list->setBackgroundColor(Palette::color(Palette::background));
    m_cell = new MyWalletCell(m_list);
    m_list->setItemDelegate(m_cell);
    NoInfoView::failedViewOn(m_list);
    m_list->model()->setRecordMaker(BillViewController::billRecord);
    m_list->model()->setTextFunction([](const QVariant &row) {
        const BillModel bill = row.value<BillModel>();
        return QStringLiteral("%1 %2").arg(MyWalletCell::lbl_MoneyText(bill), bill.statusDesc);
    });
    // The incoming payments are the bills of every state, asked for as the
    // bill lists ask.
    m_list->setRequest([this](int page, int count, PagedList::Reply reply) {
        BillViewController::requestPage(this, page, count, 0, std::move(reply));
    });
    connect(m_list, &PagedList::pageApplied, this, &MyWalletViewController::showCurrent);
    connect(m_cell, &MyWalletCell::myWalletCellDidDetailClick, this, &MyWalletViewController::myWalletCellDidDetailClick);
    BillViewController::followSettledBills(this, m_list);
    connect(m_topUp, &QAbstractButton::clicked, this, &MyWalletViewController::btn_TopUpClick);
    connect(m_withdrawal, &QAbstractButton::clicked, this, &MyWalletViewController::btn_WithDrawalClick);
    // An open sheet offers the cards as they are after a binding.
    connect(this, &MyWalletViewController::sheetBankCardsChanged, this, [this](QWidget *sheet) {
        if (auto *detail = qobject_cast<WalletDetailSheet *>(sheet))
            detail->setBankCardArray(m_bankList);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_list, 1);
    m_list->show();
    layoutHeader();

    loadBankCards(nullptr);
    loadTopUpList();
    checkPayword();
}

void MyWalletViewController::layoutHeader()
{
    if (!m_header)
        return;
    const int w = width() > 0 ? width() : Window::phoneSize().width();
    m_header->findChild<QLabel *>(QStringLiteral("lbl_Caption"))->setGeometry(0, 20, w, 20);
    m_money->setGeometry(0, 45, w, 50);
    const int buttonW = (w - 45) / 2;
    m_topUp->setGeometry(15, 110, buttonW, 40);
    m_withdrawal->setGeometry(30 + buttonW, 110, buttonW, 40);
    // The reminder sits under the buttons; the notice follows it, moved up
    // into its place while it is hidden.
    const int below = UserDataHelp::isSubMerchant() ? 105 : 160;
    m_payInfo->setGeometry(0, below + 5, w, 20);
    m_remind->setGeometry(0, below + 25 + m_remindTop + 25, w, 20);
    if (m_noView)
        m_noView->setGeometry(noViewFrame(window() ? window()->size() : Window::phoneSize(), m_header->height()));
    if (m_failedView)
        m_failedView->setGeometry(0, 0, w, m_header->height());
    // Above the failed state's picture.
    if (m_stepDone)
        m_stepDone->setGeometry(0, 8, w, 22);
}

void MyWalletViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutHeader();
}

void MyWalletViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    loadMerchantInfo();
    m_list->beginRefreshing();
    // The sheet that was open when another screen covered the wallet comes
    // back, with the cards as they are now (a card may have been bound).
    QWidget *sheet = currentSheet();
    if (sheet && sheet->isVisible())
        SheetHost::reveal(sheet, kSheetRevealMs);
    // The cards were asked for as the screen was built; they are asked for
    // again only when the wallet comes back into view.
    if (m_appeared)
        loadBankCards(sheet && sheet->isVisible() ? sheet : nullptr);
    m_appeared = true;
}

void MyWalletViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // An unseen sheet must not take the covering screen's taps.
    if (QWidget *sheet = currentSheet(); sheet && sheet->isVisible())
        SheetHost::conceal(sheet);
}

void MyWalletViewController::loadMerchantInfo(std::function<void(bool)> then)
{
    const auto told = [then](bool read) {
        if (then)
            then(read);
    };
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("merchant/getMerchantInfo"), getParams(),
        [this, told](const JYWResponse &response) {
            if (!AnswerCheck::acceptQuietly(response)) {
                balanceFailed();
                return told(false);
            }
            UserDataHelp::updateUserInfo(response);
            const QJsonObject info = response.textDictionary().value(QLatin1String("merchantInfo")).toObject();
            m_merchantModel = BaseModel::modelWithDictionary<MerchantModel>(info);
            m_balanceRead = true;
            if (m_failedView)
                m_failedView->hide();
            setBalance(info.value(QLatin1String("money")));
            if (m_balanceFen)
                setStepDone(QString());
            told(m_balanceFen.has_value());
        },
        JYWNetworkingHelp::onFailedRead([this, told] {
            balanceFailed();
            told(false);
        }));
}

void MyWalletViewController::balanceFailed()
{
    // A balance shown before stays (what went wrong has been said), unless
    // money moved since (or may have): then it is no balance any more.
    if (m_balanceRead)
        return;
    if (!m_money->text().isEmpty()) {
        m_balanceFen.reset();
        m_money->setText(kUnreadableBalance);
    }
    if (!m_failedView)
        m_failedView = NoInfoView::failedView([this] { loadMerchantInfo(); }, this);
    layoutHeader();
    m_failedView->raise();
    m_failedView->show();
    // What went through stays in sight above it.
    m_stepDone->raise();
}

void MyWalletViewController::readBalanceAgain(std::function<void(bool)> then)
{
    // The balance shown is from before the money moved: a read that fails
    // leaves the failed state with its retry, never the old figure.
    m_balanceRead = false;
    loadMerchantInfo(std::move(then));
}

void MyWalletViewController::readAgain(const JYWNetworkingHelp::ReadAgainDone &done)
{
    // Both the balance and the payments, under the blocking overlay; done
    // learns whether both came, and the balance, which the notice names.
    auto waiting = std::make_shared<int>(2);
    auto allRead = std::make_shared<bool>(true);
    const auto one = [this, waiting, allRead, done](bool read) {
        *allRead = *allRead && read;
        if (--*waiting != 0)
            return;
        if (*allRead && m_balanceFen)
            done(JYWNetworkingHelp::ReadAgainResult(MoneyPaths::yuanFigure(u"钱包余额", *m_balanceFen)));
        else
            done(*allRead);
    };
    readBalanceAgain(one);
    m_list->refreshThen(one);
}

QString MyWalletViewController::withdrawalDoneText()
{
    return QStringLiteral("提现申请已提交");
}

QString MyWalletViewController::topUpDoneText()
{
    return QStringLiteral("充值申请已提交");
}

void MyWalletViewController::moneyMoved(const QString &done)
{
    // The step is done; the balance is read again without a failure text,
    // which would read as if the step had failed: a balance that does not
    // come shows as not read, with its retry, and the line saying the step
    // went through.
    endEditing();
    const JYWNetworkingHelp::QuietFailures quiet;
    readBalanceAgain([this, done](bool read) {
        if (!read)
            setStepDone(done);
    });
}

void MyWalletViewController::setStepDone(const QString &done)
{
    m_stepDone->setText(done);
    m_stepDone->setVisible(!done.isEmpty());
    m_stepDone->raise();
}

void MyWalletViewController::setBalance(const QJsonValue &money)
{
    // In exact fen, as the bill detail reads it: a number past what a fen
    // count can hold (or no number at all) is no balance to offer.
    m_balanceFen = MoneyHelp::fenFromValue(money);
    if (m_balanceFen) {
        m_money->setText(MoneyHelp::groupedYuanFromFen(*m_balanceFen));
        return;
    }
    m_money->setText(kUnreadableBalance);
    LoadingOverlay::showError(kUnreadableBalanceNotice);
}

void MyWalletViewController::loadBankCards(QWidget *sheet)
{
    m_cardsFor = sheet;
    m_cards->read();
}

void MyWalletViewController::cardsChanged()
{
    if (m_cards->isKnown()) {
        // Only cards with an id that names them exactly are read (BankCardModel).
        m_bankList = m_cards->cards();
        // An empty list clears the selected card: a deleted card's id is
        // never sent with a top-up or a withdrawal.
        if (m_bankList.isEmpty())
            m_selectedBankModel.reset();
        else
            m_selectedBankModel = m_bankList.first();
        if (m_cardsFor)
            emit sheetBankCardsChanged(m_cardsFor);
    }
    // Every sheet still up says how far the cards are known.
    for (QWidget *sheet : {m_payingDetailView.data(), m_withdrawDetailView.data()}) {
        if (auto *detail = qobject_cast<WalletDetailSheet *>(sheet))
            detail->setCardsState(m_cards->state());
    }
}

void MyWalletViewController::loadTopUpList()
{
    const quint64 serial = m_paymentsSerial.next();
    setPaymentsState(TwoPageSheet::CardsState::Reading);
    // A failed read is no "no pay method": the sheet says it failed and
    // offers to read again, and the methods shown before stay.
    const auto failed = [this, serial] {
        if (m_paymentsSerial.isCurrent(serial))
            setPaymentsState(TwoPageSheet::CardsState::Failed);
    };
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("wallet/getTopUpList"), getParams(),
        [this, serial, failed](const JYWResponse &response) {
            if (!m_paymentsSerial.isCurrent(serial))
                return;
            if (!AnswerCheck::acceptQuietly(response))
                return failed();
            const auto methods = ListAnswer::records(response.textDictionary(), QLatin1StringView("topUpList"),
                                                     BaseModel::modelWithDictionary<PayModel>);
            if (!methods)
                return failed();
            m_paymentList = *methods;
            if (!m_paymentList.isEmpty())
                m_selectedPayModel = m_paymentList.first();
            setPaymentsState(TwoPageSheet::CardsState::Known);
        },
        JYWNetworkingHelp::onFailedRead(failed));
}

void MyWalletViewController::setPaymentsState(TwoPageSheet::CardsState state)
{
    m_paymentsState = state;
    // The top-up sheet still up offers the methods as they are now.
    auto *sheet = qobject_cast<MyWalletPayingDetailView *>(m_payingDetailView.data());
    if (!sheet || !sheet->isOpen())
        return;
    if (state == TwoPageSheet::CardsState::Known) {
        const QList<PayModel> offered = offeredPayments();
        sheet->setPaymentArray(offered);
        sheet->setSelectedPayModel(startingPayment(offered));
    }
    sheet->setPaymentsState(state);
}

QList<PayModel> MyWalletViewController::offeredPayments() const
{
    QList<PayModel> offered;
    for (const PayModel &method : m_paymentList) {
        if (isOffered(method))
            offered.append(method);
    }
    return offered;
}

std::optional<PayModel> MyWalletViewController::startingPayment(const QList<PayModel> &offered) const
{
    std::optional<PayModel> method = m_selectedPayModel;
    if (method && !isOffered(*method))
        method = offered.isEmpty() ? std::nullopt : std::optional<PayModel>(offered.first());
    return method;
}

void MyWalletViewController::checkPayword()
{
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("account/checkPayword"), getParams(),
                                              [this](const JYWResponse &response) { setRemindShown(remindShown(response)); });
}

void MyWalletViewController::setRemindShown(bool shown)
{
    m_payInfo->setVisible(shown);
    m_remindTop = shown ? kRemindShown : kRemindHidden;
    layoutHeader();
}

void MyWalletViewController::showCurrent()
{
    if (!m_noView) {
        m_noView = NoInfoView::viewFromXibWithNoDataType(kNoRecordsType, this);
        m_noView->setObjectName(QStringLiteral("noView"));
        layoutHeader();
    }
    m_noView->setVisible(m_list->rowCount() == 0);
    m_noView->raise();
}

void MyWalletViewController::myWalletCellDidDetailClick(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const BillModel bill = m_list->rowAt<BillModel>(row);
    CommonHelp::pushRegistered<BillDetailViewController>(
        this, MoneyScreens::kBorrowStoryboard, MoneyScreens::kBillDetailVC, [this, &bill](BillDetailViewController *detail) {
            detail->setBillModel(bill);
            // A refund agreed takes money from the wallet: the payments and the
            // balance show how a decision whose answer was lost ended.
            detail->setReadBillsAgain([wallet = QPointer<MyWalletViewController>(this)](auto done) {
                if (wallet)
                    wallet->readAgain(done);
                else
                    done(false);
            });
        });
}

// ------------------------------------------------------------ top-up and withdrawal

namespace {
constexpr int kAmountBarHeight = 60;
constexpr int kCodeBarHeight = 90;
constexpr int kPasswordBarHeight = 90;
// The longest quick-pay code the bar takes (letters and digits).
constexpr int kBankCodeLength = 8;
// The keyboard goes down before a sheet comes up.
constexpr int kSheetDelayMs = 250;

int barWidth(const QWidget *screen)
{
    const QWidget *win = screen->window();
    return win && win->width() > 0 ? win->width() : Window::phoneSize().width();
}

QWidget *makeBar(const QString &name, int width, int height)
{
    auto *bar = new QWidget;
    bar->setObjectName(name);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(name, Palette::css(Palette::accessoryBar)));
    bar->resize(width, height);
    return bar;
}

// A field of a bar shows what its hidden field holds; the typing goes there.
void dressBarField(QLineEdit *field)
{
    field->setFocusPolicy(Qt::NoFocus);
    field->setAttribute(Qt::WA_TransparentForMouseEvents);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: #%3; border: 1px solid #%1; border-radius: 5px;"
                                        " padding: 0 6px; color: #%2; }")
                             .arg(Palette::border, Palette::textDark, Palette::white));
}

QLineEdit *barField(const QString &name, QWidget *bar, const QRect &frame)
{
    auto *field = new QLineEdit(bar);
    field->setObjectName(name);
    field->setGeometry(frame);
    dressBarField(field);
    field->setFont(FontHelp::systemFont(Metrics::cellFontSize));
    return field;
}

} // namespace

MyWalletViewController::~MyWalletViewController()
{
    // A sheet lives on the window: it does not outlast the wallet.
    if (m_payingDetailView)
        m_payingDetailView->deleteLater();
    if (m_withdrawDetailView)
        m_withdrawDetailView->deleteLater();
}

QLineEdit *MyWalletViewController::hiddenField(const QString &name)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(name);
    // Never seen, but shown (one see-through pixel): a hidden widget cannot
    // hold the focus that keeps its bar up.
    field->setGeometry(0, 0, 1, 1);
    field->setFrame(false);
    field->setAttribute(Qt::WA_TransparentForMouseEvents);
    field->setStyleSheet(QStringLiteral("background: transparent; color: transparent; border: none;"));
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->show();
    return field;
}

QAbstractButton *MyWalletViewController::addButton(const QString &title, QWidget *parent, const QRect &frame)
{
    auto *button = new BaseButton(title, parent);
    button->setTitleColor(Palette::color(Palette::accessoryButton));
    button->setFont(FontHelp::systemFont(Metrics::cellFontSize));
    button->setGeometry(frame);
    button->setButtonOrangeBorderStyle();
    // A tap on the bar leaves the focus (and so the keyboard) where it is.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLineEdit *MyWalletViewController::txt_MoneyHide()
{
    if (!m_moneyHide) {
        m_moneyHide = hiddenField(QStringLiteral("txt_MoneyHide"));
        m_amountPad = HZNNumberPad::numberPadWithDelegate(nullptr);
        m_amountPad->setObjectName(QStringLiteral("amountPad"));
        InputManager::setInputView(m_moneyHide, m_amountPad);
        FormBuilder::numberKeys(m_moneyHide, FormBuilder::Keypad::Amount);
        connect(m_moneyHide, &QLineEdit::textChanged, this, [this](const QString &text) { txt_Money()->setText(text); });
    }
    return m_moneyHide;
}

QWidget *MyWalletViewController::contentView()
{
    if (!m_contentView) {
        const int w = barWidth(this);
        m_contentView = makeBar(QStringLiteral("contentView"), w, kAmountBarHeight);
        m_contentView->setParent(this);
        m_contentView->hide();
        m_done = addButton(QStringLiteral("确定"), m_contentView, QRect(w - 75, 10, 60, 40));
        m_done->setObjectName(QStringLiteral("btn_Done"));
        connect(m_done, &QAbstractButton::clicked, this, &MyWalletViewController::btn_DoneClick);
        m_txtMoney = barField(QStringLiteral("txt_Money"), m_contentView, QRect(15, 10, w - 105, 40));
    }
    return m_contentView;
}

QLineEdit *MyWalletViewController::txt_Money()
{
    contentView();
    return m_txtMoney;
}

QAbstractButton *MyWalletViewController::btn_Done()
{
    contentView();
    return m_done;
}

QLineEdit *MyWalletViewController::txt_ValidateHide()
{
    if (!m_validateHide) {
        m_validateHide = hiddenField(QStringLiteral("txt_ValidateHide"));
        // Codes are digits: the pad serves where no keyboard is at hand.
        auto *pad = HZNNumberPad::numberPadWithDelegate(nullptr);
        pad->setObjectName(QStringLiteral("codePad"));
        InputManager::setInputView(m_validateHide, pad);
        connect(m_validateHide, &QLineEdit::textChanged, this,
                [this](const QString &text) { txt_Validate()->setText(text); });
        // The code keeps the length the code field allows.
        InputManager::setShouldChangeCharacters(m_validateHide, [this](QWidget *, int location, int length,
                                                                       const QString &replacement) {
            return InputManager::shouldChangeCharacters(txt_Validate(), location, length, replacement);
        });
    }
    return m_validateHide;
}

SmsCodeRow *MyWalletViewController::smsCodeRow()
{
    validateView();
    return m_smsCodeRow;
}

QWidget *MyWalletViewController::validateView()
{
    if (!m_validateView) {
        const int w = barWidth(this);
        m_validateView = makeBar(QStringLiteral("validateView"), w, kCodeBarHeight);
        m_validateView->setParent(this);
        m_validateView->hide();
        auto *title = new BaseDarkLabel(QStringLiteral("请输入注册手机号收到的验证"), m_validateView);
        title->setObjectName(QStringLiteral("lbl_ValidateTitle"));
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(0, 5, w, 30);
        m_validateDone = addButton(QStringLiteral("确定"), m_validateView, QRect(w - 75, 37, 60, 40));
        m_validateDone->setObjectName(QStringLiteral("btn_Validate"));
        connect(m_validateDone, &QAbstractButton::clicked, this, &MyWalletViewController::btn_ValidateClick);
        m_smsCodeRow = new SmsCodeRow(this);
        m_smsCodeRow->takeBankCodes(kBankCodeLength);
        QLineEdit *code = m_smsCodeRow->field();
        code->setParent(m_validateView);
        code->setObjectName(QStringLiteral("txt_Validate"));
        code->setGeometry(15, 37, w - 105 - Metrics::sendButtonWidth - 10, 40);
        dressBarField(code);
        QAbstractButton *send = m_smsCodeRow->sendButton();
        send->setParent(m_validateView);
        send->setGeometry(w - 75 - Metrics::sendButtonWidth - 5, 37, Metrics::sendButtonWidth, 40);
        send->setFocusPolicy(Qt::NoFocus);
        connect(m_smsCodeRow, &SmsCodeRow::sendRequested, this, &MyWalletViewController::requestQuickPay);
    }
    return m_validateView;
}

QLineEdit *MyWalletViewController::txt_Validate()
{
    validateView();
    return m_smsCodeRow->field();
}

QAbstractButton *MyWalletViewController::btn_Validate()
{
    validateView();
    return m_validateDone;
}

BaseButton *MyWalletViewController::btn_SendCode()
{
    validateView();
    return m_smsCodeRow->sendButton();
}

QWidget *MyWalletViewController::inputPasswordView()
{
    if (!m_inputPasswordView) {
        const int w = barWidth(this);
        m_inputPasswordView = makeBar(QStringLiteral("inputPasswordView"), w, kPasswordBarHeight);
        m_inputPasswordView->setParent(this);
        m_inputPasswordView->hide();
        auto *title = new BaseDarkLabel(QStringLiteral("请输入现金密码"), m_inputPasswordView);
        title->setObjectName(QStringLiteral("lbl_PasswordTitle"));
        title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        title->setGeometry(15, 5, w - 30, 30);
        m_passwordView = new SixBoxPasswordView(m_inputPasswordView);
        m_passwordView->setGeometry(15, 35, w - 30, 50);
        // White boxes; the one-point gaps show the bar's grey between them.
        m_passwordView->setBoxColors(Palette::color(Palette::white), Palette::color(Palette::textDark));
        // The bar rides on the pad; its hidden field stays on the wallet.
        QLineEdit *field = m_passwordView->hideTextField();
        field->setParent(this);
        field->setGeometry(0, 0, 1, 1);
        field->show();
        InputManager::setInputAccessoryView(field, m_inputPasswordView);
        connect(m_passwordView, &SixBoxPasswordView::completed, this, &MyWalletViewController::submit);
    }
    return m_inputPasswordView;
}

SixBoxPasswordView *MyWalletViewController::passwordView()
{
    inputPasswordView();
    return m_passwordView;
}

QLineEdit *MyWalletViewController::hideTextField()
{
    return passwordView()->hideTextField();
}

void MyWalletViewController::endEditing()
{
    for (QLineEdit *field : {m_moneyHide, m_validateHide, m_passwordView ? m_passwordView->hideTextField() : nullptr}) {
        if (field && field->hasFocus())
            field->clearFocus();
    }
}

void MyWalletViewController::btn_TopUpClick()
{
    openAmountBar(true, QStringLiteral("充值金额需要大于10元"));
}

void MyWalletViewController::btn_WithDrawalClick()
{
    openAmountBar(false, QStringLiteral("可提现金额%1元").arg(m_money->text()));
}

void MyWalletViewController::openAmountBar(bool paying, const QString &placeholder)
{
    QLineEdit *hide = txt_MoneyHide();
    InputManager::setInputAccessoryView(hide, contentView());
    txt_Money()->setPlaceholderText(placeholder);
    // The amount of a request whose answer was lost comes back as it was
    // typed, for the same kind of request; any other start is empty.
    const bool kept = std::exchange(m_amountKeptFor, std::nullopt) == paying;
    if (!kept) {
        hide->clear();
        txt_Money()->clear();
    }
    m_isPaying = paying;
    hide->setFocus(Qt::OtherFocusReason);
}

void MyWalletViewController::amountNotice(const QString &text)
{
    // The bar stays up with the amount as typed, under the notice and after it.
    AlertController::alertShowWithTarget(this, QStringLiteral("温馨提示"), text, QStringLiteral("知道了"),
                                         [this] {
        if (isVisible())
            txt_MoneyHide()->setFocus(Qt::OtherFocusReason);
    });
    txt_MoneyHide()->setFocus(Qt::OtherFocusReason);
}

void MyWalletViewController::btn_DoneClick()
{
    const QString typed = txt_Money()->text();
    const WalletTransferRules::AmountCheck check =
        m_isPaying ? WalletTransferRules::checkTopUpAmount(typed)
                   : WalletTransferRules::checkWithdrawAmount(typed, m_balanceFen.value_or(0));
    if (!check.accepted()) {
        amountNotice(check.notice);
        return;
    }
    m_amountFen = *check.fen;
    endEditing();
    const bool paying = m_isPaying;
    const qint64 fen = m_amountFen;
    TimeHelp::after(kSheetDelayMs, this, [this, paying, fen] {
        if (paying)
            showPayingSheet(fen);
        else
            showWithdrawSheet(fen);
    });
}

void MyWalletViewController::showPayingSheet(qint64 fen)
{
    auto *sheet = new MyWalletPayingDetailView;
    const QList<PayModel> offered = offeredPayments();
    sheet->setBankCardArray(m_bankList);
    sheet->setSelectedBankModel(m_selectedBankModel);
    sheet->setCardsState(m_cards->state());
    connect(sheet, &WalletDetailSheet::cardsReloadRequested, this, [this, sheet] { loadBankCards(sheet); });
    sheet->setPaymentArray(offered);
    sheet->setSelectedPayModel(startingPayment(offered));
    sheet->setPaymentsState(m_paymentsState);
    connect(sheet, &WalletDetailSheet::paymentsReloadRequested, this, &MyWalletViewController::loadTopUpList);
    sheet->setPayingMoney(fen);
    sheet->setWalletMoney(m_balanceFen.value_or(0));
    connect(sheet, &MyWalletPayingDetailView::myWalletPayingDetailViewDidConfirmButton, this,
            [this](MyWalletPayingDetailView *, const std::optional<BankCardModel> &card,
                   const std::optional<PayModel> &chosen) { payingConfirmed(card, chosen); });
    connect(sheet, &MyWalletPayingDetailView::myWalletPayingDetailViewDidCancelButton, this,
            [this](MyWalletPayingDetailView *, const std::optional<BankCardModel> &card,
                   const std::optional<PayModel> &chosen) {
        txt_MoneyHide()->setFocus(Qt::OtherFocusReason);
        m_selectedBankModel = card;
        m_selectedPayModel = chosen;
    });
    connect(sheet, &WalletDetailSheet::BorrowPaygingAddBankCard, this, &MyWalletViewController::BorrowPaygingAddBankCard);
    if (m_payingDetailView)
        m_payingDetailView->deleteLater();
    m_payingDetailView = sheet;
    sheet->showSheet();
}

void MyWalletViewController::showWithdrawSheet(qint64 fen)
{
    auto *sheet = new MyWalletWithdrawDetailView;
    sheet->setBankCardArray(m_bankList);
    sheet->setSelectedBankModel(m_selectedBankModel);
    sheet->setCardsState(m_cards->state());
    connect(sheet, &WalletDetailSheet::cardsReloadRequested, this, [this, sheet] { loadBankCards(sheet); });
    sheet->setPayingMoney(fen);
    sheet->setWalletMoney(m_balanceFen.value_or(0));
    connect(sheet, &MyWalletWithdrawDetailView::myWalletWithdrawDetailViewDidConfirmButton, this,
            [this](MyWalletWithdrawDetailView *, const std::optional<BankCardModel> &card) {
        m_selectedBankModel = card;
        raisePasswordBar();
    });
    connect(sheet, &MyWalletWithdrawDetailView::myWalletWithdrawDetailViewDidCancelButton, this,
            [this](MyWalletWithdrawDetailView *, const std::optional<BankCardModel> &card) {
        txt_MoneyHide()->setFocus(Qt::OtherFocusReason);
        m_selectedBankModel = card;
    });
    connect(sheet, &WalletDetailSheet::BorrowPaygingAddBankCard, this, &MyWalletViewController::BorrowPaygingAddBankCard);
    if (m_withdrawDetailView)
        m_withdrawDetailView->deleteLater();
    m_withdrawDetailView = sheet;
    sheet->showSheet();
}

void MyWalletViewController::BorrowPaygingAddBankCard()
{
    MoneyScreens::bindCard(this);
}

void MyWalletViewController::payingConfirmed(const std::optional<BankCardModel> &card,
                                             const std::optional<PayModel> &method)
{
    m_selectedBankModel = card;
    m_selectedPayModel = method;
    if (!method)
        return;
    switch (method->value) {
    case PayModel::WebForm:
        requestWebTopUp(*method);
        return;
    case PayModel::QuickPay:
        requestQuickPay();
        return;
    case PayModel::WebAddress:
        // No answer gives such a method an address to open: say so rather
        // than close without a word.
        LoadingOverlay::showError(QStringLiteral("支付地址无效，请稍后再试"));
        return;
    default:
        return;
    }
}

void MyWalletViewController::requestWebTopUp(const PayModel &method)
{
    QJsonObject params = getParams();
    params.insert(QStringLiteral("money"), m_amountFen);
    params.insert(QStringLiteral("userAgent"), QString());
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Merchant, this, QStringLiteral("wallet/getKuaiTopUpInfo"), params,
        [this, method](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowDes(response))
                return;
            const QJsonObject answer = response.textDictionary();
            const QUrl address(answer.value(QLatin1String("url")).toString(), QUrl::StrictMode);
            if (!WalletTransferRules::gatewayNavigationAllowed(address)) {
                LoadingOverlay::showError(QStringLiteral("支付地址无效，请稍后再试"));
                return;
            }
            CommonHelp::pushRegistered<PaymentViewController>(
                this, CommonHelp::kClassNames, MoneyScreens::kPaymentViewController, [&](PaymentViewController *page) {
                    page->setPayModel(method);
                    page->setResponse(answer);
                });
        },
        [](const JYWResponse &) {});
}

void MyWalletViewController::requestQuickPay()
{
    if (!m_selectedBankModel || JYWNetworkingHelp::isPending(this))
        return;
    QJsonObject params = getParams();
    params.insert(QStringLiteral("money"), m_amountFen);
    params.insert(QStringLiteral("bankCardId"), m_selectedBankModel->bankCardId);
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Merchant, this, QStringLiteral("wallet/getKuaiOneKeyTopUpInfo"), params,
        [this](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowDes(response))
                return;
            const QJsonObject answer = response.textDictionary();
            const QJsonValue tempId = answer.value(QLatin1String("tempId"));
            // Without the id no code could ever be checked; only the id
            // exactly as the server sent it is sent back.
            if (!RecordId::isUsable(tempId)) {
                SmsCodeRow::sayCodeNotSent();
                return;
            }
            m_tempId = tempId;
            m_vaildatePhone = answer.value(QLatin1String("phone")).toString();
            smsCodeRow()->startCountdown();
            raiseCodeBar();
        },
        [](const JYWResponse &) {});
}

void MyWalletViewController::raiseCodeBar()
{
    QLineEdit *hide = txt_ValidateHide();
    InputManager::setInputAccessoryView(hide, validateView());
    hide->setFocus(Qt::OtherFocusReason);
    hide->clear();
    txt_Validate()->clear();
}

void MyWalletViewController::btn_ValidateClick()
{
    if (JYWNetworkingHelp::isPending(this))
        return;
    const QString code = txt_Validate()->text().trimmed();
    if (code.isEmpty()) {
        LoadingOverlay::showError(QStringLiteral("请输入注册手机的验证码"));
        return;
    }
    endEditing();
    // The code is spent once sent.
    txt_ValidateHide()->clear();
    txt_Validate()->clear();
    QJsonObject params = getParams();
    params.insert(QStringLiteral("tempId"), m_tempId);
    params.insert(QStringLiteral("captcha"), code);
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Merchant, this, QStringLiteral("wallet/kuaiOneKeyTopUp"), params,
        [this](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowDes(response))
                return;
            moneyMoved(topUpDoneText());
        },
        {}, [this](const auto &done) { reloadAfterLostAnswer(done); });
}

void MyWalletViewController::raisePasswordBar()
{
    inputPasswordView();
    QLineEdit *field = hideTextField();
    InputManager::setInputAccessoryView(field, m_inputPasswordView);
    m_passwordView->reset();
    m_passwordView->tap();
}

void MyWalletViewController::submit(const QString &password)
{
    // The digits leave the boxes as soon as they are sent (or refused while
    // the last request is still under way).
    m_passwordView->reset();
    if (JYWNetworkingHelp::isPending(this))
        return;
    QJsonObject params = getParams();
    params.insert(QStringLiteral("money"), m_amountFen);
    if (m_selectedBankModel)
        params.insert(QStringLiteral("bankCardId"), m_selectedBankModel->bankCardId);
    params.insert(QStringLiteral("payWord"), password);
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Merchant, this, QStringLiteral("wallet/extractCash"), params,
        [this](const JYWResponse &response) { withdrawAnswered(response); }, {},
        [this](const auto &done) { reloadAfterLostAnswer(done); });
}

void MyWalletViewController::reloadAfterLostAnswer(const JYWNetworkingHelp::ReadAgainDone &done)
{
    // The money may have moved: the bars go down and the balance and the
    // payments are asked for again (under the blocking overlay) before the
    // merchant can start again, so a new amount is checked against the
    // balance the server has now. The notice says whether they came. The
    // amount and the card chosen stay for the next try of the same kind
    // (the code and the password were spent).
    endEditing();
    m_amountKeptFor = m_isPaying;
    readAgain(done);
}

void MyWalletViewController::withdrawAnswered(const JYWResponse &response)
{
    const bool done = AnswerCheck::acceptCashPasswordAnswer(
        this, response,
        // Same amount and card, new digits.
        [this] { raisePasswordBar(); },
        // 700001 from the check means a password exists.
        [this] { SecurityScreens::checkPaywordAndOpen(this, SecurityScreens::CashPasswordCaller::Profile); });
    if (!done)
        return;
    moneyMoved(withdrawalDoneText());
}
