// The floor for the launcher's start-up: a minimal Qt Widgets program with one window of the launcher's size,
// one picture and four buttons. bench/startup runs it side by side with the program.
//   bench_floor_window <picture file>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("floor");
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(551, 407);
    auto* picture = new QLabel(&window);
    picture->setGeometry(0, 0, 551, 407);
    picture->setPixmap(QPixmap(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString()));
    const char* captions[] = {"Setup Wizard", "User Guide", "Product Registration", "Exit"};
    for (int n = 0; n < 4; ++n)
        (new QPushButton(captions[n], &window))->setGeometry(335, 89 + 45 * n, 193, 39);
    window.show();
    return app.exec();
}
