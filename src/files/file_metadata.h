#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

struct stat;

// What a file carries besides its content that a save must keep: its mode
// bits (setuid, setgid and sticky included), its owner and group, its
// extended attributes (access control lists are among them on Linux) and
// whether other names share it. A file that is to replace it gets all of
// this, or is not used.
class FileMetadata
{
public:
    // The metadata of the file at `path` (links followed) whose status is
    // `status`; nullopt when its attributes cannot all be read.
    static std::optional<FileMetadata> capture(const QString &path, const struct stat &status);

    // A new file renamed over this one would leave the other names with
    // the old content.
    bool has_other_names() const { return _links > 1; }

    // Gives the file open as `fd` this owner, group, set of attributes and
    // mode, in the order that keeps each (a change of owner clears setuid
    // and file capabilities; an access control list sets mode bits); false
    // when any of them does not hold afterwards.
    bool apply_to(int fd) const;

private:
    struct Attribute
    {
        QByteArray name;
        QByteArray value;
    };

    quint32 _mode = 0;
    quint32 _owner = 0;
    quint32 _group = 0;
    quint64 _links = 0;
    QVector<Attribute> _attributes;
};
