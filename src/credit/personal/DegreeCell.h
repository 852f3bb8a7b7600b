/*
 * Declares the title-and-value row. Each setter keeps its text in a field that the matching getter
 * returns, and the two labels are exposed so owners can reach them directly.
 */
#pragma once

#include <QWidget>

class QLabel;

// A personal-data row of a title and its value.
class DegreeCell : public QWidget
{
    Q_OBJECT
public:
    explicit DegreeCell(QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString account() const { return m_account; }
    void setAccount(const QString &account);

    QLabel *lbl_Title() const { return m_lblTitle; }
    QLabel *accountLabel() const { return m_accountLabel; }

private:
    QString m_title;
    QString m_account;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_accountLabel = nullptr;
};
