#pragma once

class QCoreApplication;

// Qt's own texts (the standard dialogs, message-box buttons, the text area's
// context menu) in Japanese, like the rest of the editor, whatever the
// locale. Called once by the entry, and by the tests and the benchmark, right
// after the application object is made and before any widget.
namespace qt_japanese_texts {

// Loads Qt's Japanese catalogue from Qt's translations folder and installs
// it on `application`, which owns it. False when the catalogue is missing
// (the package qttranslations5-l10n): Qt's texts then stay English.
bool install(QCoreApplication &application);

}  // namespace qt_japanese_texts
