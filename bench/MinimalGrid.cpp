// The second yardstick of the start-up benchmark: the least a Qt 6 Widgets
// program does to show Brenlow's kind of first frame, a frameless window of
// its size, centred, with a 9 x 9 grid of 50-pixel cells and 30-pixel digits
// in the default font painted on it. Unlike the empty window, it pays for
// loading a font and drawing text, as every program that shows text does.
//
// With --five-sizes it also writes a line of text below the grid in each of
// the other four sizes that Brenlow's first frame shows (9, 11, 21 bold and
// 24 pixels): what showing text in five sizes costs any program.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

// Built-in puzzle 1, row by row; 0 is an empty cell.
constexpr char Puzzle[] = "000500060809000010160087000300026000007010600000850003000470021040000908080003000";

class TMinimalGrid : public QWidget {
public:
    explicit TMinimalGrid(bool FiveSizes)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), FFiveSizes(FiveSizes)
    {
        setFixedSize(486, 720);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xD0, 0xD0, 0xD0));
        // The grid where Brenlow has it: 450 x 450 pixels at (18, 54).
        const QPoint origin(18, 54);
        painter.setPen(Qt::black);
        for (int i = 0; i <= 9; ++i) {
            painter.drawLine(origin + QPoint(i * 50, 0), origin + QPoint(i * 50, 450));
            painter.drawLine(origin + QPoint(0, i * 50), origin + QPoint(450, i * 50));
        }
        QFont digits = font();
        digits.setPixelSize(30);
        painter.setFont(digits);
        for (int i = 0; i < 81; ++i)
            if (Puzzle[i] != '0')
                painter.drawText(QRect(origin + QPoint(i % 9 * 50, i / 9 * 50), QSize(50, 50)), Qt::AlignCenter,
                                 QString(QChar(Puzzle[i])));
        if (!FFiveSizes)
            return;
        int y = origin.y() + 480;
        for (const int size : {9, 11, 21, 24}) {
            QFont text = font();
            text.setPixelSize(size);
            text.setBold(size == 21);
            painter.setFont(text);
            painter.drawText(QPoint(origin.x(), y), QStringLiteral("Select Sudoku"));
            y += 40;
        }
    }

private:
    bool FFiveSizes;
};

} // namespace

int main(int argc, char** argv)
{
    const bool fiveSizes = argc > 1 && QByteArray(argv[1]) == "--five-sizes";
    QApplication app(argc, argv);
    TMinimalGrid window(fiveSizes);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    window.move(area.x() + (area.width() - 486) / 2, area.y() + (area.height() - 720) / 2);
    window.show();
    return QApplication::exec();
}
