#pragma once

#include <QPixmap>
#include <QWidget>

// The merchant's round picture above the unlock and verify grids. Until a
// picture is set it shows the "face100" placeholder.
class HZNGestureAvatar : public QWidget
{
    Q_OBJECT
public:
    explicit HZNGestureAvatar(QWidget *parent = nullptr);

    void setImage(const QPixmap &image);
    // Shows the placeholder, then the picture at url once it has loaded (only
    // http and https addresses are fetched).
    void setImageUrl(const QString &url);
    QPixmap image() const { return m_image; }
    bool showsPlaceholder() const { return m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
};
