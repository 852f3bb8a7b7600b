#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class BaseButton;
class BaseDarkLabel;
class QAbstractButton;
class QLabel;
class QVariantAnimation;
class TableView;

// A bottom sheet with two pages side by side: a main page and a choice page
// that slides in from the right (and back) over 0.3 s. SheetHost shows it:
// it dims the screens below, raises the 350-point content from below the
// window and, when hidden, sinks it while fading, then deletes the sheet. A
// tap beside the content does nothing: the sheet closes by its own buttons.
//
//     auto *sheet = new MySheet;          // builds its pages in mainPage()/choicePage()
//     QPointer<MySheet> kept = sheet;     // the host deletes it when it goes
//     sheet->showSheet();                 // didShow() once the content is up
//     sheet->showChoicePage();            // slide to the second page
//     sheet->showMainPage([sheet] {...}); // slide back, then run the block
//     sheet->hideSheet();                 // sinks, fades, then is deleted
class TwoPageSheet : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kContentHeight = 350;
    static constexpr int kSlideMs = 300;
    // A card list's add-card row binds one more card up to this many.
    static constexpr int kMaximumCards = 3;

    // How far the cards a card sheet offers are known. Only a list the
    // server answered (empty or not) is known; while it is being read, or
    // after its read failed, the card line says so, the choice page offers
    // no card, and confirming sends nothing.
    enum class CardsState { Reading, Failed, Known };
    // What the card line and the choice page say while the cards are not known.
    static QString cardsReadingText();  // "正在读取银行卡…"
    static QString cardsFailedText();   // "银行卡读取失败，点击重新加载"

    explicit TwoPageSheet(QWidget *parent = nullptr);

    QWidget *contentView() const { return m_content; }
    QWidget *mainPage() const { return m_mainPage; }
    QWidget *choicePage() const { return m_choicePage; }

    // Where the two pages stand: 0 shows the main page, minus the page width
    // the choice page.
    int contentLeft() const;
    bool isShowingChoicePage() const { return m_onChoicePage; }
    // True from show() until hide() starts.
    bool isOpen() const { return m_open; }

    // Puts the sheet over the window and slides the content up. False when
    // there is no window (the sheet is then deleted).
    bool showSheet();
    // Fades and slides the content away, then deletes the sheet. From its
    // start the sheet takes no taps.
    void hideSheet();

    void showChoicePage(std::function<void()> done = {});
    void showMainPage(std::function<void()> done = {});

    // A tap on the dimming beside the content hides the sheet (set before
    // showSheet()); by default the sheet closes only by its own buttons.
    void setHidesOnBackgroundTap(bool hides) { m_hidesOnBackgroundTap = hides; }

    // What Escape and Return run while the sheet is up (set before
    // showSheet()): the sheet then holds the keys of its window as the
    // alerts and cards do (SheetLook::holdsKeys). By default it holds none.
    void setKeys(std::function<void()> escapeKey, std::function<void()> returnKey);

    CardsState cardsState() const { return m_cardsState; }
    // The state of the cards the sheet offers (known by default); the sheet
    // shows it at once (cardsStateChanged()).
    void setCardsState(CardsState state);

    // Height of a page's title bar; width of a line's caption, room for
    // "每期应付(元)" at the cells' font.
    static constexpr int kTitleBarHeight = 50;
    static constexpr int kCaptionWidth = 100;

signals:
    // The merchant asked for the cards again after their read failed.
    void cardsReloadRequested();

protected:
    // The content is up (the sheet fills its pages here).
    virtual void didShow() {}
    // The cards' state changed: the sheet shows it on its card line and list.
    virtual void cardsStateChanged() {}
    // The card line's text while the cards are not known; empty once they are.
    QString cardsStateText() const;
    // True once the cards are known; otherwise the merchant is told why
    // nothing goes out (read again first, or wait for the read) and false.
    bool cardsKnownForConfirm() const;
    // A tap on the card line or on the choice page's note row while the
    // cards are not known: after a failed read they are asked for again.
    // False when the cards are known (the tap is the line's own).
    bool cardsNotKnownTap();

    // The parts the pages are made of, so that every two-page sheet looks
    // alike. The page title: 18 points, centred.
    static BaseDarkLabel *titleLabel(QWidget *page, const QString &objectName, const QString &text = {});
    // A flat text button for a title bar ("取消", "‹ 返回").
    static QAbstractButton *barButton(QWidget *page, const QString &objectName, const QString &title);
    // The bar on top of a page: the title centred whichever end has a
    // button, a line below.
    static QWidget *titleBar(QWidget *page, BaseDarkLabel *title, QAbstractButton *leading, QAbstractButton *trailing);
    // A line of a page: the caption, then the value.
    static QWidget *lineRow(QWidget *page, const QString &caption, QLabel *value);
    // A caption of a line at least the column's width.
    static void fitCaption(QLabel *caption);
    // The orange button at the foot of the main page.
    static BaseButton *submitButton(QWidget *page, const QString &objectName, const QString &title);
    // The main page laid out: the title bar (the cancel button on its right)
    // over the lines, the submit button at the foot.
    void layoutMainPage(BaseDarkLabel *title, QAbstractButton *cancel, const QList<QWidget *> &lines, QWidget *submit);
    // The rows of the choice page's list: one section, every row of one height.
    struct ChoiceRows
    {
        std::function<int()> count;
        std::function<QWidget *(int row)> cell;
        std::function<int()> height;
    };
    // The choice page laid out: the title bar (the back button on its left)
    // over the list (white rows and white below them, no scroll bar), which
    // comes back.
    TableView *layoutChoicePage(BaseDarkLabel *title, QAbstractButton *back, ChoiceRows rows);
    // A line that leads to the choice page: the caption, a picture (hidden
    // until it has one), the name of what is chosen and an arrow.
    static QAbstractButton *choiceRow(QWidget *page, const QString &objectName, const QString &caption, QLabel **icon,
                                      QLabel **name);

    // A tap on the add-card row of a list that holds this many cards: true
    // when one more may be bound, otherwise an alert says so.
    static bool mayAddCard(qsizetype cardCount);

    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPages();
    void slidePages(int left, std::function<void()> done);

    QWidget *m_content = nullptr;
    QWidget *m_pages = nullptr;
    QWidget *m_mainPage = nullptr;
    QWidget *m_choicePage = nullptr;
    // The pages' left edge.
    int m_left = 0;
    bool m_onChoicePage = false;
    bool m_open = false;
    bool m_hidesOnBackgroundTap = false;
    CardsState m_cardsState = CardsState::Known;
    std::function<void()> m_escapeKey;
    std::function<void()> m_returnKey;
    QPointer<QVariantAnimation> m_slide;
};
