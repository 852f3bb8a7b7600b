#pragma once

#include <QWidget>

class CellLabel;

// The content of the refund confirmation: "确认退款" over the current wallet
// balance ("当前钱包余额: 1,234.5 元").
class ConfirmRefundPop : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 180;

    explicit ConfirmRefundPop(QWidget *parent = nullptr);

    void setWalletMoney(const QString &walletMoney);
    CellLabel *lbl_Money() const { return m_money; }

private:
    CellLabel *m_money = nullptr;
};
