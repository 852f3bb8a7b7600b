#pragma once

#include "rewards/mall/ScoreModel.h"

#include <QWidget>

#include <optional>

class CellLabel;
class QLabel;

// One points movement: what happened and when on the left, the change on the
// right (income red with a plus sign, spending green).
class ScoreCell : public QWidget
{
    Q_OBJECT
public:
    static QString reuseIdentifier() { return QStringLiteral("ScoreCell"); }
    static constexpr int kRowHeight = 60;

    explicit ScoreCell(QWidget *parent = nullptr);

    // The change as the row writes it, and its colour ("--" in the plain
    // text colour for one that could not be read).
    static QString scoreText(std::optional<qint64> points);
    static QLatin1String scoreColour(std::optional<qint64> points);

    void setScoreModel(const ScoreModel &model);
    void setupClear();

    CellLabel *lbl_name() const { return m_name; }
    QLabel *lbl_date() const { return m_date; }
    QLabel *lbl_score() const { return m_score; }

private:
    CellLabel *m_name = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_score = nullptr;
};
