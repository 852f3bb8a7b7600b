#pragma once

// The bank-card rows of the card list, the chooser and the card sheets, as
// tests look at them.

#include "support/SandboxFixture.h"
#include "support/UserMoves.h"
#include "ui/TableView.h"

#include <QDebug>
#include <QJsonValue>
#include <QLabel>
#include <QPixmap>
#include <QStringList>
#include <QTest>

namespace CardRows {

// The card ids a card sheet is given, one row each, and whether a card with
// that id is offered: only a positive whole JSON number names a card (never
// 0, below zero, a fraction, or a text of digits).
inline void addIdRows()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::addColumn<bool>("offered");
    QTest::newRow("0") << QJsonValue(0) << false;
    QTest::newRow("-7") << QJsonValue(-7) << false;
    QTest::newRow("1.5") << QJsonValue(1.5) << false;
    QTest::newRow("601.9") << QJsonValue(601.9) << false;
    QTest::newRow("text \"12\"") << QJsonValue(QStringLiteral("12")) << false;
    QTest::newRow("12") << QJsonValue(12) << true;
}

// Every card row (section 0) and the add row after them (the last row of
// section `addSection`, showing `addText`): as high as each other, the
// logo's room and the text at the same places in the window, and the add
// sign at its own size in its room, not stretched.
inline bool lineUp(TableView *table, const QString &addText, int addSection = 1)
{
    const int addRow = addSection == 0 ? table->numberOfRows(0) - 1 : 0;
    const int cards = addSection == 0 ? addRow : table->numberOfRows(0);
    QWidget *add = table->cellForRow(addSection, addRow);
    const auto textOf = [](QWidget *row, const QString &text) -> QLabel * {
        for (QLabel *label : row->findChildren<QLabel *>(QStringLiteral("lbl_Name"))) {
            if (text.isEmpty() ? !label->text().isEmpty() : label->text() == text)
                return label;
        }
        return nullptr;
    };
    QLabel *addLabel = add ? textOf(add, addText) : nullptr;
    QLabel *addIcon = add ? add->findChild<QLabel *>(QStringLiteral("iconImage")) : nullptr;
    if (!addLabel || !addIcon) {
        qWarning() << "no add row with" << addText;
        return false;
    }
    if (cards < 1) {
        qWarning() << "no card row";
        return false;
    }
    QWidget *window = table->window();
    for (int row = 0; row < cards; ++row) {
        QWidget *card = table->cellForRow(0, row);
        QLabel *name = card ? textOf(card, QString()) : nullptr;
        QLabel *icon = card ? card->findChild<QLabel *>(QStringLiteral("iconImage")) : nullptr;
        if (!name || !icon || name == addLabel) {
            qWarning() << "row" << row << "is no card row";
            return false;
        }
        const int nameX = name->mapTo(window, QPoint()).x();
        const int addX = addLabel->mapTo(window, QPoint()).x();
        const QRect iconRoom(icon->mapTo(window, QPoint()), icon->size());
        const QRect addRoom(addIcon->mapTo(window, QPoint()), addIcon->size());
        if (nameX != addX || card->height() != add->height() || iconRoom.x() != addRoom.x()
            || iconRoom.size() != addRoom.size()) {
            qWarning() << "row" << row << "name at" << nameX << "add text at" << addX << "heights" << card->height()
                       << add->height() << "logo rooms" << iconRoom << addRoom;
            return false;
        }
    }
    const QPixmap sign = addIcon->pixmap();
    if (sign.isNull() || addIcon->hasScaledContents() || sign.deviceIndependentSize().width() > addIcon->width()) {
        qWarning() << "the add sign is stretched or missing";
        return false;
    }
    return true;
}

// The names the rows of section 0 show, top down (a card, "添加新卡", or
// the note that stands for cards not known).
inline QStringList names(TableView *table)
{
    QStringList shown;
    for (int row = 0; row < table->numberOfRows(0); ++row) {
        QWidget *cell = table->cellForRow(0, row);
        QLabel *name = cell ? cell->findChild<QLabel *>(QStringLiteral("lbl_Name")) : nullptr;
        shown << (name ? name->text() : QString());
    }
    return shown;
}

// A card sheet after its read of the cards failed: the card line says so,
// and confirm sends nothing (`nothingSent`) and says why. With `stalled`, a
// read again (a tap on `cardLine`) that is still under way says the cards
// are being read, confirms nothing either, and fails again. The caller
// checks QTest::currentTestFailed() afterwards.
template<typename Sheet, typename NothingSent>
void failedReadHoldsConfirm(Sheet *sheet, QWidget *cardLine, SandboxFixture &sandbox, const QString &server,
                            bool stalled, NothingSent nothingSent)
{
    const QString failed = QStringLiteral("银行卡读取失败，点击重新加载");
    QCOMPARE(sheet->lbl_BankName()->text(), failed);
    UserMoves::tap(sheet->btn_Submit());
    QTRY_VERIFY(UserMoves::overlayShown(QStringLiteral("银行卡读取失败，请点击银行卡重新加载")));
    QVERIFY(nothingSent());
    QVERIFY(sheet->isOpen());
    if (!stalled)
        return;
    UserMoves::tap(cardLine);
    QVERIFY(UserMoves::waitForRequests(sandbox, server, QStringLiteral("wallet/getBankCardList"), 2));
    QCOMPARE(sheet->lbl_BankName()->text(), QStringLiteral("正在读取银行卡…"));
    QVERIFY(!sheet->isShowingChoicePage());
    UserMoves::tap(sheet->btn_Submit());
    QTRY_VERIFY(UserMoves::overlayShown(QStringLiteral("正在读取银行卡，请稍候")));
    QTRY_COMPARE(sheet->lbl_BankName()->text(), failed);
    QVERIFY(nothingSent());
}

} // namespace CardRows
