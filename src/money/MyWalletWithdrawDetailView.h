#pragma once

#include "money/WalletDetailSheet.h"

// The withdraw sheet: the amount, the balance that remains and the card the
// money goes to, changeable on the choice page. Confirming needs a card.
class MyWalletWithdrawDetailView : public WalletDetailSheet
{
    Q_OBJECT
public:
    explicit MyWalletWithdrawDetailView(QWidget *parent = nullptr);

public slots:
    void btn_SubmitClick() override;
    void btn_CancelClick() override;

signals:
    void myWalletWithdrawDetailViewDidConfirmButton(MyWalletWithdrawDetailView *sheet,
                                                    const std::optional<BankCardModel> &card);
    void myWalletWithdrawDetailViewDidCancelButton(MyWalletWithdrawDetailView *sheet,
                                                   const std::optional<BankCardModel> &card);

protected:
    qint64 balanceAfter() const override { return walletMoney() - payingMoney(); }
};
