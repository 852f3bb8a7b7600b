#pragma once

#include "ui/NoHighlitedButton.h"

class QLabel;

// The header button of a drop-down list: centred 333333 title and a small
// "open22" arrow 10 right of the title, as high and wide as the title is high.
// Like NoHighlitedButton it shows no change while pressed.
class TopButton : public NoHighlitedButton
{
    Q_OBJECT
public:
    explicit TopButton(QWidget *parent = nullptr);
    explicit TopButton(const QString &title, QWidget *parent = nullptr);

    QLabel *arrowImgView() const { return m_arrowImgView; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contentChanged() override;

private:
    void layoutArrow();

    QLabel *m_arrowImgView = nullptr;
};
