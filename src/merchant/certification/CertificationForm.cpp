/*
 * Base for the certification forms: a subclass builds its rows and photo slots through fieldRow
 * and photoButton. Every keystroke and every picked photo then calls the subclass's
 * validateConfrim, which decides whether the confirm button is enabled. Tapping a slot records it
 * in m_selectedButton and opens the photo sheet, and the picker callback puts the chosen image
 * into that slot through setButtonImage. The subclass's btn_ConfirmClick reads the stored photos
 * with photoOf and encodedPhoto and passes its parameters to submit, which pops the form after a
 * success.
 */
#include "merchant/certification/CertificationForm.h"

#include "app/CommonHelp.h"
#include "controls/PhotoViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/ColorHelp.h"
#include "ui/Decorations.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/ImageExtension.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "ui/TableView.h"
#include "ui/UserAuthInfoHeaderView.h"
#include "util/TimeHelp.h"

#include <QLabel>

CertificationForm::CertificationForm(QWidget *parent)
    : BaseTableViewController(parent)
{
}

void CertificationForm::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setupEditLeftItem();
    // Builds the footer before placing it, because placeFooter does nothing while m_footerView is
    // still null.
    footerView();
    placeFooter();
}

bool CertificationForm::isFilled(const BaseButton *button)
{
    // A null button counts as empty, and in this code only setButtonImage sets the selected state.
    return button && button->isSelected();
}

QWidget *CertificationForm::footerView()
{
    // Built once and cached, so the repeated calls from viewDidLoad and from subclasses return the
    // same footer and confirm button.
    if (!m_footerView) {
        m_btnConfirm = new BaseButton(QStringLiteral("确认提交"));
        m_btnConfirm->setObjectName(QStringLiteral("btn_Confirm"));
        // Starts disabled, and only the subclass's validateConfrim enables it.
        m_btnConfirm->setEnabled(false);
        connect(m_btnConfirm, &QAbstractButton::clicked, this, [this] { btn_ConfirmClick(); });
        m_footerView = FormBuilder::bigFooter(this, m_btnConfirm);
    }
    return m_footerView;
}

void CertificationForm::placeFooter()
{
    // The footer floats over the bottom of the screen, whatever the scroll,
    // with room below the last row to scroll it clear.
    if (m_footerView) {
        m_footerView->setFixedHeight(kFooterHeight);
        FormBuilder::placeFooter(m_footerView);
    }
}

void CertificationForm::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    // Placed again on every resize so the footer follows the new bottom edge.
    placeFooter();
}

PhotoViewController *CertificationForm::photoAlert()
{
    // A sheet closes itself after a choice; the next tap gets a new one.
    if (!m_photoAlert)
        m_photoAlert = PhotoViewController::photoAlertControllerShowTargetController(this, this);
    return m_photoAlert;
}

BaseButton *CertificationForm::photoButton(const QString &objectName, const QString &caption, int side)
{
    auto *button = new BaseButton;
    button->setObjectName(objectName);
    button->setFixedSize(side, side);
    // The camera icon is half the slot's side; for example, a slot of 105 gets a 52×52 icon.
    button->setImage(ImageExtension::imageNamed(QStringLiteral("photo_add"), QSize(side / 2, side / 2)));
    button->setBackgroundColor(Palette::color(Palette::photoSlot));
    // The caption sits under the camera, inside the slot, until a photo fills it.
    auto *label = new QLabel(caption, button);
    label->setObjectName(QStringLiteral("caption"));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    FontHelp::applyTextStyle(label, Palette::textLight, Metrics::smallFontSize);
    // The button's own style sheet would otherwise colour the caption.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Palette::css(Palette::textLight)));
    // The caption band starts at 70% of the side and is 20 high; for a side of 100 it covers y 70
    // to 90.
    label->setGeometry(0, side * 7 / 10, side, 20);
    // This frame is a child of the button, which is how setButtonImage later finds it and deletes
    // it.
    DashedBorderLayer *frame = Decorations::getLineDashPatterBounds(QRectF(0, 0, side, side));
    frame->setParent(button);
    frame->show();
    // The lambda captures the button, so the tap records which slot the next picked photo fills.
    connect(button, &QAbstractButton::clicked, this, [this, button] { btn_AddPhotoClick(button); });
    return button;
}

QWidget *CertificationForm::fieldRow(const QString &title, BaseTextField *field, int cap)
{
    // A cap of zero or less leaves the field unlimited, as in the default.
    if (cap > 0)
        FormBuilder::capField(field, cap);
    // Every edit checks the form again, so the confirm button follows the fields as they are
    // typed.
    connect(field, &QLineEdit::textChanged, this, [this] { validateConfrim(); });
    QWidget *row = FormBuilder::row(title, field);
    // Reparenting to the form ties the row's lifetime to the form through Qt's parent ownership.
    row->setParent(this);
    return row;
}

void CertificationForm::btn_AddPhotoClick(BaseButton *button)
{
    // Closes any open keyboard before the sheet appears.
    endEditing();
    // Must be set before presenting: the picker callback writes into whichever button is stored
    // here.
    m_selectedButton = button;
    photoAlert()->present(this);
}

void CertificationForm::imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController *picker,
                                                                           const PickedMediaInfo &info)
{
    // The helper receives the source type and both the original and the edited image, and this
    // method places whatever it returns.
    setButtonImage(ImageExtension::imageWithImagePickerController(info.sourceType, info.originalImage,
                                                                  info.editedImage));
    picker->dismissViewController(true);
    // Runs after the slot is marked selected, so the new photo counts toward enabling submit.
    validateConfrim();
}

void CertificationForm::setButtonImage(const QImage &image)
{
    BaseButton *button = m_selectedButton;
    // Does nothing if no slot is recorded, if the QPointer has cleared, or if no image came back.
    if (!button || image.isNull())
        return;
    // The full-size image is kept for upload; only the copy shown on the button is scaled and
    // cropped.
    m_photos.insert(button, image);
    const QSize side = button->size();
    // Scales the image to cover the slot, then crops the centre. For example, a 400×300 image in a
    // 100×100 slot scales to 133×100, then the crop starts at x = (133−100)/2 = 16, y = 0.
    QPixmap shown = QPixmap::fromImage(image.scaled(side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    shown = shown.copy((shown.width() - side.width()) / 2, (shown.height() - side.height()) / 2, side.width(),
                       side.height());
    button->setImage(shown);
    // Zero insets let the photo fill the whole slot.
    button->setContentEdgeInsets(QMargins());
    // The selected state is what isFilled reads when validateConfrim runs.
    button->setSelected(true);
    if (auto *caption = button->findChild<QLabel *>(QStringLiteral("caption")))
        caption->hide();
    // The photo replaces the empty slot's frame.
    const auto frames = button->findChildren<DashedBorderLayer *>();
    for (DashedBorderLayer *frame : frames)
        delete frame;
    button->update();
}

QWidget *CertificationForm::refusalHeader(qint64 state, const QString &reason)
{
    // Only state 2 gets a header; every other state gets nullptr.
    if (state != 2)
        return nullptr;
    // Built on the first call and reused afterwards, so later calls do not pick up a different
    // reason.
    if (!m_refusalHeader) {
        // An empty reason is no reason: the header then asks for the data again.
        m_refusalHeader = UserAuthInfoHeaderView::viewWithUserAuthInfoAuthType(state, reason.isEmpty() ? QString() : reason);
        m_refusalHeader->setObjectName(QStringLiteral("refusalHeader"));
        FormBuilder::keep(m_refusalHeader);
        m_refusalHeader->setParent(this);
        m_refusalHeader->hide();
    }
    return m_refusalHeader;
}

double CertificationForm::refusalHeaderHeight(qint64 state) const
{
    // States other than 2 get a 10-point gap instead of the header's height.
    return state == 2 ? UserAuthInfoModel::viewHWithUserAuthInfoAuthType(state) : 10;
}

QString CertificationForm::encodedPhoto(const QImage &image)
{
    return ImageExtension::getBase64(image);
}

void CertificationForm::submit(const QString &path, const QJsonObject &params)
{
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, path, params, [this](const JYWResponse &response) {
        // A rejected answer returns here, so nothing more happens.
        if (!AnswerCheck::acceptOrShowDes(response))
            return;
        LoadingOverlay::showSuccess(QStringLiteral("资料提交成功！"));
        // After kLeaveDelayMs (1000 ms), the form pops only if it is still on top, so a screen the
        // user has since opened is not popped.
        TimeHelp::after(kLeaveDelayMs, this, [this] {
            NavigationStack *stack = navigationController();
            if (stack && stack->topViewController() == this)
                stack->popViewControllerAnimated(true);
        });
    });
}
