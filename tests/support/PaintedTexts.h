/*
 * Collects text without drawing anything: a QPainter opened on a PaintedTexts gets its private
 * Engine, which appends each text item it receives and discards every other draw call, while
 * metric() takes resolution and depth from a 1×1 ARGB32 image. texts() returns a copy of the
 * engine's list, so it can be read between paints. The list is never cleared, so a second paint
 * into the same device appends after the first.
 */
#pragma once

// Tests only: the texts a painter draws, in order, for widgets and
// delegates that paint their words instead of placing labels (a list's
// cards). Paint into a PaintedTexts and read texts().

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>
#include <QTextItem>

#include <memory>

class PaintedTexts : public QPaintDevice
{
public:
    // The size only answers the width and height metrics; no pixels are allocated for it.
    explicit PaintedTexts(const QSize &size)
        : m_engine(std::make_unique<Engine>())
        , m_size(size)
    {
    }
    ~PaintedTexts() override
    {
        // The engine goes first; no painter may be active on it then.
        m_engine.reset();
    }

    QPaintEngine *paintEngine() const override { return m_engine.get(); }
    QStringList texts() const { return m_engine->texts; }

protected:
    // Millimetre sizes convert pixels at the reference image's logical DPI, with 254/10 standing
    // for 25.4 mm per inch in integer arithmetic: 400 px at 96 dpi gives 101600 / 960 = 105 mm,
    // truncated.
    int metric(PaintDeviceMetric metric) const override
    {
        // A screen-like device, so fonts are measured as on the window.
        static const QImage reference(1, 1, QImage::Format_ARGB32);
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / (10 * reference.logicalDpiX());
        case PdmHeightMM:
            return m_size.height() * 254 / (10 * reference.logicalDpiY());
        case PdmNumColors:
            return reference.colorCount();
        case PdmDepth:
            return reference.depth();
        case PdmDpiX:
            return reference.logicalDpiX();
        case PdmDpiY:
            return reference.logicalDpiY();
        case PdmPhysicalDpiX:
            return reference.physicalDpiX();
        case PdmPhysicalDpiY:
            return reference.physicalDpiY();
        // With the ratio fixed at 1, the scaled figure below is just the scale factor itself.
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming every feature keeps QPainter from emulating any, which could otherwise turn
        // text into paths that would never reach drawTextItem.
        Engine()
            : QPaintEngine(AllFeatures)
        {
        }
        // begin and end always succeed and state changes are ignored, because fonts, pens and
        // transforms do not change the recorded strings.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        // Everything but the texts is drawn nowhere.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        void drawRects(const QRectF *, int) override {}
        void drawRects(const QRect *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawLines(const QLine *, int) override {}
        void drawEllipse(const QRectF &) override {}
        void drawEllipse(const QRect &) override {}
        void drawPoints(const QPointF *, int) override {}
        void drawPoints(const QPoint *, int) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override { texts << item.text(); }
        Type type() const override { return User; }

        QStringList texts;
    };

    std::unique_ptr<Engine> m_engine;
    QSize m_size;
};
