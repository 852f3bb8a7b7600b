#include "money/MyWalletViewController.h"

#include "app/CommonHelp.h"
#include "controls/NoInfoView.h"
#include "money/BillDetailViewController.h"
#include "net/BillModel.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JYWResponse.h"
#include "net/ParamsExtension.h"
#include "net/UserDataHelp.h"
#include "ui/BaseButton.h"
#include "ui/BaseDarkLabel.h"
#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/NavigationStack.h"
#include "ui/PagedList.h"
#include "ui/Window.h"
#include "util/MoneyHelp.h"

#include <QGraphicsOpacityEffect>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int kNoRecordsType = 1;

QColor colour(const char *hex)
{
    return ColorHelp::getColor(QLatin1String(hex));
}

QGraphicsOpacityEffect *opacityOf(QWidget *sheet)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(sheet->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(sheet);
        effect->setOpacity(1.0);
        sheet->setGraphicsEffect(effect);
    }
    return effect;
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
    painter->fillRect(row, colour("f5f5f9"));
    painter->setPen(colour("e5e5e5"));
    painter->drawLine(row.bottomLeft() + QPoint(15, 0), row.bottomRight());
    const QRect button = detailButtonRect(row);
    painter->setFont(FontHelp::systemFont(16));
    painter->setPen(colour("ff8500"));
    painter->drawText(QRect(row.left() + 15, row.top(), row.width() / 2, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      lbl_MoneyText(bill));
    painter->setFont(FontHelp::systemFont(14));
    painter->setPen(colour("333333"));
    painter->drawText(QRect(row.left() + row.width() / 2, row.top(), button.left() - 10 - row.width() / 2, row.height()),
                      Qt::AlignRight | Qt::AlignVCenter, bill.statusDesc);
    QPainterPath path;
    path.addRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter->setPen(QPen(colour("ff8500"), 1));
    painter->drawPath(path);
    painter->setFont(FontHelp::systemFont(13));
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
{
}

QRect MyWalletViewController::noViewFrame(const QSize &screen, int headerHeight)
{
    const int tabBar = screen.height() == 480 ? 0 : 50;
    return QRect(0, headerHeight, screen.width(), screen.height() - 20 - 44 - tabBar - headerHeight);
}

bool MyWalletViewController::remindShown(const JYWResponse &response)
{
    const bool result = response.textDictionary().value(QLatin1String("result")).toBool();
    return !(result || response.status() == 700001);
}

QWidget *MyWalletViewController::currentSheet() const
{
    return m_isPaying ? m_payingDetailView.data() : m_withdrawDetailView.data();
}

void MyWalletViewController::viewDidLoad()
{
    setTitle(QStringLiteral("我的钱包"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour("f5f5f9"));
    setPalette(palette);
    setAutoFillBackground(true);
    const bool subMerchant = UserDataHelp::isSubMerchant();

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("headerView"));
    m_header->setAttribute(Qt::WA_StyledBackground);
    m_header->setStyleSheet(QStringLiteral("#headerView { background: white; }"));
    m_header->setFixedHeight(subMerchant ? kSubMerchantHeaderHeight : kHeaderHeight);

    auto *caption = new QLabel(QStringLiteral("钱包余额（元）"), m_header);
    caption->setObjectName(QStringLiteral("lbl_Caption"));
    caption->setFont(FontHelp::systemFont(14));
    caption->setStyleSheet(QStringLiteral("color: #666666;"));
    caption->setAlignment(Qt::AlignCenter);
    m_money = new QLabel(m_header);
    m_money->setObjectName(QStringLiteral("lbl_Money"));
    m_money->setAlignment(Qt::AlignCenter);
    m_money->setFont(FontHelp::systemFont(34));
    m_money->setStyleSheet(QStringLiteral("color: #ff8500;"));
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
    m_payInfo->setFont(FontHelp::systemFont(12));
    m_payInfo->setStyleSheet(QStringLiteral("color: red;"));
    m_payInfo->hide();
    m_remind = new QLabel(QStringLiteral("提现申请提交后，将在1个工作日内到账"), m_header);
    m_remind->setObjectName(QStringLiteral("lbl_remind"));
    m_remind->setAlignment(Qt::AlignCenter);
    m_remind->setFont(FontHelp::systemFont(12));
    m_remind->setStyleSheet(QStringLiteral("color: #999999;"));
    // A sub-merchant sees the balance and the payments, but can neither top
    // up nor withdraw.
    m_topUp->setVisible(!subMerchant);
    m_withdrawal->setVisible(!subMerchant);
    m_remind->setVisible(!subMerchant);

    m_list = new PagedList(this);
    m_list->setObjectName(QStringLiteral("walletList"));
    m_list->setPageSize(kCount);
    m_list->setBackgroundColor(colour("f5f5f9"));
    m_cell = new MyWalletCell(m_list);
    m_list->setItemDelegate(m_cell);
    m_list->model()->setTextFunction([](const QVariant &row) {
        const BillModel bill = row.value<BillModel>();
        return QStringLiteral("%1 %2").arg(MyWalletCell::lbl_MoneyText(bill), bill.statusDesc);
    });
    m_list->setRequest([this](int page, int count, PagedList::Reply reply) {
        QJsonObject params = getParams();
        params.insert(QStringLiteral("page"), page);
        params.insert(QStringLiteral("count"), count);
        JYWNetworkingHelp::opiMerchantsExecuteUrl(
            this, QStringLiteral("merchant/getBillList"), params,
            [reply](const JYWResponse &response) {
                if (!response.statusDes().isEmpty()) {
                    reply.failed();
                    return;
                }
                QVariantList rows;
                for (const QJsonValue &bill : response.textDictionary().value(QLatin1String("billList")).toArray())
                    rows.append(QVariant::fromValue(BillModel::billWithDictionary(bill.toObject())));
                reply.rows(rows);
            },
            [reply](const JYWResponse &) { reply.failed(); });
    });
    connect(m_list, &PagedList::pageApplied, this, &MyWalletViewController::showCurrent);
    connect(m_cell, &MyWalletCell::myWalletCellDidDetailClick, this, &MyWalletViewController::myWalletCellDidDetailClick);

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
    if (sheet && sheet->isVisible()) {
        auto *animation = new QPropertyAnimation(opacityOf(sheet), "opacity", sheet);
        animation->setDuration(500);
        animation->setEndValue(1.0);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    loadBankCards(sheet && sheet->isVisible() ? sheet : nullptr);
}

void MyWalletViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (QWidget *sheet = currentSheet(); sheet && sheet->isVisible())
        opacityOf(sheet)->setOpacity(0.0);
}

void MyWalletViewController::loadMerchantInfo()
{
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("merchant/getMerchantInfo"), getParams(), [this](const JYWResponse &response) {
            if (!response.statusDes().isEmpty())
                return;
            UserDataHelp::updateUserInfo(response);
            m_merchantModel = BaseModel::modelWithDictionary<MerchantModel>(
                response.textDictionary().value(QLatin1String("merchantInfo")).toObject());
            m_money->setText(MoneyHelp::countNumAndChangeformat(
                MoneyHelp::moneyConvertYuanByFen(qint64(std::llround(m_merchantModel.money)))));
        });
}

void MyWalletViewController::loadBankCards(QWidget *sheet)
{
    QPointer<QWidget> target = sheet;
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("wallet/getBankCardList"), getParams(), [this, target](const JYWResponse &response) {
            if (!response.statusDes().isEmpty())
                return;
            m_bankList.clear();
            for (const QJsonValue &card : response.textDictionary().value(QLatin1String("bankCardList")).toArray())
                m_bankList.append(BankCardModel::bankCardWithDictionary(card.toObject()));
            // An empty list clears the selected card: a deleted card's id is
            // never sent with a top-up or a withdrawal.
            if (m_bankList.isEmpty())
                m_selectedBankModel.reset();
            else
                m_selectedBankModel = m_bankList.first();
            if (target)
                emit sheetBankCardsChanged(target);
        });
}

void MyWalletViewController::loadTopUpList()
{
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("wallet/getTopUpList"), getParams(), [this](const JYWResponse &response) {
            if (!response.statusDes().isEmpty())
                return;
            m_paymentList.clear();
            for (const QJsonValue &pay : response.textDictionary().value(QLatin1String("topUpList")).toArray())
                m_paymentList.append(BaseModel::modelWithDictionary<PayModel>(pay.toObject()));
            if (!m_paymentList.isEmpty())
                m_selectedPayModel = m_paymentList.first();
        });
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
    NavigationStack *stack = navigationController();
    auto *detail = qobject_cast<BillDetailViewController *>(
        CommonHelp::viewControllerWithStoryboardName(QStringLiteral("Borrow"), QStringLiteral("billDetailVC")));
    if (!stack || !detail) {
        delete detail;
        return;
    }
    detail->setBillModel(m_list->rowAt<BillModel>(row));
    stack->pushViewController(detail, true);
}
