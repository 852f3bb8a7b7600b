#pragma once

#include "ui/ViewController.h"

#include <QString>

class QLabel;

// The shop's payment QR code ("二维码展示"): the picture the server drew for
// the address it gave (dataString), on a card with the shop's picture and
// name from the cached merchant record. No request and no actions.
class MerchantQRCodeViewController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kQRSide = 230;

    explicit MerchantQRCodeViewController(QWidget *parent = nullptr);

    // The address the code stands for; the opener sets it before the screen loads.
    QString dataString() const { return m_dataString; }
    void setDataString(const QString &address) { m_dataString = address; }

    QWidget *contentView() const { return m_contentView; }
    QLabel *QRImageView() const { return m_qrImageView; }
    QLabel *iconImageView() const { return m_iconImageView; }
    QLabel *lbl_ShopName() const { return m_shopName; }
    QLabel *lbl_Share() const { return m_share; }

protected:
    void viewDidLoad() override;

private:
    QString m_dataString;
    QWidget *m_contentView = nullptr;
    QLabel *m_qrImageView = nullptr;
    QLabel *m_iconImageView = nullptr;
    QLabel *m_shopName = nullptr;
    QLabel *m_share = nullptr;
};
