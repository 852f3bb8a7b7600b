/*
 * Drives HZNNumberPad with synthetic mouse and touch events inside a 375x667 window that holds two
 * line edits, of which only m_field has the pad installed as its input view through InputManager.
 * init builds a fresh window and pad before every test and cleanup deletes the window. focusField
 * waits until the pad is bound, visible and resting at the window's bottom edge, because taps are
 * aimed at key frames in pad coordinates. The tests cover key layout for two separator widths,
 * edits passed through a shouldChangeCharacters hook, sliding and two-finger rules, the function
 * key, and clear-key repeat timing under ManualClockScope, where timers move only when the test
 * advances the clock.
 */
#include "controls/HZNNumberButton.h"
#include "controls/HZNNumberPad.h"
#include "platform/KeyClickSound.h"
#include "controls/HZNNumberPadDefaultStyle.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "ui/InputManager.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

class HalfPointStyle : public HZNNumberPadDefaultStyle
{
public:
    // A half-point separator lets the keys keep a fractional height of 53.5 in keysAndLayout.
    qreal separator() const override { return 0.5; }
};

// A delegate that only counts its calls; functionKeyClicksAndTypesNothing expects the count to
// stay at zero.
class FunctionKeyLog : public QObject, public HZNNumberPadDelegate
{
public:
    int calls = 0;
    void numberPad(HZNNumberPad *, HZNNumberButton *, QWidget *) override { ++calls; }
};

// Accepts an edit only if the resulting text has at most six characters: current length minus the
// replaced length plus the replacement's length. For example, replacing 2 of "123456" with "9"
// gives 6 - 2 + 1 = 5, so it is allowed.
bool limitToSix(QWidget *field, int, int length, const QString &replacement)
{
    return InputManager::text(field).size() - length + replacement.size() <= 6;
}

// Sends the event straight to target, bypassing the window; the changed button is always
// LeftButton, while buttons carries what is still held (NoButton on release).
void sendMouse(QWidget *target, QEvent::Type type, const QPointF &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestNumberPad : public QObject
{
    Q_OBJECT

    QWidget *m_window = nullptr;
    QLineEdit *m_field = nullptr;
    QLineEdit *m_other = nullptr;
    HZNNumberPad *m_pad = nullptr;
    QPointingDevice *m_touchScreen = nullptr;

    // Key centres come from the pad's own key frames, in pad coordinates, the same space sendMouse
    // uses.
    QPointF centre(HZNNumberButton *key) const { return m_pad->keyFrame(key).center(); }
    // numberButtons is indexed by digit value; keysAndLayout checks that entry d shows the text d.
    HZNNumberButton *digit(int d) const { return m_pad->numberButtons().at(d); }

    // Press and release at the same point, so the key under it is typed with no sliding involved.
    void tap(HZNNumberButton *key)
    {
        const QPointF pos = centre(key);
        sendMouse(m_pad, QEvent::MouseButtonPress, pos, Qt::LeftButton);
        sendMouse(m_pad, QEvent::MouseButtonRelease, pos, Qt::NoButton);
    }

    void press(const QString &keys)
    {
        // The letter C stands for the clear key; every other character is read as a digit.
        for (const QChar c : keys)
            tap(c == u'C' ? m_pad->clearButton() : digit(c.digitValue()));
    }

    void focusField()
    {
        m_field->setFocus();
        // QTRY because binding follows focus events, which arrive through the event loop. The
        // expected position below is the window height 667 minus the pad height 216, so the pad
        // ends flush with the window's bottom.
        QTRY_COMPARE(m_pad->textInput(), m_field);
        QTRY_VERIFY(m_pad->isVisible());
        // Touches land by window position: wait until the pad has slid in.
        QTRY_COMPARE(m_pad->mapTo(m_window, QPoint()), QPoint(0, 667 - 216));
    }

private slots:
    void initTestCase()
    {
        // Created once; the touch tests address the window through this device.
        m_touchScreen = QTest::createTouchDevice();
    }

    // The test's touch screen is ours to remove (it unregisters itself).
    void cleanupTestCase()
    {
        delete m_touchScreen;
        m_touchScreen = nullptr;
    }

    void init()
    {
        m_window = new QWidget;
        m_window->resize(375, 667);
        // The other field comes first, so it takes the window's first focus.
        m_other = new QLineEdit(m_window);
        m_other->setGeometry(10, 50, 200, 30);
        m_field = new QLineEdit(m_window);
        m_field->setGeometry(10, 10, 200, 30);
        m_pad = HZNNumberPad::numberPadWithDelegate(nullptr);
        // Only m_field gets the pad; m_other has none, which typesOnlyIntoItsBoundField relies on.
        InputManager::setInputView(m_field, m_pad);
        m_window->show();
        // Waits for activation so that setFocus calls in the tests take effect.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void cleanup()
    {
        // Both line edits are children of the window and go with it.
        delete m_window;
        m_window = nullptr;
    }

    void keysAndLayout_data()
    {
        // Pitch is key height plus separator: 53 + 1 = 54 and 53.5 + 0.5 = 54, so rows start at 0,
        // 54, 108 and 162 in both rows.
        QTest::addColumn<qreal>("separator");
        QTest::addColumn<qreal>("keyHeight");
        QTest::addColumn<qreal>("pitch");
        // One-point gaps: the straight arithmetic gives 54-point keys whose
        // bottom row ends at 219, past the 216 pad; the keys lose one point.
        QTest::newRow("one-point gaps") << 1.0 << 53.0 << 54.0;
        // Half-point gaps fit as they are.
        QTest::newRow("half-point gaps") << 0.5 << 53.5 << 54.0;
    }

    void keysAndLayout()
    {
        QFETCH(qreal, separator);
        QFETCH(qreal, keyHeight);
        QFETCH(qreal, pitch);
        // Only the half-point row swaps the style; otherwise the default style's one-point
        // separator stays, as the next check confirms.
        if (separator == 0.5)
            m_pad->setStyleClass(std::make_shared<HalfPointStyle>());
        QCOMPARE(m_pad->styleClass()->separator(), separator);
        // Sized explicitly so the key frames are computed for 375x216.
        m_pad->resize(375, 216);

        QCOMPARE(m_pad->numberButtons().size(), 10);
        for (int d = 0; d <= 9; ++d)
            QCOMPARE(digit(d)->text(), QString::number(d));
        QVERIFY(m_pad->leftFunctionButton()->text().isEmpty());
        // By default the left function key shows no text and takes no interaction.
        QVERIFY(!m_pad->leftFunctionButton()->isUserInteractionEnabled());

        // Three columns with two separators between them: for one-point gaps, (375 - 2) / 3 =
        // 124.33 points each.
        const qreal w = (375 - 2 * separator) / 3;
        const auto expect = [&](HZNNumberButton *key, int column, int row) {
            const QRectF f = m_pad->keyFrame(key);
            // With one-point gaps, column 2 starts at 2 × 125.33 = 250.67 and ends at 375, the
            // pad's right edge.
            QCOMPARE(f.x(), column * (separator + w));
            QCOMPARE(f.y(), row * pitch);
            QCOMPARE(f.width(), w);
            QCOMPARE(f.height(), keyHeight);
            // Bottom row for one-point gaps: 162 + 53 = 215, inside the 216-point pad; for
            // half-point gaps, 162 + 53.5 = 215.5.
            QVERIFY(f.bottom() <= 216);
        };
        for (int d = 1; d <= 9; ++d)
            expect(digit(d), (d - 1) % 3, (d - 1) / 3);
        // The bottom row is function key, 0, clear, from left to right.
        expect(m_pad->leftFunctionButton(), 0, 3);
        expect(digit(0), 1, 3);
        expect(m_pad->clearButton(), 2, 3);
        QCOMPARE(m_pad->keyFrame(digit(0)).y(), 3 * pitch);
        // The widgets sit on whole pixels inside the pad.
        QVERIFY(m_pad->rect().contains(m_pad->clearButton()->geometry()));
    }

    void defaultStyle()
    {
        HZNNumberPadDefaultStyle style;
        QCOMPARE(style.numberPadFrame(), QRectF(0, 0, 375, 216));
        QCOMPARE(style.numberPadBackgroundColor(), QColor(0x8b, 0x8b, 0x8b));
        QCOMPARE(style.functionButtonBackgroundColor(), QColor(0xde, 0xdf, 0xe2));
        QCOMPARE(style.numberButtonFont().pixelSize(), 28);
        // hznImageWithColor makes a single pixel of the given colour.
        QCOMPARE(HZNNumberButton::hznImageWithColor(Qt::red).size(), QSize(1, 1));
        QCOMPARE(HZNNumberButton::hznImageWithColor(Qt::red).pixelColor(0, 0), QColor(Qt::red));
        // The pad built in init already has the default frame's size.
        QCOMPARE(m_pad->geometry().size(), QSize(375, 216));
    }

    void typingAndClearing_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursor");

        QTest::newRow("types digits") << "" << 0 << 0 << "123" << "123" << 3;
        // 6 fills the field to six characters; 7 and 8 would make seven (6 - 0 + 1), so limitToSix
        // refuses both.
        QTest::newRow("stops at six") << "12345" << 5 << 0 << "678" << "123456" << 6;
        QTest::newRow("inserts at the caret") << "1234" << 2 << 0 << "9" << "12934" << 3;
        // The field is full, but replacing a two-character selection gives 6 - 2 + 1 = 5, so 9
        // replaces 23 and the caret lands after it.
        QTest::newRow("replaces a selection at the limit") << "123456" << 1 << 2 << "9" << "19456" << 2;
        QTest::newRow("clear deletes left of the caret") << "123" << 3 << 0 << "C" << "12" << 2;
        QTest::newRow("clear at the start deletes nothing") << "123" << 0 << 0 << "C" << "123" << 0;
        QTest::newRow("clear in the middle") << "1234" << 2 << 0 << "C" << "134" << 1;
        // With a selection, clear deletes only the selection and leaves the caret at its start.
        QTest::newRow("clear deletes the selection") << "123456" << 1 << 3 << "C" << "156" << 1;
        // Clear brings the field down to five characters, so 7 fits again.
        QTest::newRow("room again after clear") << "123456" << 6 << 0 << "C7" << "123457" << 6;
        // The third clear meets an empty field and changes nothing.
        QTest::newRow("clear empties the field") << "12" << 2 << 0 << "CCC" << "" << 0;
    }

    void typingAndClearing()
    {
        QFETCH(QString, initial);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QFETCH(int, cursor);

        // Installed before focusing, so every pad key passes through the hook.
        InputManager::setShouldChangeCharacters(m_field, limitToSix);
        m_field->setText(initial);
        focusField();
        // A zero length places the caret instead of making a selection.
        if (selLength > 0)
            m_field->setSelection(selStart, selLength);
        else
            m_field->setCursorPosition(selStart);

        // The spy starts after setText and focusing, so it records only edits made by pad keys.
        QSignalSpy edited(m_field, &QLineEdit::textEdited);
        press(keys);
        QCOMPARE(m_field->text(), expected);
        QCOMPARE(m_field->cursorPosition(), cursor);
        // Pad input reaches the owner like typing does.
        if (expected != initial)
            QVERIFY(!edited.isEmpty());
    }

    void hookThatRefusesEverything()
    {
        QList<QString> asked;
        // Records location, length and replacement for each request, then refuses it.
        InputManager::setShouldChangeCharacters(m_field, [&](QWidget *, int loc, int len, const QString &r) {
            asked << QStringLiteral("%1,%2,%3").arg(loc).arg(len).arg(r);
            return false;
        });
        m_field->setText(QStringLiteral("12"));
        focusField();
        m_field->setCursorPosition(2);
        press(QStringLiteral("5C"));
        QCOMPARE(m_field->text(), QStringLiteral("12"));
        // Digit 5 asks to insert "5" at 2, replacing nothing; because it is refused, the caret
        // stays at 2 and clear asks to replace one character at 1 with an empty string.
        QCOMPARE(asked, (QList<QString>{QStringLiteral("2,0,5"), QStringLiteral("1,1,")}));
    }

    void typesOnlyIntoItsBoundField()
    {
        // Not editing yet: nothing happens.
        m_pad->show();
        // The pad is shown but bound to no field, so the tap goes nowhere.
        tap(digit(1));
        QVERIFY(m_field->text().isEmpty());

        focusField();
        tap(digit(2));
        QCOMPARE(m_field->text(), QStringLiteral("2"));

        // Another field (without this pad) takes the focus: the pad lets go.
        m_other->setFocus();
        // QTRY because releasing the field follows the focus change through the event loop.
        QTRY_VERIFY(!m_pad->textInput());
        // Shown again by hand to prove that taps now reach neither field.
        m_pad->show();
        tap(digit(3));
        tap(m_pad->clearButton());
        QCOMPARE(m_field->text(), QStringLiteral("2"));
        QVERIFY(m_other->text().isEmpty());
    }

    void slidingFollowsTheFinger()
    {
        focusField();
        // Press "1", slide to "2", lift: only "2".
        sendMouse(m_pad, QEvent::MouseButtonPress, centre(digit(1)), Qt::LeftButton);
        // A press only highlights the key; text is typed on release, for the key under the finger
        // at that moment.
        QVERIFY(digit(1)->isHighlighted());
        sendMouse(m_pad, QEvent::MouseMove, centre(digit(2)), Qt::LeftButton);
        QVERIFY(!digit(1)->isHighlighted());
        QVERIFY(digit(2)->isHighlighted());
        sendMouse(m_pad, QEvent::MouseButtonRelease, centre(digit(2)), Qt::NoButton);
        QCOMPARE(m_field->text(), QStringLiteral("2"));
        QVERIFY(!digit(2)->isHighlighted());

        // Press "5", slide off the pad, lift: nothing.
        sendMouse(m_pad, QEvent::MouseButtonPress, centre(digit(5)), Qt::LeftButton);
        // (100, -30) lies above the pad's top edge, outside every key.
        sendMouse(m_pad, QEvent::MouseMove, QPointF(100, -30), Qt::LeftButton);
        sendMouse(m_pad, QEvent::MouseButtonRelease, QPointF(100, -30), Qt::NoButton);
        QCOMPARE(m_field->text(), QStringLiteral("2"));

        // Press clear, slide onto "9", lift: "9" is typed, clear does nothing.
        sendMouse(m_pad, QEvent::MouseButtonPress, centre(m_pad->clearButton()), Qt::LeftButton);
        sendMouse(m_pad, QEvent::MouseMove, centre(digit(9)), Qt::LeftButton);
        // Sliding away ends the clear key's tracking, so its tap is dropped.
        QVERIFY(!m_pad->clearButton()->isTracking());
        sendMouse(m_pad, QEvent::MouseButtonRelease, centre(digit(9)), Qt::NoButton);
        QCOMPARE(m_field->text(), QStringLiteral("29"));
    }

    void secondFingerFinishesTheFirst()
    {
        focusField();
        // Touches go to the window in window coordinates, so the key centres are mapped from pad
        // coordinates.
        QTest::touchEvent(m_window, m_touchScreen).press(0, m_pad->mapTo(m_window, centre(digit(5)).toPoint()));
        QTest::touchEvent(m_window, m_touchScreen)
            .stationary(0)
            .press(1, m_pad->mapTo(m_window, centre(digit(6)).toPoint()));
        // The second finger's press commits the first finger's key at once.
        QCOMPARE(m_field->text(), QStringLiteral("5"));
        // Lifting the second finger types its own key.
        QTest::touchEvent(m_window, m_touchScreen).stationary(0).release(1, m_pad->mapTo(m_window, centre(digit(6)).toPoint()));
        QCOMPARE(m_field->text(), QStringLiteral("56"));
        QTest::touchEvent(m_window, m_touchScreen).release(0, m_pad->mapTo(m_window, centre(digit(5)).toPoint()));
        // The first finger's later release types nothing more, because its key was already
        // committed.
        QCOMPARE(m_field->text(), QStringLiteral("56"));
    }

    void padGoingDownUnderAFingerTypesNothingLater()
    {
        focusField();
        // "5" is held while the pad goes down.
        sendMouse(m_pad, QEvent::MouseButtonPress, centre(digit(5)), Qt::LeftButton);
        QVERIFY(digit(5)->isHighlighted());
        m_other->setFocus();
        // Focus moving to m_other hides the pad.
        QTRY_VERIFY(!m_pad->isVisible());
        // Hiding releases the held key's highlight.
        QVERIFY(!digit(5)->isHighlighted());
        // Next time only the new key is typed.
        focusField();
        tap(digit(7));
        // The held 5 was dropped, not typed when the pad returned.
        QCOMPARE(m_field->text(), QStringLiteral("7"));
    }

    void functionKeyClicksAndTypesNothing()
    {
        FunctionKeyLog log;
        // The tap still emits inputClick and requests one click sound, yet it neither types nor
        // calls the delegate.
        m_pad->setDelegate(&log);
        focusField();
        QSignalSpy clicks(m_pad, &HZNNumberPad::inputClick);
        // Read before the tap, so the check counts only the request this tap makes.
        const int played = KeyClickSound::requestCount();
        tap(m_pad->leftFunctionButton());
        QCOMPARE(clicks.size(), 1);
        // The click is asked of the sound layer, which plays it where there
        // is an audio output and stays silent (without failing) elsewhere.
        QCOMPARE(KeyClickSound::requestCount(), played + 1);
        QVERIFY(m_field->text().isEmpty());
        QCOMPARE(log.calls, 0);
    }

    // The click is our own short sound, built into the program.
    void keyClickSoundIsBuiltIn()
    {
        // resourcePath returns a char string, converted as Latin-1.
        QFile sound(QString::fromLatin1(KeyClickSound::resourcePath()));
        QVERIFY(sound.open(QIODevice::ReadOnly));
        // The first 12 bytes of a WAVE file: "RIFF", a 4-byte size, then "WAVE" at offset 8.
        const QByteArray head = sound.read(12);
        QVERIFY(head.startsWith("RIFF"));
        QCOMPARE(head.mid(8, 4), QByteArray("WAVE"));
        // More than 1000 bytes rules out a file that holds only a header.
        QVERIFY(sound.size() > 1000);
    }

    void holdingClearRepeats()
    {
        ManualClockScope clock;
        // Ten characters, so each deletion of the repeat can be counted.
        m_field->setText(QStringLiteral("1234567890"));
        focusField();
        QSignalSpy edited(m_field, &QLineEdit::textEdited);
        const QPointF pos = centre(m_pad->clearButton());
        sendMouse(m_pad, QEvent::MouseButtonPress, pos, Qt::LeftButton);
        QVERIFY(m_pad->clearButton()->isHighlighted());
        // Nothing before the hold is recognised.
        clock.advance(HZNNumberPad::kLongPressMs - 1);
        // One millisecond short of the threshold, nothing has been deleted yet.
        QCOMPARE(m_field->text().size(), 10);
        QVERIFY(!m_pad->isClearRepeating());
        // The hold deletes at once, then once every step.
        clock.advance(1);
        // At exactly kLongPressMs the repeat starts and deletes one character at once, 10 to 9.
        QVERIFY(m_pad->isClearRepeating());
        QCOMPARE(m_field->text().size(), 9);
        // The next deletion waits a full kRepeatMs.
        clock.advance(HZNNumberPad::kRepeatMs - 1);
        QCOMPARE(m_field->text().size(), 9);
        clock.advance(1);
        QCOMPARE(m_field->text().size(), 8);
        // Seven more steps take the text from 8 characters to 1.
        clock.advance(7 * HZNNumberPad::kRepeatMs);
        QCOMPARE(m_field->text().size(), 1);
        clock.advance(HZNNumberPad::kRepeatMs);
        QCOMPARE(m_field->text(), QString());
        // The next step finds the field empty and stops by itself.
        clock.advance(HZNNumberPad::kRepeatMs);
        QVERIFY(!m_pad->isClearRepeating());
        // Ten edits, one per deleted character; the step that found the field empty emitted none.
        QCOMPARE(edited.size(), 10);
        // Releasing after the repeat has emptied the field deletes nothing more.
        sendMouse(m_pad, QEvent::MouseButtonRelease, pos, Qt::NoButton);
        QCOMPARE(m_field->text(), QString());
    }

    void liftingAfterHoldDeletesOneMore()
    {
        ManualClockScope clock;
        m_field->setText(QStringLiteral("1234567890"));
        focusField();
        const QPointF pos = centre(m_pad->clearButton());
        sendMouse(m_pad, QEvent::MouseButtonPress, pos, Qt::LeftButton);
        // Long press plus one step gives two deletions: 10 to 8.
        clock.advance(HZNNumberPad::kLongPressMs + HZNNumberPad::kRepeatMs);
        QCOMPARE(m_field->text().size(), 8);
        sendMouse(m_pad, QEvent::MouseButtonRelease, pos, Qt::NoButton);
        const int afterLift = int(m_field->text().size());
        // Lifting deletes at least one more character on top of the repeat's.
        QVERIFY(afterLift < 8);
        QVERIFY(!m_pad->isClearRepeating());
        // After the lift, no timer goes on deleting.
        clock.advance(3 * HZNNumberPad::kRepeatMs);
        QCOMPARE(int(m_field->text().size()), afterLift);
    }

    void slidingOffClearStopsTheRepeat()
    {
        ManualClockScope clock;
        m_field->setText(QStringLiteral("1234567890"));
        focusField();
        sendMouse(m_pad, QEvent::MouseButtonPress, centre(m_pad->clearButton()), Qt::LeftButton);
        // At exactly kLongPressMs the repeat is already running.
        clock.advance(HZNNumberPad::kLongPressMs);
        QVERIFY(m_pad->isClearRepeating());
        // Leaving the key, here onto "0" beside it, ends the repeat.
        sendMouse(m_pad, QEvent::MouseMove, centre(digit(0)), Qt::LeftButton);
        QVERIFY(!m_pad->isClearRepeating());
        const QString left = m_field->text();
        // Once the finger has left, no further deletions come.
        clock.advance(3 * HZNNumberPad::kRepeatMs);
        QCOMPARE(m_field->text(), left);
        // Lifting on "0" types it; the clear key's own tap is gone.
        sendMouse(m_pad, QEvent::MouseButtonRelease, centre(digit(0)), Qt::NoButton);
        QCOMPARE(m_field->text(), left + u'0');
    }

    void cancelledHoldStopsRepeating()
    {
        ManualClockScope clock;
        m_field->setText(QStringLiteral("1234567890"));
        focusField();
        // Touch positions are window coordinates, mapped from the pad's key centre.
        const QPoint pos = m_pad->mapTo(m_window, centre(m_pad->clearButton()).toPoint());
        QTest::touchEvent(m_window, m_touchScreen).press(0, pos);
        clock.advance(HZNNumberPad::kLongPressMs);
        QVERIFY(m_pad->isClearRepeating());
        // A TouchCancel sent straight to the pad stands for the touch being taken away mid-hold.
        QTouchEvent cancel(QEvent::TouchCancel, m_touchScreen);
        QApplication::sendEvent(m_pad, &cancel);
        QVERIFY(!m_pad->isClearRepeating());
        QVERIFY(!m_pad->clearButton()->isHighlighted());
        const QString left = m_field->text();
        clock.advance(3 * HZNNumberPad::kRepeatMs);
        QCOMPARE(m_field->text(), left);
        // Only the first deletion happened before the cancel, so text is left: 9 of the 10
        // characters.
        QVERIFY(!left.isEmpty());
    }
};

APP_TEST_MAIN(TestNumberPad)
#include "tst_numberpad.moc"
