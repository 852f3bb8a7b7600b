#pragma once

#include <QLineEdit>

// The app's single-line field: system font 16, placeholder in cccccc.
class BaseTextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit BaseTextField(QWidget *parent = nullptr);
};
