#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>

#include <functional>

// Turns the bytes of a picture (PNG, JPEG…) into an image ready to paint, on
// a worker thread: a large picture that arrives while a list scrolls never
// holds the GUI thread. The one home of picture decoding for remote pictures
// and map tiles.
//
//   ImageDecoder::decode(bytes, this, [this](const QImage &image) { ... });
//
// `done` runs on the GUI thread, in a later pass of its event loop, with the
// image (null when the bytes are no picture). It is dropped when `context`
// is destroyed before the decoding ends. Only QImage crosses threads; a
// QPixmap is made from it on the GUI thread.
class ImageDecoder
{
public:
    using Done = std::function<void(const QImage &image)>;

    ImageDecoder() = delete;

    static void decode(QByteArray bytes, QObject *context, Done done);

    // The decoding itself, on the calling thread, in the format the raster
    // painter draws without converting it (the worker's part of decode()).
    static QImage decodeNow(const QByteArray &bytes);

    // Pictures decoded so far on a worker thread (not the GUI thread); tests
    // and benchmarks read it to see the work left the GUI thread.
    static quint64 decodedOnWorkers();
    // Decodings started and not yet handed back.
    static int pending();
};
