/*
 * Builds a password line edit with two child buttons at its right end: an eye that switches
 * between hidden and plain echo, and a clear button shown only while the field has focus and text.
 * The right text margin is recomputed on every resize and focus change, reserving 80 points while
 * focused and 40 otherwise. Copy, cut and paste are blocked through every route: shortcuts, middle
 * click, the context menu and drag and drop.
 */
#include "controls/PasswordTextField.h"

#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString kFontFamily = QStringLiteral("San Francisco");

// A round cross in a grey disc, like a phone field's clear button.
QPixmap clearImage()
{
    // The lambda draws on a 16x16 picture: a filled disc with two crossing round-capped strokes
    // from 5 to 11 on each axis.
    return ImageExtension::drawnPicture(QSize(16, 16), [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::color(Palette::chevron));
        p.drawEllipse(QRectF(0, 0, 16, 16));
        p.setPen(QPen(Palette::color(Palette::white), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    });
}

} // namespace

PasswordTextField::PasswordTextField(QWidget *parent)
    : QLineEdit(parent)
{
    setUp();
}

void PasswordTextField::setUp()
{
    setObjectName(QStringLiteral("passwordTextField"));
    applyFont();

    QPalette palette = this->palette();
    // Sets only the placeholder colour and keeps the rest of the inherited palette.
    palette.setColor(QPalette::PlaceholderText, Palette::color(Palette::border));
    setPalette(palette);

    // No edit menu, no dragging in or out.
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);

    // Clear button while editing, 40 points left of the eye.
    m_clear = new QToolButton(this);
    m_clear->setObjectName(QStringLiteral("clearButton"));
    // Neither button takes focus, so clicking one does not end editing or trigger focusOutEvent.
    m_clear->setFocusPolicy(Qt::NoFocus);
    m_clear->setCursor(Qt::ArrowCursor);
    m_clear->setAutoRaise(true);
    m_clear->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_clear->setIcon(QIcon(clearImage()));
    m_clear->setIconSize(QSize(16, 16));
    m_clear->hide();
    // clear() changes the text programmatically, so QLineEdit emits textChanged but not
    // textEdited. Emitting textEdited by hand lets listeners that only watch user edits see the
    // field emptied.
    connect(m_clear, &QToolButton::clicked, this, [this] {
        clear();
        // The owner learns about it as about any edit.
        emit textEdited(QString());
        updateClearButton();
    });
    // Each text change shows or hides the clear button, since it depends on the text being
    // non-empty.
    connect(this, &QLineEdit::textChanged, this, &PasswordTextField::updateClearButton);

    m_eye = new QPushButton(this);
    m_eye->setObjectName(QStringLiteral("btn_Eye"));
    m_eye->setFocusPolicy(Qt::NoFocus);
    m_eye->setCursor(Qt::ArrowCursor);
    m_eye->setFlat(true);
    m_eye->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    m_eye->setIconSize(QSize(22, 22));
    connect(m_eye, &QPushButton::clicked, this, &PasswordTextField::btn_EyeClick);

    // A new field starts with its text hidden.
    m_eyeSelected = !m_eyeSelected;
    setEchoMode(QLineEdit::Password);
    m_eye->setIcon(QIcon(eyeImage(true)));

    // Positions the buttons and sets the margin once here; after this, resizes and focus changes
    // keep them current.
    layoutButtons();
}

void PasswordTextField::applyFont()
{
    // The phone's own face when it is installed, else our system font.
    if (QFontDatabase::hasFamily(kFontFamily)) {
        QFont f(kFontFamily);
        f.setPixelSize(Metrics::cellFontSize);
        setFont(f);
    } else {
        setFont(FontHelp::systemFont(Metrics::cellFontSize));
    }
}

QString PasswordTextField::eyeImageName() const
{
    return m_eyeSelected ? QStringLiteral("eye_unvisiable22") : QStringLiteral("eye_visiable22");
}

QPixmap PasswordTextField::eyeImage(bool hidden)
{
    return ImageExtension::drawnPicture(QSize(22, 22), [&](QPainter &p) {
        p.setPen(QPen(Palette::color(Palette::textLight), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath lid;
        if (hidden) {
            // A closed eye: the lower lid with lashes.
            lid.moveTo(2, 9);
            lid.quadTo(11, 18, 20, 9);
            p.drawPath(lid);
            p.drawLine(QPointF(5, 12.5), QPointF(3.5, 15));
            p.drawLine(QPointF(11, 13.5), QPointF(11, 16.5));
            p.drawLine(QPointF(17, 12.5), QPointF(18.5, 15));
        } else {
            lid.moveTo(2, 11);
            lid.quadTo(11, 1, 20, 11);
            lid.quadTo(11, 21, 2, 11);
            p.drawPath(lid);
            p.setBrush(Palette::color(Palette::textLight));
            p.drawEllipse(QPointF(11, 11), 3, 3);
        }
    });
}

void PasswordTextField::btn_EyeClick()
{
    // Clicking the eye gives the field focus as well, so the clear button and the wider margin
    // apply right after a toggle.
    setFocus(Qt::MouseFocusReason);
    m_eyeSelected = !m_eyeSelected;
    // Only the echo mode changes and the text stays as it is; selected means hidden.
    setEchoMode(m_eyeSelected ? QLineEdit::Password : QLineEdit::Normal);
    m_eye->setIcon(QIcon(eyeImage(m_eyeSelected)));
    // The font is applied again after the echo mode change.
    applyFont();
}

QRect PasswordTextField::editingRectForBounds(const QRect &bounds) const
{
    // With a 300-wide bounds this gives 300 - 40 - 40 = 220 wide.
    return QRect(bounds.x(), bounds.y(), bounds.width() - kEyeSize - kClearButtonOffset, bounds.height());
}

QRect PasswordTextField::textRectForBounds(const QRect &bounds) const
{
    return QRect(bounds.x(), bounds.y(), bounds.width() - kEyeSize, bounds.height());
}

void PasswordTextField::layoutButtons()
{
    // Both buttons are 40x40 and vertically centred; a 50-high field puts them at y 5. The clear
    // button sits 40 to the left of the eye.
    m_eye->setGeometry(width() - kEyeSize, (height() - kEyeSize) / 2, kEyeSize, kEyeSize);
    m_clear->setGeometry(width() - kEyeSize - kClearButtonOffset, (height() - kEyeSize) / 2, kEyeSize, kEyeSize);
    const QRect area = hasFocus() ? editingRectForBounds(rect()) : textRectForBounds(rect());
    const QMargins margins = textMargins();
    // The right margin is whatever the chosen area leaves: a 300-wide field gets 80 while focused
    // and 40 otherwise. The other three margins are kept as they are.
    setTextMargins(margins.left(), margins.top(), width() - area.width(), margins.bottom());
}

void PasswordTextField::updateClearButton()
{
    // Hidden when unfocused even if there is text, so it appears only while editing.
    m_clear->setVisible(hasFocus() && !text().isEmpty());
}

void PasswordTextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    layoutButtons();
}

void PasswordTextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    layoutButtons();
    // Focus decides both the margin and whether the clear button shows, so both are refreshed on
    // entering and leaving.
    updateClearButton();
}

void PasswordTextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    layoutButtons();
    updateClearButton();
}

void PasswordTextField::keyPressEvent(QKeyEvent *event)
{
    // Accepting the event without passing it on swallows the copy, cut and paste shortcuts.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void PasswordTextField::mousePressEvent(QMouseEvent *event)
{
    // The middle button would paste the selection clipboard.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void PasswordTextField::mouseReleaseEvent(QMouseEvent *event)
{
    // The release is swallowed as well as the press, so QLineEdit never sees half of a middle
    // click.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void PasswordTextField::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepting without a menu also covers context-menu requests that come from the keyboard.
    event->accept();
}
