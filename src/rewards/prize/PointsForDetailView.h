#pragma once

#include "net/MoneyPaths.h"
#include "rewards/mall/GoodsModel.h"
#include "util/WeakDelegate.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BaseButton;
class Countdown;
class QJsonObject;
class QLabel;
class QVariantAnimation;
class PointsForDetailViewDelegate;

// The sheet that confirms an exchange of points for goods or a draw in the
// points lottery, sends the exchange, slides sideways to its result and then
// counts three seconds down on its back button before it leads back.
//
// The prize details open it with type 1 and the confirmation; a physical
// prize only hands back to them (an address is settled first). The address
// screens open it with type 2 (the form) or 3 (the address choice) through
// exchangeAndOnlyShowResult(), which skips the confirmation.
//
// The exchange goes on the one money path: sent once, under the blocking
// overlay. Whatever answer comes and however the request ends, a result
// shows and the popup can be closed. Results: success, a lost draw or
// exchange (the server said no, or its answer did not say the prize was
// won), a lost draw of a red packet with an offer to try again, an unknown
// outcome when the answer was lost after it may have reached the server (in
// the words of the lasting notice beside it, never a lost prize: the
// outcome is not known, the points are read again), and a request that never
// left the device. The result shows as soon as the exchange's answer is in; the
// cached points are read again after every answer (best effort), and a
// retry is offered only once they have been. A draw tried again first
// slides back to its question, so its own result slides in when it comes.
//
// While it is up it holds the keyboard, so a key that opened it never
// reaches the screen below a second time; Escape and Return answer its
// question as on every card ("取消", and the exchange or draw). It goes with
// the screen that owns it.
class PointsForDetailView : public QWidget
{
    Q_OBJECT
public:
    // Who opened it.
    static constexpr int kFromPrizeDetails = 1;
    static constexpr int kFromAddressForm = 2;
    static constexpr int kFromAddressChoice = 3;
    // How far the content slides in and out, and how long the slides take.
    static constexpr int kPanelHeight = 250;
    static constexpr int kSlideMs = 300;
    // The wait before exchangeAndOnlyShowResult() confirms by itself.
    static constexpr int kAutoConfirmMs = 500;

    enum class Outcome { None, Succeeded, Failed, Unknown, NotSent };
    Q_ENUM(Outcome)

    explicit PointsForDetailView(QWidget *parent = nullptr);
    ~PointsForDetailView() override;

    void setDelegate(PointsForDetailViewDelegate *delegate) { m_delegate.set(delegate); }
    PointsForDetailViewDelegate *delegate() const { return m_delegate.get(); }
    const GoodsModel &goodsModel() const { return m_goods; }
    void setGoodsModel(const GoodsModel &goods);
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    // The screen the popup belongs to: when it is destroyed, the popup goes
    // at once (no answer or countdown of it acts on another screen).
    void setOwner(QObject *owner);

    // Slides up over the window; false when there is no window (it is gone then).
    bool showSheet();
    // Fades and slides away, then is deleted. Stops a running countdown.
    void hideSheet();
    // Shows without the confirmation and confirms half a second later.
    bool exchangeAndOnlyShowResult();

    // Actions of its buttons.
    void btn_ImmediatelyClick();
    void btn_CancelClick() { hideSheet(); }
    void btn_BackShopClick();
    void btn_VirtualFailAgainClick();
    void btn_VirtualFailEnd() { closeResult(); }

    Outcome outcome() const { return m_outcome; }
    // An exchange is about to start or under way: a background tap does
    // not close the popup then.
    bool isExchanging() const { return m_exchanging || m_autoConfirmPending; }
    bool isCountingDown() const;
    // Its question is in view, waiting for an answer ("取消" or the
    // exchange or draw).
    bool isAsking() const;
    // Where the content strip stands: 0 the confirmation, minus the width the results.
    int contentLeft() const;

    // A text with the first place of each mark drawn orange and large, every
    // part escaped (goods names come from the server).
    static QString styledText(const QString &text, const QStringList &marks);
    // The title of the panel of an unknown outcome.
    static QString unknownOutcomeTitle() { return QStringLiteral("结果未能确认"); }

    // Outlets, for the tests and the screen pictures.
    QWidget *confirmView() const { return m_confirmView; }
    QLabel *lbl_ConfirmContent() const { return m_confirmContent; }
    BaseButton *btn_Immediately() const { return m_immediately; }
    BaseButton *btn_Cancel() const { return m_cancel; }
    QWidget *successView() const { return m_successView; }
    QLabel *lbl_SuccessTitle() const { return m_successTitle; }
    QLabel *lbl_SuccessContent() const { return m_successContent; }
    QWidget *failView() const { return m_failView; }
    QLabel *lbl_failRemind() const { return m_failRemind; }
    QLabel *lbl_FailContent() const { return m_failContent; }
    QWidget *virtualFailView() const { return m_virtualFailView; }
    QLabel *lbl_virtualFail() const { return m_virtualFail; }
    BaseButton *btn_VirtualFailAgain() const { return m_failAgain; }
    BaseButton *btn_VirtualFailEnd_() const { return m_failEnd; }
    BaseButton *btn_BackShop() const { return m_backShop; }
    BaseButton *btn_BackShop2() const { return m_backShop2; }
    QWidget *panel() const { return m_panel; }

signals:
    // The result panel is in place (after the slide).
    void resultShown(PointsForDetailView::Outcome outcome);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void build();
    void setupUI();
    void layoutPanel();
    // Sends the exchange; false when it could not go (one is under way).
    bool runExchange();
    // `pointsRead` learns whether the points were read again after it, and
    // the points read.
    using PointsRead = std::function<void(const JYWNetworkingHelp::ReadAgainResult &)>;
    void exchangeAnswered(Outcome outcome, PointsRead pointsRead = {});
    // The server said no, in these words (maybe none).
    void refused(const QString &words);
    // What a clean answer's "result" says, read as a flag.
    static Outcome outcomeOf(const QJsonObject &answer);
    // Closes a result without going back, and tells the delegate so.
    void closeResult();
    void refreshPoints(PointsRead then);
    static QString unknownOutcomeText(MoneyPaths::OutcomeRead read, const QString &figures = {});
    void showRrightView();
    void slideToResults();
    // Slides the content strip to x (0 the confirmation, minus the width
    // the results), then runs done.
    void slideTo(int x, const std::function<void()> &done);
    void startCountdown(BaseButton *button, bool leadsBack);
    void stopCountdown();
    void updateBackButtons();
    bool isPhysical() const { return m_goods.type == GoodsModel::kPhysical; }

    WeakDelegate<PointsForDetailViewDelegate> m_delegate;
    GoodsModel m_goods;
    int m_type = kFromPrizeDetails;
    Outcome m_outcome = Outcome::None;
    bool m_exchanging = false;
    bool m_autoConfirmPending = false;
    bool m_pointsReread = false;
    // The countdown ran out while the points were read: it leads back once
    // they came.
    bool m_backOnceRead = false;
    bool m_shown = false;
    // The words of the server's refusal of the last exchange, when it was one.
    std::optional<QString> m_refusal;

    QWidget *m_panel = nullptr;
    QWidget *m_strip = nullptr;
    QWidget *m_confirmView = nullptr;
    QWidget *m_resultsView = nullptr;
    QLabel *m_confirmContent = nullptr;
    BaseButton *m_immediately = nullptr;
    BaseButton *m_cancel = nullptr;
    QWidget *m_successView = nullptr;
    QLabel *m_successTitle = nullptr;
    QLabel *m_successContent = nullptr;
    QWidget *m_failView = nullptr;
    QLabel *m_failRemind = nullptr;
    QLabel *m_failContent = nullptr;
    QWidget *m_virtualFailView = nullptr;
    QLabel *m_virtualFail = nullptr;
    BaseButton *m_failAgain = nullptr;
    BaseButton *m_failEnd = nullptr;
    BaseButton *m_backShop = nullptr;
    BaseButton *m_backShop2 = nullptr;
    QPointer<Countdown> m_countdown;
    QPointer<QVariantAnimation> m_slide;
};
