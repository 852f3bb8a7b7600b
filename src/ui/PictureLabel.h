#pragma once

#include <QLabel>

// A label that shows its picture in a content mode, as an image view does,
// instead of stretching it to its own size: aspect fill covers the label and
// crops what overflows, aspect fit shows the whole picture inside it. Pictures
// reach it as any label's do (setPixmap, UrlImageLoader::setImageWithURL).
class PictureLabel : public QLabel
{
    Q_OBJECT
public:
    enum class ContentMode { AspectFill, AspectFit };

    explicit PictureLabel(QWidget *parent = nullptr, ContentMode mode = ContentMode::AspectFill);

    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);

    // Where a picture of that size is drawn in a label of the given size:
    // centred, scaled by one factor for both sides.
    static QRectF pictureRect(const QSizeF &picture, const QSizeF &label, ContentMode mode);
    // Where the label draws its current picture, in its own coordinates
    // (empty without one).
    QRectF shownPictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ContentMode m_mode;
    // The picture as last drawn, scaled to the size it is shown at: a large
    // picture (a 1080×1920 banner in a thumbnail) is scaled once, not on
    // every paint of a scrolling list.
    QPixmap m_scaled;
    qint64 m_scaledFrom = 0;
};
