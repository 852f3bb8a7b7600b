#include "merchant/home/HomeGridView.h"

#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"
#include "ui/ColorHelp.h"
#include "ui/LoadingOverlay.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

HomeGridView::HomeGridView(QWidget *parent)
    : QWidget(parent)
{
    ViewExtension::fillBackground(this, Palette::color(Palette::white));
    // The placeholder only ever stands in a slot; it is never shown.
    m_placeholder = new HomeGridItemView(this);
    m_placeholder->setObjectName(QStringLiteral("placeholderView"));
    m_placeholder->hide();
}

void HomeGridView::setGridModelsArray(const QList<StatisticsModel> &models)
{
    // Tiles are built up to each record's slot: a record outside the page's
    // six slots would ask for millions of them.
    m_models.clear();
    for (const StatisticsModel &model : models) {
        if (model.hasSlotIndex())
            m_models.append(model);
    }
    qDeleteAll(m_items);
    m_items.clear();
    qint64 expected = 1;
    for (const StatisticsModel &model : std::as_const(m_models)) {
        for (qint64 missing = expected; missing < model.index; ++missing)
            addHomeGridItemView(std::nullopt);
        addHomeGridItemView(model);
        expected = model.index + 1;
    }
    const qint64 last = m_models.isEmpty() ? 0 : m_models.last().index;
    for (qint64 i = last; i < kSlotsPerPage; ++i)
        addHomeGridItemView(std::nullopt);
    setupSubviewsFrame();
    update();
}

HomeGridItemView *HomeGridView::addHomeGridItemView(const std::optional<StatisticsModel> &model)
{
    auto *tile = new HomeGridItemView(this);
    tile->setObjectName(QStringLiteral("HomeGridItemView"));
    tile->setItemModel(model);
    tile->NoItemDataClickBlock = m_noDataClickBlock;
    QPointer<HomeGridView> self(this);
    tile->itemLongPressedOperationBlock = [self](HomeGridItemView *item, HomeGridItemView::PressState state,
                                                 QPointF point) {
        if (self)
            self->buttonLongPressed(item, state, point);
    };
    tile->iconViewClickedOperationBlock = [self](HomeGridItemView *item) {
        if (self)
            self->deleteView(item);
    };
    tile->show();
    m_items.append(tile);
    return tile;
}

QRectF HomeGridView::slotFrame(int k) const
{
    const qreal w = width();
    return QRectF((k % 2) * w / 2, (k / 2) * w / 4, w / 2, w / 4);
}

qreal HomeGridView::contentHeight() const
{
    return m_items.isEmpty() ? 0 : slotFrame(int(m_items.size()) - 1).bottom();
}

QRectF HomeGridView::liftedFrame(const QRectF &slot) const
{
    // Stretched downwards and upwards around the slot's middle.
    const qreal extra = slot.height() * (kLiftStretch - 1);
    return slot.adjusted(0, -extra / 2, 0, extra / 2);
}

void HomeGridView::setupSubviewsFrame()
{
    for (int k = 0; k < m_items.size(); ++k) {
        HomeGridItemView *tile = m_items.at(k);
        if (tile == m_placeholder)
            continue;
        tile->setGeometry(slotFrame(k).toAlignedRect());
    }
    if (m_dragging && m_pressed)
        m_pressed->setGeometry(m_floatingFrame.toRect());
}

void HomeGridView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!isAnimating())
        setupSubviewsFrame();
}

void HomeGridView::paintEvent(QPaintEvent *)
{
    // Hair-thin grid lines, drawn rather than made of half-pixel widgets.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor line = Palette::color(Palette::separator);
    const qreal w = width();
    const qreal lineHeight = qMax(contentHeight(), qreal(height()));
    for (int i = 0; i <= 3; ++i)
        painter.fillRect(QRectF(0, i * w / 4, w, 0.5), line);
    for (int i = 0; i <= 2; ++i)
        painter.fillRect(QRectF(i * w / 2, 0, 0.5, lineHeight), line);
}

void HomeGridView::hidePressedViewIcon()
{
    if (m_pressed)
        m_pressed->setHidenIcon(true);
}

void HomeGridView::buttonLongPressed(HomeGridItemView *tile, HomeGridItemView::PressState state, QPointF point)
{
    using State = HomeGridItemView::PressState;
    if (state == State::Began) {
        const int position = int(m_items.indexOf(tile));
        if (position < 0 || m_dragging)
            return;
        if (m_pressed && m_pressed != tile)
            m_pressed->setHidenIcon(true);
        if (m_animation)
            m_animation->stop();
        m_pressed = tile;
        m_pressedFrame = slotFrame(position);
        m_floatingFrame = liftedFrame(m_pressedFrame);
        tile->setGeometry(m_floatingFrame.toRect());
        tile->setLifted(true);
        // Only a statistic can be deleted: an empty tile never offers the icon.
        if (tile->showsStatistic())
            tile->setHidenIcon(false);
        m_items[position] = m_placeholder;
        m_lastPoint = point;
        m_dragging = true;
        tile->raise();
    } else if (!m_dragging || tile != m_pressed) {
        return;
    }

    // The tile follows the touch.
    m_floatingFrame.translate(point - m_lastPoint);
    m_lastPoint = point;
    tile->setGeometry(m_floatingFrame.toRect());

    // The first slot under the touch takes the placeholder; the tiles in
    // between shift one slot towards the placeholder's old place.
    for (int k = 0; k < m_items.size(); ++k) {
        if (!slotFrame(k).contains(point))
            continue;
        const qsizetype from = m_items.indexOf(m_placeholder);
        if (from != k) {
            m_items.removeAt(from);
            m_items.insert(k, m_placeholder);
            animateToSlots();
        }
        break;
    }

    // A cancelled hold ends like a release: the tile drops into the
    // placeholder's slot, so the page never loses it.
    if (state == State::Ended || state == State::Cancelled)
        finishDrag();
}

void HomeGridView::finishDrag()
{
    HomeGridItemView *tile = m_pressed;
    const qsizetype position = m_items.indexOf(m_placeholder);
    m_dragging = false;
    if (!tile || position < 0)
        return;
    m_items[position] = tile;
    tile->lower();
    tile->setLifted(false);
    saveItemsSettingCache();
    const QRectF started = m_pressedFrame;
    const QPointer<HomeGridItemView> dropped(tile);
    const QRectF target = slotFrame(int(position));
    animateToSlots([dropped, started, target] {
        // Moved to another slot: the icon goes; back in its own slot it stays for a tap.
        if (dropped && target != started)
            dropped->setHidenIcon(true);
    });
}

void HomeGridView::animateToSlots(std::function<void()> finished)
{
    if (m_animation) {
        m_animation->stop();
        delete m_animation;
    }
    auto *group = new QParallelAnimationGroup(this);
    for (int k = 0; k < m_items.size(); ++k) {
        HomeGridItemView *tile = m_items.at(k);
        if (tile == m_placeholder)
            continue;
        auto *move = new QPropertyAnimation(tile, "geometry", group);
        move->setDuration(kMoveAnimationMs);
        move->setEndValue(slotFrame(k).toAlignedRect());
        group->addAnimation(move);
    }
    m_animation = group;
    connect(group, &QAbstractAnimation::finished, this, [this, finished] {
        setupSubviewsFrame();
        if (finished)
            finished();
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void HomeGridView::saveItemsSettingCache()
{
    QList<StatisticsModel> records;
    for (int k = 0; k < m_items.size(); ++k) {
        HomeGridItemView *tile = m_items.at(k);
        std::optional<StatisticsModel> &model = tile->mutableItemModel();
        if (!model)
            model = StatisticsModel();
        model->page = m_page;
        model->index = k + 1;
        records.append(*model);
    }
    QJsonObject params = getParams();
    params.insert(QStringLiteral("settings"), StatisticsModel::dictionaryArray_from_modalArray(records));
    // The answer carries nothing the page needs.
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, StatisticsModel::kSetStatistics, params, [](const JYWResponse &) {});
}

void HomeGridView::deleteView(HomeGridItemView *tile)
{
    if (!tile || !m_items.contains(tile) || !tile->showsStatistic())
        return;
    // The server gets a copy without the type; the tile keeps its statistic
    // until the server has agreed, so a failed delete loses nothing.
    StatisticsModel cleared = tile->itemModel()->copy();
    cleared.setType(std::nullopt);
    cleared.page = m_page;
    QJsonObject params = getParams();
    params.insert(QStringLiteral("settings"), QJsonArray{cleared.settingsEntry()});
    const QPointer<HomeGridItemView> target(tile);
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, StatisticsModel::kSetStatistics, params, [this, target](const JYWResponse &response) {
        // A status that comes through with a text of its own is no agreement.
        if (!AnswerCheck::acceptQuietly(response))
            return;
        LoadingOverlay::showInfo(QStringLiteral("删除成功"));
        if (!target)
            return;
        std::optional<StatisticsModel> model = target->itemModel();
        if (model) {
            model->setType(std::nullopt);
            model->page = m_page;
        }
        target->setItemModel(model);
        target->setHidenIcon(true);
        target->NoItemDataClickBlock = m_noDataClickBlock;
    });
}
