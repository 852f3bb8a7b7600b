#include "ui/WidgetRowDelegate.h"

#include "ui/PagedList.h"
#include "ui/UrlImageLoader.h"

#include <QAbstractItemView>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QUrl>

namespace {

// Lays out a widget and every widget inside it now, outer ones first. A
// nested widget whose texts changed but whose size did not would otherwise
// only lay itself out on a later event, after the row is drawn, so the row
// would show the parts sized for the texts of the row drawn before.
void layOutNow(QWidget *widget)
{
    if (QLayout *layout = widget->layout())
        layout->activate();
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        layOutNow(child);
}

} // namespace

WidgetRowDelegate::WidgetRowDelegate(QWidget *stamp, QAbstractItemView *view, int rowHeight, Fill fill,
                                     ImageUrls imageUrls)
    : QStyledItemDelegate(view)
    , m_stamp(stamp)
    , m_view(view)
    , m_rowHeight(rowHeight)
    , m_fill(std::move(fill))
    , m_imageUrls(std::move(imageUrls))
{
    // Shown, so that it and its parts paint, but never on the screen. A
    // widget shown off the screen still counts as a window the app has
    // open: the stamp must not keep the app running once its window closes.
    m_stamp->setParent(nullptr);
    m_stamp->setAttribute(Qt::WA_DontShowOnScreen);
    m_stamp->setAttribute(Qt::WA_QuitOnClose, false);
    m_stamp->show();
}

WidgetRowDelegate::~WidgetRowDelegate()
{
    delete m_stamp;
}

void WidgetRowDelegate::setRowHeight(int height)
{
    m_rowHeight = height;
    emit sizeHintChanged(QModelIndex());
}

void WidgetRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_stamp)
        return;
    const QVariant row = index.data(PagedListModel::RowRole);
    if (m_fill)
        m_fill(m_stamp, row);
    askForImages(row);
    m_stamp->resize(option.rect.size());
    layOutNow(m_stamp);
    // Drawn into a picture first: a widget rendered straight into the
    // painter of another widget's paint event lands at the wrong offset.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture(option.rect.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    m_stamp->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter->drawPixmap(option.rect.topLeft(), picture);
}

QSize WidgetRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {m_view ? m_view->viewport()->width() : option.rect.width(), m_rowHeight};
}

void WidgetRowDelegate::askForImages(const QVariant &row) const
{
    if (!m_imageUrls || !m_view)
        return;
    UrlImageLoader *loader = UrlImageLoader::shared();
    for (const QString &url : m_imageUrls(row)) {
        const QUrl address(url);
        if (!UrlImageLoader::isLoadableUrl(address) || !loader->cachedImage(address).isNull())
            continue;
        QPointer<QAbstractItemView> view = m_view;
        loader->loadImage(address, m_view, [view](const QPixmap &image) {
            if (view && !image.isNull())
                view->viewport()->update();
        });
    }
}
