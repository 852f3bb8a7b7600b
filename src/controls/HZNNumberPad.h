#pragma once

#include "controls/HZNNumberPadStyle.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <memory>
#include <optional>

class CountdownTicker;

#include "util/WeakDelegate.h"

class HZNNumberButton;
class HZNNumberPad;

// Told about the pad's function key (bottom left). Optional.
class HZNNumberPadDelegate
{
public:
    virtual ~HZNNumberPadDelegate() = default;
    virtual void numberPad(HZNNumberPad *pad, HZNNumberButton *functionButton, QWidget *textInput)
    {
        Q_UNUSED(pad) Q_UNUSED(functionButton) Q_UNUSED(textInput)
    }
};

// The digit keypad that stands in for the keyboard on amount and password
// fields:
//
//     auto *pad = HZNNumberPad::numberPadWithDelegate(this);
//     InputManager::setInputView(field, pad);
//
// It types into whichever field is editing with it as input view, from that
// field's begin-editing to any field's end-editing, and asks the field's
// "should change characters" hook (InputManager) before every change, so a
// field that limits its length or characters keeps doing so.
//
// Keys: "1" to "9" in three rows, then the function key (blank, inactive),
// "0" and the clear key. Clear deletes backwards; held down it keeps deleting
// every 0.1 s until the field is empty, the finger leaves the key, or the
// press ends or is cancelled. The pad follows one touch at a time and types
// the digit key under it when it lifts, so sliding a finger from key to key
// types only the key it is lifted from, and sliding off every key types
// nothing. A second finger landing types the first finger's key at once.
class HZNNumberPad : public QWidget
{
    Q_OBJECT
public:
    using Style = std::shared_ptr<const HZNNumberPadStyle>;

    static constexpr int kRepeatMs = 100;
    // How long the clear key must be held before it repeats, and how far
    // the finger may wander before the hold no longer counts.
    static constexpr int kLongPressMs = 500;
    static constexpr qreal kLongPressMovement = 10;
    // Pointer id of the mouse; touch points use their own ids.
    static constexpr int kMouseTouchId = -1;

    static HZNNumberPad *numberPadWithDelegate(HZNNumberPadDelegate *delegate, Style styleClass = {});
    explicit HZNNumberPad(HZNNumberPadDelegate *delegate, Style styleClass = {}, QWidget *parent = nullptr);
    ~HZNNumberPad() override;

    HZNNumberPadDelegate *delegate() const;
    void setDelegate(HZNNumberPadDelegate *delegate);

    // nullptr means the default style.
    Style styleClass() const { return m_style; }
    void setStyleClass(Style styleClass);

    // The field being typed into; nullptr while no field of this pad edits.
    QWidget *textInput() const { return m_textInput; }

    // "0" first, then "1" to "9".
    QList<HZNNumberButton *> numberButtons() const { return m_numberButtons; }
    HZNNumberButton *leftFunctionButton() const { return m_leftButton; }
    HZNNumberButton *clearButton() const { return m_clearButton; }
    // The key's frame as laid out (fractional points); touches are tested
    // against these frames.
    QRectF keyFrame(const HZNNumberButton *key) const { return m_frames.value(key); }

    // The pad wants the keyboard click when it is shown.
    bool enableInputClicksWhenVisible() const { return true; }
    bool isClearRepeating() const { return m_clearButtonLongPressGesture; }

    // Pointer input, also used by the mouse and touch event handlers.
    void pointerPressed(int id, const QPointF &pos);
    void pointerMoved(int id, const QPointF &pos);
    void pointerReleased(int id, const QPointF &pos);
    void pointerCancelled();

public slots:
    void btn_NumberButtonClick(HZNNumberButton *key);
    void btn_ClearClick();
    void btn_LeftButtonClick();

signals:
    // The keyboard click; the pad plays it through KeyClickSound.
    void inputClick();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum class PressState { Began, Ended, Cancelled };

    HZNNumberButton *numberButton(int digit);
    HZNNumberButton *keyAt(const QPointF &pos) const;
    bool frameHolds(const HZNNumberButton *key, const QPointF &pos) const;
    void layoutKeys();
    void textDidBeginEditing(QWidget *field);
    void textDidEndEditing(QWidget *field);

    // The pad's own view of the followed touch.
    void touchesBegan(int id, const QPointF &pos);
    void touchesMoved(int id, const QPointF &pos);
    void touchesEnded(int id, const QPointF &pos);
    void touchesCancelled();
    void performLastTouchAction();

    void longPressGestureRecognizerAction(PressState state);
    void clearButtonActionLongPress();

    Style m_style;
    WeakDelegate<HZNNumberPadDelegate> m_delegate;
    QPointer<QWidget> m_textInput;
    QList<HZNNumberButton *> m_numberButtons;
    HZNNumberButton *m_leftButton = nullptr;
    HZNNumberButton *m_clearButton = nullptr;
    QHash<const HZNNumberButton *, QRectF> m_frames;

    // Touch following.
    std::optional<int> m_lastTouch;
    QPointF m_lastTouchPos;
    QHash<int, QPointer<HZNNumberButton>> m_owners;

    // Long press on the clear key: the hold runs on the countdown clock.
    void stopPressTimer();
    QPointer<CountdownTicker> m_pressTimer;
    std::optional<int> m_pressTouch;
    QPointF m_pressStart;
    bool m_pressRecognized = false;
    bool m_clearButtonLongPressGesture = false;
};
