#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;
class HZNNumberPad;

// The six-box cash-password entry, shared by every screen that asks for the
// six-digit cash password (the password sheet, the old-password check, the
// refund's password pop-up, the withdrawal bar).
//
// A hidden field with our number pad as its input view holds the digits; six
// boxes that take no touches show them. Each box shows its digit plainly and
// turns it into a dot 0.3 s later; a box that is emptied turns back 0.3 s
// later, ready to show the next digit. A seventh digit is dropped. Tapping
// the row brings the pad up.
//
//     auto *entry = new SixBoxPasswordView(parent);
//     connect(entry, &SixBoxPasswordView::completed, this, [this](const QString &six) { ... });
//     entry->tap();                       // pad up, ready for digits
//
// Signals:
//   passwordChanged(digits)  after every accepted change, typed or cleared
//                            (0 to 6 digits);
//   completed(six)           the sixth digit arrived. By default the entry
//                            first drops the focus (the pad goes down); an
//                            owner that wants to order that itself turns
//                            setEndsEntryOnCompletion(false).
//   entryBegan() / entryEnded()  the pad came up / went down through tap()
//                            and endEntry().
// reset() empties the field and the boxes (after a wrong password, say).
//
// The hidden field is a child of this view unless its owner moves it (the
// password sheet keeps it outside the panel that rides on the pad). The
// field accepts digits only, also from a hardware keyboard.
class SixBoxPasswordView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLength = 6;
    static constexpr int kRevealMs = 300;

    explicit SixBoxPasswordView(QWidget *parent = nullptr);
    ~SixBoxPasswordView() override;

    QLineEdit *hideTextField();
    HZNNumberPad *numberPad() const { return m_pad; }
    // The boxes, left to right.
    QList<QLineEdit *> passwordArray() const { return m_boxes; }
    QString password() const;

    bool endsEntryOnCompletion() const { return m_endsOnCompletion; }
    void setEndsEntryOnCompletion(bool ends) { m_endsOnCompletion = ends; }
    // Box background and text colours (the sheet's boxes are white, the
    // screens' boxes sit on a picture and are clear).
    void setBoxColors(const QColor &background, const QColor &text);
    // The style sheet of the frame drawn round a strip (the widget named
    // frameName): orange while the strip takes digits, grey otherwise. It
    // stands in for the strip's two pictures.
    static QString frameStyleSheet(const QString &frameName, bool active);

public slots:
    void tap();
    void endEntry();
    void reset();

signals:
    void passwordChanged(const QString &digits);
    void completed(const QString &password);
    void entryBegan();
    void entryEnded();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void hideTextFieldEditingChanged();
    void distributionPwd();
    void setBoxText(QLineEdit *box, const QString &text);
    void layoutBoxes();

    QPointer<QLineEdit> m_hideTextField;
    HZNNumberPad *m_pad = nullptr;
    QList<QLineEdit *> m_boxes;
    bool m_endsOnCompletion = true;
};
