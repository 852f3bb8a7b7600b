/*
 * A numeric stepper with a decrement button on the left, a QLineEdit in the middle and an
 * increment button on the right. The stepper paints a rounded background, and a mouse-transparent
 * overlay kept above the children draws the border. Every value change goes through setValue.
 * setValue updates the hide-at-limit visibility and calls valueChangedCallback. Button taps step
 * by m_stepInterval when the value is inside the limits, then call the increment or decrement
 * callback. Style setters store colours and fonts and call restyle, which rebuilds the stylesheets
 * and repaints the overlay. Resizes and setButtonWidth lay the parts out again through
 * layoutParts.
 */
#include "controls/DWRStepper.h"

#include "controls/DisplayImages.h"
#include "ui/ColorHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <cmath>

namespace {

// Borders are drawn above the parts, the way a layer border covers its
// sublayers, so the buttons do not paint over the outline.
class BorderOverlay : public QWidget
{
public:
    explicit BorderOverlay(DWRStepper *stepper)
        : QWidget(stepper)
        , m_stepper(stepper)
    {
        // Taps pass through the overlay to the buttons and field beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double width = m_stepper->borderWidth();
        // A zero width or an invalid colour means no border is drawn.
        if (width <= 0 || !m_stepper->borderColor().isValid())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(m_stepper->borderColor(), width);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The rectangle is inset by half the pen width so the whole stroke stays inside the
        // widget. Width 1 insets it by 0.5.
        const double half = width / 2;
        painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), m_stepper->cornerRadius(),
                                m_stepper->cornerRadius());
    }

private:
    DWRStepper *m_stepper;
};

QIcon::Mode iconMode(DWRStepper::ControlState state)
{
    switch (state) {
    case DWRStepper::ControlState::Normal:
        return QIcon::Normal;
    case DWRStepper::ControlState::Highlighted:
        return QIcon::Active;
    case DWRStepper::ControlState::Disabled:
        return QIcon::Disabled;
    }
    // Reached only for a value outside the enum.
    return QIcon::Normal;
}

void setStateImage(QPushButton *button, const QPixmap &image, DWRStepper::ControlState state)
{
    // The pixmap is added to the existing icon, so images already set for other states are kept.
    QIcon icon = button->icon();
    icon.addPixmap(image, iconMode(state));
    button->setIcon(icon);
    // The icon size follows the last non-null image set, whatever its state.
    if (!image.isNull())
        button->setIconSize(image.deviceIndependentSize().toSize());
}

} // namespace

DWRStepper::DWRStepper(QWidget *parent)
    : QWidget(parent)
{
    // The parts stay inside the rounded outline.
    m_countText = new QLineEdit(this);
    m_countText->setObjectName(QStringLiteral("countText"));
    m_countText->setAlignment(Qt::AlignCenter);
    m_countText->setFrame(false);
    m_countText->setInputMethodHints(Qt::ImhDigitsOnly);

    m_incrementButton = new QPushButton(this);
    m_incrementButton->setObjectName(QStringLiteral("incrementButton"));
    m_incrementButton->setFocusPolicy(Qt::NoFocus);
    connect(m_incrementButton, &QPushButton::clicked, this, &DWRStepper::incrementButtonTapped);

    m_decrementButton = new QPushButton(this);
    m_decrementButton->setObjectName(QStringLiteral("decrementButton"));
    m_decrementButton->setFocusPolicy(Qt::NoFocus);
    connect(m_decrementButton, &QPushButton::clicked, this, &DWRStepper::decrementButtonTapped);

    const QColor blue = QColor::fromRgbF(79 / 255.0f, 161 / 255.0f, 210 / 255.0f);
    m_textColor = blue;
    // The button text keeps this blue. The field's text colour is replaced by textDark further
    // down.
    m_buttonTextColor = blue;

    m_buttonFont = font();
    // Avenir comes first, with the widget's own family as fallback.
    m_buttonFont.setFamilies({QStringLiteral("Avenir"), font().family()});
    m_buttonFont.setWeight(QFont::Black);
    m_buttonFont.setPixelSize(Metrics::stepperSignFontSize);

    // The field keeps the platform's default font at 14 points.
    QFont fieldFont = m_countText->font();
    fieldFont.setPixelSize(Metrics::bodyFontSize);
    m_countText->setFont(fieldFont);

    setButtonDecrementImage(DisplayImages::imageNamed(QStringLiteral("jianhao")));
    setButtonIncrementImage(DisplayImages::imageNamed(QStringLiteral("jiahao")));

    m_borderColor = Palette::color(Palette::separator);
    // The field border follows the outline colour, and setBorderColor keeps the two together.
    m_fieldBorderColor = m_borderColor;
    m_buttonBackground = Palette::color(Palette::stepperButton);
    m_textColor = Palette::color(Palette::textDark);

    // This must exist before restyle and layoutParts, which update and raise it only when it is
    // set.
    m_borderOverlay = new BorderOverlay(this);
    restyle();
    // The default width is three button widths and the height is 30.
    resize(3 * int(m_buttonWidth), 30);
    layoutParts();
}

void DWRStepper::setValue(float value)
{
    m_value = value;
    if (m_hidesDecrementWhenMinimum)
        m_decrementButton->setVisible(!isMinimum());
    if (m_hidesIncrementWhenMaximum)
        m_incrementButton->setVisible(!isMaximum());
    // The callback fires on every set, including one that leaves the value unchanged.
    if (valueChangedCallback)
        valueChangedCallback(this, m_value);
}

void DWRStepper::setButtonWidth(double width)
{
    m_buttonWidth = width;
    layoutParts();
}

void DWRStepper::setup()
{
    // Reports the current value without changing it or touching the buttons' visibility.
    if (valueChangedCallback)
        valueChangedCallback(this, m_value);
}

bool DWRStepper::isMinimum() const
{
    // Exact equality: a value past the limit does not count as the minimum.
    return m_value == m_minimum;
}

bool DWRStepper::isMaximum() const
{
    return m_value == m_maximum;
}

void DWRStepper::incrementButtonTapped()
{
    // Only the starting value is checked: 9 with maximum 10 and step 5 gives 14.
    if (!(m_value < m_maximum))
        return;
    setValue(m_value + m_stepInterval);
    // This runs after setValue, so valueChangedCallback has already fired with the new value.
    if (incrementCallback)
        incrementCallback(this, m_value);
}

void DWRStepper::decrementButtonTapped()
{
    if (!(m_value > m_minimum))
        return;
    setValue(m_value - m_stepInterval);
    if (decrementCallback)
        decrementCallback(this, m_value);
}

QSize DWRStepper::sizeThatFits(const QSize &size) const
{
    // The empty size (and an unset one) asks for the natural size.
    if (size.width() > 0 || size.height() > 0)
        return size;
    const QSize field = m_countText->sizeHint();
    // A field hint of 100×30 with a button width of 30 gives 160×30.
    return QSize(field.width() + int(std::lround(2 * m_buttonWidth)), field.height());
}

QSize DWRStepper::sizeHint() const
{
    return sizeThatFits(QSize());
}

void DWRStepper::setBorderColor(const QColor &colour)
{
    m_borderColor = colour;
    m_fieldBorderColor = colour;
    restyle();
}

void DWRStepper::setBorderWidth(double width)
{
    m_borderWidth = width;
    restyle();
}

void DWRStepper::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    restyle();
}

void DWRStepper::setTextColor(const QColor &colour)
{
    m_textColor = colour;
    restyle();
}

void DWRStepper::setTextFont(const QFont &font)
{
    // The font goes on directly, with no restyle: the field's stylesheet sets no font.
    m_countText->setFont(font);
}

void DWRStepper::setButtonTextColor(const QColor &colour, ControlState state)
{
    switch (state) {
    case ControlState::Normal:
        m_buttonTextColor = colour;
        break;
    case ControlState::Highlighted:
        m_buttonPressedTextColor = colour;
        break;
    case ControlState::Disabled:
        m_buttonDisabledTextColor = colour;
        break;
    }
    restyle();
}

void DWRStepper::setButtonFont(const QFont &font)
{
    m_buttonFont = font;
    restyle();
}

void DWRStepper::setButtonBackground(const QColor &colour)
{
    m_buttonBackground = colour;
    restyle();
}

void DWRStepper::setButtonIncrementImage(const QPixmap &image, ControlState state)
{
    setStateImage(m_incrementButton, image, state);
}

void DWRStepper::setButtonDecrementImage(const QPixmap &image, ControlState state)
{
    setStateImage(m_decrementButton, image, state);
}

void DWRStepper::setButtonIncrementText(const QString &text, ControlState state)
{
    // Only Normal state text is applied; text for other states is dropped.
    if (state == ControlState::Normal)
        m_incrementButton->setText(text);
}

void DWRStepper::setButtonDecrementText(const QString &text, ControlState state)
{
    if (state == ControlState::Normal)
        m_decrementButton->setText(text);
}

void DWRStepper::restyle()
{
    // #AARRGGBB keeps the alpha channel.
    const auto css = [](const QColor &c) { return c.name(QColor::HexArgb); };
    m_countText->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; color: %2; background: %3; }")
                                   .arg(css(m_fieldBorderColor), css(m_textColor), Palette::css(Palette::white)));
    QString buttonCss = QStringLiteral("QPushButton { border: none; background: %1; color: %2; font-weight: 900; "
                                       "font-size: %3px; }")
                            .arg(css(m_buttonBackground), css(m_buttonTextColor))
                            .arg(m_buttonFont.pixelSize() > 0 ? m_buttonFont.pixelSize() : 24);
    // Invalid colours, the default, add no pressed or disabled rule.
    if (m_buttonPressedTextColor.isValid())
        buttonCss += QStringLiteral("QPushButton:pressed { color: %1; }").arg(css(m_buttonPressedTextColor));
    if (m_buttonDisabledTextColor.isValid())
        buttonCss += QStringLiteral("QPushButton:disabled { color: %1; }").arg(css(m_buttonDisabledTextColor));
    for (QPushButton *button : {m_incrementButton.data(), m_decrementButton.data()}) {
        button->setFont(m_buttonFont);
        button->setStyleSheet(buttonCss);
    }
    // The overlay reads the border settings when it paints, so a repaint is enough.
    if (m_borderOverlay)
        m_borderOverlay->update();
}

void DWRStepper::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void DWRStepper::paintEvent(QPaintEvent *)
{
    // Corners outside the rounded outline stay clear.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    // Only the rounded path is filled, which leaves the corners outside it unpainted.
    painter.fillPath(outline, m_buttonBackground);
}

void DWRStepper::layoutParts()
{
    const int w = width();
    const int h = height();
    // A fractional width is rounded: 29.6 gives 30.
    const int b = int(std::lround(m_buttonWidth));
    // A widget narrower than both buttons gets a zero-width field, never a negative one.
    m_countText->setGeometry(b, 0, qMax(0, w - 2 * b), h);
    m_incrementButton->setGeometry(w - b, 0, b, h);
    m_decrementButton->setGeometry(0, 0, b, h);
    m_incrementButton->setVisible(!(m_hidesIncrementWhenMaximum && isMaximum()));
    m_decrementButton->setVisible(!(m_hidesDecrementWhenMinimum && isMinimum()));
    if (m_borderOverlay) {
        m_borderOverlay->setGeometry(rect());
        // Raising puts the overlay back above the parts each time they are laid out.
        m_borderOverlay->raise();
    }
}
