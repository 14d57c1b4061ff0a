#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A second strict UTF-8 decoder, written from the Unicode Standard's table
// of well-formed byte sequences (Table 3-7) and nothing else, to check the
// reader's decoder against: no ICU, no Qt codec. Line ends are unified the
// same way the reader promises (CR LF and a lone CR become LF).
namespace strict_utf8_reference {

struct Row
{
    unsigned char lead_first, lead_last;      // range of the first byte
    unsigned char second_first, second_last;  // range of the second byte
    int length;                               // bytes in the sequence
};

// Bytes after the second are always 80..BF.
constexpr Row well_formed[] = {
    {0x00, 0x7F, 0x00, 0x00, 1},  // U+0000..U+007F
    {0xC2, 0xDF, 0x80, 0xBF, 2},  // U+0080..U+07FF
    {0xE0, 0xE0, 0xA0, 0xBF, 3},  // U+0800..U+0FFF
    {0xE1, 0xEC, 0x80, 0xBF, 3},  // U+1000..U+CFFF
    {0xED, 0xED, 0x80, 0x9F, 3},  // U+D000..U+D7FF
    {0xEE, 0xEF, 0x80, 0xBF, 3},  // U+E000..U+FFFF
    {0xF0, 0xF0, 0x90, 0xBF, 4},  // U+10000..U+3FFFF
    {0xF1, 0xF3, 0x80, 0xBF, 4},  // U+40000..U+FFFFF
    {0xF4, 0xF4, 0x80, 0x8F, 4},  // U+100000..U+10FFFF
};

inline const Row *row_for(unsigned char lead)
{
    for (const Row &row : well_formed) {
        if (lead >= row.lead_first && lead <= row.lead_last)
            return &row;
    }
    return nullptr;
}

inline void append_code_point(QString &text, char32_t code_point)
{
    if (code_point < 0x10000) {
        text += QChar(char16_t(code_point));
        return;
    }
    const char32_t offset = code_point - 0x10000;
    text += QChar(char16_t(0xD800 + (offset >> 10)));
    text += QChar(char16_t(0xDC00 + (offset & 0x3FF)));
}

inline QString unify_line_ends(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r') {
            out += text[i];
            continue;
        }
        out += u'\n';
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    return out;
}

inline std::optional<QString> decode(const QByteArray &bytes)
{
    static constexpr unsigned char lead_mask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    QString text;
    int i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const Row *row = row_for(lead);
        if (!row || i + row->length > bytes.size())
            return std::nullopt;
        char32_t code_point = lead & lead_mask[row->length];
        for (int k = 1; k < row->length; ++k) {
            const auto byte = static_cast<unsigned char>(bytes[i + k]);
            const bool in_range = k == 1 ? byte >= row->second_first && byte <= row->second_last
                                         : byte >= 0x80 && byte <= 0xBF;
            if (!in_range)
                return std::nullopt;
            code_point = (code_point << 6) | (byte & 0x3F);
        }
        append_code_point(text, code_point);
        i += row->length;
    }
    return unify_line_ends(text);
}

// The well-formed encoding of a scalar value (no surrogates), for building
// valid inputs to mutate.
inline QByteArray encode(char32_t code_point)
{
    QByteArray out;
    auto put = [&out](char32_t byte) { out += char(static_cast<unsigned char>(byte)); };
    if (code_point < 0x80) {
        put(code_point);
    } else if (code_point < 0x800) {
        put(0xC0 | (code_point >> 6));
        put(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        put(0xE0 | (code_point >> 12));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    } else {
        put(0xF0 | (code_point >> 18));
        put(0x80 | ((code_point >> 12) & 0x3F));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    }
    return out;
}

}  // namespace strict_utf8_reference
