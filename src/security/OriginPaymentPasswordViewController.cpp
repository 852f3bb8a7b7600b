/*
 * Asks for the current cash password before it may be reset. The table has no rows; its one header
 * carries an info line and a strip of password boxes over a drawn background. A complete entry
 * posts account/verifyPayword. A clean reply pushes the set-password screen with the old password.
 * A refusal is shown in an alert; once acknowledged, the boxes clear, entry reopens and
 * account/checkPayword decides whether the error page should replace further tries. eventFilter
 * keeps the picture and boxes sized to the strip and redraws the picture at each new size.
 */
#include "security/OriginPaymentPasswordViewController.h"

#include "app/CommonHelp.h"
#include "controls/SixBoxPasswordView.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JsonValueHelp.h"
#include "net/ParamsExtension.h"
#include "net/ResponseStatus.h"
#include "net/UserDataHelp.h"
#include "net/UserInfoModel.h"
#include "security/CashPasswordEntry.h"
#include "security/PaymentErrorViewController.h"
#include "security/SecurityScreens.h"
#include "security/SetPaymentPasswordViewController.h"
#include "ui/AlertController.h"
#include "ui/AnswerCheck.h"
#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "ui/TableView.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kMargin = 15;
constexpr int kStripHeight = 50;
constexpr int kHeaderHeight = 140;

// The strip's background: a white bar with a thin frame and the five lines
// that the one-point gaps between the boxes let through. The highlighted
// picture frames it in the app's orange.
QPixmap stripPicture(const QSize &size, bool highlighted)
{
    // Drawn at twice the pixel count with a matching device pixel ratio, so the picture keeps its
    // logical size while holding detail for screens up to that ratio.
    const qreal ratio = 2;
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    // A strip not yet laid out has no size: a transparent picture is returned without painting.
    if (size.isEmpty())
        return picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor line = ColorHelp::getColor(highlighted ? Palette::orange : Palette::border);
    painter.setPen(QPen(line, 1));
    painter.setBrush(Palette::color(Palette::white));
    // The half-point inset keeps the one-point pen wholly inside the picture.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 3, 3);
    // Box width is the width less the one-point gaps, shared among the boxes. With six boxes and a
    // width of 305, c = (305 − 5) / 6 = 50. Each line then sits at 51·i − 0.5: 50.5, 101.5, and so
    // on.
    const qreal c = (size.width() - (SixBoxPasswordView::kLength - 1)) / qreal(SixBoxPasswordView::kLength);
    for (int i = 1; i < SixBoxPasswordView::kLength; ++i) {
        const qreal x = (c + 1) * i - 0.5;
        painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    }
    return picture;
}
} // namespace

OriginPaymentPasswordViewController::OriginPaymentPasswordViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
}

void OriginPaymentPasswordViewController::viewDidLoad()
{
    setTitle(QStringLiteral("重置现金密码"));

    m_headerView = new QWidget;
    m_headerView->setObjectName(QStringLiteral("headerView"));
    FormBuilder::keep(m_headerView);
    // The table clears its headers' own fill; this one keeps its colour
    // through a style rule.
    m_headerView->setAttribute(Qt::WA_StyledBackground);
    m_headerView->setStyleSheet(
        QStringLiteral("#headerView { background: %1; }").arg(Palette::color(Palette::background).name()));
    auto *layout = new QVBoxLayout(m_headerView);
    layout->setContentsMargins(kMargin, 25, kMargin, 25);
    layout->setSpacing(15);

    const UserInfoModel user = UserInfoModel::userInfoWithDictionary(UserDataHelp::getMerchantInfo());
    m_lblInfo = new QLabel(QStringLiteral("您正在为%1账号修改现金密码").arg(user.showPhone()), m_headerView);
    m_lblInfo->setObjectName(QStringLiteral("lbl_info"));
    m_lblInfo->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_lblInfo, Palette::orange, Metrics::bodyFontSize);
    layout->addWidget(m_lblInfo);

    m_strip = new QWidget(m_headerView);
    m_strip->setFixedHeight(kStripHeight);
    m_passwordViewImage = new QLabel(m_strip);
    m_passwordViewImage->setObjectName(QStringLiteral("passwordViewImage"));
    m_passwordView = new SixBoxPasswordView(m_strip);
    // Transparent boxes let the strip picture behind them show; only the entered marks are drawn
    // in dark text.
    m_passwordView->setBoxColors(Qt::transparent, Palette::color(Palette::textDark));
    // The strip's width comes from the layout, so its resizes are watched here to size the picture
    // and the boxes.
    m_strip->installEventFilter(this);
    layout->addWidget(m_strip);
    layout->addStretch();

    connect(m_passwordView, &SixBoxPasswordView::entryBegan, this,
            [this] { showStripImage(QStringLiteral("paymentPasswordHighlitedbg")); });
    connect(m_passwordView, &SixBoxPasswordView::entryEnded, this,
            [this] { showStripImage(QStringLiteral("paymentPasswordbg")); });
    // A full entry goes straight to the server check.
    connect(m_passwordView, &SixBoxPasswordView::completed, this, &OriginPaymentPasswordViewController::verifyPayword);
    // Dragging the table closes the entry pad.
    connect(tableView(), &TableView::willBeginDragging, this, &OriginPaymentPasswordViewController::hidePad);

    // The header widget already exists here, so a header request made while the table sets up
    // receives it rather than null.
    BaseTableViewController::viewDidLoad();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Palette::color(Palette::white));
    setPalette(palette);
    tableView()->setBackgroundColor(Palette::color(Palette::white));

    // Draws the normal picture at whatever size the strip has now. eventFilter redraws it once the
    // layout sizes the strip.
    showStripImage(QStringLiteral("paymentPasswordbg"));
    // Entry opens at once, without waiting for a tap.
    tap();
}

bool OriginPaymentPasswordViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The picture and the boxes cover the whole strip, whatever its width.
    if (watched == m_strip && event->type() == QEvent::Resize) {
        const QRect frame(QPoint(0, 0), m_strip->size());
        m_passwordViewImage->setGeometry(frame);
        m_passwordView->setGeometry(frame);
        // Redrawn with the last name chosen, so a highlighted strip stays highlighted through a
        // resize.
        showStripImage(m_imageName);
    }
    return BaseTableViewController::eventFilter(watched, event);
}

void OriginPaymentPasswordViewController::showStripImage(const QString &name)
{
    // The name is stored even before the label exists, so a later resize redraw uses it.
    m_imageName = name;
    if (!m_passwordViewImage)
        return;
    // Only the highlighted name changes the picture; any other name draws the normal frame.
    m_passwordViewImage->setPixmap(
        stripPicture(m_strip->size(), name == QLatin1String("paymentPasswordHighlitedbg")));
}

void OriginPaymentPasswordViewController::tap()
{
    if (m_passwordView)
        m_passwordView->tap();
}

void OriginPaymentPasswordViewController::hidePad()
{
    if (m_passwordView)
        m_passwordView->endEntry();
}

int OriginPaymentPasswordViewController::numberOfRowsInSection(int)
{
    // All content lives in the header, whose height is fixed at kHeaderHeight.
    return 0;
}

QWidget *OriginPaymentPasswordViewController::viewForHeaderInSection(int)
{
    return m_headerView;
}

double OriginPaymentPasswordViewController::heightForHeaderInSection(int)
{
    return kHeaderHeight;
}

void OriginPaymentPasswordViewController::verifyPayword(const QString &payword)
{
    // A second completion while a request is pending is dropped rather than sent twice.
    if (JYWNetworkingHelp::isPending(this))
        return; // the last tap's request is still under way
    QJsonObject params = getParams();
    params.insert(QStringLiteral("payword"), payword);
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("account/verifyPayword"), params,
        [this, payword](const JYWResponse &response) {
            // A rejected password (a reply with a text, whatever its status)
            // was handled by the failure block: only a clean reply goes on.
            if (!AnswerCheck::acceptQuietly(response))
                return;
            // The entered password travels to the next screen as the old one, so the replacement
            // can be set against it.
            CommonHelp::pushRegistered<SetPaymentPasswordViewController>(
                this, SecurityScreens::kInstallmentStoryboard, SecurityScreens::kSetPaymengtPasswordVC,
                [payword](SetPaymentPasswordViewController *next) { next->setOldPayword(payword); });
        },
        [this](const JYWResponse &response) { rejected(response); });
}

void OriginPaymentPasswordViewController::rejected(const JYWResponse &response)
{
    // A reply that asks for a new sign-in prompts for that and skips the alert and the retry.
    if (AnswerCheck::cashPasswordAnswer(response) == AnswerCheck::CashPasswordAnswer::SignInAgain) {
        AnswerCheck::askToSignInAgain(this, AnswerCheck::refusalText(response));
        return;
    }
    // Only once the alert is acknowledged are the boxes cleared, entry reopened and the server
    // asked whether the password may still change.
    AlertController::alertShowWithTarget(this, QString(), AnswerCheck::refusalText(response), QStringLiteral("我知道了"),
                                         [this] {
                                             m_passwordView->reset();
                                             tap();
                                             checkEditable();
                                         });
}

void OriginPaymentPasswordViewController::checkEditable()
{
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("account/checkPayword"), getParams(), [this](const JYWResponse &response) {
            // A not-changeable status is checked before the general acceptance test, so its text
            // reaches the error page instead of a generic message.
            if (const QString des = AnswerCheck::desOfStatus(response, ResponseStatus::cashPasswordNotChangeable);
                !des.isEmpty()) {
                openErrorPage(des);
                return;
            }
            if (!AnswerCheck::acceptOrAskToSignIn(this, response))
                return;
            const QJsonObject answer = response.textDictionary();
            const std::optional<bool> editable = JsonValueHelp::flagValue(answer.value(QLatin1String("editable")));
            if (!editable) {
                // No flag: the answer could not be read, and says nothing
                // about whether the password may change.
                LoadingOverlay::showError(JYWNetworkingHelp::serverErrorText());
                return;
            }
            // Still editable: the cleared boxes stay open for another try.
            if (*editable)
                return;
            // Not editable: the error page shows the server's own reason.
            openErrorPage(JsonValueHelp::textValue(answer.value(QLatin1String("errorDes"))));
        });
}

void OriginPaymentPasswordViewController::openErrorPage(const QString &errorDes)
{
    // Without a navigation stack there is nowhere to push the error page, so nothing happens.
    if (!navigationController())
        return;
    // The pad is closed first, so it does not stay up over the error page.
    hidePad();
    CommonHelp::pushRegistered<PaymentErrorViewController>(this, SecurityScreens::kInstallmentStoryboard,
                                                           SecurityScreens::kPaymentErrorVC,
                                                           [errorDes](PaymentErrorViewController *error) {
                                                               error->setErrorDes(errorDes);
                                                               // Marks the error page as reached through this
                                                               // screen's limit on changing the password.
                                                               error->setOriginPaymentPasswordErrorLimit(true);
                                                           });
}
