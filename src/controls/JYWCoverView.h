#pragma once

#include <QWidget>

// The dimming layer laid over the whole key window behind a pop-up (the sheet
// host dims it). It takes touches but reacts to none: whoever shows it offers its own way out and
// calls dismiss().
class JYWCoverView : public QWidget
{
    Q_OBJECT
public:
    explicit JYWCoverView(QWidget *parent = nullptr);

    // A new cover over the key window, on top of everything in it. Covers
    // stack: nothing checks for an existing one.
    static JYWCoverView *show();
    // Removes every cover that is a direct child of the key window.
    static void dismiss();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
