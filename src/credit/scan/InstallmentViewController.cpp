#include "credit/scan/InstallmentViewController.h"

#include "app/CommonHelp.h"
#include "controls/HZNNumberPad.h"
#include "credit/CreditAmounts.h"
#include "credit/CreditScreens.h"
#include "credit/scan/InstallmentPaymentSuccessViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "net/MoneyPaths.h"
#include "net/ParamsExtension.h"
#include "security/SecurityScreens.h"
#include "ui/AlertController.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseTextField.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/ImageExtension.h"
#include "ui/ImageViewExtension.h"
#include "ui/InputManager.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/Window.h"
#include "util/MoneyHelp.h"
#include "util/ValidationHelp.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

namespace {

constexpr int kShopImageSide = 50;
constexpr int kAmountTop = 80;
constexpr int kAmountFieldHeight = 50;
constexpr int kAmountFontSize = 26;

} // namespace

InstallmentViewController::InstallmentViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("InstallmentViewController"));
}

InstallmentViewController::~InstallmentViewController()
{
    // Taking the page's widgets down moves the focus off the amount: the
    // app-wide input notices must not reach a screen half torn down.
    disconnect(m_didEndEditing);
    removeKeyboardObservers();
    // The sheets live on the window: they do not outlast the payment.
    if (m_detailView)
        m_detailView->deleteLater();
    if (m_passwordView)
        m_passwordView->deleteLater();
}

int InstallmentViewController::infoTop(int screenHeight, int keyboardHeight, bool keyboardUp)
{
    // Status and navigation bar, the shop, the hint, the bottom block and
    // the gap below the hint come off the screen's height; the rest stands
    // above the hint, so the hint and the button sit on the keyboard.
    const int rest = screenHeight - Metrics::statusBarHeight - Metrics::navigationBarHeight - kShopInfoHeight
                     - kInfoHeight - kBottomViewHeight - kInfoBottomGap;
    if (!keyboardUp)
        return rest;
    return qMax(kInfoTopMinimum, rest - keyboardHeight);
}

void InstallmentViewController::viewDidLoad()
{
    setTitle(QStringLiteral("付款"));
    setStyleSheet(QStringLiteral("InstallmentViewController { background: %1; }").arg(Palette::css(Palette::background)));

    m_scrollView = new QScrollArea(this);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setWidgetResizable(false);
    // A tap beside the field leaves the amount being edited.
    m_scrollView->setFocusPolicy(Qt::NoFocus);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("contentView"));
    m_content->setAttribute(Qt::WA_StyledBackground);
    m_content->setStyleSheet(QStringLiteral("#contentView { background: %1; }").arg(Palette::css(Palette::background)));
    m_scrollView->setWidget(m_content);
    m_scrollView->viewport()->setObjectName(QStringLiteral("scrollViewport"));
    m_scrollView->viewport()->setStyleSheet(
        QStringLiteral("#scrollViewport { background: %1; }").arg(Palette::css(Palette::background)));

    // The shop and the amount.
    m_shopInfoView = new QWidget(m_content);
    m_shopInfoView->setObjectName(QStringLiteral("shopInfoView"));
    m_shopInfoView->setAttribute(Qt::WA_StyledBackground);
    m_shopInfoView->setStyleSheet(QStringLiteral("#shopInfoView { background: %1; }").arg(Palette::css(Palette::white)));
    m_shopImageView = new QLabel(m_shopInfoView);
    m_shopImageView->setObjectName(QStringLiteral("shopImageView"));
    m_shopImageView->setGeometry(Metrics::margin, Metrics::margin, kShopImageSide, kShopImageSide);
    m_shopImageView->setScaledContents(true);
    m_shopName = new QLabel(m_shopInfoView);
    m_shopName->setObjectName(QStringLiteral("lbl_ShopName"));
    // The shop's name and phone come from the server.
    m_shopName->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_shopName, Palette::textDark, Metrics::cellFontSize);
    m_shopAccount = new BaseLabel(m_shopInfoView);
    m_shopAccount->setObjectName(QStringLiteral("lbl_ShopAccount"));
    FontHelp::applyTextStyle(m_shopAccount, Palette::textLight, Metrics::bodyFontSize);
    m_shopLine = new QWidget(m_shopInfoView);
    m_shopLine->setObjectName(QStringLiteral("shopLine"));
    m_shopLine->setAttribute(Qt::WA_StyledBackground);
    m_shopLine->setStyleSheet(QStringLiteral("#shopLine { background: %1; }").arg(Palette::css(Palette::separator)));
    m_moneyTitle = new BaseLabel(QStringLiteral("付款金额(元)"), m_shopInfoView);
    m_moneyTitle->setObjectName(QStringLiteral("lbl_MoneyTitle"));
    m_yuan = new QLabel(QStringLiteral("￥"), m_shopInfoView);
    m_yuan->setObjectName(QStringLiteral("lbl_Yuan"));
    FontHelp::applyTextStyle(m_yuan, Palette::textDark, kAmountFontSize);
    m_txtMoney = new BaseTextField(m_shopInfoView);
    m_txtMoney->setObjectName(QStringLiteral("txt_Money"));
    FormBuilder::numberKeys(m_txtMoney, FormBuilder::Keypad::Amount);
    m_txtMoney->setFont(FontHelp::systemFont(kAmountFontSize));
    m_txtMoney->setFrame(false);
    m_txtMoney->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                                  .arg(Palette::css(Palette::textDark)));

    m_info = new QLabel(QStringLiteral("付款将使用您的分期额度，按期还款"), m_content);
    m_info->setObjectName(QStringLiteral("lbl_Info"));
    m_info->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(m_info, Palette::textLight, Metrics::captionFontSize);

    m_bottomView = new QWidget(m_content);
    m_bottomView->setObjectName(QStringLiteral("bottomView"));
    m_bottomView->setAttribute(Qt::WA_StyledBackground);
    m_bottomView->setStyleSheet(QStringLiteral("#bottomView { background: %1; }").arg(Palette::css(Palette::accessoryBar)));
    m_payment = new BaseButton(QStringLiteral("确认付款"), m_bottomView);
    m_payment->setObjectName(QStringLiteral("btn_Payment"));
    m_payment->setButtonOrangeStyle();
    // A tap on the button leaves the amount being edited, as on a phone.
    m_payment->setFocusPolicy(Qt::NoFocus);
    connect(m_payment, &QAbstractButton::clicked, this, &InstallmentViewController::btn_PaymentClick);

    InputManager::setInputView(m_txtMoney, HZNNumberPad::numberPadWithDelegate(nullptr));
    addKeyboardObservers();
    m_didEndEditing = connect(InputManager::instance(), &InputManager::textDidEndEditing, this, [this](QWidget *field) {
        if (field == m_txtMoney)
            textFieldDidEndEditing();
    });

    m_txtMoney->setPlaceholderText(QString());
    m_txtMoney->clear();
    m_shopName->clear();
    m_shopAccount->clear();
    m_bottomConstraint = 0;
    m_infoTopConstraint = infoTop(Window::phoneSize().height(), 0, false);
    txt_EditingChanged();

    requestOpiInfo();
    requestMerchantInfo();
    connect(m_txtMoney, &QLineEdit::textChanged, this, &InstallmentViewController::txt_EditingChanged);
    layoutPage();
    // Made while the screen is being shown: shown by hand, with all it holds.
    m_scrollView->show();
}

void InstallmentViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Once the screen is in place (a field that is still being shown takes
    // no focus), the number pad comes up on the amount.
    QMetaObject::invokeMethod(
        this, [this] { m_txtMoney->setFocus(); }, Qt::QueuedConnection);
}

void InstallmentViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (isViewLoaded())
        layoutPage();
}

void InstallmentViewController::layoutPage()
{
    if (!m_scrollView)
        return;
    const int w = width();
    m_scrollView->setGeometry(0, 0, w, qMax(0, height() - m_bottomConstraint));
    const int infoY = kShopInfoHeight + m_infoTopConstraint;
    const int bottomY = infoY + kInfoHeight + kInfoBottomGap;
    m_content->resize(w, bottomY + kBottomViewHeight);
    m_shopInfoView->setGeometry(0, 0, w, kShopInfoHeight);
    const int textLeft = Metrics::margin + kShopImageSide + 10;
    m_shopName->setGeometry(textLeft, Metrics::margin + 3, w - textLeft - Metrics::margin, 24);
    m_shopAccount->setGeometry(textLeft, Metrics::margin + 27, w - textLeft - Metrics::margin, 20);
    m_shopLine->setGeometry(Metrics::margin, kAmountTop, w - Metrics::margin, 1);
    m_moneyTitle->setGeometry(Metrics::margin, kAmountTop + 12, w - 2 * Metrics::margin, 20);
    constexpr int kYuanWidth = 30;
    const int fieldY = kShopInfoHeight - kAmountFieldHeight - 10;
    m_yuan->setGeometry(Metrics::margin, fieldY, kYuanWidth, kAmountFieldHeight);
    m_txtMoney->setGeometry(Metrics::margin + kYuanWidth, fieldY, w - 2 * Metrics::margin - kYuanWidth,
                            kAmountFieldHeight);
    m_info->setGeometry(0, infoY, w, kInfoHeight);
    m_bottomView->setGeometry(0, bottomY, w, kBottomViewHeight);
    m_payment->setGeometry(Metrics::margin, (kBottomViewHeight - Metrics::buttonHeight) / 2, w - 2 * Metrics::margin,
                           Metrics::buttonHeight);
}

QPixmap InstallmentViewController::loadImage()
{
    if (m_loadImage.isNull())
        m_loadImage = ImageExtension::getLoadImageWithRect(QRectF(m_shopImageView->rect()));
    return m_loadImage;
}

// ---- answers

void InstallmentViewController::requestOpiInfo(std::function<void(bool)> then)
{
    auto told = [then = std::move(then)](bool read) {
        if (then)
            then(read);
    };
    JYWNetworkingHelp::opiExecuteUrl(
        this, QStringLiteral("opi/getOpiInfo"), getParams(),
        [this, told](const JYWResponse &response) { told(opiInfoArrived(response)); },
        JYWNetworkingHelp::onFailedRead([told] { told(false); }));
}

void InstallmentViewController::requestMerchantInfo()
{
    QJsonObject params = getParams();
    params.insert(QStringLiteral("code"), m_qrCode);
    JYWNetworkingHelp::opiExecuteUrl(this, QStringLiteral("merchant/getMerchantInfo"), params,
                                     [this](const JYWResponse &response) { merchantInfoArrived(response); });
}

bool InstallmentViewController::opiInfoArrived(const JYWResponse &response)
{
    if (!AnswerCheck::acceptOrShowDes(response))
        return false;
    const QJsonObject opiInfo = response.textDictionary().value(QStringLiteral("opiInfo")).toObject();
    const QJsonValue limit = opiInfo.value(QStringLiteral("useableLimit"));
    // The available amount arrives in yuan. One that cannot be read (or a
    // credit that came without one) leaves nothing to pay against, and
    // says so.
    m_opiInfoMoney = CreditAmounts::availableFromYuan(limit);
    if (!m_opiInfoMoney) {
        m_txtMoney->setPlaceholderText(QString());
        CreditAmounts::sayUnreadable();
        return false;
    }
    m_txtMoney->setPlaceholderText(QStringLiteral("可用金额%1").arg(CreditAmounts::groupedText(m_opiInfoMoney)));
    return true;
}

void InstallmentViewController::merchantInfoArrived(const JYWResponse &response)
{
    if (!AnswerCheck::acceptOrShowDes(response))
        return;
    // The scanned shop, not the signed-in user: the session stays as it is.
    // An answer without one leaves nothing to pay to.
    const std::optional<MerchantModel> shop = MerchantModel::shopOfAnswer(response.textDictionary());
    if (!shop) {
        LoadingOverlay::showError(noShopText());
        return;
    }
    m_merchantModel = shop;
    m_shopName->setText(shop->name);
    m_shopAccount->setText(shop->phone);
    ImageViewExtension::setCircleImageWithUrlString(m_shopImageView, shop->icon, loadImage(), 0, QColor());
}

// ---- the amount

void InstallmentViewController::txt_EditingChanged()
{
    m_payment->setEnabled(!m_txtMoney->text().isEmpty());
}

std::optional<qint64> InstallmentViewController::typedMoney() const
{
    const QString text = m_txtMoney->text();
    if (!ValidationHelp::validateDecimalOrInteger(text))
        return std::nullopt;
    return MoneyHelp::fenFromYuanText(text);
}

void InstallmentViewController::textFieldDidEndEditing()
{
    const QString text = m_txtMoney->text();
    if (text.isEmpty())
        return;
    // An amount the payment would refuse for its size does not stay; a
    // text that is no amount at all counts as nothing, below one yuan. While
    // the credit is not known (its read failed, or it is read again after a
    // lost payment) what was typed stays: nothing can be paid on it until
    // the credit is read, and the customer need not type it again.
    const std::optional<qint64> fen = MoneyHelp::fenFromYuanText(text);
    if (!fen || (m_opiInfoMoney && *fen > *m_opiInfoMoney) || *fen < 100)
        m_txtMoney->clear();
}

bool InstallmentViewController::paymentUnderWay() const
{
    // A sheet of this payment is up, or its request (or the reload after a
    // lost answer) is: a second tap, Space or Return starts nothing.
    return JYWNetworkingHelp::isPending(this) || (m_detailView && m_detailView->isOpen())
        || (m_passwordView && !m_passwordView->isClosed());
}

void InstallmentViewController::btn_PaymentClick()
{
    if (paymentUnderWay())
        return;
    const std::optional<qint64> fen = typedMoney();
    if (!fen) {
        AlertController::knowShowWithTarget(this, QStringLiteral("输入金额有误"));
        return;
    }
    if (!m_opiInfoMoney) {
        // Without a credit (its read failed) there is nothing to check the
        // amount against: said as it is, and read again on a tap.
        AlertController::alertShowWithTarget(this, QString(), noCreditText(), QStringLiteral("取消"), {},
                                             QStringLiteral("重新读取"), [this] { requestOpiInfo(); });
        return;
    }
    if (*fen > *m_opiInfoMoney) {
        AlertController::knowShowWithTarget(this, QStringLiteral("借款金额不可超出当前可用金额"));
        return;
    }
    if (*fen < 100) {
        AlertController::knowShowWithTarget(this, QStringLiteral("借款金额最少为1元"));
        return;
    }
    // Without the scanned shop's record the payment would go to no one (or
    // to the signed-in user's own id).
    if (!m_merchantModel) {
        AlertController::knowShowWithTarget(this, noShopText());
        return;
    }
    endEditing();
    auto *sheet = new InstallmentDetailView;
    m_detailView = sheet;
    sheet->setDelegate(this);
    sheet->setPayingMoney(*fen);
    sheet->showSheet();
}

// ---- the plan sheet

void InstallmentViewController::InstallmentDetailDidConfirmButton(InstallmentDetailView *sheet,
                                                                  const InstallmentModel &selectedInstallmentdModel,
                                                                  std::optional<qint64> installmentMoney)
{
    // Only the plan sheet that is up asks for the password, once.
    if (!sheet || sheet != m_detailView || !sheet->isOpen() || (m_passwordView && !m_passwordView->isClosed()))
        return;
    removeKeyboardObservers();
    m_installmentModel = selectedInstallmentdModel;
    m_installmentMoney = installmentMoney;
    if (sheet)
        sheet->hideSheet();
    auto *passwordSheet = new HZNPasswordInputView;
    m_passwordView = passwordSheet;
    passwordSheet->setDelegate(this);
    passwordSheet->passwordShow();
}

void InstallmentViewController::InstallmentDetailDidCancelButton(InstallmentDetailView *sheet)
{
    Q_UNUSED(sheet)
    addKeyboardObservers();
    m_txtMoney->setFocus();
}

// ---- the password sheet

void InstallmentViewController::HZNPasswordInputHide(HZNPasswordInputView *sheet)
{
    Q_UNUSED(sheet)
    addKeyboardObservers();
    m_txtMoney->setFocus();
}

void InstallmentViewController::HZNPasswordInputDidConfirmButton(HZNPasswordInputView *sheet, const QString &password)
{
    // One password sheet pays once: a second "done" of the same sheet (or
    // of one that is no longer this payment's) sends nothing.
    if (!sheet || sheet != m_passwordView)
        return;
    m_passwordView = nullptr;
    removeKeyboardObservers();
    applyInstallment(password);
}

void InstallmentViewController::applyInstallment(const QString &password)
{
    const std::optional<qint64> fen = typedMoney();
    if (!fen || !m_installmentModel || !m_merchantModel || JYWNetworkingHelp::isPending(this))
        return;
    QJsonObject params = getParams();
    params.insert(QStringLiteral("installmentId"), m_installmentModel->id);
    params.insert(QStringLiteral("money"), *fen);
    params.insert(QStringLiteral("payword"), password);
    // The shop is paid, not the signed-in user.
    params.insert(QStringLiteral("merchantId"), m_merchantModel->id);
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Instalment, this, QStringLiteral("opi/applyInstallment"), params,
        [this](const JYWResponse &response) {
            // A refused payment whose status still reaches here has had its
            // alert already; only an answer without "des" paid.
            if (!AnswerCheck::acceptQuietly(response))
                return;
            // Paid: the amount is done with, and the pad goes with it.
            endEditing();
            CommonHelp::pushRegistered(this, CommonHelp::kClassNames, CreditScreens::kInstallmentPaymentSuccessViewController);
        },
        [this](const JYWResponse &response) { paymentFailed(response); },
        // The notice names the credit read again: the field that shows it
        // lies under the amount still typed.
        [this](const auto &done) {
            reloadAfterLostAnswer([this, done](bool read) {
                if (read && m_opiInfoMoney)
                    done(JYWNetworkingHelp::ReadAgainResult(MoneyPaths::yuanFigure(u"可用额度", *m_opiInfoMoney)));
                else
                    done(false);
            });
        });
}

void InstallmentViewController::reloadAfterLostAnswer(const std::function<void(bool)> &done)
{
    // The shop may have been paid: nothing is claimed (the lasting notice is
    // up). The amount stays as typed, and the credit left is asked again
    // under the blocking overlay: until it is read no payment can be made
    // against the credit from before.
    m_opiInfoMoney.reset();
    m_txtMoney->setPlaceholderText(QString());
    requestOpiInfo(done);
}

void InstallmentViewController::paymentFailed(const JYWResponse &response)
{
    // Only an answer in the server's words gets the alert (a refusal, or a
    // status that passes on, which the success block leaves to it); a
    // failure of the network has had its text, and a lost answer (an error
    // page with words too) its lasting notice and reload: words beside that
    // notice would say the payment was refused when it may have been made.
    const JYWNetworkingHelp::Failure failure = JYWNetworkingHelp::failureOf(response);
    if (failure != JYWNetworkingHelp::Failure::Refused && failure != JYWNetworkingHelp::Failure::ReadBySuccess)
        return;
    const QString refusal = AnswerCheck::refusalText(response);
    if (refusal.isEmpty())
        return;
    AlertController::alertShowWithTarget(
        this, QString(), refusal, QStringLiteral("确定"), [this] { m_txtMoney->setFocus(); },
        QStringLiteral("重置密码"),
        [this] { SecurityScreens::checkPaywordAndOpen(this, SecurityScreens::CashPasswordCaller::Instalment); });
}

// ---- the keyboard

void InstallmentViewController::addKeyboardObservers()
{
    if (m_willShow)
        return;
    InputManager *input = InputManager::instance();
    m_willShow = connect(input, &InputManager::keyboardWillShow, this, &InstallmentViewController::keyboardWillShow);
    m_willHide = connect(input, &InputManager::keyboardWillHide, this,
                         [this](const QRect &, double duration) { keyboardWillHide(duration); });
}

void InstallmentViewController::removeKeyboardObservers()
{
    disconnect(m_willShow);
    disconnect(m_willHide);
    m_willShow = {};
    m_willHide = {};
}

void InstallmentViewController::keyboardWillShow(const QRect &endFrame, double duration)
{
    const int k = endFrame.height();
    animateConstraints(k, infoTop(Window::phoneSize().height(), k, true), duration);
}

void InstallmentViewController::keyboardWillHide(double duration)
{
    animateConstraints(0, infoTop(Window::phoneSize().height(), 0, false), duration);
}

void InstallmentViewController::animateConstraints(int bottom, int infoTopValue, double duration)
{
    if (m_keyboardMotion)
        m_keyboardMotion->stop();
    const bool up = bottom > 0;
    auto settle = [this, up] {
        if (!m_scrollView)
            return;
        // Up: the page scrolls to its end, so the button rides on the pad.
        m_scrollView->setVerticalScrollBarPolicy(up ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        if (up)
            m_scrollView->verticalScrollBar()->setValue(m_scrollView->verticalScrollBar()->maximum());
    };
    const int fromBottom = m_bottomConstraint;
    const int fromInfo = m_infoTopConstraint;
    const int ms = qRound(duration * 1000);
    if (ms <= 0) {
        m_bottomConstraint = bottom;
        m_infoTopConstraint = infoTopValue;
        layoutPage();
        settle();
        return;
    }
    auto *motion = new QVariantAnimation(this);
    motion->setDuration(ms);
    motion->setStartValue(0.0);
    motion->setEndValue(1.0);
    connect(motion, &QVariantAnimation::valueChanged, this,
            [this, fromBottom, fromInfo, bottom, infoTopValue](const QVariant &value) {
                const double t = value.toDouble();
                m_bottomConstraint = fromBottom + qRound((bottom - fromBottom) * t);
                m_infoTopConstraint = fromInfo + qRound((infoTopValue - fromInfo) * t);
                layoutPage();
            });
    connect(motion, &QVariantAnimation::finished, this, [this, bottom, infoTopValue, settle] {
        m_bottomConstraint = bottom;
        m_infoTopConstraint = infoTopValue;
        layoutPage();
        settle();
    });
    m_keyboardMotion = motion;
    motion->start(QAbstractAnimation::DeleteWhenStopped);
}
