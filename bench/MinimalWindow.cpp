// The yardstick of the start-up benchmark: the least a Qt 6 Widgets program
// does to show one frameless window of Brenlow's size, centred, filled with
// the grey of a shaded grid cell.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class TMinimalWindow : public QWidget {
public:
    TMinimalWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) { setFixedSize(486, 720); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0xD0, 0xD0, 0xD0)); }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TMinimalWindow window;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    window.move(area.x() + (area.width() - 486) / 2, area.y() + (area.height() - 720) / 2);
    window.show();
    return QApplication::exec();
}
