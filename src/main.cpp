#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    auto *root = new QMainWindow;
    root->show();
    return app.exec();
}
