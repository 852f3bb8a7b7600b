#pragma once

#include "ui/ViewController.h"

class QScrollArea;

// The plain-screen counterpart of BaseTableViewController: an f5f5f9 screen
// with a background scroll area below its own views; tapping the background
// or scrolling it hides the keyboard.
class BaseViewController : public ViewController
{
    Q_OBJECT
public:
    explicit BaseViewController(QWidget *parent = nullptr);

    // The background scroll area, built when the screen loads.
    QScrollArea *scrollView() const { return m_scroll; }

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QScrollArea *m_scroll = nullptr;
};
