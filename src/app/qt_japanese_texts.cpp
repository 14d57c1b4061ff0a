#include "app/qt_japanese_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace qt_japanese_texts {

bool install(QCoreApplication &application)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        return false;
    // The application owns it from here and keeps it for the whole run.
    translator->setParent(&application);
    return QCoreApplication::installTranslator(translator.release());
}

}  // namespace qt_japanese_texts
