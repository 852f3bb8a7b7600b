// Every request that moves money or points, through the real screens against
// the sandbox, when what came back carries words that refuse nothing: a
// "des" that shows nothing (blanks, invisible marks), or an error page whose
// body carries words. The server may have acted: the merchant gets the
// lasting notice and the read again, as for an answer that never came, and
// nothing beside it says the step was refused. One row a request and answer.
#include "LostMoneyTable.h"
#include "support/TestMain.h"

class TestLostMoneyWords : public LostMoneyTable
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ScreensKit::setUpApp();
    }

    void init()
    {
        TestKit::startSignedIn(m_sandbox.server(), TestKit::Device::Fresh);
        m_nav = nullptr;
    }

    void cleanup() { TestKit::clearScreen(); }

    void wordsThatRefuseNothingAreALostAnswer_data()
    {
        rowsOf({{Fault::BlankDes, "a blank des"},
                {Fault::InvisibleDes, "an invisible des"},
                {Fault::ErrorPageWithWords, "an error page with words"}});
    }
    void wordsThatRefuseNothingAreALostAnswer()
    {
        QFETCH(QString, request);
        QFETCH(Fault, fault);
        walkLostAnswer(request, fault);
    }
};

APP_TEST_MAIN(TestLostMoneyWords)
#include "tst_lostmoneywords.moc"
