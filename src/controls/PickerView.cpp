/*
 * Implements a multi-column wheel picker. PickerView asks its data source for the column count and
 * creates one PickerColumn per column, lays them out side by side, and raises an overlay over them
 * that draws the fades and the selection band. Each column keeps a fractional offset, creates row
 * views only for rows near the visible area, and recycles the others through a pool. Drags, taps
 * and wheel steps animate the offset to a whole row. Only a turn started by the user that ends on
 * a different row is reported back through PickerView::columnSettled to the delegate and the
 * rowSelected signal.
 */
#include "controls/PickerView.h"

#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QHash>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

// One turning column of the picker. Its position is a fractional row offset:
// the row at offset r sits exactly in the selection band.
class PickerColumn : public QWidget
{
public:
    PickerColumn(PickerView *picker, int component)
        : QWidget(picker)
        , m_picker(picker)
        , m_component(component)
    {
        setObjectName(QStringLiteral("pickerColumn%1").arg(component));
        m_settle = new QVariantAnimation(this);
        m_settle->setDuration(PickerView::kSettleMs);
        m_settle->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_settle, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &value) { setOffset(value.toDouble()); });
        // When the animation finishes, settled commits the target row; stopping it with stop()
        // does not emit finished.
        connect(m_settle, &QVariantAnimation::finished, this, [this] { settled(); });
    }

    int component() const { return m_component; }
    int rows() const { return m_rows; }
    // With no rows this returns -1, although m_selected itself is kept at 0.
    int selected() const { return m_rows > 0 ? m_selected : -1; }
    bool isSettling() const { return m_settle->state() == QAbstractAnimation::Running; }

    void reload()
    {
        m_settle->stop();
        // Every shown view goes back to the pool: the rows may have changed.
        for (QWidget *view : std::as_const(m_views)) {
            view->hide();
            m_pool.append(view);
        }
        m_views.clear();
        PickerViewDataSource *source = m_picker->dataSource();
        m_rows = source ? qMax(0, source->numberOfRowsInComponent(m_picker, m_component)) : 0;
        // A reload keeps the previous selection when it still fits; 7 with only 5 rows left
        // becomes 4.
        m_selected = m_rows > 0 ? qBound(0, m_selected, m_rows - 1) : 0;
        m_offset = m_selected;
        layoutRows();
    }

    void select(int row, bool animated)
    {
        if (m_rows <= 0)
            return;
        row = qBound(0, row, m_rows - 1);
        m_selected = row;
        m_target = row;
        // Selecting from code clears the user flag, so settled() does not report the change back
        // to the delegate.
        m_userTurn = false;
        if (animated)
            animateTo(row);
        else {
            m_settle->stop();
            setOffset(row);
        }
    }

    QRect rowRect(int row) const
    {
        // If rows were 40 high and the column 200 high, row 3 at offset 2.5 would have its top at
        // 100 - 20 + 0.5*40 = 100.
        const qreal top = height() / 2.0 - PickerView::kRowHeight / 2.0 + (row - m_offset) * PickerView::kRowHeight;
        return QRect(0, int(std::lround(top)), width(), PickerView::kRowHeight);
    }

    QWidget *viewForRow(int row) const { return m_views.value(row); }

protected:
    void resizeEvent(QResizeEvent *) override { layoutRows(); }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || m_rows <= 0)
            return;
        // Grabbing the column stops a settle that is still running, so the drag starts from where
        // the drum is now.
        m_settle->stop();
        m_pressY = event->position().y();
        m_pressOffset = m_offset;
        m_dragged = false;
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || m_rows <= 0)
            return;
        const qreal dy = event->position().y() - m_pressY;
        // Moves under 4 pixels keep this a tap, so a slightly shaky click still selects the tapped
        // row.
        if (!m_dragged && std::abs(dy) < 4)
            return;
        m_dragged = true;
        // Half a row of give past either end.
        setOffset(qBound(-0.5, m_pressOffset - dy / PickerView::kRowHeight, m_rows - 0.5));
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || m_rows <= 0)
            return;
        int target;
        if (m_dragged) {
            target = int(std::lround(m_offset));
        } else {
            // A tap brings the tapped row into the band.
            const qreal y = event->position().y();
            // The tap's distance below the band top is counted in rows and added to the offset.
            // With offset 2 and 40-high rows, a tap 50 pixels below the band top gives floor(2 +
            // 1.25) = 3.
            target = int(std::floor(m_offset + (y - (height() / 2.0 - PickerView::kRowHeight / 2.0))
                                                   / PickerView::kRowHeight));
        }
        m_dragged = false;
        turnTo(target);
    }

    void wheelEvent(QWheelEvent *event) override
    {
        if (m_rows <= 0)
            return;
        // One wheel notch is 120 units; smaller deltas from fine-grained devices round to 0 and
        // are ignored.
        const int steps = event->angleDelta().y() / 120;
        if (steps == 0)
            return;
        // While the column is settling, further notches count from the pending target, so fast
        // scrolling adds up instead of restarting from the old row. A notch upward (+120) goes one
        // row back.
        turnTo(qBound(0, (isSettling() ? m_target : m_selected) - steps, m_rows - 1));
        event->accept();
    }

private:
    void turnTo(int row)
    {
        m_target = qBound(0, row, m_rows - 1);
        m_userTurn = true;
        animateTo(m_target);
    }

    void animateTo(int row)
    {
        m_settle->stop();
        // qFuzzyCompare cannot compare with zero, so both sides are shifted by one; already being
        // on the row settles at once without animating.
        if (qFuzzyCompare(m_offset + 1, row + 1.0)) {
            settled();
            return;
        }
        m_settle->setStartValue(m_offset);
        m_settle->setEndValue(double(row));
        m_settle->start();
    }

    void settled()
    {
        // The offset snaps to the exact row so no rounding drift from the animation remains.
        setOffset(m_target);
        const bool changed = m_target != m_selected;
        m_selected = m_target;
        if (m_userTurn && changed)
            m_picker->columnSettled(this, m_selected);
        m_userTurn = false;
    }

    void setOffset(qreal offset)
    {
        m_offset = offset;
        layoutRows();
    }

    QWidget *makeView(int row)
    {
        // The most recently pooled view is offered to the delegate for reuse.
        QWidget *reusing = m_pool.isEmpty() ? nullptr : m_pool.takeLast();
        QWidget *view = nullptr;
        if (PickerViewDelegate *d = m_picker->delegate())
            view = d->viewForRow(m_picker, row, m_component, reusing);
        if (!view) {
            // A title row of our own.
            auto *label = qobject_cast<QLabel *>(reusing);
            // Only a pooled view that is this column's own title label is reused; any other pooled
            // view goes back to the pool.
            if (!label || label->objectName() != QLatin1String("pickerTitleRow")) {
                if (reusing)
                    m_pool.append(reusing);
                label = new QLabel;
                label->setObjectName(QStringLiteral("pickerTitleRow"));
                // Row titles may come from a server: shown as they are, never as markup.
                label->setTextFormat(Qt::PlainText);
                label->setAlignment(Qt::AlignCenter);
                FontHelp::applyTextStyle(label, Palette::textDark, Metrics::cellFontSize);
            }
            PickerViewDelegate *d = m_picker->delegate();
            label->setText(d ? d->titleForRow(m_picker, row, m_component) : QString());
            view = label;
        } else if (reusing && view != reusing) {
            m_pool.append(reusing);
        }
        // The view may have come from the pool without being the offered one, and must not stay
        // listed there while shown.
        m_pool.removeAll(view);
        // Reparenting makes the column own the view, whether it came from the delegate or was
        // created here.
        view->setParent(this);
        // The column does the touch handling for its rows.
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        return view;
    }

    void layoutRows()
    {
        if (m_rows <= 0) {
            for (QWidget *view : std::as_const(m_views)) {
                view->hide();
                m_pool.append(view);
            }
            m_views.clear();
            return;
        }
        // One extra row on each side of the visible area is kept laid out. With 40-high rows, a
        // 200-high column and offset 5, rows 1 through 9 are kept, clamped to the last row.
        const int first = qMax(0, int(std::floor(m_offset - (height() / 2.0) / PickerView::kRowHeight)) - 1);
        const int last = qMin(m_rows - 1, int(std::ceil(m_offset + (height() / 2.0) / PickerView::kRowHeight)) + 1);
        // Rows that left the view go to the pool first, so they can be reused.
        for (auto it = m_views.begin(); it != m_views.end();) {
            if (it.key() < first || it.key() > last) {
                it.value()->hide();
                m_pool.append(it.value());
                it = m_views.erase(it);
            } else {
                ++it;
            }
        }
        for (int row = first; row <= last; ++row) {
            QWidget *view = m_views.value(row);
            if (!view) {
                view = makeView(row);
                m_views.insert(row, view);
            }
            view->setGeometry(rowRect(row));
            view->show();
        }
    }

    PickerView *m_picker;
    int m_component;
    int m_rows = 0;
    int m_selected = 0;
    int m_target = 0;
    bool m_userTurn = false;
    qreal m_offset = 0;
    qreal m_pressY = 0;
    qreal m_pressOffset = 0;
    bool m_dragged = false;
    QVariantAnimation *m_settle = nullptr;
    QHash<int, QWidget *> m_views;
    QList<QWidget *> m_pool;
};

namespace {

// Fades the rows towards the top and bottom edges and draws the two lines
// of the selection band, like a turning drum.
class PickerOverlay : public QWidget
{
public:
    explicit PickerOverlay(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("pickerOverlay"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const qreal bandTop = height() / 2.0 - PickerView::kRowHeight / 2.0;
        const qreal bandBottom = bandTop + PickerView::kRowHeight;
        QLinearGradient top(0, 0, 0, bandTop);
        top.setColorAt(0, Palette::pickerFadeEdge);
        top.setColorAt(1, Palette::pickerFadeMiddle);
        p.fillRect(QRectF(0, 0, width(), bandTop), top);
        QLinearGradient bottom(0, bandBottom, 0, height());
        bottom.setColorAt(0, Palette::pickerFadeMiddle);
        bottom.setColorAt(1, Palette::pickerFadeEdge);
        p.fillRect(QRectF(0, bandBottom, width(), height() - bandBottom), bottom);
        p.setPen(QPen(Palette::color(Palette::pickerLine), 1));
        p.drawLine(QPointF(0, bandTop + 0.5), QPointF(width(), bandTop + 0.5));
        p.drawLine(QPointF(0, bandBottom - 0.5), QPointF(width(), bandBottom - 0.5));
    }
};

} // namespace

PickerView::PickerView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pickerView"));
    resize(320, kDefaultHeight);
    m_overlay = new PickerOverlay(this);
}

PickerView::~PickerView() = default;

PickerViewDataSource *PickerView::dataSource() const
{
    // A data source that is a QObject is watched through a QPointer; once it is destroyed, nullptr
    // is returned instead of a dangling pointer. Sources that are not QObjects are returned as
    // they were set.
    if (m_dataSourceIsObject && !m_dataSourceGuard)
        return nullptr;
    return m_dataSource;
}

void PickerView::setDataSource(PickerViewDataSource *source)
{
    m_dataSource = source;
    // dynamic_cast yields null for a source that does not derive from QObject.
    m_dataSourceGuard = dynamic_cast<QObject *>(source);
    m_dataSourceIsObject = !m_dataSourceGuard.isNull();
    reloadAllComponents();
}

PickerViewDelegate *PickerView::delegate() const
{
    return m_delegate.get();
}

void PickerView::setDelegate(PickerViewDelegate *delegate)
{
    m_delegate.set(delegate);
    reloadAllComponents();
}

void PickerView::reloadAllComponents()
{
    PickerViewDataSource *source = dataSource();
    // A missing source or a negative count gives zero columns.
    const int count = source ? qMax(0, source->numberOfComponentsInPickerView(this)) : 0;
    while (m_columns.size() > count)
        delete m_columns.takeLast();
    while (m_columns.size() < count) {
        auto *column = new PickerColumn(this, int(m_columns.size()));
        column->show();
        m_columns.append(column);
    }
    // The columns get their geometry before reload, so layoutRows works out the visible rows from
    // their real height.
    layoutColumns();
    for (PickerColumn *column : std::as_const(m_columns))
        column->reload();
    // Raised last so the overlay stays above columns that were just created.
    m_overlay->raise();
}

void PickerView::reloadComponent(int component)
{
    if (component >= 0 && component < m_columns.size())
        m_columns.at(component)->reload();
}

int PickerView::numberOfComponents() const
{
    return int(m_columns.size());
}

int PickerView::numberOfRowsInComponent(int component) const
{
    return component >= 0 && component < m_columns.size() ? m_columns.at(component)->rows() : 0;
}

int PickerView::selectedRowInComponent(int component) const
{
    return component >= 0 && component < m_columns.size() ? m_columns.at(component)->selected() : -1;
}

void PickerView::selectRow(int row, int component, bool animated)
{
    if (component >= 0 && component < m_columns.size())
        m_columns.at(component)->select(row, animated);
}

QWidget *PickerView::viewForRow(int row, int component) const
{
    return component >= 0 && component < m_columns.size() ? m_columns.at(component)->viewForRow(row) : nullptr;
}

QRect PickerView::componentRect(int component) const
{
    return component >= 0 && component < m_columns.size() ? m_columns.at(component)->geometry() : QRect();
}

QRect PickerView::rowRect(int row, int component) const
{
    if (component < 0 || component >= m_columns.size())
        return {};
    PickerColumn *column = m_columns.at(component);
    // The column's row rectangle is moved into picker coordinates by the column's position.
    return column->rowRect(row).translated(column->pos());
}

QRect PickerView::selectionBand() const
{
    return QRect(0, int(std::lround(height() / 2.0 - kRowHeight / 2.0)), width(), kRowHeight);
}

bool PickerView::isSettling() const
{
    // True while any single column is still animating.
    for (PickerColumn *column : m_columns) {
        if (column->isSettling())
            return true;
    }
    return false;
}

void PickerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutColumns();
}

void PickerView::layoutColumns()
{
    m_overlay->setGeometry(rect());
    const int count = int(m_columns.size());
    if (count == 0)
        return;
    // Asked widths first; the rest of the width is shared by the others.
    QList<int> widths(count, 0);
    int fixed = 0;
    int flexible = 0;
    PickerViewDelegate *d = delegate();
    for (int c = 0; c < count; ++c) {
        // A width of 0 or less from the delegate, or having no delegate, marks the column as
        // flexible.
        widths[c] = d ? qMax(0, d->widthForComponent(this, c)) : 0;
        if (widths[c] > 0)
            fixed += widths[c];
        else
            ++flexible;
    }
    const int spacing = kColumnSpacing * (count - 1);
    // For example, with a width of 320, two columns, one asking 100, and a spacing of 10, the
    // flexible column gets (320 - 10 - 100) / 1 = 210.
    const int share = flexible > 0 ? qMax(0, (width() - spacing - fixed) / flexible) : 0;
    int total = spacing;
    for (int c = 0; c < count; ++c) {
        if (widths[c] == 0)
            widths[c] = share;
        total += widths[c];
    }
    // The columns as a block sit in the middle.
    int x = qMax(0, (width() - total) / 2);
    for (int c = 0; c < count; ++c) {
        m_columns.at(c)->setGeometry(x, 0, widths[c], height());
        x += widths[c] + kColumnSpacing;
    }
}

void PickerView::columnSettled(PickerColumn *column, int row)
{
    // The delegate is told first, then the signal is emitted, and both carry the column's index.
    if (PickerViewDelegate *d = delegate())
        d->didSelectRow(this, row, column->component());
    emit rowSelected(row, column->component());
}
