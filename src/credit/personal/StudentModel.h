#pragma once

#include "net/BaseModel.h"

#include <QString>

// A customer's school and study, for a credit application.
// No screen uses it yet: only its tests read it.
class StudentModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(QString schoolAddress MEMBER schoolAddress)
    Q_PROPERTY(QString schoolName MEMBER schoolName)
    Q_PROPERTY(QString institute MEMBER institute)
    Q_PROPERTY(QString major MEMBER major)
    Q_PROPERTY(QString classAndGrade MEMBER classAndGrade)
    Q_PROPERTY(QString studentNumber MEMBER studentNumber)
    Q_PROPERTY(QString dormitoryAddress MEMBER dormitoryAddress)
    Q_PROPERTY(QString graduateTime MEMBER graduateTime)
public:
    static StudentModel studentWithDictionary(const QJsonObject &dict) { return modelWithDictionary<StudentModel>(dict); }

    QString schoolAddress;
    QString schoolName;
    QString institute;     // the department (faculty)
    QString major;
    QString classAndGrade;
    QString studentNumber;
    QString dormitoryAddress;
    QString graduateTime;  // expected graduation
};
