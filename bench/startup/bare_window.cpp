// The baseline: a bare Qt window that paints one label and quits after its
// first paint.
#include "QuitAfterFirstPaint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("澄禾"));
    label.resize(375, 667);
    QuitAfterFirstPaint quit;
    label.installEventFilter(&quit);
    label.show();
    return QApplication::exec();
}
