#pragma once

#include "net/BaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

// One row of the menu-like tables that screens build in code (cash-password
// menu, settings, the me and certification tabs, the address form). Status
// factories turn a certification or binding state into the row's detail text,
// colour and icon.
class ShowInfoModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(QString mark MEMBER mark)
    Q_PROPERTY(QString iconNamed MEMBER iconNamed)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString desc MEMBER desc)
    Q_PROPERTY(QColor descColor MEMBER descColor)
    Q_PROPERTY(bool arrow MEMBER arrow)
public:
    using OperationBlock = std::function<void()>;
    using OperationParamBlock = std::function<void(const QVariant &)>;

    QString mark;
    QString iconNamed;
    QString title;
    QString value;
    QString desc;
    QColor descColor; // invalid when the row has no detail colour
    bool arrow = false;
    OperationBlock operationBlock;
    OperationParamBlock operationParamBlock;

    bool isArrow() const { return arrow; }

    static ShowInfoModel initwithTitle(const QString &title, const QString &iconNamed, const QString &desc,
                                       const QColor &descColor, bool arrow, OperationBlock operationBlock);
    // The plain menu row: title, icon and a disclosure arrow.
    static ShowInfoModel initWithTitle(const QString &title, const QString &iconNamed,
                                       OperationBlock operationBlock);
    static ShowInfoModel initWithTitle(const QString &title, const QString &iconNamed);
    // Form rows: a choice row runs a block when chosen, a typing row hands
    // every new text to its block.
    static ShowInfoModel initwithJobTitle(const QString &title, const QString &desc, const QString &value,
                                          bool arrow, OperationBlock operationBlock);
    static ShowInfoModel initwithJobTitle(const QString &title, const QString &desc, const QString &value,
                                          bool arrow, OperationParamBlock operationParamBlock);
    // Certification rows by review state (0 to 4).
    static ShowInfoModel initwithPersonInfoTitle(const QString &title, int descType,
                                                 OperationBlock operationBlock);
    // The bank-card row by the number of bound cards.
    static ShowInfoModel initwithBankTitle(const QString &title, int num, OperationBlock operationBlock);
    // Binding rows by binding state (0 unbound, 2 bound).
    static ShowInfoModel initwithCreditCardTitle(const QString &title, int descType,
                                                 OperationBlock operationBlock);
    static ShowInfoModel initwithSocialTitle(const QString &title, const QString &iconNamed, int descType,
                                             OperationBlock operationBlock);
};

Q_DECLARE_METATYPE(ShowInfoModel)
