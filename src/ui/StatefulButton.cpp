/*
 * Implements a push button that paints its own background fill, background image, image and title,
 * taking each one from a per-state table. currentState() ranks disabled above pressed, pressed
 * above selected, and selected above normal. Every "current" getter goes through currentState()
 * and falls back to the normal entry when a state has no entry of its own. layoutContent(),
 * sizeHint() and paintEvent() all use the same titleSize() and imageSize(). For that reason,
 * setters that change what is shown call updateGeometry(), update() and the contentChanged() hook,
 * while colour setters only repaint.
 */
#include "ui/StatefulButton.h"

#include "ui/FontHelp.h"
#include "ui/Palette.h"

#include <QPainter>

namespace {
// A custom-type phone button: white title, system font 15.
constexpr qreal kDefaultFontSize = 15;
// This opacity is used for a pressed button whose Highlighted state has no title colour, image or
// background image of its own. It applies to everything drawn after the background fill.
constexpr qreal kPressedOpacity = 0.5;

// Returns the entry for the state, or else the Normal entry, or else a default-constructed T. That
// is an invalid QColor or a null QPixmap, and a null pixmap sizes as zero and is not drawn.
template<typename T>
T lookUp(const QHash<StatefulButton::State, T> &table, StatefulButton::State state)
{
    const auto it = table.constFind(state);
    if (it != table.constEnd())
        return *it;
    return table.value(StatefulButton::State::Normal);
}

// Returns the size in device-independent pixels, so a 50×50 pixmap with device pixel ratio 2 lays
// out as 25×25. A null pixmap counts as 0×0.
QSize logicalSize(const QPixmap &pixmap)
{
    return pixmap.isNull() ? QSize(0, 0) : pixmap.deviceIndependentSize().toSize();
}
} // namespace

StatefulButton::StatefulButton(QWidget *parent)
    : QPushButton(parent)
{
    setFont(FontHelp::systemFont(kDefaultFontSize));
    setFlat(true);
    // Hover plays no part in currentState(), so hover events are switched off.
    setAttribute(Qt::WA_Hover, false);
    // Only the Normal title colour is set here, so every other state shows white until it is given
    // its own colour.
    m_titleColours.insert(State::Normal, Palette::color(Palette::white));
}

StatefulButton::StatefulButton(const QString &title, QWidget *parent)
    : StatefulButton(parent)
{
    setTitle(title);
}

void StatefulButton::setTitle(const QString &title, State state)
{
    if (state == State::Normal)
        setText(title);
    else
        m_titles.insert(state, title);
    // The title width feeds sizeHint() and layoutContent(), so any title change reruns geometry,
    // repaint and the subclass hook.
    updateGeometry();
    update();
    contentChanged();
}

QString StatefulButton::title(State state) const
{
    if (state == State::Normal)
        return text();
    // A state without its own title falls back to the normal text as it is at call time, so a
    // later setText() changes that state's title too.
    return m_titles.value(state, text());
}

QString StatefulButton::currentTitle() const
{
    return title(currentState());
}

void StatefulButton::setTitleColor(const QColor &colour, State state)
{
    m_titleColours.insert(state, colour);
    update();
}

QColor StatefulButton::titleColor(State state) const
{
    return lookUp(m_titleColours, state);
}

QColor StatefulButton::currentTitleColor() const
{
    return titleColor(currentState());
}

void StatefulButton::setImage(const QPixmap &image, State state)
{
    m_images.insert(state, image);
    updateGeometry();
    update();
    contentChanged();
}

QPixmap StatefulButton::image(State state) const
{
    return lookUp(m_images, state);
}

QPixmap StatefulButton::currentImage() const
{
    return image(currentState());
}

void StatefulButton::setBackgroundImage(const QPixmap &image, State state)
{
    m_backgroundImages.insert(state, image);
    updateGeometry();
    update();
}

QPixmap StatefulButton::backgroundImage(State state) const
{
    return lookUp(m_backgroundImages, state);
}

QPixmap StatefulButton::currentBackgroundImage() const
{
    return backgroundImage(currentState());
}

void StatefulButton::setBackgroundColor(const QColor &colour)
{
    m_backgroundColour = colour;
    update();
}

QColor StatefulButton::backgroundColor() const
{
    return m_backgroundColour;
}

void StatefulButton::setContentEdgeInsets(const QMargins &insets)
{
    m_insets = insets;
    updateGeometry();
    update();
    contentChanged();
}

QMargins StatefulButton::contentEdgeInsets() const
{
    return m_insets;
}

void StatefulButton::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    updateGeometry();
    update();
    contentChanged();
}

bool StatefulButton::isSelected() const
{
    return m_selected;
}

bool StatefulButton::isHighlighted() const
{
    return highlightsWhenPressed() && isDown();
}

StatefulButton::State StatefulButton::currentState() const
{
    // A disabled selected button shows its Disabled look, and a pressed selected button shows its
    // Highlighted look.
    if (!isEnabled())
        return State::Disabled;
    if (isHighlighted())
        return State::Highlighted;
    if (m_selected)
        return State::Selected;
    return State::Normal;
}

QSize StatefulButton::titleSize() const
{
    const QString t = currentTitle();
    // An empty title takes no room, so an image-only button centres the image alone.
    if (t.isEmpty())
        return {0, 0};
    return fontMetrics().size(Qt::TextSingleLine, t);
}

QSize StatefulButton::imageSize() const
{
    return logicalSize(currentImage());
}

void StatefulButton::layoutContent(QRect *imageRect, QRect *titleRect) const
{
    const QRect content = rect().marginsRemoved(m_insets);
    const QSize image = imageSize();
    QSize title = titleSize();
    // The title gets only the width left after the image, never less than zero, and paintEvent()
    // elides the rest. Example: a button 100 wide with 10px side insets leaves 80. A 20px image
    // and a 100px title clip the title to 60, making a total of 80, so the image starts at x 10
    // and the title at x 30.
    title.setWidth(qMin(title.width(), qMax(0, content.width() - image.width())));
    const int total = image.width() + title.width();
    // Image and title are centred horizontally as one row, but each is centred vertically on its
    // own.
    const int left = content.left() + (content.width() - total) / 2;
    *imageRect = QRect(QPoint(left, content.top() + (content.height() - image.height()) / 2), image);
    *titleRect = QRect(QPoint(left + image.width(), content.top() + (content.height() - title.height()) / 2), title);
}

QRect StatefulButton::imageRect() const
{
    QRect image, title;
    layoutContent(&image, &title);
    return image;
}

QRect StatefulButton::titleRect() const
{
    QRect image, title;
    layoutContent(&image, &title);
    return title;
}

QSize StatefulButton::sizeHint() const
{
    const QSize image = imageSize();
    const QSize title = titleSize();
    // Image and title sit side by side, as layoutContent() places them. The insets are added
    // around them, and the result is then widened to the background image's logical size and to at
    // least 1×1. Example: a 20×20 image, a 40×18 title and 8px insets give 76×36.
    QSize content(image.width() + title.width(), qMax(image.height(), title.height()));
    const QSize background = logicalSize(currentBackgroundImage());
    content = content.grownBy(m_insets);
    return content.expandedTo(background).expandedTo(QSize(1, 1));
}

QSize StatefulButton::minimumSizeHint() const
{
    // A zero minimum lets layouts squeeze the button below its content. The title then clips and
    // elides instead of forcing the button wider.
    return {0, 0};
}

void StatefulButton::sizeToFit()
{
    resize(sizeHint());
}

void StatefulButton::paintBackground(QPainter &painter)
{
    // The fill is skipped for an invalid or fully transparent colour. A subclass can override this
    // method to draw a background of its own.
    if (m_backgroundColour.isValid() && m_backgroundColour.alpha() > 0)
        painter.fillRect(rect(), m_backgroundColour);
}

void StatefulButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The fill is painted before the pressed opacity is set, so it stays at full strength while
    // the content fades.
    paintBackground(painter);

    // Pressed feedback: a state without its own look fades, as phone buttons do.
    const State state = currentState();
    // Only a Highlighted title colour, image or background image counts as a pressed look. A
    // Highlighted title alone still fades.
    if (state == State::Highlighted && !m_titleColours.contains(State::Highlighted)
        && !m_images.contains(State::Highlighted) && !m_backgroundImages.contains(State::Highlighted))
        painter.setOpacity(kPressedOpacity);

    const QPixmap background = currentBackgroundImage();
    // The background image is stretched over the whole button, without keeping its aspect ratio.
    if (!background.isNull())
        painter.drawPixmap(rect(), background);

    QRect imageArea, titleArea;
    layoutContent(&imageArea, &titleArea);
    const QPixmap image = currentImage();
    if (!image.isNull() && !imageArea.isEmpty())
        painter.drawPixmap(imageArea, image);

    const QString text = currentTitle();
    if (!text.isEmpty() && !titleArea.isEmpty()) {
        painter.setFont(font());
        painter.setPen(currentTitleColor());
        // Text wider than the area clipped by layoutContent() loses its middle to an ellipsis.
        const QString shown = fontMetrics().elidedText(text, Qt::ElideMiddle, titleArea.width());
        painter.drawText(titleArea, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
}
