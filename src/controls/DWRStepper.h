#pragma once

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

// A compact number control: minus button, count field, plus button. It keeps
// a value between a minimum and a maximum and changes it by a step; the owner
// shows the value in the field and reads typed numbers itself, through
// valueChangedCallback and setValue().
class DWRStepper : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void(DWRStepper *stepper, float value)>;

    explicit DWRStepper(QWidget *parent = nullptr);

    QLineEdit *countText() const { return m_countText; }
    QPushButton *incrementButton() const { return m_incrementButton; }
    QPushButton *decrementButton() const { return m_decrementButton; }

    float value() const { return m_value; }
    // Stores the value as given (no clamping), updates the hidden buttons and
    // reports the value.
    void setValue(float value);

    float stepInterval() const { return m_stepInterval; }
    void setStepInterval(float step) { m_stepInterval = step; }
    float minimum() const { return m_minimum; }
    void setMinimum(float minimum) { m_minimum = minimum; }
    float maximum() const { return m_maximum; }
    void setMaximum(float maximum) { m_maximum = maximum; }
    bool hidesDecrementWhenMinimum() const { return m_hidesDecrementWhenMinimum; }
    void setHidesDecrementWhenMinimum(bool hides) { m_hidesDecrementWhenMinimum = hides; }
    bool hidesIncrementWhenMaximum() const { return m_hidesIncrementWhenMaximum; }
    void setHidesIncrementWhenMaximum(bool hides) { m_hidesIncrementWhenMaximum = hides; }
    double buttonWidth() const { return m_buttonWidth; }
    void setButtonWidth(double width);

    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &colour) { m_labelColor = colour; }
    QString valueStr() const { return m_valueStr; }
    void setValueStr(const QString &text) { m_valueStr = text; }

    Callback valueChangedCallback;
    Callback incrementCallback;
    Callback decrementCallback;

    // Reports the current value once, so the owner can show the start value.
    void setup();

    bool isMinimum() const;
    bool isMaximum() const;

    // A non-empty size comes back unchanged; for the empty size, the count
    // field's own size widened by both buttons.
    QSize sizeThatFits(const QSize &size) const;
    QSize sizeHint() const override;

    void setBorderColor(const QColor &colour);
    void setBorderWidth(double width);
    void setCornerRadius(double radius);
    void setTextColor(const QColor &colour);
    void setTextFont(const QFont &font);
    // The looks of a button: at rest, while pressed, and disabled.
    enum class ControlState { Normal, Highlighted, Disabled };
    void setButtonTextColor(const QColor &colour, ControlState state = ControlState::Normal);
    void setButtonFont(const QFont &font);
    void setButtonBackground(const QColor &colour);
    void setButtonIncrementImage(const QPixmap &image, ControlState state = ControlState::Normal);
    void setButtonDecrementImage(const QPixmap &image, ControlState state = ControlState::Normal);
    // A desktop button has one title: the title of the normal look is shown
    // in every state, titles of the other looks are kept for when it is not.
    void setButtonIncrementText(const QString &text, ControlState state = ControlState::Normal);
    void setButtonDecrementText(const QString &text, ControlState state = ControlState::Normal);

    QColor borderColor() const { return m_borderColor; }
    double borderWidth() const { return m_borderWidth; }
    double cornerRadius() const { return m_cornerRadius; }

    void incrementButtonTapped();
    void decrementButtonTapped();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutParts();
    void restyle();

    QPointer<QLineEdit> m_countText;
    QPointer<QPushButton> m_incrementButton;
    QPointer<QPushButton> m_decrementButton;
    float m_value = 0;
    float m_stepInterval = 1;
    float m_minimum = 0;
    float m_maximum = 100;
    bool m_hidesDecrementWhenMinimum = false;
    bool m_hidesIncrementWhenMaximum = false;
    double m_buttonWidth = 35;
    QColor m_labelColor;
    QString m_valueStr;

    QColor m_borderColor;
    double m_borderWidth = 1;
    double m_cornerRadius = 3;
    QColor m_fieldBorderColor;
    QColor m_textColor;
    QColor m_buttonTextColor;
    QColor m_buttonPressedTextColor;
    QColor m_buttonDisabledTextColor;
    QColor m_buttonBackground;
    QFont m_buttonFont;
    QPointer<QWidget> m_borderOverlay;
};
