#pragma once

#include "money/WalletDetailSheet.h"

// The top-up sheet: the amount, the balance after the top-up, the pay method
// and the card, both changeable on the choice page. Confirming needs a pay
// method and a card.
class MyWalletPayingDetailView : public WalletDetailSheet
{
    Q_OBJECT
public:
    explicit MyWalletPayingDetailView(QWidget *parent = nullptr);

public slots:
    void btn_SubmitClick() override;
    void btn_CancelClick() override;

signals:
    void myWalletPayingDetailViewDidConfirmButton(MyWalletPayingDetailView *sheet,
                                                  const std::optional<BankCardModel> &card,
                                                  const std::optional<PayModel> &method);
    void myWalletPayingDetailViewDidCancelButton(MyWalletPayingDetailView *sheet,
                                                 const std::optional<BankCardModel> &card,
                                                 const std::optional<PayModel> &method);

protected:
    qint64 balanceAfter() const override { return walletMoney() + payingMoney(); }
};
