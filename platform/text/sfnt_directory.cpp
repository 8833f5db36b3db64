/*
 * Finds, for one face of a font file, the file offset of the EBLC record in that face's table
 * directory, using positioned reads only. A collection file ("ttcf") gives the face's directory
 * offset through its offset array; any other file has one directory at offset 0 and only face 0.
 * The directory's version must be one of three sfnt values. Every 16-byte record is then scanned,
 * and the EBLC offset is returned only when an outline table is also listed.
 */
#include "platform/text/sfnt_directory.h"

#include <unistd.h>

#include <cstdint>
#include <vector>

namespace rh::text {
namespace {

// Packs four characters into a big-endian tag; for example "true" gives 0x74727565.
constexpr std::uint32_t Tag(const char (&name)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(name[3]));
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// pread leaves the file position as it was; a short read, end of file and an error all count as
// failure.
bool ReadExactly(int fd, unsigned long offset, std::uint8_t* buffer, std::size_t count) {
  return pread(fd, buffer, count, static_cast<off_t>(offset)) == static_cast<ssize_t>(count);
}

}  // namespace

std::optional<unsigned long> EmbeddedBitmapIndexName(int fd, long faceIndex) {
  // The low 16 bits number the face in a collection; FreeType takes the rest for the instance
  // of a variable face.
  const unsigned long face = static_cast<unsigned long>(faceIndex) & 0xFFFF;
  std::uint8_t word[4];
  // A negative index is rejected here, even though `face` was already masked from it above.
  if (faceIndex < 0 || !ReadExactly(fd, 0, word, 4)) return std::nullopt;
  unsigned long directory = 0;
  if (BigEndian32(word) == Tag("ttcf")) {
    std::uint8_t count[4];
    // The collection header holds the face count at byte 8 and 4-byte directory offsets from byte
    // 12, so face 2 reads its offset at 20.
    if (!ReadExactly(fd, 8, count, 4) || face >= BigEndian32(count) ||
        !ReadExactly(fd, 12 + 4 * face, word, 4)) {
      return std::nullopt;
    }
    directory = BigEndian32(word);
  } else if (face != 0) {
    return std::nullopt;
  }
  std::uint8_t header[12];
  if (!ReadExactly(fd, directory, header, sizeof header)) return std::nullopt;
  const std::uint32_t version = BigEndian32(header);
  if (version != 0x00010000 && version != Tag("OTTO") && version != Tag("true")) {
    return std::nullopt;
  }
  // The table count is the 16-bit big-endian value at bytes 4 and 5, so it is at most 65535
  // records of 16 bytes each.
  const std::size_t tables = static_cast<std::size_t>(header[4]) << 8 | header[5];
  std::vector<std::uint8_t> records(16 * tables);
  if (!ReadExactly(fd, directory + sizeof header, records.data(), records.size())) {
    return std::nullopt;
  }
  std::optional<unsigned long> name;
  bool outlines = false;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::uint32_t tag = BigEndian32(&records[16 * i]);
    // The offset points at the record's tag; if EBLC is listed twice, the later record wins.
    if (tag == Tag("EBLC")) name = directory + sizeof header + 16 * i;
    outlines |= tag == Tag("glyf") || tag == Tag("CFF ") || tag == Tag("CFF2");
  }
  return outlines ? name : std::nullopt;
}

}  // namespace rh::text
