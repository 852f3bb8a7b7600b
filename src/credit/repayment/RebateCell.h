#pragma once

#include "credit/vouchers/RedPacketModel.h"

#include <QWidget>

class BaseButton;
class BaseLabel;
class QLabel;

// One row of the deduction voucher chooser: a white card 10 points shorter
// than its row, holding the value, the name with its type tag, the validity
// and the tick of the current choice. The first row of the chooser is the
// same card with only the text "不使用抵扣券".
class RebateCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 70;
    // The gap under each card, inside its row.
    static constexpr int kGap = 10;

    // A voucher row, empty until setRedModel.
    static RebateCell *viewFromXib(QWidget *parent = nullptr);
    // The "不使用抵扣券" row.
    static RebateCell *noVoucherCell(QWidget *parent = nullptr);

    const RedPacketModel &redModel() const { return m_redModel; }
    void setRedModel(const RedPacketModel &redModel);

    QLabel *chooseImage() const { return m_chooseImage; }
    BaseLabel *lbl_name() const { return m_name; }
    BaseLabel *lbl_Date() const { return m_date; }
    BaseButton *btn_Cash() const { return m_cash; }
    BaseLabel *lbl_Money() const { return m_money; }
    // The plain text of the "不使用抵扣券" row (nullptr on a voucher row).
    QLabel *textLabel() const { return m_text; }

private:
    explicit RebateCell(bool voucher, QWidget *parent);

    RedPacketModel m_redModel;
    QWidget *m_card = nullptr;
    QLabel *m_chooseImage = nullptr;
    BaseLabel *m_name = nullptr;
    BaseLabel *m_date = nullptr;
    BaseButton *m_cash = nullptr;
    BaseLabel *m_money = nullptr;
    QLabel *m_text = nullptr;
};
