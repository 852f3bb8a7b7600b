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

    QWidget *contentView = nullptr;
    QLabel *QRImageView = nullptr;
    QLabel *iconImageView = nullptr;
    BaseLabel *lbl_Share = nullptr;

    static constexpr int kCodeSide = 230;
    static constexpr int kLogoSide = 46;

protected:
    void viewDidLoad() override;

private:
    void setupUI();
    void qrCodeGenerator();
};
