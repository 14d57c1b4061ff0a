#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>

#include "app/app_icon.h"
#include "app/qt_japanese_texts.h"
#include "app/text_editor.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qt_japanese_texts::install(app);
    auto *root = new QMainWindow;
    root->setAttribute(Qt::WA_DeleteOnClose);
    // The icon belongs to the main window only, not to the application.
    root->setWindowIcon(QIcon(QPixmap::fromImage(app_icon::image())));
    new TextEditor(root);
    root->show();
    return app.exec();
}
