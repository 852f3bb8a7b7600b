// The delivery addresses' chaos walkthrough: the list, a new default, an
// address edited and one added through the form with its area sheet, and a
// delete, against the sandbox in chaos mode (one answer in five wrong), for
// the fixed seeds and for CHAOS_SEED. After every move the invariants of
// ChaosInvariants hold, and the list shows exactly one default, on top. A
// write whose answer was lost claims nothing and reads the list again (the
// sandbox remembers the writes, so a lost add is found there and saved
// again as an edit).
#include "support/ChaosWalk.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"

#include "rewards/addresses/AddressTestKit.h"

#include "AppScreens.h"
#include "app/AppStatusPresenter.h"
#include "net/JYWNetworkingHelp.h"
#include "rewards/addresses/DeliveryAddressViewController.h"
#include "rewards/addresses/EditAddressCell.h"
#include "ui/NoHighlitedButton.h"
#include "ui/TableView.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Longest wait for a screen that follows a good answer; a save returns to
// the list a second after its success.
constexpr int kPushMs = 1500;
constexpr int kReturnMs = AddAddressViewController::kLeaveDelayMs + kPushMs;
// Room for the timers of a machine loaded under the sanitizers.
constexpr int kLoadedMachineMs = 10000;

const QString kSaved = u"地址保存成功！"_s;

bool atDepth(NavigationStack *stack, int depth, int timeoutMs = kPushMs)
{
    return UiProbe::waitForStack(stack, depth, timeoutMs);
}

} // namespace

class TestChaosAddresses : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    AppStatusPresenter m_presenter;
    int m_faultedMoves = 0;
    int m_lostAnswerMoves = 0;
    QSet<QString> m_walked;

    static int rows(DeliveryAddressViewController *list) { return list->tableView()->numberOfRows(0); }

    // Exactly one default, on top, whatever the answers were.
    static void expectOneDefaultOnTop(ChaosWalk &walk, DeliveryAddressViewController *list, const QString &when)
    {
        int marked = 0;
        for (int row = 0; row < rows(list); ++row)
            marked += list->addressCell(row)->btn_Selected()->isSelected() ? 1 : 0;
        walk.expect(rows(list) == 0 || (marked <= 1 && (marked == 0 || list->addressCell(0)->btn_Selected()->isSelected())),
                    u"addresses (%1): %2 rows marked default, the first %3"_s.arg(when).arg(marked).arg(
                        rows(list) && list->addressCell(0)->btn_Selected()->isSelected() ? u"marked"_s : u"not marked"_s));
    }

    // The list loaded with a good answer (a move per try), or nullptr.
    DeliveryAddressViewController *openList(ChaosWalk &walk, NavigationStack *stack)
    {
        DeliveryAddressViewController *list = nullptr;
        walk.step(u"addresses: open"_s, u"user/addressList"_s, [&] {
            list = qobject_cast<DeliveryAddressViewController *>(
                CommonHelp::viewControllerWithClassName(RewardsScreens::kDeliveryAddressViewController));
            stack->pushViewController(list, false);
            (void)atDepth(stack, 2);
        });
        for (int attempt = 0; list && rows(list) == 0 && attempt < 4 && walk.ok(); ++attempt) {
            ChaosWalk::closeAlertsAndCards();
            walk.step(u"addresses: load again"_s, u"user/addressList"_s, [&] { list->setupData(); });
        }
        return list && rows(list) > 0 ? list : nullptr;
    }

    // From the form back on the list: by the success's own pop, or by hand.
    void backToList(ChaosWalk &walk, NavigationStack *stack)
    {
        // After "地址保存成功！" the form leaves by itself a moment later,
        // later still on a loaded machine: a pop by hand before it would
        // take the list away with the form's own.
        if (!atDepth(stack, 2, walk.shown({kSaved}) ? kReturnMs + kLoadedMachineMs : kReturnMs))
            stack->popViewControllerAnimated(false);
        if (!atDepth(stack, 2))
            walk.fail(u"addresses: the form did not go back to the list"_s);
        walk.quiet();
    }

    // What the form shows, row by row.
    static QStringList formTexts(AddAddressViewController *form)
    {
        QStringList texts;
        for (int row = 0; row < AddAddressViewController::RowCount; ++row) {
            BaseTextField *field = AddressTestKit::field(form, row);
            texts << (field ? field->text() : QString());
        }
        return texts;
    }

    // A lost address write owes the merchant what every lost money answer
    // owes (ChaosWalk: the notice, the list read again); the form keeps
    // what was typed, on top.
    void saveForm(ChaosWalk &walk, NavigationStack *stack, AddAddressViewController *form, const QString &name,
                  const QString &deciding)
    {
        ChaosWalk::Step save{name, deciding, {kSaved}};
        const QStringList typed = formTexts(form);
        save.afterLostAnswer = [stack, form, typed] {
            return stack->topViewController() == form && formTexts(form) == typed;
        };
        walk.step(save, [&] { ChaosWalk::tapTwice(form->btn_Confirm()); },
                  [&] { return ChaosWalk::toldOrPopped({kSaved}, stack, 3, 300); });
        ChaosWalk::closeAlertsAndCards();
    }

    QStringList walk()
    {
        ChaosWalk walk(m_sandbox.server(), kChaosTimeoutMs);
        auto stop = [&walk](const QString &what) {
            walk.fail(what);
            return walk.broken();
        };
        AddressTestKit::signIn(AddressTestKit::kMerchant);
        NavigationController *stack = AddressTestKit::openerStack();
        DeliveryAddressViewController *list = openList(walk, stack);
        if (!list)
            return walk.broken();
        expectOneDefaultOnTop(walk, list, u"opened"_s);

        // The second address made the default: it is on top at once, and
        // back below the old one when the server refused.
        ChaosWalk::Step makeDefault{u"addresses: make the second the default"_s, u"user/defaultAddress"_s, {u"操作成功"_s}};
        makeDefault.afterLostAnswer = [stack, list] { return stack->topViewController() == list; };
        walk.step(makeDefault, [&] { UserMoves::tap(list->addressCell(1)->btn_Selected()); }, {});
        ChaosWalk::closeAlertsAndCards();
        expectOneDefaultOnTop(walk, list, u"after a new default"_s);

        // An address edited: the form on a copy, sent as an edit.
        UserMoves::tap(list->addressCell(0)->btn_Edit());
        if (auto *form = atDepth(stack, 3) ? qobject_cast<AddAddressViewController *>(stack->topViewController()) : nullptr) {
            if (!AddressTestKit::areasRead(form))
                return stop(u"addresses: the form read no areas"_s);
            UserMoves::type(AddressTestKit::field(form, AddAddressViewController::RowStreet), u"东"_s);
            saveForm(walk, stack, form, u"addresses: save an edited address"_s, u"user/editAddress"_s);
        } else {
            return stop(u"addresses: edit opened no form"_s);
        }
        backToList(walk, stack);

        // A delete, asked first; the list comes again after it.
        auto deleteLast = [&]() -> bool {
            UserMoves::tap(list->addressCell(rows(list) - 1)->btn_Delete());
            if (!UiProbe::waitForAlert()) {
                walk.fail(u"addresses: delete asked nothing"_s);
                return false;
            }
            walk.step(u"addresses: delete an address"_s, u"user/deleteAddress"_s,
                      [&] { UiProbe::clickAlertAction(u"确定"_s); }, {},
                      [stack, list] { return stack->topViewController() == list; });
            ChaosWalk::closeAlertsAndCards();
            walk.quiet();
            expectOneDefaultOnTop(walk, list, u"after a delete"_s);
            return true;
        };

        // At the cap (a real account's ten) 添加 says so and opens nothing:
        // one goes first, as the merchant would do.
        bool deleted = false;
        const auto atCap = [&] { return rows(list) >= DeliveryAddressViewController::kMaxAddresses; };
        const auto capRefusesAdding = [&] {
            LoadingOverlay::hideAllHUDsForView(nullptr, false);
            UserMoves::tap(qobject_cast<QAbstractButton *>(list->addItem()));
            walk.expect(QTest::qWaitFor([] { return UiProbe::overlayTexts().join(u' ').contains(u"地址已到上限"_s); }, kPushMs)
                            && atDepth(stack, 2),
                        u"addresses: 添加 at the cap did not say so"_s);
        };
        if (atCap()) {
            capRefusesAdding();
            if (!deleteLast())
                return walk.broken();
            deleted = true;
            // A delete the server refused (or whose answer was lost and the
            // list read again shows it undone) leaves the cap in place.
            if (atCap()) {
                capRefusesAdding();
                return walk.broken();
            }
        }

        // A new address through the form and its area sheet.
        walk.quietStep(u"addresses: add"_s, [&] { UserMoves::tap(qobject_cast<QAbstractButton *>(list->addItem())); },
                       [&] { return atDepth(stack, 3); });
        if (auto *form = qobject_cast<AddAddressViewController *>(stack->topViewController())) {
            if (!AddressTestKit::areasRead(form) || !AddressTestKit::fill(form, {}))
                return stop(u"addresses: the new address could not be filled in"_s);
            saveForm(walk, stack, form, u"addresses: save a new address"_s, u"user/addAddress"_s);
            // A tap after a save whose follow-up failed edits, never adds again.
            if (stack->topViewController() == form && form->addressModel().hasAddressId()) {
                const qsizetype added = m_sandbox->requestsTo(u"app"_s, u"user/addAddress"_s).size();
                saveForm(walk, stack, form, u"addresses: save the new address again"_s, u"user/editAddress"_s);
                walk.expect(m_sandbox->requestsTo(u"app"_s, u"user/addAddress"_s).size() == added,
                            u"addresses: a saved address was added a second time"_s);
            }
        } else {
            return stop(u"addresses: 添加 opened no form"_s);
        }
        backToList(walk, stack);
        if (rows(list) == 0)
            return walk.broken();
        expectOneDefaultOnTop(walk, list, u"back from the form"_s);

        if (!deleted && !deleteLast())
            return walk.broken();

        m_faultedMoves += walk.faultedMoves();
        m_lostAnswerMoves += walk.lostAnswerMoves();
        for (const QString &name : walk.walked())
            m_walked.insert(name);
        return walk.broken();
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        StatusPresenter::install(&m_presenter);
        ChaosWalk::useWalkTimeouts();
    }

    void cleanup()
    {
        m_sandbox->setChaos(SandboxChaos());
        m_sandbox->setRemembering(false);
        ChaosWalk::closeAlertsAndCards();
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        UiProbe::showRoot(new NavigationController(new ViewController));
    }

    void walkthrough_data()
    {
        addChaosSeedRows();
    }

    void walkthrough()
    {
        QFETCH(quint64, seed);
        // The sandbox remembers what each seed's writes did (afresh for
        // every seed), so a write whose answer was lost shows in the list
        // the form reads again.
        m_sandbox->setRemembering(true);
        m_sandbox->setChaos(chaosForSeed(seed));
        const QStringList broken = walk();
        QVERIFY2(broken.isEmpty(), walkBroken(seed, broken).constData());
    }

    // The fixed seeds fault some deciding requests, and every move is made
    // under some seed.
    void seedsFaultAndFinishEveryFlow()
    {
        if (walksOwnChaos())
            QSKIP("a seed or a rate of one's own need not do either");
        CHAOS_COVERS(m_faultedMoves >= 3, QByteArray::number(m_faultedMoves));
        // Some address write's answer was lost, and what the screen owed
        // the merchant then was checked.
        CHAOS_COVERS(m_lostAnswerMoves >= 1, QByteArray::number(m_lostAnswerMoves));
        for (const QString &last : {u"addresses: make the second the default"_s, u"addresses: save an edited address"_s,
                                    u"addresses: save a new address"_s, u"addresses: delete an address"_s})
            CHAOS_COVERS(m_walked.contains(last), qPrintable(last));
    }
};

APP_TEST_MAIN(TestChaosAddresses)
#include "tst_chaos_addresses.moc"
