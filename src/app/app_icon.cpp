/*
 * Decodes the embedded Base64 text to GIF bytes, and those to an image, afresh on each call.
 */
#include "app/app_icon.h"

namespace app_icon {

namespace {
const char kBase64[] =
    "R0lGODlhEAAQAIUAAAAAAOfn5/b29srKytfX1////39/f7q6ure3t8XFxejo6Ojo6NfX193d3enp6Xx8fIeHh6qqqrq6um5u"
    "bre3t8nJycLCwujo6N3d3fX19VlZWc7Ozr29vcPDw8XFxbS0tMjIyNDQ0NbW1p+fn5aWlpCQkIiIiIGBgdPT0/b29tvb23x8"
    "fHBwcOLi4mxsbGBgYOTk5GZmZrS0tFRUVFhYWE9PTwAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAACH5BAEAAAAALAAA"
    "AAAQABAAQAi5AAEILECwgMCDCA3UGBCAgEMCAwYQqJDAQgeBKwIEEMCxo4AMLQwYZPHgwUYBASJGJMDhwAcKAEQkOKACQwMG"
    "BAQ4MBAB4QuHGoNqhIFhA4ACEDSMQJlSZcQDBxDANJiAYwYHCy4YFGjAgEAJCGNI0HoUIQmNHjsqKCtwAgGhQgUsYDvj7VuN"
    "Dyl6AGAgqQy8EFeCOGDhQIESLkwwDawSgWMENE5MGNCxIQEGDVB4PdhTQYoQCAkeDAgAOw==";
}  // namespace

QByteArray gif_data()
{
    // The array is wrapped without copying, less its terminating null. The decoded result owns its
    // bytes.
    return QByteArray::fromBase64(QByteArray::fromRawData(kBase64, sizeof(kBase64) - 1));
}

QImage image()
{
    // Naming the format relies on Qt's GIF reader; if decoding fails, the image is null.
    return QImage::fromData(gif_data(), "GIF");
}

}  // namespace app_icon
