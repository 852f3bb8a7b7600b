#include "support/TestMain.h"
#include "ui/ScrollFeel.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include <memory>

// The app's answer to a desktop mouse on sideways strips and lists, with
// real mouse and wheel events on a shown strip of buttons.
class TestScrollFeel : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    QScrollArea *m_strip = nullptr;
    QList<QPushButton *> m_cards;
    int m_wheelsBeyond = 0;

    // Counts the wheel events that reach the strip's holder.
    class Holder : public QWidget
    {
    public:
        explicit Holder(int *count)
            : m_count(count)
        {
        }

    protected:
        void wheelEvent(QWheelEvent *event) override
        {
            ++*m_count;
            event->accept();
        }

    private:
        int *m_count;
    };

    static void wheel(QWidget *on, const QPoint &at, const QPoint &angle)
    {
        QWheelEvent event(at, on->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(on, &event);
    }

    // A press on the card, the pointer moved by `dx` in steps, and the
    // release there: the pointer's places are the window's, as the card
    // moves away under it.
    static void drag(QWidget *card, int dx)
    {
        QWidget *window = card->window();
        const QPoint from = card->mapTo(window, card->rect().center());
        QTest::mousePress(card, Qt::LeftButton, {}, card->mapFrom(window, from));
        const int steps = 5;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(card, card->mapFrom(window, from + QPoint(dx * i / steps, 0)));
        QTest::mouseRelease(card, Qt::LeftButton, {}, card->mapFrom(window, from + QPoint(dx, 0)));
    }

    int value() const { return m_strip->horizontalScrollBar()->value(); }

private slots:
    void init()
    {
        m_wheelsBeyond = 0;
        m_window = std::make_unique<Holder>(&m_wheelsBeyond);
        m_window->resize(300, 120);
        auto *layout = new QHBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_strip = new QScrollArea;
        m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *row = new QWidget;
        auto *cards = new QHBoxLayout(row);
        cards->setContentsMargins(0, 0, 0, 0);
        cards->setSpacing(0);
        m_cards.clear();
        for (int i = 0; i < 6; ++i) {
            auto *card = new QPushButton(QStringLiteral("card %1").arg(i));
            card->setFixedSize(150, 100);
            cards->addWidget(card);
            m_cards << card;
        }
        m_strip->setWidget(row);
        layout->addWidget(m_strip);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QCOMPARE(m_strip->horizontalScrollBar()->maximum(), 6 * 150 - m_strip->viewport()->width());
    }

    void cleanup() { m_window.reset(); }

    // A drag over a card moves the strip with the pointer and clicks nothing;
    // a tap still clicks.
    void dragMovesTheStripAndClicksNothing()
    {
        SidewaysScroll::attach(m_strip);
        QSignalSpy clicked(m_cards[1], &QPushButton::clicked);
        drag(m_cards[1], -120);
        QCOMPARE(value(), 120);
        QCOMPARE(clicked.size(), 0);
        QVERIFY(!m_cards[1]->isDown());
        drag(m_cards[1], 40);
        QCOMPARE(value(), 80);
        QCOMPARE(clicked.size(), 0);
        // Within the slop it is a tap.
        drag(m_cards[1], -ScrollFeel::dragSlop);
        QCOMPARE(value(), 80);
        QCOMPARE(clicked.size(), 1);
    }

    // The vertical wheel moves the strip sideways, a notch by the app's
    // notch; at the strip's end the wheel goes on to what holds it.
    void verticalWheelMovesTheStripThenGoesOn()
    {
        SidewaysScroll::attach(m_strip);
        const QPoint at = m_cards[0]->rect().center();
        wheel(m_cards[0], at, QPoint(0, -120));
        QCOMPARE(value(), ScrollFeel::wheelNotchDistance);
        QCOMPARE(m_wheelsBeyond, 0);
        wheel(m_cards[0], at, QPoint(0, 120));
        QCOMPARE(value(), 0);
        // Already at the start: the holder gets the notch.
        wheel(m_cards[0], at, QPoint(0, 120));
        QCOMPARE(value(), 0);
        QCOMPARE(m_wheelsBeyond, 1);
        // A strip that leaves the vertical wheel to what lies on it (a list
        // on a page) does not move with it.
        SidewaysScroll::attach(m_strip)->setVerticalWheel(false);
        wheel(m_cards[0], at, QPoint(0, -120));
        QCOMPARE(value(), 0);
    }

    // A paged strip settles on a page: a fifth of a page turns it, less
    // falls back; a sideways notch turns one page.
    void pagedStripChoosesAPage_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("page");
        QTest::newRow("a third to the left") << -100 << 1;
        QTest::newRow("a tenth to the left") << -30 << 0;
        QTest::newRow("to the right at the start") << 100 << 0;
    }
    void pagedStripChoosesAPage()
    {
        QFETCH(int, dx);
        QFETCH(int, page);
        SidewaysScroll *swipe = SidewaysScroll::attach(m_strip);
        swipe->setPaged(true);
        QSignalSpy chosen(swipe, &SidewaysScroll::pageChosen);
        drag(m_cards[0], dx);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), page);
        wheel(m_cards[0], m_cards[0]->rect().center(), QPoint(-60, 0));
        QCOMPARE(chosen.size(), 1);
        wheel(m_cards[0], m_cards[0]->rect().center(), QPoint(-60, 0));
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen.at(1).at(0).toInt(), value() / m_strip->viewport()->width() + 1);
    }

    // A drag that starts up or down is left to what lies under the pointer.
    void upAndDownIsNotASidewaysDrag()
    {
        SidewaysScroll *swipe = SidewaysScroll::attach(m_strip);
        const QPoint from = m_cards[1]->rect().center();
        QTest::mousePress(m_cards[1], Qt::LeftButton, {}, from);
        QTest::mouseMove(m_cards[1], from + QPoint(0, 30));
        QTest::mouseMove(m_cards[1], from + QPoint(40, 30));
        QVERIFY(!swipe->isDragging());
        QTest::mouseRelease(m_cards[1], Qt::LeftButton, {}, from + QPoint(40, 30));
        QCOMPARE(value(), 0);
    }

    // One notch moves a list of tall rows by the app's notch, not by rows.
    void oneNotchMovesAListByTheNotch()
    {
        QListWidget list;
        list.resize(300, 400);
        list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        for (int i = 0; i < 40; ++i) {
            auto *item = new QListWidgetItem(QStringLiteral("row %1").arg(i), &list);
            item->setSizeHint(QSize(300, 200));
        }
        ScrollFeel::setWheelStep(&list);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTRY_VERIFY(list.verticalScrollBar()->maximum() > 0);
        wheel(list.viewport(), QPoint(100, 100), QPoint(0, -120));
        QCOMPARE(list.verticalScrollBar()->value(), ScrollFeel::wheelNotchDistance);
    }
};

APP_TEST_MAIN(TestScrollFeel)
#include "tst_scrollfeel.moc"
