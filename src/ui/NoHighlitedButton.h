#pragma once

#include "ui/StatefulButton.h"

// A button that never enters the highlighted state: nothing changes while it
// is pressed, and its click still fires on release.
class NoHighlitedButton : public StatefulButton
{
    Q_OBJECT
public:
    explicit NoHighlitedButton(QWidget *parent = nullptr);
    explicit NoHighlitedButton(const QString &title, QWidget *parent = nullptr);

protected:
    bool highlightsWhenPressed() const override { return false; }
};
