#include "money/MyWalletPayingDetailView.h"

#include "ui/LoadingOverlay.h"

MyWalletPayingDetailView::MyWalletPayingDetailView(QWidget *parent)
    : WalletDetailSheet(Texts{QStringLiteral("充值详情"), QStringLiteral("充值金额"), QStringLiteral("充值后余额"),
                              QStringLiteral("确认充值")},
                        true, parent)
{
    setObjectName(QStringLiteral("MyWalletPayingDetailView"));
}

void MyWalletPayingDetailView::btn_SubmitClick()
{
    if (!isOpen())
        return;
    // A pay method comes only from a list the server answered.
    if (!paymentsKnownForConfirm())
        return;
    if (!selectedPayModel()) {
        LoadingOverlay::showInfo(QStringLiteral("请选择支付方式"));
        return;
    }
    // Every pay method takes the money from a card, one of a list the
    // server answered.
    if (!cardsKnownForConfirm())
        return;
    if (!selectedBankModel()) {
        LoadingOverlay::showInfo(QStringLiteral("请选择银行卡"));
        return;
    }
    hideSheet();
    emit myWalletPayingDetailViewDidConfirmButton(this, selectedBankModel(), selectedPayModel());
}

void MyWalletPayingDetailView::btn_CancelClick()
{
    if (!isOpen())
        return;
    hideSheet();
    emit myWalletPayingDetailViewDidCancelButton(this, selectedBankModel(), selectedPayModel());
}
