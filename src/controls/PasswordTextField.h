#pragma once

#include <QLineEdit>
#include <QString>

class QPushButton;
class QToolButton;

// A password field with an eye at its right end that switches between
// hidden and plain text, a clear button left of the eye while editing, and no
// edit menu: nothing can be copied, cut or pasted (menu, shortcuts, middle
// click or dragging).
//
// The eye's "selected" state means the text is hidden; a new field starts
// hidden. Tapping the eye keeps the text and the focus (and takes the focus
// when the field did not have it).
class PasswordTextField : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int kEyeSize = 40;
    // Room the clear button takes left of the eye.
    static constexpr int kClearButtonOffset = 40;

    explicit PasswordTextField(QWidget *parent = nullptr);

    QPushButton *btn_Eye() const { return m_eye; }
    QToolButton *clearButton() const { return m_clear; }
    bool isEyeSelected() const { return m_eyeSelected; }
    // "eye_unvisiable22" while hidden, "eye_visiable22" while plain.
    QString eyeImageName() const;

    // The text areas, the bounds' origin and height kept: while editing the
    // clear button and the eye take 80 points at the right end, otherwise the
    // eye takes 40.
    QRect editingRectForBounds(const QRect &bounds) const;
    QRect textRectForBounds(const QRect &bounds) const;

    // The picture of the eye in either state.
    static QPixmap eyeImage(bool hidden);

public slots:
    void btn_EyeClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void setUp();
    void applyFont();
    void layoutButtons();
    void updateClearButton();

    QPushButton *m_eye = nullptr;
    QToolButton *m_clear = nullptr;
    bool m_eyeSelected = false;
};
