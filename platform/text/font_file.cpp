#include "platform/text/font_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "platform/text/sfnt_directory.h"

namespace rh::text {
namespace {

// The font file as FreeType reads it. FreeType keeps a face's embedded bitmap index (its EBLC
// table) in memory from the moment it opens the face, 400 KB for the Song face, though the
// glyphs are always drawn from the outlines here. Where a face has outlines, the stream hides
// that table: FreeType reads its name in the face's directory as zeros, and so never finds it.
struct FontStream : FT_StreamRec {
  std::optional<unsigned long> hiddenName;  // where the name lies in the file
};

// FreeType reads the font file through these rather than mapping it: a CJK font is tens of
// megabytes, and every page of the mapping that FreeType touches (tables it scans, glyphs it
// loads) would count in the program's memory for as long as the face lives. Read this way, it
// keeps only the tables it holds.
unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                           unsigned long count) {
  // A count of 0 asks only whether `offset` can be reached: 0 means yes.
  if (count == 0) return offset <= stream->size ? 0 : 1;
  const ssize_t read =
      pread(static_cast<int>(stream->descriptor.value), buffer, count, static_cast<off_t>(offset));
  if (read <= 0) return 0;
  const auto got = static_cast<unsigned long>(read);
  if (const auto& name = static_cast<const FontStream*>(stream)->hiddenName) {
    for (unsigned long at = *name; at < *name + 4; ++at) {
      if (at >= offset && at - offset < got) buffer[at - offset] = 0;
    }
  }
  return got;
}

void CloseFontFile(FT_Stream stream) {
  close(static_cast<int>(stream->descriptor.value));
  delete static_cast<FontStream*>(stream);
}

// The face in `file` read through ReadFontFile; nothing when it cannot be opened.
FT_Face OpenFace(FT_Library library, const std::string& file, long faceIndex) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0) return nullptr;
  if (fstat(fd, &info) != 0 || info.st_size <= 0) {
    close(fd);
    return nullptr;
  }
  auto* stream = new FontStream{};
  stream->descriptor.value = fd;
  stream->size = static_cast<unsigned long>(info.st_size);
  stream->read = ReadFontFile;
  stream->close = CloseFontFile;
  stream->hiddenName = EmbeddedBitmapIndexName(fd, faceIndex);
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  // FreeType closes the stream, and so frees it, whether the face opens or not.
  FT_Face face = nullptr;
  return FT_Open_Face(library, &args, faceIndex, &face) == 0 ? face : nullptr;
}

}  // namespace

FontFile::FontFile(FT_LibraryRec_* library, const std::string& file, int faceIndex) {
  FT_Face face = file.empty() ? nullptr : OpenFace(library, file, faceIndex);
  if (face == nullptr) return;
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    FT_Done_Face(face);
    return;
  }
  face_ = face;
}

FontFile::~FontFile() {
  if (face_) FT_Done_Face(face_);
}

}  // namespace rh::text
