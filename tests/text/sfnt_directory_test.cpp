/*
 * Checks EmbeddedBitmapIndexName, which for a font file descriptor and a face index returns the
 * file offset at which that face's table directory holds the EBLC tag, or nothing. One test reads
 * an installed collection; the other builds small directories and hands them over as memfd
 * descriptors.
 */
#include "platform/text/sfnt_directory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/font_lookup.h"

namespace rh::text {
namespace {

// A file descriptor that closes itself.
struct File {
  int fd;
  explicit File(int descriptor) : fd(descriptor) {}
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() {
    // A failed open or memfd_create leaves -1, which is not closed.
    if (fd >= 0) close(fd);
  }
};

File InMemory(const std::vector<std::uint8_t>& bytes) {
  const int fd = memfd_create("font", MFD_CLOEXEC);
  // The write leaves the file position at the end; TagAt reads with pread at an explicit offset,
  // so that position does not matter to it.
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  return File(fd);
}

void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t v) {
  // Big-endian, as font files store numbers: 0x00010000 becomes 00 01 00 00.
  for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutTag(std::vector<std::uint8_t>& bytes, const std::string& tag) {
  bytes.insert(bytes.end(), tag.begin(), tag.end());
}

// A table directory at the start of a file, with empty records of `tags`.
std::vector<std::uint8_t> Directory(std::uint32_t version, const std::vector<std::string>& tags) {
  std::vector<std::uint8_t> bytes;
  Put32(bytes, version);
  bytes.push_back(0);
  // These two bytes are the table count as a 16-bit number, so at most 255 tags; resize then
  // zero-fills the rest of the 12-byte header.
  bytes.push_back(static_cast<std::uint8_t>(tags.size()));
  bytes.resize(12);
  for (const std::string& tag : tags) {
    PutTag(bytes, tag);
    // Each record is 16 bytes, a tag and 12 zero bytes, so the second record's tag lies at 12 + 16
    // = 28.
    bytes.resize(bytes.size() + 12);
  }
  return bytes;
}

std::string TagAt(int fd, unsigned long offset) {
  std::string tag(4, '\0');
  EXPECT_EQ(pread(fd, tag.data(), 4, static_cast<off_t>(offset)), 4);
  return tag;
}

TEST(EmbeddedBitmapIndexNameTest, FindsTheNameInEachFaceOfACollection) {
  const std::string song = ResolveFont({"\xcb\xce\xcc\xe5", 14, false}).file;  // 宋体
  File file(open(song.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_GE(file.fd, 0) << song;
  std::vector<unsigned long> found;
  for (long face = 0; face < 4; ++face) {
    std::optional<unsigned long> name = EmbeddedBitmapIndexName(file.fd, face);
    ASSERT_TRUE(name.has_value()) << face;
    EXPECT_EQ(TagAt(file.fd, *name), "EBLC") << face;
    found.push_back(*name);
  }
  EXPECT_NE(found[0], found[1]);
  EXPECT_EQ(EmbeddedBitmapIndexName(file.fd, 4), std::nullopt);
  EXPECT_EQ(EmbeddedBitmapIndexName(file.fd, -1), std::nullopt);
}

TEST(EmbeddedBitmapIndexNameTest, NothingToHideOrNothingToTrust) {
  const std::uint32_t kTrueType = 0x00010000;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    long face;
    std::optional<unsigned long> name;
  };
  std::vector<std::uint8_t> truncated = Directory(kTrueType, {"glyf", "EBLC"});
  truncated.resize(truncated.size() - 1);
  std::vector<std::uint8_t> collection;
  PutTag(collection, "ttcf");
  Put32(collection, 0x00010000);
  Put32(collection, 1);
  // The one face's directory starts at offset 16, right after this 16-byte header, so its first
  // record, EBLC, lies at 16 + 12.
  Put32(collection, 16);
  for (std::uint8_t b : Directory(kTrueType, {"EBLC", "glyf"})) collection.push_back(b);
  std::vector<std::uint8_t> pastTheEnd = collection;
  // The low byte of that offset becomes 200, past the end of the file.
  pastTheEnd[15] = 200;
  // A name is given only where an outline table, glyf or CFF, stands beside EBLC; EBLC with only
  // EBDT gives none.
  const std::vector<Case> cases = {
      {"TrueType", Directory(kTrueType, {"EBDT", "EBLC", "glyf"}), 0, 12 + 16},
      {"OpenType", Directory(0x4F54544F, {"CFF ", "EBLC"}), 0, 12 + 16},
      {"collection", collection, 0, 16 + 12},
      {"bitmaps alone", Directory(kTrueType, {"EBDT", "EBLC"}), 0, std::nullopt},
      {"no bitmaps", Directory(kTrueType, {"glyf", "loca"}), 0, std::nullopt},
      {"not a font", Directory(0x12345678, {"glyf", "EBLC"}), 0, std::nullopt},
      {"second face of a single font", Directory(kTrueType, {"glyf", "EBLC"}), 1, std::nullopt},
      {"second face of a collection of one", collection, 1, std::nullopt},
      {"directory past the end", pastTheEnd, 0, std::nullopt},
      {"cut short", truncated, 0, std::nullopt},
      {"empty", {}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    File file = InMemory(c.bytes);
    EXPECT_EQ(EmbeddedBitmapIndexName(file.fd, c.face), c.name) << c.what;
  }
}

}  // namespace
}  // namespace rh::text
