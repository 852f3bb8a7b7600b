#pragma once

#include "ui/ViewController.h"

class QTextEdit;

// Shows a scanned text that is neither a shop's code nor an address, exactly
// as it was read. The user leaves by the back button.
class QRCodeNoDataViewController : public ViewController
{
    Q_OBJECT
public:
    explicit QRCodeNoDataViewController(QWidget *parent = nullptr);

    QString dataStr() const { return m_dataStr; }
    void setDataStr(const QString &text);

    // Read-only and plain: a scanned text is shown as typed, never as markup,
    // wraps anywhere (a long code has no spaces) and can be selected.
    QTextEdit *lbl_Data() const { return m_data; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutData();

    QString m_dataStr;
    QTextEdit *m_data = nullptr;
};
