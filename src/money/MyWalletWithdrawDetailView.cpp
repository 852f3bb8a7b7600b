/*
 * Gives the shared detail sheet its withdrawal captions and turns its confirm and cancel buttons
 * into signals that carry the chosen card, hiding the sheet before each signal.
 */
#include "money/MyWalletWithdrawDetailView.h"

#include "ui/LoadingOverlay.h"

MyWalletWithdrawDetailView::MyWalletWithdrawDetailView(QWidget *parent)
    : WalletDetailSheet(Texts{QStringLiteral("提现详情"), QStringLiteral("提现金额"), QStringLiteral("提现后余额"),
                              QStringLiteral("确认提现")},
                        false, parent)
{
    setObjectName(QStringLiteral("MyWalletWithdrawDetailView"));
}

void MyWalletWithdrawDetailView::btn_SubmitClick()
{
    // Taps on a closed sheet, or while cardsKnownForConfirm() is false, do nothing.
    if (!isOpen() || !cardsKnownForConfirm())
        return;
    if (!selectedBankModel()) {
        LoadingOverlay::showInfo(QStringLiteral("请选择银行卡"));
        return;
    }
    hideSheet();
    emit myWalletWithdrawDetailViewDidConfirmButton(this, selectedBankModel());
}

void MyWalletWithdrawDetailView::btn_CancelClick()
{
    if (!isOpen())
        return;
    hideSheet();
    emit myWalletWithdrawDetailViewDidCancelButton(this, selectedBankModel());
}
