#pragma once

// What the delivery-address tests share: the app's screens and status
// presenter as at start-up, the sandbox merchant signed in, a stack in the
// shown window, the address form filled as a user fills it (typing, and the
// area sheet), and a small area file of our own.

#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "controls/ChoosePickerView.h"
#include "controls/PickerView.h"
#include "rewards/addresses/AddAddressViewController.h"
#include "rewards/addresses/AddressPickerView.h"
#include "rewards/addresses/JobCell.h"
#include "rewards/RewardsScreens.h"
#include "support/AppSetUp.h"
#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/Window.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>

namespace AddressTestKit {

using UserMoves::overlayShown;
using UserMoves::settle;
using UserMoves::tap;
using UserMoves::type;
using UserMoves::waitForRequests;

// The sandbox merchants: four addresses (the default third), ten addresses,
// and an answer without any list.
inline constexpr int kMerchant = 10086;
inline constexpr int kMerchantWithTen = 10087;
inline constexpr int kMerchantWithout = 10088;

#ifdef ADDRESS_FIXTURES_DIR
// The small area file under tests/rewards/fixtures.
inline QString fixture(const QString &name)
{
    return QStringLiteral(ADDRESS_FIXTURES_DIR "/") + name;
}
#endif

inline void setUpApp()
{
    registerRewardsScreens();
    AppSetUp::installStatusPresenter();
}

// A clean device with the sandbox merchant signed in.
inline void signIn(int merchantId = kMerchant)
{
    TestKit::resetDevice();
    TestKit::signIn({.id = merchantId});
}

using TestKit::openerStack;

// The form reads its area file on a worker thread as it opens: a read of
// the disk and a parse, quick on a quiet machine but seconds long on one
// loaded under the sanitizers. No answer of the network decides it, so the
// wait is the machine's, not a walk's time-out. False when the form shows no
// areas after it (the file could not be read).
inline constexpr int kAreasReadMs = 10000;

inline bool areasRead(AddAddressViewController *form)
{
    return QTest::qWaitFor([form] { return form->addressPickerView() != nullptr; }, kAreasReadMs);
}

// The address form of that type pushed over the opener, with its area
// file read; nullptr when it did not open.
inline AddAddressViewController *openForm(NavigationStack *stack, int type, const AddressModel &address = {})
{
    auto *form = qobject_cast<AddAddressViewController *>(
        CommonHelp::viewControllerWithClassName(RewardsScreens::kAddAddressViewController));
    if (!form)
        return nullptr;
    form->setType(type);
    if (type == AddAddressViewController::TypeEdit)
        form->setAddressModel(address);
    stack->pushViewController(form, false);
    if (!settle(stack, int(stack->viewControllers().size())))
        return nullptr;
    if (!areasRead(form))
        return nullptr;
    return form;
}

inline BaseTextField *field(AddAddressViewController *form, int row)
{
    JobCell *cell = form->cell(row);
    return cell ? cell->txt_Value() : nullptr;
}

// A tap where the finger lands on a row of the form (its middle), once a
// message over the window (the last save's) has gone, as a user waits.
inline bool tapRow(AddAddressViewController *form, int row)
{
    JobCell *cell = form->cell(row);
    if (!cell || !UiProbe::waitForNoOverlay(5000))
        return false;
    Window *window = Window::keyWindow();
    return UserMoves::tapAt(window, cell->mapTo(window, cell->rect().center()));
}

// Taps the area row and waits for the sheet to be up.
inline ChoosePickerView *openAreaSheet(AddAddressViewController *form)
{
    if (!tapRow(form, AddAddressViewController::RowArea))
        return nullptr;
    if (!QTest::qWaitFor([form] { return form->companyAddressPickerView() && form->companyAddressPickerView()->bottomOffset() == 0; }, 5000))
        return nullptr;
    return form->companyAddressPickerView();
}

// Turns a column of the wheel by whole rows (negative: up the list), one
// notch of the mouse wheel a row, and waits for it to come to rest.
inline bool turn(PickerView *picker, int component, int rows)
{
    QWidget *column = picker->findChild<QWidget *>(QStringLiteral("pickerColumn%1").arg(component));
    if (!column)
        return false;
    for (int i = 0; i < std::abs(rows); ++i) {
        const QPointF at(column->width() / 2.0, column->height() / 2.0);
        QWheelEvent wheel(at, column->mapToGlobal(at), QPoint(), QPoint(0, rows > 0 ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(column, &wheel);
        if (!QTest::qWaitFor([picker] { return !picker->isSettling(); }, 5000))
            return false;
    }
    return true;
}

// Closes the sheet with "确定" or "取消" and waits until it is gone.
inline bool closeSheet(ChoosePickerView *sheet, bool done)
{
    QPointer<ChoosePickerView> guard = sheet;
    tap(done ? sheet->btn_Done() : sheet->btn_Cancel());
    return QTest::qWaitFor([guard] { return guard.isNull(); }, 5000);
}

// The text rows as a user fills them, then the area sheet's first choice
// (or the wheel turned to `provinceRow`) with "确定".
struct Entry
{
    QString name = QStringLiteral("张三");
    QString phone = QStringLiteral("13812345678");
    QString street = QStringLiteral("粤海街道");
    QString detail = QStringLiteral("科技园南区8栋1201");
    QString zipCode = QStringLiteral("518057");
    int provinceRow = 0;
};

inline bool fill(AddAddressViewController *form, const Entry &entry)
{
    const std::pair<int, QString> rows[] = {
        {AddAddressViewController::RowName, entry.name},     {AddAddressViewController::RowPhone, entry.phone},
        {AddAddressViewController::RowStreet, entry.street}, {AddAddressViewController::RowDetail, entry.detail},
        {AddAddressViewController::RowZipCode, entry.zipCode},
    };
    for (const auto &[row, text] : rows) {
        BaseTextField *f = field(form, row);
        if (!f)
            return false;
        f->selectAll();
        if (f->hasSelectedText())
            QTest::keyClick(f, Qt::Key_Backspace);
        type(f, text);
    }
    ChoosePickerView *sheet = openAreaSheet(form);
    if (!sheet || !turn(sheet->pickerView(), AddressPickerView::kProvinceColumn, entry.provinceRow))
        return false;
    return closeSheet(sheet, true);
}

// The keys of a request body, sorted.
inline QStringList keysOf(const QJsonObject &body)
{
    QStringList keys = body.keys();
    keys.sort();
    return keys;
}

} // namespace AddressTestKit
