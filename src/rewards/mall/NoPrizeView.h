#pragma once

#include "util/WeakDelegate.h"

#include <QWidget>

class BaseButton;
class NoPrizeViewDelegate;
class QLabel;

// What my prizes show while there are none: the user's points and a button
// back to the mall to spend them.
class NoPrizeView : public QWidget
{
    Q_OBJECT
public:
    explicit NoPrizeView(QWidget *parent = nullptr);

    void setDelegate(NoPrizeViewDelegate *delegate) { m_delegate.set(delegate); }

    QLabel *lbl_points() const { return m_points; }
    BaseButton *btn_back() const { return m_back; }

private:
    WeakDelegate<NoPrizeViewDelegate> m_delegate;
    QLabel *m_points = nullptr;
    BaseButton *m_back = nullptr;
};
