#pragma once

#include "ui/BaseTableViewController.h"

#include <QPointer>

class HZNGestureSwitch;

// The gesture-lock settings: a switch that turns the lock on or off, and,
// while it is on, a row to change the pattern.
class SecurityGesturesViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit SecurityGesturesViewController(QWidget *parent = nullptr);

    // The switch of the first row (rebuilt with the table).
    HZNGestureSwitch *gestureSwitch() const;

    // The switch was flipped by the merchant.
    void gesturesValueChanged(bool on);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView() override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;
    QWidget *viewForFooterInSection(int section) override;
    double heightForFooterInSection(int section) override;

private:
    void setupClear();
    void setupData();
    void setSwitchOn(bool on);
    void setStateKnown(bool known);

    QPointer<HZNGestureSwitch> m_gestureSwitch;
    bool m_switchOn = false;
    // Whether a pattern was in force when the screen last appeared; the
    // lock's state is read from the keychain, never kept elsewhere.
    bool m_patternInForce = false;
    // The keychain has said whether a pattern is in force since the screen
    // last appeared.
    bool m_stateKnown = false;
    // The keychain could not be read: the switch takes no tap (the lock may
    // be on), a line says so and offers "重试" (btn_Retry).
    bool m_readFailed = false;
};
