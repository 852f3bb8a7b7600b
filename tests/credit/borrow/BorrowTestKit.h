#pragma once

// The borrowing form in tests: a signed-in sandbox customer, the form on a
// stack above the screen that opened it, and the moves that fill it in.

#include "credit/personal/ChooserTestKit.h"

#include "controls/ChoosePickerView.h"
#include "controls/PickerView.h"
#include "credit/borrow/BorrowApplyTableViewController.h"
#include "credit/CreditScreens.h"
#include "security/CashTestHelp.h"
#include "ui/BaseButton.h"
#include "ui/NoHighlitedButton.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>

namespace BorrowTestKit {

using namespace Qt::StringLiterals;

// The data answer with another available amount (and the sandbox's terms,
// purposes and cards).
inline QJsonObject extractCashInfo(const QJsonValue &useableLimit, bool withCards = true)
{
    QJsonArray cards;
    if (withCards) {
        cards.append(QJsonObject{{u"bankCardId"_s, 501},
                                 {u"bankCardNum"_s, u"6225880112341234"_s},
                                 {u"bankType"_s, QJsonObject{{u"value"_s, 1}, {u"name"_s, u"招商银行"_s}, {u"icon"_s, u""_s}}}});
    }
    return {{u"status"_s, 0},
            {u"des"_s, u""_s},
            {u"useableLimit"_s, useableLimit},
            {u"productList"_s,
             QJsonArray{QJsonObject{{u"name"_s, u"3个月"_s}, {u"productId"_s, 1}, {u"month"_s, 3}},
                        QJsonObject{{u"name"_s, u"6个月"_s}, {u"productId"_s, 2}, {u"month"_s, 6}}}},
            {u"useList"_s, QJsonArray{QJsonObject{{u"name"_s, u"日常消费"_s}}, QJsonObject{{u"name"_s, u"教育培训"_s}}}},
            {u"bankTypeList"_s, QJsonArray{}},
            {u"bankCardList"_s, cards}};
}

// Picks a row of the term (or purpose) picker and taps "确定".
inline bool pick(BorrowApplyTableViewController *form, bool terms, int row)
{
    if (!ChooserTestKit::tapRow(form, 1, terms ? 0 : 1))
        return false;
    ChoosePickerView *sheet = terms ? form->borrowPickerView() : form->spendMoneyPickerView();
    if (!sheet)
        return false;
    sheet->pickerView()->selectRow(row, 0, false);
    UserMoves::tap(sheet->btn_Done());
    return QTest::qWaitFor([&] { return terms ? !form->borrowPickerView() : !form->spendMoneyPickerView(); }, 5000);
}

// Types an amount and ends the editing with the keyboard's return key.
inline void enterAmount(BorrowApplyTableViewController *form, const QString &amount)
{
    form->txt_BorrowMoney()->clear();
    UserMoves::type(form->txt_BorrowMoney(), amount);
    QTest::keyClick(form->txt_BorrowMoney(), Qt::Key_Return);
}

// The form pushed over an opener on a new stack (`*stack`), its data read.
inline BorrowApplyTableViewController *openForm(SandboxFixture &sandbox, NavigationController **stack)
{
    ViewController *opener = nullptr;
    *stack = CashTestHelp::stackWithOpener(1, &opener);
    auto *form = qobject_cast<BorrowApplyTableViewController *>(
        CommonHelp::viewControllerWithClassName(CreditScreens::kBorrowApplyTableViewController));
    if (!form)
        return nullptr;
    (*stack)->pushViewController(form, false);
    if (!UserMoves::settle(*stack, 2)
        || !UserMoves::waitForRequests(sandbox, u"app"_s, u"service/getExtractCashInfo"_s, 1)
        || !UserMoves::waitForNetworkQuiet())
        return nullptr;
    return form;
}

// The form with the amount, the 6-month term, the purpose 教育培训 and the
// first card, the agreement ticked or not.
inline BorrowApplyTableViewController *filledForm(SandboxFixture &sandbox, NavigationController **stack,
                                                  const QString &amount, bool agree = true)
{
    BorrowApplyTableViewController *form = openForm(sandbox, stack);
    if (!form)
        return nullptr;
    enterAmount(form, amount);
    if (!pick(form, true, 1) || !pick(form, false, 1) || !UserMoves::waitForNetworkQuiet())
        return nullptr;
    if (agree)
        UserMoves::tap(form->btn_Agree());
    return form;
}

} // namespace BorrowTestKit
