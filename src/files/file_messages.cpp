/*
 * Composes the texts for refused opens, refused saves and saves whose old content could not be
 * restored. Each function fills in its Japanese reason first and then hands it to
 * system_error::describe with the path, so placeholders are replaced before the path joins the
 * text.
 */
#include "files/file_messages.h"

#include "files/byte_size_text.h"
#include "files/system_error.h"

namespace file_messages {

QString too_large_to_open(qint64 size, qint64 limit, const QString &path)
{
    return system_error::describe(QStringLiteral("ファイルが大きすぎるため開けません（%1、上限 %2）")
                                      .arg(byte_size_text::format(size), byte_size_text::format(limit)),
                                  path);
}

QString not_regular_to_open(const QString &path)
{
    return system_error::describe(QStringLiteral("通常のファイルではないため開けません"), path);
}

QString structure_marks_to_open(const QString &path)
{
    return system_error::describe(
        QStringLiteral("このエディタでは改行に変わってしまう文字（U+2029、U+FDD0、U+FDD1）を含むため開けません"), path);
}

QString unreadable_name_to_open(const QString &path)
{
    return system_error::describe(QStringLiteral("ファイル名をこのシステムの文字コードで読めないため開けません"), path);
}

QString changed_while_reading(const QString &path)
{
    return system_error::describe(QStringLiteral("読み込み中にファイルが変更されました"), path);
}

QString not_regular_to_save(const QString &path)
{
    return system_error::describe(QStringLiteral("通常のファイルではないため保存できません"), path);
}

QString unpaired_surrogate_to_save(int line, int column, const QString &path)
{
    return system_error::describe(
        QStringLiteral("対になっていないサロゲート（文字の半分）を含むため保存できません（行 %1, 列 %2）").arg(line).arg(column),
        path);
}

QString backup_kept(const QString &reason, const QString &path, const QString &backup)
{
    // arg() applies to the appended literal alone, so a "%1" in the reason or the path is left
    // untouched.
    return system_error::describe(reason, path)
           + QStringLiteral("\n元の内容を戻せなかったため、%1 に残してあります。").arg(backup);
}

}  // namespace file_messages
