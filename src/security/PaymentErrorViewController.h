#pragma once

#include "ui/BaseTableViewController.h"

class BaseButton;
class QLabel;

// Why the cash password cannot be changed now, in the server's words.
class PaymentErrorViewController : public BaseTableViewController
{
    Q_OBJECT
    Q_PROPERTY(QString errorDes READ errorDes WRITE setErrorDes)
    Q_PROPERTY(bool originPaymentPasswordErrorLimit READ originPaymentPasswordErrorLimit WRITE
                   setOriginPaymentPasswordErrorLimit)
public:
    explicit PaymentErrorViewController(QWidget *parent = nullptr);

    QString errorDes() const { return m_errorDes; }
    void setErrorDes(const QString &errorDes);
    // Set when the old password may no longer be tried: then leaving the page
    // leaves the whole flow.
    bool originPaymentPasswordErrorLimit() const { return m_originPaymentPasswordErrorLimit; }
    void setOriginPaymentPasswordErrorLimit(bool limit) { m_originPaymentPasswordErrorLimit = limit; }

    BaseButton *btn_Submit() const { return m_btnSubmit; }
    QLabel *lbl_Error() const { return m_lblError; }

public slots:
    // With the try limit: back to the screen that opened the menu (the stack
    // being opener, menu, old-password screen, this page).
    void back() override;
    void btn_SubmitClick();

protected:
    void viewDidLoad() override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    double heightForHeaderInSection(int section) override;
    QWidget *viewForFooterInSection(int section) override;
    double heightForFooterInSection(int section) override;

private:
    QString m_errorDes;
    bool m_originPaymentPasswordErrorLimit = false;
    BaseButton *m_btnSubmit = nullptr;
    QLabel *m_lblError = nullptr;
    QWidget *m_errorCell = nullptr;
    QWidget *m_footer = nullptr;
};
