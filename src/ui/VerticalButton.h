#pragma once

#include "ui/StatefulButton.h"

// Image centred at the top, title centred in the bottom 30 % of the height.
class VerticalButton : public StatefulButton
{
    Q_OBJECT
public:
    explicit VerticalButton(QWidget *parent = nullptr);
    explicit VerticalButton(const QString &title, QWidget *parent = nullptr);

protected:
    void layoutContent(QRect *imageRect, QRect *titleRect) const override;
};
