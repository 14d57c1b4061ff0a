#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <clocale>
#include <cstdio>

#include "app/allocator_settings.h"
#include "app/app_icon.h"
#include "app/file_size_signal.h"
#include "app/main_window_icon.h"
#include "app/qt_japanese_texts.h"
#include "app/raster_only.h"
#include "app/session_only_settings.h"
#include "app/text_editor.h"
#include "files/command_line.h"

namespace {

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

}  // namespace

int main(int argc, char *argv[])
{
    allocator_settings::restart_with_huge_pages(argv);
    allocator_settings::return_large_blocks();
    // File names on the command line are in the locale's encoding; Qt
    // settles that encoding once, so the locale must be in place first.
    std::setlocale(LC_ALL, "");
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    // Read before any window exists: --help and --version need no display.
    const CommandLine::Request request = CommandLine::parse(arguments);
    switch (request.action) {
    case CommandLine::Action::Help:
        print(stdout, CommandLine::help_text());
        return 0;
    case CommandLine::Action::Version:
        print(stdout, CommandLine::version_text());
        return 0;
    case CommandLine::Action::Fail:
        print(stderr, QStringLiteral("hekiken: %1\n").arg(request.error) + CommandLine::help_hint());
        return 2;
    case CommandLine::Action::Edit:
        break;
    }

    file_size_signal::ignore();
    raster_only::skip_opengl();
    // Qt sees no argument: a file named after one of its own options
    // ("-reverse" after --) must stay a file name.
    int qt_argc = 1;
    QApplication app(qt_argc, argv);
    qt_japanese_texts::install(app);
    session_only_settings::install();
    // Wayland matches the window to the installed desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(HEKIKEN_APP_ID));
    auto *root = new QMainWindow;
    root->setAttribute(Qt::WA_DeleteOnClose);
    new MainWindowIcon(*root, app_icon::image());
    auto *editor = new TextEditor(root);
    root->show();
    if (request.file) {
        // From the event loop: the window is on screen and laid out before
        // the file's progress, error box or line jump.
        QMetaObject::invokeMethod(
            editor,
            [editor, request] {
                if (request.file_name_unreadable)
                    editor->refuse_file_name(*request.file);
                else
                    editor->open_from_command_line(*request.file, request.line);
            },
            Qt::QueuedConnection);
    }
    return app.exec();
}
