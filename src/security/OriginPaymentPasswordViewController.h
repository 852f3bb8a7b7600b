#pragma once

#include "ui/BaseTableViewController.h"

class JYWResponse;
class QLabel;
class SixBoxPasswordView;

// "重置现金密码" with the old password: the merchant types the current cash
// password into six boxes; once the server accepts it the new-password
// screen opens. How many tries remain is the server's business alone.
class OriginPaymentPasswordViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit OriginPaymentPasswordViewController(QWidget *parent = nullptr);

    QWidget *headerView() const { return m_headerView; }
    QLabel *lbl_info() const { return m_lblInfo; }
    SixBoxPasswordView *passwordView() const { return m_passwordView; }
    QLabel *passwordViewImage() const { return m_passwordViewImage; }
    // "paymentPasswordHighlitedbg" while the pad is up, else "paymentPasswordbg".
    QString passwordViewImageName() const { return m_imageName; }

public slots:
    // Brings the number pad up and highlights the strip.
    void tap();
    // Takes the pad down and returns the strip to its plain picture.
    void hidePad();
    void btn_DoneClick() { hidePad(); }
    void btn_CancelClick() { hidePad(); }

protected:
    void viewDidLoad() override;
    int numberOfRowsInSection(int section) override;
    QWidget *viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStripImage(const QString &name);
    void verifyPayword(const QString &payword);
    void rejected(const JYWResponse &response);
    // After a wrong password: the server tells whether another try is allowed.
    void checkEditable();
    void openErrorPage(const QString &errorDes);

    QWidget *m_headerView = nullptr;
    QLabel *m_lblInfo = nullptr;
    QWidget *m_strip = nullptr;
    QLabel *m_passwordViewImage = nullptr;
    SixBoxPasswordView *m_passwordView = nullptr;
    QString m_imageName;
};
