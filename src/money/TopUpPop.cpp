/*
 * Builds a bottom panel for a top-up demonstration: an amount row, a remaining-amount row, a
 * bank-card row that opens a one-column picker over a fixed list, and a six-box cash-password
 * strip. show() hands the panel to SheetHost as a sliding sheet and, while it is up, follows the
 * keyboard so the panel rests on top of it; the sheet's willHide drops those connections, the
 * focus and the password entry. The password view's entry signals restyle the framed strip, and
 * its sixth digit goes to submit, which does nothing with it.
 */
#include "money/TopUpPop.h"

#include "controls/SixBoxPasswordView.h"
#include "ui/BaseLabel.h"
#include "ui/BaseTextField.h"
#include "ui/BaseView.h"
#include "ui/FormBuilder.h"
#include "ui/FontHelp.h"
#include "ui/InputManager.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/SheetHost.h"
#include "ui/ViewExtension.h"
#include "ui/Window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kHintHeight = 30;
constexpr int kBottomMargin = 20;
// Three form rows, the hint, the password strip and the bottom margin, stacked in buildPanel in
// that order.
constexpr int kPanelHeight = 3 * Metrics::formRowHeight + kHintHeight + TopUpPop::kPasswordHeight + kBottomMargin;

BaseLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new BaseLabel(text, parent);
    FontHelp::applyTextStyle(label, Palette::textDark, Metrics::formFontSize);
    return label;
}

// A frameless field in the form font; the caller picks its keypad.
BaseTextField *rowField(const QString &name, QWidget *parent)
{
    auto *field = new BaseTextField(parent);
    field->setObjectName(name);
    field->setFrame(false);
    field->setFont(FontHelp::systemFont(Metrics::formFontSize));
    return field;
}

} // namespace

TopUpPop::TopUpPop(QWidget *parent)
    : QWidget(parent)
    , m_bankItems(defaultBankItems())
{
    setObjectName(QStringLiteral("TopUpPop"));
    // The size must be set before buildPanel, which places the panel at y = height(), just below
    // the pop's bottom, until the sheet slides it up.
    setGeometry(QRect(QPoint(), Window::phoneSize()));
    buildPanel();
    QWidget::hide();
}

TopUpPop::~TopUpPop() = default;

QStringList TopUpPop::defaultBankItems()
{
    return {QStringLiteral("建设银行 尾号9527"), QStringLiteral("农业银行 尾号9527"), QStringLiteral("工商银行 尾号9527")};
}

QString TopUpPop::selectBankTitle()
{
    return QStringLiteral("请选择银行卡");
}

void TopUpPop::buildPanel()
{
    const int W = Window::phoneSize().width();
    // Values start right of the caption column, after a 10-point gap.
    const int fieldX = Metrics::margin + Metrics::formTitleWidth + 10;
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("topUpPanel"));
    ViewExtension::fillBackground(m_panel, Palette::color(Palette::white));
    m_panel->setGeometry(0, height(), W, kPanelHeight);

    // Row `index`: its caption, the value beside it and the line under both.
    const auto row = [&](int index, const QString &title, QWidget *value) {
        const int y = index * Metrics::formRowHeight;
        caption(title, m_panel)->setGeometry(Metrics::margin, y, Metrics::formTitleWidth, Metrics::formRowHeight);
        value->setGeometry(fieldX, y, W - fieldX - Metrics::margin, Metrics::formRowHeight);
        (new BaseView(m_panel))->setGeometry(Metrics::margin, y + Metrics::formRowHeight - 1, W - Metrics::margin, 1);
    };

    m_money = rowField(QStringLiteral("txt_Money"), m_panel);
    m_money->setPlaceholderText(QStringLiteral("请输入充值金额"));
    FormBuilder::numberKeys(m_money, FormBuilder::Keypad::Amount);
    row(0, QStringLiteral("充值金额"), m_money);

    m_remainMoney = rowField(QStringLiteral("txt_RemainMoney"), m_panel);
    FormBuilder::numberKeys(m_remainMoney, FormBuilder::Keypad::Amount);
    row(1, QStringLiteral("剩余金额"), m_remainMoney);

    m_selectBank = new QPushButton(selectBankTitle(), m_panel);
    m_selectBank->setObjectName(QStringLiteral("btn_SelectBank"));
    m_selectBank->setFocusPolicy(Qt::NoFocus);
    m_selectBank->setFlat(true);
    m_selectBank->setCursor(Qt::PointingHandCursor);
    m_selectBank->setFont(FontHelp::systemFont(Metrics::formFontSize));
    m_selectBank->setStyleSheet(QStringLiteral("QPushButton { color: #%1; border: none; background: transparent;"
                                               " text-align: left; }")
                                    .arg(Palette::textDark));
    connect(m_selectBank, &QPushButton::clicked, this, &TopUpPop::btn_SelectBankClick);
    row(2, QStringLiteral("银行卡"), m_selectBank);

    auto *hint = caption(QStringLiteral("请输入现金密码"), m_panel);
    hint->setObjectName(QStringLiteral("lbl_PasswordHint"));
    hint->setGeometry(Metrics::margin, 3 * Metrics::formRowHeight, W - 2 * Metrics::margin, kHintHeight);

    // The framed strip stands in for the strip's two pictures; the boxes sit
    // inside its one-point frame.
    m_passwordViewImage = new QWidget(m_panel);
    m_passwordViewImage->setObjectName(QStringLiteral("passwordViewImage"));
    m_passwordViewImage->setAttribute(Qt::WA_StyledBackground);
    m_passwordViewImage->setGeometry(Metrics::margin, 3 * Metrics::formRowHeight + kHintHeight, W - 2 * Metrics::margin,
                                     kPasswordHeight);
    m_passwordView = new SixBoxPasswordView(m_passwordViewImage);
    m_passwordView->setObjectName(QStringLiteral("passwordView"));
    m_passwordView->setBoxColors(Palette::color(Palette::white), Palette::color(Palette::textDark));
    // The boxes take the strip's geometry set just above, less one point on each side, so they are
    // kPasswordHeight − 2 high.
    m_passwordView->setGeometry(m_passwordViewImage->rect().adjusted(1, 1, -1, -1));
    connect(m_passwordView, &SixBoxPasswordView::entryBegan, this, [this] { showActive(true); });
    connect(m_passwordView, &SixBoxPasswordView::entryEnded, this, [this] { showActive(false); });
    // The sixth digit: the entry drops the focus (the pad goes down) first.
    connect(m_passwordView, &SixBoxPasswordView::completed, this, &TopUpPop::submit);
    // Losing the focus any other way shows the strip at rest too.
    connect(InputManager::instance(), &InputManager::textDidEndEditing, this, [this](QWidget *field) {
        if (field == m_passwordView->hideTextField())
            showActive(false);
    });
    // The strip starts in its resting frame, before any entry begins.
    showActive(false);
}

QList<QLineEdit *> TopUpPop::passwordArray() const
{
    return m_passwordView->passwordArray();
}

QLineEdit *TopUpPop::hideTextField() const
{
    return m_passwordView->hideTextField();
}

int TopUpPop::restingY() const
{
    // Example: a panel of height h rests with its bottom on the pop's bottom, at y = height() − h.
    return height() - m_panel->height();
}

void TopUpPop::show()
{
    // A second show while up is ignored; m_shown also tells dismiss whether the pop was ever
    // shown.
    if (m_shown)
        return;
    m_shown = true;
    SheetLook look = SheetLook::slidingPanel(m_panel);
    look.hideOnBackgroundTap = true;
    // However it goes, the pad and the keyboard go down with it.
    look.willHide = [this] {
        disconnect(InputManager::instance(), &InputManager::keyboardWillShow, this, nullptr);
        disconnect(InputManager::instance(), &InputManager::keyboardWillHide, this, nullptr);
        QWidget *focus = QApplication::focusWidget();
        if (focus && isAncestorOf(focus))
            focus->clearFocus();
        m_passwordView->endEntry();
    };
    // If the host refuses the sheet, no keyboard signals are connected and the amount field gets
    // no focus.
    if (!SheetHost::show(this, look))
        return;
    connect(InputManager::instance(), &InputManager::keyboardWillShow, this,
            [this](const QRect &endFrame, double) { keyboardWillShow(endFrame); });
    connect(InputManager::instance(), &InputManager::keyboardWillHide, this, [this] { keyboardWillHide(); });
    m_money->setFocus();
}

void TopUpPop::dismiss()
{
    // A pop never shown has no sheet to hide, so it is deleted; setting m_shown first makes a
    // show() before the deferred delete a no-op.
    if (!m_shown) {
        m_shown = true;
        deleteLater();
        return;
    }
    SheetHost::hide(this);
}

void TopUpPop::btn_SelectBankClick()
{
    // Editing ends first: the picker needs the bottom of the window.
    QWidget *focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus))
        focus->clearFocus();
    m_passwordView->endEntry();

    auto *picker = new ChoosePickerView;
    picker->setObjectName(QStringLiteral("bankPickerView"));
    picker->pickerView()->setDataSource(this);
    picker->pickerView()->setDelegate(this);
    picker->setDelegate(this);
    picker->setTitle(selectBankTitle());
    // The picker opens on the row whose text matches the button; the starting title is in no row,
    // so indexOf gives −1 and nothing is preselected.
    const int chosen = int(m_bankItems.indexOf(m_selectBank->text()));
    if (chosen >= 0)
        picker->pickerView()->selectRow(chosen, 0, true);
    m_bankPickerView = picker;
    picker->show();
}

int TopUpPop::numberOfComponentsInPickerView(PickerView *)
{
    return 1;
}

int TopUpPop::numberOfRowsInComponent(PickerView *, int)
{
    return int(m_bankItems.size());
}

QWidget *TopUpPop::viewForRow(PickerView *, int row, int, QWidget *reusingView)
{
    QWidget *view = ChoosePickerView::showReusingView(reusingView);
    // value() gives an empty string for a row past the list, and a reused view that is not a
    // QLabel keeps its content.
    if (auto *label = qobject_cast<QLabel *>(view))
        label->setText(m_bankItems.value(row));
    return view;
}

void TopUpPop::pickerViewDidDoneClick(PickerView *pickerView)
{
    const int row = pickerView->selectedRowInComponent(0);
    // A row outside the list, such as −1 for no selection, leaves the button's text as it was.
    if (row >= 0 && row < m_bankItems.size())
        m_selectBank->setText(m_bankItems.at(row));
}

void TopUpPop::tap()
{
    m_passwordView->tap();
}

void TopUpPop::hidePad()
{
    m_passwordView->endEntry();
}

void TopUpPop::showActive(bool active)
{
    m_passwordViewImage->setStyleSheet(SixBoxPasswordView::frameStyleSheet(m_passwordViewImage->objectName(), active));
}

void TopUpPop::submit(const QString &password)
{
    // A demonstration: the six digits go nowhere.
    Q_UNUSED(password)
}

void TopUpPop::keyboardWillShow(const QRect &endFrame)
{
    // While the host is hiding the sheet, the panel is left where the hide puts it.
    if (SheetHost::isHiding(this))
        return;
    // The pad is docked in window coordinates; the panel rests on its top.
    const int top = mapFrom(window(), endFrame.topLeft()).y();
    // Example: pop 667 high, panel 300, keyboard top at 400: rest is 367 and 400 − 300 = 100, so
    // the panel rises to 100; with the keyboard top at 700, 400 > 367 keeps it at rest.
    m_panel->move(m_panel->x(), qMin(restingY(), top - m_panel->height()));
}

void TopUpPop::keyboardWillHide()
{
    // The panel goes back to rest only while the sheet is not being hidden.
    if (!SheetHost::isHiding(this))
        m_panel->move(m_panel->x(), restingY());
}
