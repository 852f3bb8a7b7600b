/*
 * Builds the contact screen as a two-section table: section 0 lists the customer-service channels
 * read from the server, section 1 holds the feedback text with a photo strip, the contact field
 * and the submit button. Every row widget is made once in the constructor and handed out by the
 * table callbacks; m_channelsFailed switches section 0 between the four channel rows and a single
 * failed view whose retry calls setupData again. Chosen photos live as buttons in m_photoArray,
 * laid out by setImageViewFrame after each add or remove, and their stored images are sent as
 * base64 on submit. The telephone row dials only a number that telephoneUrl accepts, and copies it
 * when the system cannot call.
 */
#include "merchant/settings/ContactUsViewController.h"

#include "app/CommonHelp.h"
#include "controls/NoInfoView.h"
#include "controls/PhotoViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JsonValueHelp.h"
#include "net/ParamsExtension.h"
#include "platform/SystemSettings.h"
#include "ui/AlertController.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseDarkLabel.h"
#include "ui/BaseLabel.h"
#include "ui/BaseTextField.h"
#include "ui/CellLabel.h"
#include "ui/ColorHelp.h"
#include "ui/Decorations.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/ImageExtension.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "ui/TextViewPlaceHolder.h"
#include "ui/ViewExtension.h"
#include "util/ValidationHelp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kMargin = 15;
constexpr int kPhotoGap = 10;
constexpr int kChannelRowHeight = 44;
constexpr int kAdviceTextHeight = 100;
// Matches the advice layout below: top margin 5, the 100 px text box, spacing 5, the 60 px photo
// strip and bottom margin 10, so 180 px.
constexpr int kAdviceRowHeight = 5 + kAdviceTextHeight + 5 + ContactUsViewController::kPhotoStripHeight + 10;
constexpr int kContactRowHeight = 50;
constexpr int kSubmitRowHeight = 90;
constexpr int kSectionGap = 10;

// Rows paint their own white: they live across table reloads.
QWidget *whiteRow(QWidget *row)
{
    ViewExtension::fillBackground(row, Palette::color(Palette::white));
    return row;
}

// A white row: the channel's name on the left and its value on the right.
QWidget *channelRow(const QString &title, QLabel *value)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(kMargin, 0, kMargin, 0);
    // Named channels put the title on the left and push the value to the right edge with the
    // stretch.
    if (title.isEmpty()) {
        // A note without a name (the working hours) reads from the left.
        layout->addWidget(value);
        layout->addStretch();
    } else {
        layout->addWidget(new CellLabel(title, row));
        layout->addStretch();
        layout->addWidget(value);
    }
    return FormBuilder::keep(whiteRow(row));
}
} // namespace

ContactUsViewController::ContactUsViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("ContactUsViewController"));
    // Plain text keeps markup in the server's answer from being rendered as rich text.
    auto makeLabel = [this](const char *name) {
        auto *label = new BaseLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        return label;
    };
    m_lblWeChatID = makeLabel("lbl_WeChatID");
    m_lblQQ = makeLabel("lbl_QQ");
    m_lblTelphone = makeLabel("lbl_Telphone");
    m_lblWortTime = makeLabel("lbl_WortTime");
    m_channelRows[0] = channelRow(QStringLiteral("微信客服"), m_lblWeChatID);
    m_channelRows[1] = channelRow(QStringLiteral("QQ客服"), m_lblQQ);
    m_channelRows[2] = channelRow(QStringLiteral("客服电话"), m_lblTelphone);
    // The empty title selects the left-aligned layout for the working-hours note.
    m_channelRows[3] = channelRow(QString(), m_lblWortTime);

    m_adviceRow = FormBuilder::keep(whiteRow(new QWidget));
    m_adviceRow->setObjectName(QStringLiteral("adviceRow"));
    auto *adviceLayout = new QVBoxLayout(m_adviceRow);
    adviceLayout->setContentsMargins(0, 5, 0, 10);
    adviceLayout->setSpacing(5);
    m_txtAdvice = new QPlainTextEdit(m_adviceRow);
    m_txtAdvice->setObjectName(QStringLiteral("txt_Advice"));
    m_txtAdvice->setFrameShape(QFrame::NoFrame);
    m_txtAdvice->setFixedHeight(kAdviceTextHeight);
    auto *textBox = new QHBoxLayout;
    // Insets of 10 px leave the text box 5 px wider on each side than the 15 px margin of the
    // other rows.
    textBox->setContentsMargins(kMargin - 5, 0, kMargin - 5, 0);
    textBox->addWidget(m_txtAdvice);
    adviceLayout->addLayout(textBox);
    m_photoView = new QScrollArea(m_adviceRow);
    m_photoView->setObjectName(QStringLiteral("photoView"));
    m_photoView->setFrameShape(QFrame::NoFrame);
    m_photoView->setFixedHeight(kPhotoStripHeight);
    m_photoView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_photoView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not resizable, so the content keeps the width setImageViewFrame gives it instead of being
    // stretched to the viewport.
    m_photoView->setWidgetResizable(false);
    // The scroll area, its viewport and its content are each filled white so none shows another
    // background through the strip.
    whiteRow(m_photoView);
    whiteRow(m_photoView->viewport());
    m_photoContent = whiteRow(new QWidget);
    m_photoContent->setObjectName(QStringLiteral("photoContent"));
    m_photoView->setWidget(m_photoContent);
    adviceLayout->addWidget(m_photoView);

    m_txtContact = FormBuilder::field(QStringLiteral("txt_Contact"), QStringLiteral("手机号/QQ/邮箱"));
    m_contactRow = whiteRow(FormBuilder::row(QStringLiteral("联系方式"), m_txtContact));
    m_btnSubmit = FormBuilder::submitButton(QStringLiteral("btn_Submit"), QStringLiteral("提交"));
    m_submitRow = FormBuilder::buttonRow(kSubmitRowHeight, {m_btnSubmit});
    // All rows belong to the controller so they outlive any table reload.
    for (QWidget *row : {m_channelRows[0], m_channelRows[1], m_channelRows[2], m_channelRows[3], m_adviceRow,
                         m_contactRow, m_submitRow})
        row->setParent(this);
}

void ContactUsViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("联系我们"));
    setupClear();
    setupUI();
    setupData();
    // Order matters: labels and the phone are emptied before the request can fill them, and the
    // add tile exists before setImageViewFrame places it.
    setupEvent();
}

void ContactUsViewController::setupClear()
{
    // The casts give the initializer list one element type.
    for (QLabel *label : {static_cast<QLabel *>(m_lblWeChatID), static_cast<QLabel *>(m_lblQQ),
                          static_cast<QLabel *>(m_lblTelphone), static_cast<QLabel *>(m_lblWortTime)})
        label->clear();
    // With m_phone empty, dialableNumber is empty and the telephone row does nothing until an
    // answer arrives.
    m_phone.clear();
}

void ContactUsViewController::setupUI()
{
    m_btnSubmit->setButtonOrangeStyle();
    FontHelp::applyTextStyle(m_lblTelphone, Palette::orange, Metrics::bodyFontSize);
    FontHelp::applyTextStyle(m_lblWortTime, Palette::textLight, Metrics::smallFontSize);
    QFont adviceFont = m_txtAdvice->font();
    adviceFont.setPixelSize(Metrics::bodyFontSize);
    m_txtAdvice->setFont(adviceFont);
    TextViewPlaceHolder::addPlaceHolder(m_txtAdvice, QStringLiteral("您的宝贵意见是我们前进的动力！"));
    btn_AddPhoto();
    // With no photos yet, the add tile sits at x = 15 and the content is 85 px wide.
    setImageViewFrame();
}

void ContactUsViewController::setupData()
{
    // The token travels in the query because the server reads it there; the
    // request layer never logs an address, so it stays out of any log.
    JYWNetworkingHelp::getExecuteUrl(
        this, QStringLiteral("cs"), getParams(),
        [this](const JYWResponse &response) { channelsArrived(response); },
        JYWNetworkingHelp::onFailedRead([this] { channelsFailed(); }));
}

NoInfoView *ContactUsViewController::failedView() const
{
    return m_failedView;
}

void ContactUsViewController::channelsFailed()
{
    // Channels that never came are no blank rows: the failed state stands
    // in their place until they are read; the feedback form below stays.
    if (!m_failedView) {
        // The failed view is made once; its retry repeats the same request, and it stays hidden
        // until the table shows it as the only row of section 0.
        m_failedView = NoInfoView::failedView([this] { setupData(); }, this);
        FormBuilder::keep(m_failedView);
        m_failedView->hide();
    }
    m_channelsFailed = true;
    // Reloading swaps section 0 to one row holding the failed view.
    reloadData();
}

void ContactUsViewController::channelsArrived(const JYWResponse &response)
{
    if (!AnswerCheck::acceptQuietly(response))
        return channelsFailed();
    const QJsonObject answer = response.textDictionary();
    // A channel that cannot be read is no blank or made-up number to call.
    for (const char *key : {"weixin", "qq", "phone", "work"}) {
        if (!JsonValueHelp::isReadableText(answer.value(QLatin1String(key))))
            return channelsFailed();
    }
    // A successful retry clears the flag so the channel rows come back.
    m_channelsFailed = false;
    auto text = [&answer](const char *key) {
        const QJsonValue value = answer.value(QLatin1String(key));
        // A number sent as JSON (4001234567) is printed as digits, since toString would give an
        // empty text for a double.
        return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
    };
    m_lblWeChatID->setText(QStringLiteral("微信号：%1").arg(text("weixin")));
    m_lblQQ->setText(text("qq"));
    // The raw value is kept for dialling; the label shows the same text.
    m_phone = text("phone");
    m_lblTelphone->setText(m_phone);
    m_lblWortTime->setText(QStringLiteral("客服工作时间：%1").arg(text("work")));
    reloadData();
}

void ContactUsViewController::setupEvent()
{
    FormBuilder::capField(m_txtContact, kContactCap);
    // The button wants the contact and the advice; either may be filled last,
    // so the advice box (a text box) re-checks it too.
    const auto recheck = FormBuilder::requireFields(m_btnSubmit, {m_txtContact},
                                                    [this] { return !m_txtAdvice->toPlainText().isEmpty(); });
    connect(m_txtAdvice, &QPlainTextEdit::textChanged, this, [this, recheck] {
        // The hint also goes when text arrives without typing (a paste, a restore).
        if (QLabel *hint = TextViewPlaceHolder::placeHolderTextView(m_txtAdvice))
            hint->setVisible(m_txtAdvice->toPlainText().isEmpty() && !m_txtAdvice->hasFocus());
        recheck();
    });
    connect(m_txtContact, &QLineEdit::returnPressed, this, [this] {
        // Return submits only when the button is enabled, so it cannot skip the required fields.
        if (m_btnSubmit->isEnabled())
            btn_SubmitClick();
    });
    connect(m_btnSubmit, &QAbstractButton::clicked, this, &ContactUsViewController::btn_SubmitClick);
}

int ContactUsViewController::numberOfRowsInSection(int section)
{
    if (section == 0)
        return m_channelsFailed ? 1 : kChannelRows;
    return 3;
}

QWidget *ContactUsViewController::cellForRowAtIndexPath(int section, int row)
{
    if (section == 0 && m_channelsFailed)
        return m_failedView;
    if (section == 0)
        return m_channelRows[qBound(0, row, kChannelRows - 1)];
    switch (row) {
    case 0:
        return m_adviceRow;
    case 1:
        return m_contactRow;
    // Row 2 and any higher index give the submit row.
    default:
        return m_submitRow;
    }
}

int ContactUsViewController::heightForRowAtIndexPath(int section, int row)
{
    if (section == 0)
        return m_channelsFailed ? kChannelRows * kChannelRowHeight : kChannelRowHeight;
    switch (row) {
    case 0:
        return kAdviceRowHeight;
    case 1:
        return kContactRowHeight;
    default:
        return kSubmitRowHeight;
    }
}

QWidget *ContactUsViewController::adviceView()
{
    if (m_adviceView)
        return m_adviceView;
    // Built once; later calls return the same header while it exists.
    auto *header = FormBuilder::keep(new QWidget(this));
    header->setObjectName(QStringLiteral("adviceView"));
    header->hide();
    auto *label = new BaseDarkLabel(QStringLiteral("意见反馈"), header);
    label->adjustSize();
    // The label is centred vertically in the header, whose height is the same adviceContentH that
    // heightForHeaderInSection reports.
    label->move(kMargin, int((adviceContentH() - label->height()) / 2));
    m_adviceView = header;
    return header;
}

QWidget *ContactUsViewController::viewForHeaderInSection(int section)
{
    return section == 1 ? adviceView() : nullptr;
}

double ContactUsViewController::heightForHeaderInSection(int section)
{
    // Section 0 only gets a 10 px gap above it.
    return section == 1 ? adviceContentH() : kSectionGap;
}

void ContactUsViewController::didSelectRowAtIndexPath(int section, int row)
{
    // Only the telephone row reacts, and only while real channels are shown.
    if (section == 0 && row == kTelephoneRow && !m_channelsFailed)
        callTelephone();
}

QString ContactUsViewController::dialableNumber() const
{
    // Trimmed before the check: " 400-123 4567 " gives "400-123 4567"; a text telephoneUrl refuses
    // gives an empty string.
    const QString number = m_phone.trimmed();
    return telephoneUrl(number).isEmpty() ? QString() : number;
}

QUrl ContactUsViewController::telephoneUrl(const QString &number)
{
    // Digits, "+", "-" and spaces only, with at least one digit: "400-123 4567" passes, while "",
    // "---" and "abc" fail.
    static const QRegularExpression dialable(QStringLiteral("^[0-9+\\- ]*[0-9][0-9+\\- ]*$"));
    if (!dialable.match(number).hasMatch())
        return {};
    QString digits = number;
    // Spaces are dropped from the address: "400-123 4567" becomes tel:400-1234567.
    digits.remove(QLatin1Char(' '));
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(digits);
    return url;
}

void ContactUsViewController::callTelephone()
{
    // Only a known number of plain dialling characters is ever dialled.
    const QString number = dialableNumber();
    const QUrl url = telephoneUrl(number);
    // An empty or refused number leaves the tap without any effect.
    if (url.isEmpty())
        return;
    SystemSettings *system = SystemSettings::instance();
    // Both the check and the open must succeed; otherwise the fallback below runs.
    if (system->canOpenURL(url) && system->openURL(url))
        return;
    // A desktop without a telephone: the merchant gets the number to dial
    // elsewhere instead of a tap that seems to do nothing.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(number);
    AlertController::knowShowWithTarget(this, QStringLiteral("本机无法拨打电话，客服电话 %1 已复制，请用手机拨打").arg(number));
}

QPushButton *ContactUsViewController::btn_AddPhoto()
{
    if (m_addPhoto)
        return m_addPhoto;
    // The tile is 60 x 60 at x = 15 with a 30 x 30 icon.
    const int h = kPhotoStripHeight;
    auto *button = new QPushButton(m_photoContent);
    button->setObjectName(QStringLiteral("btn_AddPhoto"));
    button->setFlat(true);
    button->setIcon(ImageExtension::imageNamed(QStringLiteral("add_pic48")));
    button->setIconSize(QSize(h / 2, h / 2));
    button->setGeometry(kMargin, 0, h, h);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    // The dashed outline is inset 1 px, a 58 x 58 rectangle inside the tile.
    Decorations::getLineDashPatterBounds(QRectF(1, 1, h - 2, h - 2))->setParent(button);
    connect(button, &QPushButton::clicked, this, &ContactUsViewController::btn_AddPhotoClick);
    m_addPhoto = button;
    return button;
}

void ContactUsViewController::btn_AddPhotoClick()
{
    // At five photos the picker is not offered at all.
    if (m_photoArray.size() >= kMaxPhotos) {
        LoadingOverlay::showInfo(QStringLiteral("最多只能选择5张照片！"));
        return;
    }
    // A sheet closes for good once an action is chosen, so each tap gets a new one.
    PhotoViewController::photoAlertControllerShowTargetController(this, this)->present(this);
}

void ContactUsViewController::imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController *picker,
                                                                                const PickedMediaInfo &info)
{
    // A null image is ignored, but the picker is dismissed either way.
    const QImage image =
        ImageExtension::imageWithImagePickerController(info.sourceType, info.originalImage, info.editedImage);
    if (!image.isNull())
        setButtonImage(image);
    if (picker)
        picker->dismissViewController(true);
}

void ContactUsViewController::setButtonImage(const QImage &image)
{
    // The strip holds five at most, however the picker was reached.
    if (m_photoArray.size() >= kMaxPhotos)
        return;
    const int h = kPhotoStripHeight;
    auto *photo = new QPushButton(m_photoContent);
    photo->setObjectName(QStringLiteral("photo"));
    photo->setFlat(true);
    photo->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    // The icon is scaled to fit 120 x 120 keeping its aspect and drawn at 60 x 60; the full image
    // is kept in the "photo" property for submit.
    photo->setIcon(QPixmap::fromImage(image.scaled(h * 2, h * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    photo->setIconSize(QSize(h, h));
    photo->setProperty("photo", image);
    // Tapping a photo asks before removing it.
    connect(photo, &QPushButton::clicked, this, [this, photo] { btn_RemoveClick(photo); });
    photo->show();
    m_photoArray.append(photo);
    setImageViewFrame();
}

void ContactUsViewController::btn_RemoveClick(QPushButton *photo)
{
    // The confirmation runs later; the QPointer turns null if the button is gone by then, and the
    // callback then does nothing.
    const QPointer<QPushButton> target(photo);
    AlertController::deleteShowWithTarget(this, [this, target] {
        if (!target)
            return;
        // Removed from the list before deletion so the array never holds a dangling pointer, then
        // the strip is laid out again.
        m_photoArray.removeAll(target.data());
        delete target.data();
        setImageViewFrame();
    });
}

void ContactUsViewController::setImageViewFrame()
{
    const int h = kPhotoStripHeight;
    const int n = int(m_photoArray.size());
    for (int i = 0; i < n; ++i)
        m_photoArray.at(i)->setGeometry(kMargin + i * (h + kPhotoGap), 0, h, h);
    int contentWidth = kMargin + (h + kPhotoGap) * kMaxPhotos;
    if (n < kMaxPhotos) {
        btn_AddPhoto()->setGeometry(kMargin + n * (h + kPhotoGap), 0, h, h);
        btn_AddPhoto()->show();
        btn_AddPhoto()->raise();
        // With two photos the add tile sits at x = 155 and the content is 15 + 70 x 3 = 225 px
        // wide; with five it stays at 15 + 70 x 5 = 365 px.
        contentWidth = kMargin + (h + kPhotoGap) * (n + 1);
    } else {
        // The fifth photo takes the add tile's place.
        btn_AddPhoto()->hide();
    }
    m_photoContent->resize(contentWidth, h);
}

void ContactUsViewController::btn_SubmitClick()
{
    // Editing ends before the fields are read.
    endEditing();
    const QString contact = m_txtContact->text();
    // A contact that fails validateASCII stops the submit with an error and sends nothing.
    if (!ValidationHelp::validateASCII(contact)) {
        LoadingOverlay::showError(QStringLiteral("联系方式格式不正确！"));
        return;
    }
    QJsonArray images;
    // Photos are encoded in the order chosen, each from its stored full image.
    for (const QPushButton *photo : std::as_const(m_photoArray))
        images.append(ImageExtension::getBase64(photo->property("photo").value<QImage>()));
    // The common parameters are extended with the advice text, the image array and the contact.
    QJsonObject params = getParams();
    params.insert(QStringLiteral("info"), m_txtAdvice->toPlainText());
    params.insert(QStringLiteral("image"), images);
    params.insert(QStringLiteral("contact"), contact);
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("suggest/putForward"), params, [this](const JYWResponse &response) {
            // Everything typed and chosen stays when the server refuses it.
            if (!AnswerCheck::acceptOrShowDes(response))
                return;
            // Only after the server accepts is the thank-you alert shown; its confirm leaves the
            // screen.
            AlertController::alertShowWithTarget(this, QStringLiteral("提示"),
                                                 QStringLiteral("反馈已成功提交，感谢您对澄禾的支持！"),
                                                 QStringLiteral("确定"), [this] {
                                                     // Without a navigation controller the alert simply
                                                     // closes and the screen stays.
                                                     if (navigationController())
                                                         navigationController()->popViewControllerAnimated(true);
                                                 });
        });
}
