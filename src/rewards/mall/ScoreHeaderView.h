#pragma once

#include <QWidget>

#include <optional>

class QLabel;

// The points balance in an orange-ringed circle at the top of the points
// records.
class ScoreHeaderView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCircleSide = 110;
    // Above this a balance takes the smaller font.
    static constexpr qint64 kLargestFullSize = 99999;

    explicit ScoreHeaderView(QWidget *parent = nullptr);

    std::optional<qint64> scores() const { return m_scores; }
    void setScores(std::optional<qint64> scores);

    QLabel *lbl_score() const { return m_score; }
    QLabel *lbl_text() const { return m_text; }
    QWidget *containView() const { return m_contain; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::optional<qint64> m_scores = 0;
    QWidget *m_contain = nullptr;
    QLabel *m_score = nullptr;
    QLabel *m_text = nullptr;
};
