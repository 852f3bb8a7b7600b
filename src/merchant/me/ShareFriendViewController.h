#pragma once

#include "platform/SharePanel.h"
#include "ui/ViewController.h"

class BaseButton;

// "邀请好友": recommends the product to friends through the share panel, with
// every channel of the invitation.
class ShareFriendViewController : public ViewController
{
    Q_OBJECT
public:
    explicit ShareFriendViewController(QWidget *parent = nullptr);

    BaseButton *btn_Share() const { return m_btnShare; }
    // The invitation card above the button.
    QWidget *webView() const { return m_webView; }

    // How the last panel ended; the screen shows and keeps nothing of it.
    ShareResponseCode lastResponseCode() const { return m_lastCode; }

public slots:
    void btn_ShareClick();

protected:
    void viewDidLoad() override;

private:
    ShareResponseCode m_lastCode = ShareResponseCode::Cancelled;

    BaseButton *m_btnShare = nullptr;
    QWidget *m_webView = nullptr;
};
