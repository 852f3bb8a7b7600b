#pragma once

#include <QWidget>

// A thin separator line: a plain view filled with e5e5e5.
class BaseView : public QWidget
{
    Q_OBJECT
public:
    explicit BaseView(QWidget *parent = nullptr);
};
