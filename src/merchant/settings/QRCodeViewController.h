#pragma once

#include "ui/ViewController.h"

class BaseLabel;
class QLabel;

// "分享二维码": a card with a QR code of the product's download page, drawn
// on the device, for others to scan.
class QRCodeViewController : public ViewController
{
    Q_OBJECT
public:
    explicit QRCodeViewController(QWidget *parent = nullptr);

    QWidget *contentView() const { return m_contentView; }
    QLabel *QRImageView() const { return m_qrImageView; }
    QLabel *iconImageView() const { return m_iconImageView; }
    BaseLabel *lbl_Share() const { return m_lblShare; }

    static constexpr int kCodeSide = 230;
    static constexpr int kLogoSide = 46;

protected:
    void viewDidLoad() override;

private:
    void setupUI();
    void qrCodeGenerator();

    QWidget *m_contentView = nullptr;
    QLabel *m_qrImageView = nullptr;
    QLabel *m_iconImageView = nullptr;
    BaseLabel *m_lblShare = nullptr;
};
