#pragma once

#include "ui/NavigationStack.h"

// Every navigation stack of the app: the dark 3c4455 bar with a white title,
// the "arrow_back22" back item on every pushed screen (never on the first),
// and the tab bar hidden while a pushed screen shows.
class NavigationController : public NavigationStack
{
    Q_OBJECT
public:
    explicit NavigationController(ViewController *root = nullptr, QWidget *parent = nullptr);

    void pushViewController(ViewController *controller, bool animated) override;

public slots:
    // Pops the top screen, animated.
    void back();
};
