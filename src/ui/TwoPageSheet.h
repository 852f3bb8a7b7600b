#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class BaseButton;
class BaseDarkLabel;
class QAbstractButton;
class QLabel;
class QVBoxLayout;
class QPushButton;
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

protected:
    // The parts the pages of every two-page sheet are made of.
    // A 50-point bar with the title centred between an optional leading and
    // trailing button, and a line under it.
    static QWidget *titleBar(QWidget *page, QLabel *title, QAbstractButton *leading, QAbstractButton *trailing);
    // A flat text button for the title bar ("取消", "‹ 返回").
    static QPushButton *barButton(const QString &objectName, const QString &title, QWidget *page);
    // A form-high line: a caption and the value beside it.
    static QWidget *lineRow(QWidget *page, const QString &caption, QLabel *value);
    // A form-high row that opens the choice page: a caption, an icon (hidden
    // until it has a picture), a name (plain text) and the arrow.
    static QAbstractButton *choiceRow(QWidget *page, const QString &objectName, const QString &caption, QLabel **icon,
                                      QLabel **name);
    // A page's title, centred, for titleBar().
    static BaseDarkLabel *pageTitle(const QString &objectName, const QString &text, QWidget *page);
    // A new wide orange button at the bottom of the page, below what
    // stretches above it.
    static BaseButton *addBottomButton(QVBoxLayout *pageLayout, const QString &objectName, const QString &title);
    // The rows of the choice page's list: one section, no header or footer
    // but the first row's line.
    struct ChoiceRows
    {
        std::function<int()> count;
        std::function<QWidget *(int row)> cell;
        std::function<int(int row)> height;
    };
    // The list of the choice page ("tableView"): white rows with separators,
    // white below them too, no scroll bar.
    static TableView *choiceTable(QWidget *page, ChoiceRows rows);
    // Lays the choice page out: the title bar with the back button over the list.
    static void layOutChoicePage(QWidget *page, QLabel *title, QAbstractButton *back, TableView *table);

    // A tap on the add-card row of a list that holds this many cards: true
    // when one more may be bound, otherwise an alert says so.
    static bool mayAddCard(qsizetype cardCount);

    // The content is up (the sheet fills its pages here).
    virtual void didShow() {}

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
    QPointer<QVariantAnimation> m_slide;
};
