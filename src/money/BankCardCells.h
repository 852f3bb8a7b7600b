#pragma once

#include "net/BankCardModel.h"
#include "net/PayModel.h"
#include "ui/Metrics.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class NoHighlitedButton;

// One bank card in the card list and the chooser: logo, "银行(尾号1234)" and
// the button at the row's end (delete in the list, the tick in the chooser),
// shown only on the marked card.
// The parts every card and pay-method row is made of: the 30-point logo
// (hidden without an address, so the name starts the row) and the name.
namespace CardRowParts {
// Names the row, gives it its white face and lays it out in a line with the
// page margins.
QHBoxLayout *rowLayout(QWidget *row, const QString &className);
QLabel *iconLabel(QWidget *parent);
QLabel *nameLabel(QWidget *parent);
void loadIcon(QLabel *icon, const QString &url);
// The "add22" sign of an add row in the logo's room, at its own size and
// centred, so that the add row's text starts where the card names do.
void showAddIcon(QLabel *icon);
// The row that leads to the card binding in the card list and the chooser:
// the add sign and "添加银行卡" in the colour and font size given, in the
// card rows' layout.
QWidget *addCardRow(const QString &colour, int fontSize);
// Lines the row up: the logo, the name taking the room, and at the end the
// "pass22" tick, hidden until the row is the chosen one (returned).
QLabel *lineUpWithTick(QHBoxLayout *layout, QLabel *icon, QLabel *name);
} // namespace CardRowParts

class AddCardsCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 60;

    explicit AddCardsCell(QWidget *parent = nullptr);
    static AddCardsCell *viewFromXib() { return new AddCardsCell; }

    BankCardModel model() const { return m_model; }
    void setModel(const BankCardModel &model);
    // A pay method in the same row layout.
    void setPayModel(const PayModel &payModel);
    // YES puts the "pass22" tick on the end button; NO changes nothing.
    void setSelectedIcon(bool selectedIcon);

    QLabel *iconImage() const { return m_icon; }
    QLabel *lbl_Name() const { return m_name; }
    NoHighlitedButton *btn_Delete() const { return m_delete; }

signals:
    // The end button was tapped (only the card list listens).
    void deleteBtnClick();

private:
    BankCardModel m_model;
    PayModel m_payModel;
    QLabel *m_icon = nullptr;
    QLabel *m_name = nullptr;
    NoHighlitedButton *m_delete = nullptr;
};

// One card in the wallet's sheets; a cell without a card is the "添加新卡" row.
class AddBankCardsCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = Metrics::formRowHeight;

    explicit AddBankCardsCell(QWidget *parent = nullptr);

    // nullopt: the add row.
    void setModel(const std::optional<BankCardModel> &model);
    // A row with a note instead of a card (the cards are being read, or
    // their read failed): the text where the names stand, no logo, no tick.
    void setNote(const QString &text);
    std::optional<BankCardModel> model() const { return m_model; }

    QLabel *iconImage() const { return m_icon; }
    QLabel *lbl_Name() const { return m_name; }
    QLabel *selectedImageView() const { return m_selected; }

private:
    std::optional<BankCardModel> m_model;
    QLabel *m_icon = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_selected = nullptr;
};
