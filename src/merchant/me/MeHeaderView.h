#pragma once

#include "net/MerchantModel.h"
#include "ui/NavigationStack.h"

#include <QPointer>
#include <QWidget>

class GradientLayer;
class QLabel;

// The me tab's header: the merchant's round picture and name on the orange
// wash; a tap on it opens the merchant profile.
class MeHeaderView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 180;

    explicit MeHeaderView(QWidget *parent = nullptr);

    QLabel *headerImageView() const { return m_headerImageView; }
    QLabel *lbl_Name() const { return m_nameLabel; }
    QWidget *bgView() const { return m_bgView; }

    NavigationStack *navigationVC() const { return m_navigationVC; }
    void setNavigationVC(NavigationStack *stack) { m_navigationVC = stack; }

    const MerchantModel &merchantModel() const { return m_merchantModel; }
    void setMerchantModel(const MerchantModel &model);

    // When set (and a pattern is stored) a tap asks for the gesture before
    // the profile opens. Nothing turns it on today; a return to the
    // foreground turns it off.
    bool isEnterGesture() const { return m_isEnterGesture; }
    void setEnterGesture(bool enter) { m_isEnterGesture = enter; }

    void tapClick();
    void enterPersonalInfoViewVC();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_bgView = nullptr;
    GradientLayer *m_gradientLayer = nullptr;
    QLabel *m_headerImageView = nullptr;
    QLabel *m_nameLabel = nullptr;
    QPointer<NavigationStack> m_navigationVC;
    MerchantModel m_merchantModel;
    bool m_isEnterGesture = false;
    // The keychain is being asked whether a gesture lock is set.
    bool m_askingForGesture = false;
};
