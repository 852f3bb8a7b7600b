#include "controls/SixBoxPasswordView.h"

#include "controls/HZNNumberPad.h"
#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/InputManager.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <cmath>

SixBoxPasswordView::SixBoxPasswordView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("passwordView"));
    setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < kLength; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("passwordBox%1").arg(i));
        box->setFocusPolicy(Qt::NoFocus);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setReadOnly(true);
        box->setFrame(false);
        box->setAlignment(Qt::AlignCenter);
        box->setFont(FontHelp::systemFont(Metrics::passwordDigitFontSize));
        box->setAutoFillBackground(true);
        m_boxes.append(box);
    }
    setBoxColors(Qt::transparent, Palette::color(Palette::textDark));
    hideTextField();
}

SixBoxPasswordView::~SixBoxPasswordView() = default;

QLineEdit *SixBoxPasswordView::hideTextField()
{
    if (m_hideTextField)
        return m_hideTextField;
    auto *field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("hideTextField"));
    // A field the user never sees; it only owns the focus and the digits. It
    // stays a (one-pixel, see-through) shown widget because a hidden widget
    // cannot hold the focus.
    field->setGeometry(0, 0, 1, 1);
    field->setFrame(false);
    field->setAttribute(Qt::WA_TransparentForMouseEvents);
    field->setStyleSheet(QStringLiteral("background: transparent; color: transparent; border: none;"));
    field->setContextMenuPolicy(Qt::NoContextMenu);
    connect(field, &QLineEdit::textEdited, this, &SixBoxPasswordView::hideTextFieldEditingChanged);
    // Cash passwords are digits; a hardware keyboard must not slip letters
    // in. Six of them, under the app's one cap.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    FormBuilder::capField(field, kLength);
    m_pad = HZNNumberPad::numberPadWithDelegate(nullptr);
    InputManager::setInputView(field, m_pad);
    m_hideTextField = field;
    return field;
}

QString SixBoxPasswordView::password() const
{
    return m_hideTextField ? m_hideTextField->text() : QString();
}

QString SixBoxPasswordView::frameStyleSheet(const QString &frameName, bool active)
{
    return QStringLiteral("#%1 { border: 1px solid %2; background: %3; }")
        .arg(frameName, Palette::css(active ? Palette::orange : Palette::border), Palette::css(Palette::passwordStrip));
}

void SixBoxPasswordView::setBoxColors(const QColor &background, const QColor &text)
{
    // Under the window's style sheet a line edit paints its own opaque
    // panel whatever its palette says; a rule of its own makes a clear box
    // really clear, so the strip's picture (frame and dividers) shows.
    const auto rgba = [](const QColor &c) {
        return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
    };
    const QString sheet = QStringLiteral("QLineEdit { background: %1; color: %2; border: none; }")
                              .arg(rgba(background), rgba(text));
    for (QLineEdit *box : std::as_const(m_boxes)) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::Text, text);
        box->setPalette(palette);
        box->setStyleSheet(sheet);
    }
}

void SixBoxPasswordView::tap()
{
    QLineEdit *field = hideTextField();
    field->show();
    field->setFocus(Qt::OtherFocusReason);
    emit entryBegan();
}

void SixBoxPasswordView::endEntry()
{
    if (m_hideTextField && m_hideTextField->hasFocus())
        m_hideTextField->clearFocus();
    emit entryEnded();
}

void SixBoxPasswordView::reset()
{
    hideTextField()->clear();
    distributionPwd();
    emit passwordChanged(QString());
}

void SixBoxPasswordView::hideTextFieldEditingChanged()
{
    QLineEdit *field = hideTextField();
    const QString text = field->text();
    if (text.size() > kLength) {
        // A seventh digit: drop it and leave everything else as it was.
        // setText raises no further edit signal.
        field->setText(text.left(text.size() - 1));
        return;
    }
    distributionPwd();
    emit passwordChanged(text);
    if (text.size() == kLength) {
        if (m_endsOnCompletion)
            endEntry();
        emit completed(text);
    }
}

void SixBoxPasswordView::distributionPwd()
{
    const QString text = password();
    for (int i = 0; i < m_boxes.size(); ++i)
        setBoxText(m_boxes.at(i), i < text.size() ? QString(text.at(i)) : QString());
}

void SixBoxPasswordView::setBoxText(QLineEdit *box, const QString &text)
{
    box->setText(text);
    // Show a new digit for a moment, then as a dot; an emptied box goes
    // back to plain so it can show the next digit. Switches run in the order
    // they were scheduled, so the last change wins.
    const bool secure = !text.isEmpty();
    QTimer::singleShot(kRevealMs, box, [box, secure] {
        box->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
    });
}

void SixBoxPasswordView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        tap();
}

void SixBoxPasswordView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutBoxes();
}

void SixBoxPasswordView::layoutBoxes()
{
    // Six boxes with five one-point gaps that show what lies behind.
    const qreal c = (width() - (kLength - 1)) / qreal(kLength);
    for (int i = 0; i < m_boxes.size(); ++i) {
        const int x0 = int(std::lround((c + 1) * i));
        const int x1 = int(std::lround((c + 1) * i + c));
        m_boxes.at(i)->setGeometry(x0, 0, x1 - x0, height());
    }
}
