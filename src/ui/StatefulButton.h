#pragma once

#include <QColor>
#include <QHash>
#include <QMargins>
#include <QPixmap>
#include <QPushButton>

// A push button that keeps a title, title colour, image and background image
// per state (normal, highlighted, disabled, selected) and draws itself, so
// every button of the app looks the same on any Qt style. A state without its
// own value shows the normal one. The styled buttons all derive from it.
class StatefulButton : public QPushButton
{
    Q_OBJECT
public:
    enum class State { Normal, Highlighted, Disabled, Selected };

    explicit StatefulButton(QWidget *parent = nullptr);
    explicit StatefulButton(const QString &title, QWidget *parent = nullptr);

    // The normal title is the QPushButton text, so text() and setText() keep working.
    void setTitle(const QString &title, State state = State::Normal);
    QString title(State state = State::Normal) const;
    QString currentTitle() const;

    void setTitleColor(const QColor &colour, State state = State::Normal);
    QColor titleColor(State state = State::Normal) const;
    QColor currentTitleColor() const;

    void setImage(const QPixmap &image, State state = State::Normal);
    QPixmap image(State state = State::Normal) const;
    QPixmap currentImage() const;

    void setBackgroundImage(const QPixmap &image, State state = State::Normal);
    QPixmap backgroundImage(State state = State::Normal) const;
    QPixmap currentBackgroundImage() const;

    // An invalid colour means no background fill.
    void setBackgroundColor(const QColor &colour);
    QColor backgroundColor() const;

    // Room kept free around the image and title; also grows the size hint.
    void setContentEdgeInsets(const QMargins &insets);
    QMargins contentEdgeInsets() const;

    // Selected is a look, not a toggle: a click never changes it.
    void setSelected(bool selected);
    bool isSelected() const;

    // Pressed, for a button that shows its presses.
    bool isHighlighted() const;
    State currentState() const;

    // Where the image and the title are drawn now, in the button's coordinates.
    QRect imageRect() const;
    QRect titleRect() const;

    void sizeToFit();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // A button that never highlights answers false.
    virtual bool highlightsWhenPressed() const { return true; }
    // Called after a title, image, inset or selected look was set through
    // this class, so a subclass can follow its content at once.
    virtual void contentChanged() {}
    // Places image and title inside the button; the default centres them side by side.
    virtual void layoutContent(QRect *imageRect, QRect *titleRect) const;
    virtual void paintBackground(QPainter &painter);
    void paintEvent(QPaintEvent *event) override;
    QSize titleSize() const;
    QSize imageSize() const;

private:
    QHash<State, QString> m_titles;
    QHash<State, QColor> m_titleColours;
    QHash<State, QPixmap> m_images;
    QHash<State, QPixmap> m_backgroundImages;
    QColor m_backgroundColour;
    QMargins m_insets;
    bool m_selected = false;
};

inline size_t qHash(StatefulButton::State state, size_t seed = 0) noexcept
{
    return ::qHash(int(state), seed);
}
