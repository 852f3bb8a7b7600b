// The baseline: a bare Qt window that paints one label and quits after its
// first paint.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {
class QuitOnPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("澄禾"));
    label.resize(375, 667);
    QuitOnPaint quit;
    label.installEventFilter(&quit);
    label.show();
    return QApplication::exec();
}
