#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

// Builds small RAR archives in memory for the extractor tests. Nothing on the test machines can
// write RAR (libarchive only reads it), so this writes the two container formats by hand:
//
//  - RAR 4 (the format of RAR 1.5 to 4.x): a 7-byte marker, an archive header, one file header
//    per entry followed by its data, and an end-of-archive header. Integers are little endian
//    and every header starts with the low 16 bits of the CRC-32 of the rest of the header.
//  - RAR 5: an 8-byte signature, then blocks of "CRC-32, size, type, flags, fields". Most
//    integers are variable-length (7 bits per byte, low bits first, high bit = more bytes).
//
// Every entry is stored uncompressed, so the archive holds the data bytes verbatim. Names are
// written exactly as given, including hostile ones such as "../evil.txt" or "/abs.txt", so the
// tests can check that the extractor refuses them. Use '/' between folders.

namespace qz::test {

enum class RarVersion { Rar4, Rar5 };

struct RarEntry {
    QString name;
    QByteArray data;
    bool directory = false;
};

// Modification time given to every entry: 2024-01-01 12:00:00 UTC. RAR 5 stores it as this
// Unix time; RAR 4 stores it as an MS-DOS date and time, which readers take as local time.
inline constexpr qint64 kRarEntryTime = 1704110400;

namespace rar_detail {

// CRC-32 as used by zip, zlib and RAR (reflected polynomial 0xEDB88320).
inline constexpr std::array<quint32, 256> kCrcTable = [] {
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[i] = c;
    }
    return table;
}();

inline quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes)
        crc = kCrcTable[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

inline void appendLe16(QByteArray& out, quint32 value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

inline void appendLe32(QByteArray& out, quint32 value) {
    appendLe16(out, value & 0xFFFF);
    appendLe16(out, value >> 16);
}

// RAR 5 variable-length integer.
inline void appendVint(QByteArray& out, quint64 value) {
    while (value >= 0x80) {
        out.append(char((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.append(char(value));
}

// Unix permission bits with the file-type bits, as both formats store them for Unix hosts.
inline quint32 unixMode(const RarEntry& entry) {
    return entry.directory ? 040755 : 0100644;
}

// ---- RAR 4 ----

// Wraps a header body (everything after the CRC, starting with the type byte) with its CRC.
inline QByteArray rar4Block(const QByteArray& body) {
    QByteArray block;
    appendLe16(block, crc32(body) & 0xFFFF);
    block.append(body);
    return block;
}

// The name field. Pure ASCII names are stored as they are. Other names get flag 0x200 and the
// field holds "plain name, zero byte, Unicode name". We put the UTF-8 bytes in the plain part
// (what an old reader that ignores the Unicode part will show) and encode the UTF-16 name the
// way RAR does: a "high byte" (unused here), then groups of one flag byte followed by up to four
// characters. Each 2-bit op in the flag byte, highest bits first, says how the next character
// is stored: 0 = one byte with high byte zero, 2 = two bytes, low byte first. (Op 1 reuses the
// high byte and op 3 copies from the plain name; we do not need either.)
inline QByteArray rar4NameField(const QString& name, bool* unicode) {
    bool ascii = true;
    for (QChar c : name)
        ascii = ascii && c.unicode() < 0x80;
    *unicode = !ascii;
    if (ascii)
        return name.toLatin1();

    QByteArray field = name.toUtf8();
    field.append('\0');
    field.append('\0'); // high byte
    for (qsizetype group = 0; group < name.size(); group += 4) {
        const qsizetype flagsAt = field.size();
        quint8 flags = 0;
        field.append('\0');
        for (int i = 0; i < 4 && group + i < name.size(); ++i) {
            const char16_t unit = name.at(group + i).unicode();
            const int shift = 6 - 2 * i;
            if (unit < 0x100) {
                field.append(char(unit));
            } else {
                flags |= quint8(2 << shift);
                field.append(char(unit & 0xFF));
                field.append(char(unit >> 8));
            }
        }
        field[flagsAt] = char(flags);
    }
    return field;
}

// kRarEntryTime as an MS-DOS date and time. From the low bits up: seconds / 2 (5 bits), minutes
// (6), hours (5), day (5), month (4), years since 1980 (7). Minutes and seconds are zero here.
inline constexpr quint32 kDosEntryTime =
    ((2024u - 1980u) << 25) | (1u << 21) | (1u << 16) | (12u << 11);

inline QByteArray rar4FileBlock(const RarEntry& entry) {
    const QByteArray data = entry.directory ? QByteArray() : entry.data;
    const quint64 size = quint64(data.size());
    const bool large = size > 0xFFFFFFFFu;
    bool unicode = false;
    const QByteArray name = rar4NameField(entry.name, &unicode);
    Q_ASSERT(name.size() < 0x10000 - 40);

    // Flags: 0x8000 = packed data follows the header (always set for files), 0x0100 = 64-bit
    // sizes, 0x0200 = Unicode name, 0x00E0 = directory (all three dictionary-size bits set).
    quint32 flags = 0x8000;
    if (large)
        flags |= 0x0100;
    if (unicode)
        flags |= 0x0200;
    if (entry.directory)
        flags |= 0x00E0;

    QByteArray body;
    body.append(char(0x74)); // file header
    appendLe16(body, flags);
    appendLe16(body, 0);             // header size, filled in below
    appendLe32(body, quint32(size)); // packed size (low 32 bits)
    appendLe32(body, quint32(size)); // unpacked size (low 32 bits)
    body.append(char(3));            // host OS: Unix, so the attributes are a Unix mode
    appendLe32(body, entry.directory ? 0 : crc32(data));
    appendLe32(body, kDosEntryTime);
    body.append(char(29));   // version needed to extract: 2.9 (the RAR 3.x/4.x format)
    body.append(char(0x30)); // method: store
    appendLe16(body, quint32(name.size()));
    appendLe32(body, unixMode(entry));
    if (large) {
        appendLe32(body, quint32(size >> 32)); // packed size (high 32 bits)
        appendLe32(body, quint32(size >> 32)); // unpacked size (high 32 bits)
    }
    body.append(name);

    // The header size counts the whole header, the 2 CRC bytes included.
    const quint32 headerSize = quint32(body.size() + 2);
    body[3] = char(headerSize & 0xFF);
    body[4] = char(headerSize >> 8);
    return rar4Block(body) + data;
}

inline QByteArray rar4Archive(const QList<RarEntry>& entries) {
    QByteArray out("Rar!\x1a\x07\x00", 7); // marker block

    // Archive header: type 0x73, no flags, size 13, then 6 reserved zero bytes.
    QByteArray main;
    main.append(char(0x73));
    appendLe16(main, 0);
    appendLe16(main, 13);
    main.append(QByteArray(6, '\0'));
    out.append(rar4Block(main));

    for (const RarEntry& entry : entries)
        out.append(rar4FileBlock(entry));

    // End of archive: type 0x7B, flag 0x4000 (old readers may skip it), size 7.
    QByteArray end;
    end.append(char(0x7B));
    appendLe16(end, 0x4000);
    appendLe16(end, 7);
    out.append(rar4Block(end));
    return out;
}

// ---- RAR 5 ----

// Wraps a header body (type, flags and fields) as "CRC-32, size, body". The CRC covers the
// size field and the body.
inline QByteArray rar5Block(const QByteArray& body) {
    QByteArray sized;
    appendVint(sized, quint64(body.size()));
    sized.append(body);
    QByteArray block;
    appendLe32(block, crc32(sized));
    block.append(sized);
    return block;
}

inline QByteArray rar5FileBlock(const RarEntry& entry) {
    const QByteArray data = entry.directory ? QByteArray() : entry.data;
    const QByteArray name = entry.name.toUtf8();

    // File flags: 0x0001 = directory, 0x0002 = Unix mtime present, 0x0004 = data CRC present.
    quint64 fileFlags = 0x0002;
    if (entry.directory)
        fileFlags |= 0x0001;
    else
        fileFlags |= 0x0004;

    // Header flag 0x0002 announces a data area. It is set even for directories and empty files
    // (with a size of 0): libarchive rejects file headers without it.
    QByteArray body;
    appendVint(body, 2);                    // header type: file
    appendVint(body, 0x0002);               // header flags
    appendVint(body, quint64(data.size())); // data area size
    appendVint(body, fileFlags);
    appendVint(body, quint64(data.size())); // unpacked size
    appendVint(body, unixMode(entry));      // attributes
    appendLe32(body, quint32(kRarEntryTime));
    if (!entry.directory)
        appendLe32(body, crc32(data));
    // Compression info: bits 0-5 algorithm version (0), bit 6 solid, bits 7-9 method (0 =
    // store), bits 10-13 dictionary size. All zero for a stored entry.
    appendVint(body, 0);
    appendVint(body, 1); // host OS: Unix, so the attributes are a Unix mode
    appendVint(body, quint64(name.size()));
    body.append(name);
    return rar5Block(body) + data;
}

inline QByteArray rar5Archive(const QList<RarEntry>& entries) {
    QByteArray out("Rar!\x1a\x07\x01\x00", 8); // signature

    // Main archive header: type 1, no header flags, no archive flags (not a volume, not solid).
    QByteArray main;
    appendVint(main, 1);
    appendVint(main, 0);
    appendVint(main, 0);
    out.append(rar5Block(main));

    for (const RarEntry& entry : entries)
        out.append(rar5FileBlock(entry));

    // End of archive: type 5, header flag 0x0004 ("skip if unknown"), no end flags (last volume).
    QByteArray end;
    appendVint(end, 5);
    appendVint(end, 0x0004);
    appendVint(end, 0);
    out.append(rar5Block(end));
    return out;
}

} // namespace rar_detail

// Returns a complete archive holding `entries` in order, every file stored uncompressed.
inline QByteArray rarArchive(RarVersion version, const QList<RarEntry>& entries) {
    return version == RarVersion::Rar4 ? rar_detail::rar4Archive(entries)
                                       : rar_detail::rar5Archive(entries);
}

} // namespace qz::test
