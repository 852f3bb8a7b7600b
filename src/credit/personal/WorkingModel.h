/*
 * Holds a customer's employment details as text fields. Each field is exposed as a Qt gadget
 * property, and workingWithDictionary hands the filling to BaseModel's modelWithDictionary.
 */
#pragma once

#include "net/BaseModel.h"

#include <QString>

// A customer's employment, for a credit application.
// No screen uses it yet: only its tests read it.
class WorkingModel : public BaseModel
{
    // Q_GADGET with one MEMBER property per field lets the meta-object system read and write every
    // field by its property name.
    Q_GADGET
    Q_PROPERTY(QString companyName MEMBER companyName)
    Q_PROPERTY(QString department MEMBER department)
    Q_PROPERTY(QString companyPhone MEMBER companyPhone)
    Q_PROPERTY(QString companyEmail MEMBER companyEmail)
    Q_PROPERTY(QString jobTitle MEMBER jobTitle)
    Q_PROPERTY(QString entryTime MEMBER entryTime)
    Q_PROPERTY(QString compensation MEMBER compensation)
    Q_PROPERTY(QString companyAddress MEMBER companyAddress)
    Q_PROPERTY(QString companyStreet MEMBER companyStreet)
    Q_PROPERTY(QString companyDetail MEMBER companyDetail)
public:
    static WorkingModel workingWithDictionary(const QJsonObject &dict) { return modelWithDictionary<WorkingModel>(dict); }

    QString companyName;
    QString department;
    QString companyPhone;
    QString companyEmail;
    QString jobTitle;
    // Kept as the text received; it is never parsed as a date.
    QString entryTime;     // date of joining
    // Kept as text, so it is never checked as an amount.
    QString compensation;  // pay
    QString companyAddress;
    QString companyStreet;
    QString companyDetail;
};
