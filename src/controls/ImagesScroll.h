#pragma once

#include "controls/ADModel.h"
#include "controls/PageControl.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

class CountdownTicker;
class NoInfoView;
class QVariantAnimation;

// The banner carousel: one remote picture at a time across the full width,
// turning to the next every 5 seconds while on screen, wrapping around both
// ways when swiped, with a page indicator. Two image views on a strip three
// pages wide do all the work: after every turn the shown one is recentred.
// The turning ticks come from the countdown clock, so tests move time on
// themselves instead of waiting.
class ImagesScroll : public QWidget
{
    Q_OBJECT
public:
    static constexpr int turnIntervalMs = 5000;
    static constexpr int pageAnimationMs = 300;

    static ImagesScroll *viewFromXib(QWidget *parent = nullptr);
    explicit ImagesScroll(QWidget *parent = nullptr);
    ~ImagesScroll() override;

    QList<ADModel> imagesPathArray() const { return m_items; }
    // Shows the first item and starts counting from it.
    void setImagesPathArray(const QList<ADModel> &items);

    QColor otherColor() const { return m_otherColor; }
    void setOtherColor(const QColor &colour);
    QColor currentColor() const { return m_currentColor; }
    void setCurrentColor(const QColor &colour);

    QPixmap placeImage() const { return m_placeImage; }
    void setPlaceImage(const QPixmap &image) { m_placeImage = image; }

    // Adverts that could not be read: the failed state ("加载失败了~~",
    // "重新加载" running `retry`) in the banner's place instead of a blank
    // band, until the next setImagesPathArray. Adverts shown before stay.
    void showFailed(std::function<void()> retry);
    // The failed state while it shows, else null.
    NoInfoView *failedView() const;

    // Receives the tapped banner.
    std::function<void(const ADModel &item)> OperationParamBlock;

    QWidget *scrollView() const { return m_scrollView; }
    PageControl *pageControl() const { return m_pageControl; }
    QLabel *showImage() const { return m_showImage; }
    QLabel *reuseImage() const { return m_reuseImage; }
    int currentIndex() const { return m_currentIndex; }
    // The index of the item the centred image view shows.
    int shownIndex() const;
    double contentOffsetX() const { return m_offsetX; }

    // The automatic turning: runs while the carousel is on screen, pauses
    // while the user drags.
    bool isTimerActive() const;
    void addTimer();
    void removeTimer();

    // One page to the right, animated: what the timer does every 5 seconds.
    void nextPage();
    void tapImageClick();
    // Moves the strip like a drag or a turning animation would.
    void setContentOffsetX(double x);
    bool isPageAnimationRunning() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void layoutParts();
    void scrollViewDidScroll();
    void placeImageViews();
    void animateOffsetTo(double x);
    void stopAnimation();
    void loadItem(QLabel *view, int index);
    int tagOf(QLabel *view) const;
    double pageWidth() const;

    QPointer<QWidget> m_scrollView;
    QPointer<PageControl> m_pageControl;
    QPointer<QLabel> m_showImage;
    QPointer<QLabel> m_reuseImage;
    QPointer<QVariantAnimation> m_animation;
    QPointer<CountdownTicker> m_timer;
    QPointer<NoInfoView> m_failedView;
    QList<ADModel> m_items;
    QColor m_otherColor;
    QColor m_currentColor;
    QPixmap m_placeImage;
    int m_currentIndex = 0;
    double m_offsetX = 0;
    double m_reuseX = 0;
    bool m_reusePrepared = false;

    // Dragging state.
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPos;
    double m_pressOffset = 0;
};
