#pragma once

#include "ui/Palette.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// How a sheet looks and goes while the host shows it.
struct SheetLook
{
    // The dimming over the screens below, the sheet's own lowest layer; the
    // colours the app's sheets use.
    static constexpr QColor dimDark = Palette::panelDim;
    static constexpr QColor dimCover = Palette::sheetDim;
    static constexpr QColor dimGrey = Palette::greyDim;
    static constexpr QColor dimAlert = Palette::alertDim;

    enum Motion {
        Still = 0,
        // The panel slides from below the window's bottom edge up to rest on
        // it, and back down when the sheet hides.
        Slide = 1,
        // The whole sheet, dimming included, fades in or out.
        Fade = 2,
    };

    bool dim = false;
    QColor dimColour = dimDark;
    int showMotion = Still; // Motion flags
    int hideMotion = Still; // Motion flags
    int durationMs = 300;
    // The part of the sheet that slides; everything of the sheet outside it
    // is background. Without a panel nothing slides.
    QWidget *panel = nullptr;
    // A tap on the background (the dimming, outside the panel) hides the
    // sheet. Otherwise the tap stops there and goes on to the sheet itself.
    bool hideOnBackgroundTap = false;
    // While the sheet is up it holds the keyboard of its window: it takes the
    // focus (unless a text field below keeps its keyboard docked under it)
    // and no key reaches a widget outside it and the sheets above it; the
    // focus goes back when it hides. Alerts and alert cards hold keys, so a
    // key that opened one cannot open a second one underneath.
    bool holdsKeys = false;
    // What Escape and Return (or Enter) do while the sheet holds the keys of
    // its window, wherever the focus is in it: the sheet's cancelling action
    // and its default one, run as a tap on them would. Unset: the key does
    // nothing. Only a key's first press counts, not its repeats.
    std::function<void()> escapeKey;
    std::function<void()> returnKey;
    // A new root screen in the window takes the sheet away with the old one.
    // Alerts stay: they are often raised while the new root is being set up.
    bool leavesWithRoot = true;
    // Called once when the sheet begins to hide, however that came about
    // (its own button, a background tap), so it can end its editing.
    std::function<void()> willHide;
    // Called once the show motion has ended (before show() returns when
    // nothing moves), unless the sheet began to hide first: the content is
    // up, so the sheet can fill it.
    std::function<void()> didShow;

    // The bottom sheet's look: dimmed, the panel slides up along the bottom
    // edge and, when the sheet hides, back down while everything fades.
    static SheetLook slidingPanel(QWidget *panel, QColor dimColour = dimDark)
    {
        SheetLook look;
        look.dim = true;
        look.dimColour = dimColour;
        look.panel = panel;
        look.showMotion = Slide;
        look.hideMotion = Slide | Fade;
        return look;
    }
};

// The one place bottom sheets, pickers, pop-ups and covers go: over the whole
// of the key window's content, above the root screen and every presented
// screen, and they stay above screens presented after them. The host dims,
// raises and lowers them and hides them on a background tap where they want
// it; a sheet only lays out its own content.
//
//     SheetLook look = SheetLook::slidingPanel(m_panel); // along the bottom edge
//     look.hideOnBackgroundTap = true;
//     SheetHost::show(this, look);          // false: no window, sheet deleted
//     ...
//     SheetHost::hide(this);                // animates out, then deletes it
class SheetHost : public QObject
{
public:
    // Puts the sheet over the key window (full size), shown and raised, as it
    // is (no dimming, no motion). A new root screen in the window takes its
    // sheets away with the old one. Without a window there is nowhere to show
    // it: the sheet is deleted (later, so a caller still on its stack is
    // safe) and false comes back.
    static bool attach(QWidget *sheet);
    // attach() with the host's dimming, motion and background tap.
    static bool show(QWidget *sheet, const SheetLook &look);
    // show() over another top-level window (an alert's target may sit in a
    // window of its own); nullptr counts as no window.
    static bool showOn(QWidget *window, QWidget *sheet, const SheetLook &look);
    // Runs the sheet's hide motion (durationMs < 0: the look's own length),
    // then hides it, takes it off the window and deletes it. A second call
    // while it goes changes nothing. Sheets shown by attach() go at once.
    static void hide(QWidget *sheet, int durationMs = -1);
    // A sheet left up while another screen covers the one it belongs to
    // turns invisible at once and lets taps through to the cover.
    static void conceal(QWidget *sheet);
    // Brings a concealed sheet back, fading in over durationMs; it takes taps
    // again. A sheet already on its way out stays out of the way.
    static void reveal(QWidget *sheet, int durationMs);
    // A screen that keeps its window's sheets out of sight while it is up
    // (the gesture unlock over the screens it guards): while it is in sight,
    // the sheets up and those shown are concealed, except those `showsOver`
    // lets through (the cover's own alerts); out of sight (its tab left), it
    // hides nothing, and what it concealed comes back until it shows again. A sheet concealed already (its
    // screen is out of sight) is left to its screen. uncover() brings back
    // what the cover concealed; a cover that goes without it takes that away
    // (hides it): it belonged to screens nobody unlocked.
    static void cover(QWidget *screen, std::function<bool(const QWidget *sheet)> showsOver);
    static void uncover(QWidget *screen);
    // Whether hide() has begun for the sheet.
    static bool isHiding(const QWidget *sheet);
    // The dimming layer of a sheet shown with dim, or nullptr.
    static QWidget *dimmingView(const QWidget *sheet);
    // The sheet's opacity: below 1 while it fades.
    static qreal opacity(const QWidget *sheet);
    // The sheets now shown, bottom first.
    static QList<QWidget *> sheets();
    // Whether a key sent to the widget now would be kept from it by a sheet
    // that holds the keys of its window.
    static bool keepsKeysFrom(const QWidget *widget);
    // The sheet that holds the keys of the widget now: the key-holding sheet
    // the widget is in or under, unless a sheet above it that holds no keys
    // has the widget; nullptr for none.
    static QWidget *keyHolderOf(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SheetHost(QObject *parent);
    static SheetHost *instance();
    static bool attachTo(QWidget *window, QWidget *sheet);
    void watch(QWidget *window);
    void raiseSheets();
    bool isWatchedWindow(const QObject *object) const;
    void holdKeys(QWidget *sheet);
    // Conceals a sheet just shown when a cover of its window keeps it out of
    // sight.
    void keepUnderCover(QWidget *sheet);
    void releaseKeys(QWidget *sheet);
    // Runs Escape or Return on the sheet that holds the target's keys; true
    // when the key was that sheet's.
    static bool takeSheetKey(QWidget *target, QEvent *event);

    struct Cover
    {
        // The screen by address, to find it again as it is destroyed.
        const QObject *id = nullptr;
        QPointer<QWidget> screen;
        std::function<bool(const QWidget *)> showsOver;
        QList<QPointer<QWidget>> concealed;
    };
    void concealUnder(Cover &cover, QWidget *sheet);
    void concealAllUnder(Cover &cover);
    static void revealFrom(QList<QPointer<QWidget>> concealed);
    // A covering screen coming into sight or going out of it (its tab left
    // or back): it conceals the window's sheets only while it shows.
    bool coverShownOrHidden(QObject *watched, QEvent *event);

    QList<QPointer<QWidget>> m_sheets;
    QList<Cover> m_covers;
    QList<QPointer<QWidget>> m_watchedWindows;
    bool m_raisePending = false;
    bool m_filtersKeys = false;
};
