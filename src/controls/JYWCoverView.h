#pragma once

#include <QColor>
#include <QWidget>

// The dimming layer laid over the whole key window behind a pop-up (the sheet
// host dims it). It takes touches but reacts to none: whoever shows it offers its own way out and
// calls dismiss().
//
// A screen may also place one inside itself (under its drop-down lists, for
// example): such a cover draws its own dimming colour, and reports a tap on
// the dimmed area through tapped() so its owner can close what it covers for.
class JYWCoverView : public QWidget
{
    Q_OBJECT
public:
    explicit JYWCoverView(QWidget *parent = nullptr);

    // Fills the cover with the colour (none until set: the host dims).
    void setDimColor(const QColor &colour);
    QColor dimColor() const { return m_dimColour; }

    // A new cover over the key window, on top of everything in it. Covers
    // stack: nothing checks for an existing one.
    static JYWCoverView *show();
    // Removes every cover that is a direct child of the key window.
    static void dismiss();

signals:
    // A tap ended on the cover itself.
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_dimColour;
};
